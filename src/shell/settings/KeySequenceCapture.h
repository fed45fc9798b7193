// A plain key-combination prompt for the hotkey lists, used only until the program's own shortcut
// capture dialog installs its routine (ShortcutCaptureRoutine of the dialog service).
#pragma once

namespace quillon {

// Installs the prompt as the capture routine when no other routine is installed.
void InstallKeySequenceCapture();

}  // namespace quillon
