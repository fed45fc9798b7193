#include "services/disc/jobs/DiscMkvmergeRun.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/UnfinishedOutput.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/tools/DiscToolProcess.h"

#include <QDir>

namespace quillon {

namespace {
// How long one wait for mkvmerge's output lasts before the stop request is looked at again.
constexpr int kPollMs = 10;
}  // namespace

TDiscMkvmergeRun RunDiscMkvmerge(const QString &optionFile, const QString &outputFile,
                                 const std::function<bool()> &stopRequested,
                                 const std::function<void(const QString &block)> &onOutput) {
  TDiscMkvmergeRun run;
  TUnfinishedOutput output(outputFile);
  TMTX mtx;
  if (!mtx.MuxOptionFile(optionFile)) {
    run.ErrorText = mtx.ErrorText;
    return run;
  }
  run.Started = true;
  for (;;) {
    const bool running = mtx.Running();
    if (stopRequested && stopRequested()) {
      mtx.Terminate();
      run.Stopped = true;
      if (output.Remove())
        run.RemovedFile = output.File();
      return run;
    }
    const QByteArray block = mtx.ReadOutput(running ? kPollMs : 0);
    if (!block.isEmpty()) {
      if (onOutput)
        onOutput(ConsoleText(block));
      continue;
    }
    if (!running)
      break;
  }
  run.ExitCode = mtx.ExitCode();
  if (run.Succeeded()) {
    output.Keep();
    return run;
  }
  // mkvmerge says only that the drive may be full: whether it ran full is looked at before the
  // removal frees the room again, and the room there after it is named.
  const QStringList outputs =
      outputFile.isEmpty() ? MuxOptionFileOutputs(optionFile) : QStringList{outputFile};
  const bool ranFull = !outputs.isEmpty() && DiskRanFull(outputs.front());
  if (output.Remove())
    run.RemovedFile = output.File();
  if (ranFull)
    run.ErrorText = DiskFullText(outputs.front());
  return run;
}

QString UnfinishedFileRemovedText(const QString &file) {
  return GetDlgText(Dlg::UnfinishedFileRemoved).arg(QDir::toNativeSeparators(file));
}

}  // namespace quillon
