/*
 * Serves the disc jobs with shared settings, the QP files and the clean-up after a run. For a QP
 * file the times of cuts and chapters are merged and sorted, turned into frame lines and then
 * saved. The clean-up decides from settings and exit code whether the work folder goes, and
 * refuses some paths outright. TUnfinishedOutput has to be created before a job writes its file,
 * since Remove compares the file with the state noted then.
 */
#include "disc/jobs/DiscJobHelpers.h"

#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/FrameRates.h"
#include "model/time/TimeTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace quillon {

TDisc2mkvSettings &Disc2mkvSettings() {
  static TDisc2mkvSettings settings;
  return settings;
}

// The cast comes before the multiplication so that it runs in 64 bits: 3 seconds already give
// 3000000000, more than a 32-bit int holds.
int64_t MinPlayDurationNs() {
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
    const int format =
        IsExactTimeFormat(text, TimeFormat::Nanos) ? TimeFormat::Nanos : DetectTimeFormat(text);
    if (format == TimeFormat::None) {
      errorText = QStringLiteral("\"%1\" is no time.").arg(text);
      return false;
    }
    times.push_back({text, TimeToNs(text, format)});
  }
  // Compares by nanoseconds. A chapter that starts at a cut time is skipped, and the cut's own
  // text stays for that moment.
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

// When each cut text is a valid time, the texts come back in time order, written as the cut list
// or the chapters have them.
QStringList QPFileTimes(const TMkChapters *chapters, const QStringList &cutTimes) {
  std::vector<TimePoint> times;
  QString errorText;
  collectTimes(chapters, cutTimes, times, errorText);
  QStringList texts;
  for (const TimePoint &point : times) texts << point.text;
  return texts;
}

// Each line is the frame, a space and the letter, such as "250 I". The list is emptied first, so a
// bad cut time leaves no lines behind; no chapters and no cuts succeed with an empty list.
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
  if (!save(QPFileX264Name, lines))
    return false;
  if (!Disc2mkvSettings().Save_MeGUIFile)
    return true;
  QStringList meGUI;
  // The loop variable is a copy, so the replacement leaves the lines of the first file as they
  // are.
  for (QString line : lines) meGUI << line.replace(QLatin1Char('I'), QLatin1Char('K'));
  return save(QPFileMeGUIName, meGUI);
}

// Setting 0 keeps the folder, and so does a Matroska file inside it, which would be deleted along
// with it. Exit code 0 deletes under any other setting, exit code 1 only under setting 1; negative
// codes and codes from 2 up keep the folder.
bool ShouldDeleteTempFolder(int deleteSetting, bool mkvInWorkFolder, int exitCode) {
  if (deleteSetting == 0 || mkvInWorkFolder || exitCode < 0 || exitCode >= 2)
    return false;
  return exitCode == 0 || deleteSetting == 1;
}

bool DeleteTempFolder(const QString &folder, int exitCode) {
  const TDisc2mkvSettings &settings = Disc2mkvSettings();
  if (!ShouldDeleteTempFolder(settings.DeleteTempFolder, settings.SaveMKV2TempDir, exitCode))
    return false;
  // An empty path would make QDir mean the current directory, which would then be deleted.
  if (folder.trimmed().isEmpty())
    return false;
  QDir dir(folder);
  // The canonical path resolves links and "..", so the root and the home folder are recognised
  // under another spelling too. It is empty for a folder that does not exist.
  const QString path = QFileInfo(dir.absolutePath()).canonicalFilePath();
  if (path.isEmpty() || QDir(path).isRoot() ||
      path == QFileInfo(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)).canonicalFilePath())
    return false;
  return QDir(path).removeRecursively();
}

TUnfinishedOutput::TUnfinishedOutput(const QString &file) : m_file(file) {
  const QFileInfo before(file);
  m_existed = !file.isEmpty() && before.exists();
  if (m_existed) {
    m_modified = before.lastModified();
    m_size = before.size();
  }
}

// Deletes the file only if it is new or differs in time or size from what the constructor noted.
// An earlier output that a failed job never touched is therefore kept.
bool TUnfinishedOutput::Remove() const {
  if (m_file.isEmpty())
    return false;
  const QFileInfo after(m_file);
  if (!after.exists())
    return false;
  if (m_existed && after.lastModified() == m_modified && after.size() == m_size)
    return false;
  return QFile::remove(m_file);
}

}  // namespace quillon
