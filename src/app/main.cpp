#include "app/Composition.h"
#include "headless/commandline/CommandLine.h"
#include "model/base/MemoryUse.h"
#include "shell/app/ProgramMain.h"

int main(int argc, char **argv) {
  quillon::KeepFreedMemoryForReuse();
  // A splitting job runs without any window, even where no display exists.
  if (int exitStatus = 0; quillon::RunCommandLineOnly(argc, argv, exitStatus))
    return exitStatus;
  quillon::ComposeProgram();
  return quillon::ProgramMain(argc, argv);
}
