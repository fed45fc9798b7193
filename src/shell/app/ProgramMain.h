// The program entry: start-up in its fixed order, the main loop and shut-down.
#pragma once

namespace quillon {

// Runs the program with the process's arguments and returns its exit code.
int ProgramMain(int argc, char **argv);

// What a termination request (SIGTERM, SIGINT, SIGHUP) does, run from the event loop: after
// start-up the program ends without asking anything (RequestTermination); during start-up,
// start-up ends as "Terminate" does.
void HandleTerminationRequest();
// Start-up is over once the main window is shown (set by ProgramMain).
void SetStartupFinished(bool finished);

}  // namespace quillon
