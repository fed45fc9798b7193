/*
 * Holds the shared settings and does the file work around a disc job: QP files, removal of a work
 * folder after the mux, and the exchange of work folders between runs. Make moves an earlier
 * result aside and marks the new folder with a run id; the job then ends with DropEarlier or
 * RestoreEarlier, which compare that id before they touch the folders. A record of the unfinished
 * run accompanies the exchange, so that a later start can put the earlier folder back. One lock
 * covers these three calls.
 */
#include "services/disc/jobs/DiscJobHelpers.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/JobThread.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/TextFiles.h"
#include "model/base/UnfinishedRuns.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/FrameRates.h"
#include "model/time/TimeTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <mutex>
#include <vector>

namespace quillon {

TDisc2mkvSettings &Disc2mkvSettings() {
  static TDisc2mkvSettings settings;
  return settings;
}

int64_t MinPlayDurationNs() {
  // Widened before the multiplication: in 32-bit int, 3 seconds would already overflow.
  return static_cast<int64_t>(Disc2mkvSettings().MinPlayDuration) * 1000000000;
}

namespace {

struct TimePoint {
  QString text;
  int64_t ns = 0;
};

// The times in ascending order, each time once; false with the reason for a text that is no
// time.
bool collectTimes(const TMkChapters *chapters, const QStringList &cutTimes, std::vector<TimePoint> &times,
                  QString &errorText) {
  times.clear();
  for (const QString &text : cutTimes) {
    // The full nanosecond form is tried first; any other text goes through detection. On failure
    // the list may be partly filled, and QPFileLines returns without using it.
    const int format =
        IsExactTimeFormat(text, TimeFormat::Nanos) ? TimeFormat::Nanos : DetectTimeFormat(text);
    if (format == TimeFormat::None) {
      errorText = GetDlgText(Dlg::IsNoTime).arg(text);
      return false;
    }
    times.push_back({text, TimeToNs(text, format)});
  }
  // Compares nanoseconds, not texts, so a chapter that starts on a cut time written in another
  // form adds no second entry.
  auto listed = [&](int64_t ns) {
    return std::any_of(times.begin(), times.end(), [&](const TimePoint &point) { return point.ns == ns; });
  };
  if (chapters) {
    for (int e = 0; e < chapters->Count(); ++e) {
      const TEditionEntry *edition = chapters->GetEdition(e);
      for (int c = 0; c < edition->Chapters.Count(); ++c) {
        const TChapterAtom *atom = edition->GetChapter(c);
        if (!listed(atom->StartNs))
          times.push_back({atom->StartText, atom->StartNs});
      }
    }
  }
  // By value rather than by text: the fixed-width text sorts alike only below 100 hours.
  std::stable_sort(times.begin(), times.end(),
                   [](const TimePoint &a, const TimePoint &b) { return a.ns < b.ns; });
  return true;
}

}  // namespace

bool QPFileLines(const QString &fpsText, const TMkChapters *chapters, const QStringList &cutTimes,
                 QChar letter, QStringList &lines, QString &errorText) {
  lines.clear();
  std::vector<TimePoint> times;
  if (!collectTimes(chapters, cutTimes, times, errorText))
    return false;
  const FrameRate rate = FpsTextToValue(fpsText, DetectFpsFormat(fpsText));
  for (const TimePoint &point : times)
    lines << NsToFrameTime(FrameTimeFormat::Frames, rate, point.ns) + QLatin1Char(' ') + letter;
  return true;
}

bool WriteQPFile(const QString &folder, const QString &fpsText, const TMkChapters *chapters,
                 const QStringList &cutTimes, QString &errorText) {
  QStringList lines;
  if (!QPFileLines(fpsText, chapters, cutTimes, QLatin1Char('I'), lines, errorText))
    return false;
  auto save = [&](const QString &name, const QStringList &content) {
    QString text;
    for (const QString &line : content) text += line + QLatin1Char('\n');
    return WriteTextFile(QDir(folder).filePath(name), text, errorText);
  };
  // The x264 file is written first, so a false result can still leave it on disk when only the
  // second file failed.
  if (!save(QPFileX264Name, lines))
    return false;
  if (!Disc2mkvSettings().Save_MeGUIFile)
    return true;
  QStringList meGUI;
  // The loop takes each line by value because replace() changes it in place. The rest of a line is
  // a frame number, so only the letter changes: "1500 I" becomes "1500 K".
  for (QString line : lines) meGUI << line.replace(QLatin1Char('I'), QLatin1Char('K'));
  return save(QPFileMeGUIName, meGUI);
}

bool ShouldDeleteTempFolder(int deleteSetting, bool mkvInWorkFolder, int exitCode) {
  // A negative code is no exit code of mkvmerge and keeps the folder like a failure does. After
  // warnings (code 1) setting 1 removes the folder and setting 2 keeps it.
  if (deleteSetting == 0 || mkvInWorkFolder || exitCode < 0 || exitCode >= 2)
    return false;
  return exitCode == 0 || deleteSetting == 1;
}

bool DeleteTempFolder(const QString &folder, int exitCode) {
  const TDisc2mkvSettings &settings = Disc2mkvSettings();
  if (!ShouldDeleteTempFolder(settings.DeleteTempFolder, settings.SaveMKV2TempDir, exitCode))
    return false;
  // QDir takes an empty path as the current directory, which would then be the one removed.
  if (folder.trimmed().isEmpty())
    return false;
  QDir dir(folder);
  // The canonical path resolves links, so a link to the home folder compares equal to it below. It
  // is empty when the folder does not exist.
  const QString path = QFileInfo(dir.absolutePath()).canonicalFilePath();
  if (path.isEmpty() || QDir(path).isRoot() ||
      path == QFileInfo(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)).canonicalFilePath())
    return false;
  return QDir(path).removeRecursively();
}

QString EarlierWorkFolder(const QString &folder) {
  // "/out/Film/" gives "/out/.Film.earlier". Without cleanPath the trailing slash would leave the
  // file name empty. Staying in the same parent lets a plain rename move the folder.
  const QFileInfo info(QDir::cleanPath(folder));
  return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".earlier"));
}

namespace {

// Make, DropEarlier and RestoreEarlier of every pipeline, one at a time.
std::mutex &workFoldersLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

bool TWorkFolders::IsOwn(const QString &folder) const {
  return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(m_mark)).isFile();
}

// An unreadable mark gives an empty text. The callers reject an empty run id, so such a folder
// never matches a run.
QString TWorkFolders::runOf(const QString &folder) const {
  QFile mark(QDir(folder).filePath(m_mark));
  return mark.open(QIODevice::ReadOnly) ? QString::fromUtf8(mark.readAll()) : QString();
}

bool TWorkFolders::Make(const QString &folder, bool keepEarlier, QString &run, QString &errorText) const {
  const std::lock_guard<std::mutex> lock(workFoldersLock());
  const QString shown = QDir::toNativeSeparators(folder);
  run = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString earlier = EarlierWorkFolder(folder);
  // While an earlier folder waits aside, a start after a kill in the middle of the run puts it
  // back from this record.
  bool noted = false;
  if (QFileInfo::exists(folder)) {
    if (!IsOwn(folder)) {
      errorText = GetDlgText(Dlg::FolderExistsNotMadeByProgram).arg(shown);
      return false;
    }
    // No earlier folder waits yet, so the one here is the last result and is moved aside. If one
    // waits already, this folder is an unfinished run and is removed further down, which keeps the
    // older result.
    if (keepEarlier && !QFileInfo::exists(earlier)) {
      // Noted before the rename, so a kill between the two steps still leaves a record.
      noted = NoteUnfinishedRun(run, {folder, earlier, m_mark, run});
      if (!QDir().rename(folder, earlier)) {
        if (noted)
          DropUnfinishedRun(run);
        errorText = GetDlgText(Dlg::EarlierWorkFolderNotMovedAside).arg(shown);
        return false;
      }
    } else if (keepEarlier && !IsOwn(earlier)) {
      errorText =
          GetDlgText(Dlg::EarlierWorkFolderCannotBeKept).arg(shown, QDir::toNativeSeparators(earlier));
      return false;
    } else if (!QDir(folder).removeRecursively()) {
      errorText = GetDlgText(Dlg::OldWorkFolderNotEmptied).arg(shown);
      return false;
    }
  }
  // The earlier folder was waiting before this call, so it needs a record under the new run's id.
  if (keepEarlier && !noted && IsOwn(earlier))
    NoteUnfinishedRun(run, {folder, earlier, m_mark, run});
  QFile mark(QDir(folder).filePath(m_mark));
  // The folder must exist before the mark can be opened in it. The id is plain ASCII, so its bytes
  // equal its characters and a short write shows as a difference.
  if (!QDir().mkpath(folder) || !mark.open(QIODevice::WriteOnly) || mark.write(run.toUtf8()) != run.size()) {
    errorText = GetDlgText(Dlg::WorkFolderNotMade).arg(shown);
    return false;
  }
  return true;
}

void TWorkFolders::DropEarlier(const QString &folder, const QString &run) const {
  const std::lock_guard<std::mutex> lock(workFoldersLock());
  if (folder.isEmpty())
    return;
  // The record goes before the earlier folder does; otherwise a kill in between could let the next
  // start bring the old result back over the new one.
  DropUnfinishedRun(run);
  // A run may have removed its own folder after its mux (the "DeleteTempFolder" option).
  if (QFileInfo::exists(folder) && (run.isEmpty() || runOf(folder) != run))
    return;
  const QString earlier = EarlierWorkFolder(folder);
  if (IsOwn(earlier))
    QDir(earlier).removeRecursively();
}

bool TWorkFolders::RestoreEarlier(const QString &folder, const QString &run) const {
  const std::lock_guard<std::mutex> lock(workFoldersLock());
  // Another run's mark, or none, means the folder is not this run's to remove; only its own record
  // is dropped.
  if (folder.isEmpty() || run.isEmpty() || !IsOwn(folder) || runOf(folder) != run) {
    DropUnfinishedRun(run);
    return false;
  }
  const QString earlier = EarlierWorkFolder(folder);
  // With nothing to bring back, the run's folder stays where it is.
  if (!IsOwn(earlier)) {
    DropUnfinishedRun(run);
    return false;
  }
  // An earlier folder that cannot be put back keeps its record: the next start tries again.
  if (!QDir(folder).removeRecursively() || !QDir().rename(earlier, folder))
    return false;
  DropUnfinishedRun(run);
  return true;
}

bool MayReplaceBesideWork(TJobThread &job, const TAskReplaceFiles &ask, const QStringList &files,
                          QString &refused) {
  refused.clear();
  const QStringList foreign = ForeignFiles(files);
  if (foreign.isEmpty())
    return true;
  bool agreed = false;
  // Both parts count: Synchronize tells whether the question was put at all, agreed holds the
  // answer. One answer covers the whole list of files.
  if (ask && job.Synchronize([&] { agreed = ask(foreign); }) && agreed)
    return true;
  QStringList kept;
  for (const QString &file : foreign)
    kept << GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(file));
  refused = kept.join(u' ');
  return false;
}

}  // namespace quillon
