// The program entry: start-up in its fixed order, the main loop and shut-down.
#pragma once

namespace quillon {

// Runs the program with the process's arguments and returns its exit code.
int ProgramMain(int argc, char **argv);

}  // namespace quillon
