#include "services/mkvtools/multimkv/MultiMKVWorker.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TempFolders.h"
#include "model/base/TextFiles.h"
#include "model/base/UnfinishedOutput.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/MKVToolNix.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <utility>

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
}

bool TMT_MultiMKVThread::runEdition(const TMultiMKVSplitEdition &edition) {
  if (edition.Status == ssJoinPartFiles || edition.Status == ssExtractParts)
    return runPartsEdition(edition);
  const QString splitOptions = edition.Folder + MTXOptionsFileName;
  // The edition's own file stays only when the edition is finished: a stopped or failed run
  // leaves it nowhere cut off, and what an earlier split left there comes back.
  TUnfinishedOutputs outputs;
  outputs.Add(MuxOptionFileOutputs(splitOptions));
  bool done = runOptionFile(splitOptions, lcSplittingStart, false);
  if (done && edition.Status == ssChaptersAfter) {
    log(lcChaptersInserted);
    done = runPropEdit(edition.Folder + m_job.BaseName, edition.Folder + QStringLiteral("chapters.xml"));
  }
  settle(outputs, done);
  return done;
}

namespace {

bool taken(const QString &name) {
  const QFileInfo info(name);
  return info.exists() || info.isSymLink();
}

// A name for the output of a split run beside its final files whose part files (mkvmerge numbers
// them as it numbers the planned ones) no file has yet.
QString partsOutputName(const QString &folder, const QString &baseName) {
  const QFileInfo base(baseName);
  const QString extension = base.suffix().isEmpty() ? QString() : QLatin1Char('.') + base.suffix();
  const QString token = QUuid::createUuid().toString(QUuid::Id128).left(12);
  return folder + QLatin1Char('.') + base.completeBaseName() + QLatin1Char('.') + token + extension;
}

}  // namespace

// mkvmerge writes the part files under names of their own that no file has, in the edition's
// folder (so that renaming them is one step on one file system): a run never replaces a file
// of the user's that merely has a part file's name. Part extraction then renames them to their
// numbers; a join puts them in the edition's order into the edition's file, and they go.
bool TMT_MultiMKVThread::runPartsEdition(const TMultiMKVSplitEdition &edition) {
  const QTemporaryDir options(PrivateTempFolderTemplate(QStringLiteral("split")));
  const int count = int(edition.PartFiles.size());
  const QString split = options.filePath(MTXOptionsFileName);
  QString error = options.isValid() ? QString() : options.errorString();
  QStringList written;
  for (int attempt = 0; error.isEmpty() && written.isEmpty() && attempt < 100; ++attempt) {
    const QString output = partsOutputName(edition.Folder, m_job.BaseName);
    if (WriteMuxOptionFileCopy(edition.Folder + MTXOptionsFileName, split, output, {}, error))
      written = MuxOptionFileOutputs(split);
    if (std::any_of(written.begin(), written.end(), taken))
      written.clear();
  }
  if (error.isEmpty() && written.size() != count)
    error = GetDlgText(Dlg::SplitNotOneFilePerPart).arg(edition.Folder);
  if (!error.isEmpty()) {
    log(lcError, error);
    return false;
  }
  // The part files go again unless they are renamed: stopped, failed or joined. The edition's
  // own file stays only when the edition is finished (an earlier one comes back otherwise).
  TUnfinishedOutputs parts;
  parts.Add(written);
  const QString joinOptions = edition.Folder + MTXOptionsJoinFileName;
  TUnfinishedOutputs result;
  if (edition.Status == ssJoinPartFiles)
    result.Add(MuxOptionFileOutputs(joinOptions));
  bool done = runOptionFile(split, lcSplittingStart, true);
  if (edition.Status == ssJoinPartFiles) {
    QHash<QString, QString> inputs;
    for (int i = 0; i < count; ++i) inputs.insert(edition.PartFiles[size_t(i)].FileName, written[i]);
    const QString join = options.filePath(MTXOptionsJoinFileName);
    if (done && !WriteMuxOptionFileCopy(joinOptions, join, QString(), inputs, error)) {
      log(lcError, error);
      done = false;
    }
    done = done && runOptionFile(join, lcJoinStart, false);
    // The part files go first: the room named after a full disk is the room left then.
    parts.Remove();
    settle(result, done);
    return done;
  }
  settle(parts, done);
  if (!done)
    return false;
  TMultiMKVSplitEdition extracted = edition;
  for (int i = 0; i < count; ++i) extracted.PartFiles[size_t(i)].FileName = written[i];
  QString problems;
  if (!RenameSplitPartFiles({extracted}, problems, m_job.ReplaceOutputs))
    log(lcError, problems);
  return true;
}

void TMT_MultiMKVThread::settle(TUnfinishedOutputs &outputs, bool done) {
  if (done)
    outputs.Keep();
  else
    outputs.Remove();
  // The tools say only that an unknown error occurred or that the drive may be full: the disk
  // is named with the room there now that the run's files are gone.
  if (const QString file = std::exchange(m_ranFull, QString()); !file.isEmpty()) {
    m_errorText = DiskFullText(file);
    log(lcError, m_errorText);
  }
}

void TMT_MultiMKVThread::noteFullDisk(const QString &file) {
  if (m_ranFull.isEmpty() && DiskRanFull(file))
    m_ranFull = file;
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
  noteFullDisk(file);
  m_errorText = mtx.ErrorText.isEmpty() ? GetDlgText(Dlg::MkvpropeditFailed) : mtx.ErrorText;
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
    m_errorText = GetDlgText(Dlg::MkvmergeNotFoundSetFolder);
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
    for (const QString &output : MuxOptionFileOutputs(optionFile)) noteFullDisk(output);
    m_errorText = errorLines(m_output);
    if (m_exitCode < 0)
      m_errorText = GetDlgText(Dlg::MkvmergeEndedAbnormally) +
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
