#include "services/mkvtools/multimkv/MultiMKVWorker.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/base/UnfinishedOutput.h"
#include "model/mkvtoolnix/MKVToolNix.h"

#include <QStringDecoder>

namespace quillon {

namespace {
// How long one wait for mkvmerge's output lasts before the stop request is looked at again.
constexpr int kPollMs = 10;
// The tail of the output kept for the error lines of a failed run.
constexpr qsizetype kOutputKept = 64 * 1024;

// mkvmerge's own error lines of a failed run, for the log.
QString errorLines(const QString &output) {
  QStringList lines;
  for (const QString &line : SplitTextLines(output))
    if (line.startsWith(QLatin1String("Error:")))
      lines << line;
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

QString MultiMKVLogText(int code, const QString &extra) {
  switch (code) {
    case lcProcessEdition:
      return GetDlgText(Dlg::ProcessEdition) + extra;
    case lcSplittingStart:
      return GetDlgText(Dlg::SplittingStart) + extra;
    case lcJoinStart:
      return GetDlgText(Dlg::JoinSegmentsStart) + extra;
    case lcFileCreated:
      return GetDlgText(Dlg::MkvFileSuccessfullyCreated) + extra;
    case lcFileNotCreated:
      return GetDlgText(Dlg::MkvFileNotCreated) + extra;
    case lcEditionExtracted:
      return GetDlgText(Dlg::EditionExtractedSuccessfully) + extra;
    case lcChaptersInserted:
      return GetDlgText(Dlg::ChaptersAreInserted) + extra;
    case lcSegmentsExtracted:
      return GetDlgText(Dlg::SegmentsSuccessfullyExtracted) + extra;
    default:
      return extra;
  }
}

QString MkvmergeProgress(const QString &output) {
  // Only the tail can hold the last line that matters.
  const QStringList lines = SplitTextLines(output.right(4096));
  if (lines.isEmpty())
    return {};
  const QString &last = lines.last();
  const qsizetype percent = last.indexOf(QLatin1Char('%'));
  return percent < 0 ? QString() : last.left(percent + 1);
}

TMT_MultiMKVThread::TMT_MultiMKVThread(TMultiMKVJob job, QObject *parent)
    : TJobThread(parent), m_job(std::move(job)) {}

TMT_MultiMKVThread::~TMT_MultiMKVThread() {
  StopAndWait();
}

void TMT_MultiMKVThread::log(int code, const QString &extra, bool replaceLast) {
  emit logLine(MultiMKVLogText(code, extra), replaceLast);
}

bool TMT_MultiMKVThread::Execute() {
  if (m_job.Split) {
    runSplit();
    return true;
  }
  runJoin();
  return m_joinDone;
}

void TMT_MultiMKVThread::Finish(TJobOutcome &outcome, const QString &error) {
  if (m_job.Split) {
    if (!error.isEmpty())
      log(lcError, error);
    return;
  }
  if (!error.isEmpty()) {
    m_exitCode = -1;
    m_errorText = error;
  }
  if (outcome == TJobOutcome::Stopped) {
    m_exitCode = -1;
    m_errorText.clear();
  } else if (m_joinDone) {
    m_errorText.clear();
  }
}

void TMT_MultiMKVThread::runJoin() {
  const QString optionFile = m_job.JoinFolder + MTXOptionsJoinFileName;
  TUnfinishedOutputs outputs;
  outputs.Add(MuxOptionFileOutputs(optionFile));
  m_joinDone = runOptionFile(optionFile, -1, false);
  settle(outputs, m_joinDone);
}

void TMT_MultiMKVThread::runSplit() {
  for (const TMultiMKVSplitEdition &edition : m_job.Editions) {
    if (StopRequested())
      break;
    log(lcProcessEdition, QLatin1Char(' ') + QString::number(edition.Number) + QLatin1Char('\n') +
                              GetDlgText(Dlg::SplitMap) + QStringLiteral(": ") + edition.SplitMap);
    if (edition.SplitMap.isEmpty())
      continue;
    if (!runEdition(edition))
      continue;
    if (m_job.SplitOption == TMultiMKV::soEditions)
      log(lcEditionExtracted);
  }
  if (!StopRequested() && m_job.SplitOption != TMultiMKV::soEditions) {
    QString problems;
    if (!RenameSplitPartFiles(m_job.Editions, problems, m_job.ReplaceOutputs))
      log(lcError, problems);
  }
}

bool TMT_MultiMKVThread::runEdition(const TMultiMKVSplitEdition &edition) {
  const QString splitOptions = edition.Folder + MTXOptionsFileName;
  const QString joinOptions = edition.Folder + MTXOptionsJoinFileName;
  // Every file the edition's runs write under a final name (the numbered files of a split into
  // several, the edition's own file) stays only when the edition is finished: a stopped or
  // failed run leaves none of them cut off, and what an earlier split left there comes back.
  TUnfinishedOutputs outputs;
  outputs.Add(MuxOptionFileOutputs(splitOptions));
  if (edition.Status == ssJoinPartFiles)
    outputs.Add(MuxOptionFileOutputs(joinOptions));
  const bool extracts = edition.Status == ssJoinPartFiles || edition.Status == ssExtractParts;
  bool done = runOptionFile(splitOptions, lcSplittingStart, extracts);
  if (done && edition.Status == ssChaptersAfter) {
    log(lcChaptersInserted);
    done = runPropEdit(edition.Folder + m_job.BaseName, edition.Folder + QStringLiteral("chapters.xml"));
  } else if (done && edition.Status == ssJoinPartFiles) {
    done = runOptionFile(joinOptions, lcJoinStart, false);
  }
  settle(outputs, done);
  return done;
}

void TMT_MultiMKVThread::settle(TUnfinishedOutputs &outputs, bool done) {
  if (done)
    outputs.Keep();
  else
    outputs.Remove();
}

bool TMT_MultiMKVThread::runPropEdit(const QString &file, const QString &chapters) {
  TMTX mtx;
  bool done = false;
  {
    const RunningProgram running(*this, [&mtx] { mtx.RequestStop(); });
    done = mtx.PropEdit(file, chapters, {}, QString());
  }
  if (done || StopRequested())
    return done;
  m_errorText = mtx.ErrorText.isEmpty() ? QStringLiteral("mkvpropedit failed.") : mtx.ErrorText;
  log(lcError, m_errorText);
  return false;
}

bool TMT_MultiMKVThread::runOptionFile(const QString &optionFile, int logCode, bool extracts) {
  m_errorText.clear();
  m_output.clear();
  m_exitCode = -1;
  const bool logged = logCode >= 0;
  if (logged)
    log(logCode);

  TMTX mtx;
  if (!MKVmergeExists()) {
    m_errorText = QStringLiteral("mkvmerge was not found: set the MKVToolNix folder in the settings.");
    if (logged)
      log(lcError, m_errorText);
    return false;
  }
  {
    const RunningProgram running(*this, [&mtx] { mtx.RequestStop(); });
    if (!mtx.MuxOptionFile(optionFile)) {
      m_errorText = mtx.ErrorText;
      if (logged)
        log(lcError, m_errorText);
      return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    for (;;) {
      if (StopRequested()) {
        mtx.Terminate();
        return false;
      }
      const bool running = mtx.Running();
      const QByteArray bytes = mtx.ReadOutput(running ? kPollMs : 0);
      if (bytes.isEmpty()) {
        if (!running)
          break;
        continue;
      }
      const QString text = decoder(bytes);
      m_output += text;
      if (m_output.size() > 2 * kOutputKept)
        m_output = m_output.right(kOutputKept);
      emit outputReceived(text);
    }
  }
  m_exitCode = mtx.ExitCode();
  const bool done = m_exitCode == 0 || m_exitCode == 1;
  if (!done) {
    m_errorText = errorLines(m_output);
    if (m_exitCode < 0)
      m_errorText = QStringLiteral("mkvmerge ended abnormally.") +
                    (m_errorText.isEmpty() ? QString() : QLatin1Char('\n') + m_errorText);
  }
  if (logged) {
    const int success = extracts && logCode == lcSplittingStart ? lcSegmentsExtracted : lcFileCreated;
    if (m_exitCode == 0) {
      log(success);
    } else if (m_exitCode == 1) {
      log(success, QStringLiteral("  --->   ") + GetDlgText(Dlg::HoweverMkvmergeIssuedLeast));
    } else {
      log(lcFileNotCreated);
      if (!m_errorText.isEmpty())
        log(lcError, m_errorText);
    }
  }
  return done;
}

}  // namespace quillon
