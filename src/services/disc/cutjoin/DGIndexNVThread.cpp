#include "services/disc/cutjoin/DGIndexNVThread.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/UnfinishedOutput.h"
#include "services/disc/tools/DGIndexNV.h"
#include "services/disc/tools/DiscToolProcess.h"

#include <QDateTime>
#include <QFileInfo>

namespace quillon {

namespace {

// The progress figure is the last line; only the end of the output is looked at, so a long
// run does not decode everything it printed at every read.
constexpr qsizetype kProgressTail = 1024;

class TDGIndexNVProcess : public TDiscToolProcess {
public:
  bool Run() { return startProgram(TDGIndexNV::Program(), QStringLiteral("DGIndexNV")); }
};

// What identifies one state of the index file, to tell a file this run wrote from an older one.
struct TFileStamp {
  bool exists = false;
  qint64 size = -1;
  QDateTime modified;

  static TFileStamp Of(const QString &path) {
    const QFileInfo info(path);
    if (!info.isFile())
      return {};
    return {true, info.size(), info.lastModified()};
  }
  bool operator==(const TFileStamp &other) const {
    return exists == other.exists && size == other.size && modified == other.modified;
  }
};

}  // namespace

TDGIndexNVThread::TDGIndexNVThread(QObject *parent) : TJobThread(parent) {}

TDGIndexNVThread::~TDGIndexNVThread() {
  StopAndWait();
}

void TDGIndexNVThread::Finish(TJobOutcome &outcome, const QString &error) {
  if (!error.isEmpty())
    ErrorText = GetDlgText(Dlg::DgIndexNvStoppedUnexpectedError).arg(error);
  if (outcome == TJobOutcome::Stopped)
    IndexWritten = false;
}

bool TDGIndexNVThread::Execute() {
  // A stopped run leaves no half-written index that a later load would take for a whole one,
  // and gives back the index an earlier run wrote.
  TUnfinishedOutput output(OutputFile);
  const TFileStamp before = TFileStamp::Of(OutputFile);
  TDGIndexNVProcess process;
  process.Arguments = Arguments;
  if (!process.Run()) {
    ErrorText = process.ErrorText;
    return false;
  }
  m_pid.store(process.ProcessId());
  process.Pump([this] { return StopRequested(); },
               [this](const QByteArray &chunk) {
                 Output += chunk;
                 Progress = DGIndexNVProgress(ConsoleText(Output.right(kProgressTail)));
                 emit ProgressChanged(Progress);
               });
  if (StopRequested()) {
    output.Remove();
    return false;
  }
  const TFileStamp after = TFileStamp::Of(OutputFile);
  IndexWritten = after.exists && !(after == before);
  output.Keep();
  return true;
}

}  // namespace quillon
