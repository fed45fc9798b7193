// The program's composition: the one place that knows every page, editor and tool the program
// is made of, and hands them to the window kit.
#pragma once

namespace quillon {

// Installs the composition; the program entry (and the test programs' entry) calls it before
// anything makes a window.
void ComposeProgram();

}  // namespace quillon
