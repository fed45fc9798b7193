#include "headless/commandline/CommandLine.h"
#include "model/base/MemoryUse.h"
#include "shell/app/ProgramMain.h"

int main(int argc, char **argv) {
  quillon::KeepFreedMemoryForReuse();
  // A splitting job runs without any window, even where no display exists.
  if (int exitStatus = 0; quillon::RunCommandLineOnly(argc, argv, exitStatus))
    return exitStatus;
  return quillon::ProgramMain(argc, argv);
}
