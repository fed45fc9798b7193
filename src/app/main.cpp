#include "app/Composition.h"
#include "headless/commandline/CommandLine.h"
#include "model/base/MemoryUse.h"
#include "model/mkvtoolnix/ProcessGroupGuard.h"
#include "shell/app/ProgramMain.h"

int main(int argc, char **argv) {
  // The guard that ends every outside program along with this one is forked first, while this
  // program is small: a fork costs time for every page mapped (the first save would wait for
  // it), and the guard would hold on to the pages of the heap as it was, however much of it is
  // freed later.
  quillon::ProcessGroupGuard::Prepare();
  quillon::KeepFreedMemoryForReuse();
  // A splitting job runs without any window, even where no display exists.
  if (int exitStatus = 0; quillon::RunCommandLineOnly(argc, argv, exitStatus))
    return exitStatus;
  quillon::ComposeProgram();
  return quillon::ProgramMain(argc, argv);
}
