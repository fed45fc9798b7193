// The progress log of the DVD pipeline: the numbered steps the worker reports, the lines they
// become ("hh:mm:ss> " and a catalogue text), and the three logs the DVD page shows (the job's
// steps, mkvmerge's output, BDSup2Sub's output) as plain texts that the page's memos mirror.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

namespace quillon {

class TIFO_Data;
class TTitle_Data;
class TMenu_Data;

// Step codes of the DVD worker. Codes 11, 13 and 36 to 40 make no line.
enum TDvdLogStep : int {
  dlsTitleHeader = 0,
  dlsPgcDemuxStart = 1,
  dlsPgcDemuxLogMissing = 2,
  dlsTempFolderFailed = 3,
  dlsDemuxDone = 4,
  dlsLogParsingStart = 5,
  dlsIfoCopyFailed = 6,
  dlsVideo = 7,
  dlsAudio = 8,
  dlsConvertSubtitle = 9,
  dlsExtractForced = 10,
  dlsChaptersWritten = 12,
  dlsTagsWritten = 14,
  dlsTagsFailed = 15,
  dlsAudioTracksMissing = 16,
  dlsOptionsWritten = 17,
  dlsOptionsFailed = 18,
  dlsScriptWritten = 19,
  dlsJoinScriptWritten = 20,
  dlsProjectWritten = 21,
  dlsMuxManually = 22,
  dlsJoinOptionsWritten = 23,
  dlsMkvCreated = 24,
  dlsMkvFailed = 25,
  dlsMuxStart = 26,
  dlsJoinStart = 27,
  dlsMenuHeader = 28,
  dlsBDSup2SubError = 29,
  dlsBDSup2SubWarning = 30,
  dlsSegmentMap = 31,
  dlsDemuxMainEdition = 32,
  dlsDemuxVobID = 33,
  dlsDummyCopyFailed = 34,
  dlsDummySubtitle = 35,
  dlsQPFileWritten = 41,
  dlsTargetFolderGone = 42,
  // Lines of this program's own beyond the catalogue's steps: the reason of a failure the step
  // lines do not tell (a writer's error, an exit code, a refused name), given as the argument.
  dlsDetail = 100,
};

// The text of a step (codes other than the two headers), empty for a step without a line.
QString DvdStepText(int step, const QString &argument = {});
// "{---------- IFO 1: Title 3(Angle 2) ----------}"; "(Angle n)" only for a multi-angle chain.
QString DvdTitleHeader(const TIFO_Data &titleSet, const TTitle_Data &title);
// "{---------- IFO 12: Menu 1.2 ----------}"
QString DvdMenuHeader(const TIFO_Data &titleSet, const TMenu_Data &menu);
// A line of the page's log: the time as "hh:mm:ss", "> " and the text.
QString DvdLogLine(const QString &text, const QTime &time = QTime::currentTime());

// The three logs of the DVD page. Lives on the main thread; the worker reaches it through queued
// signals (ConnectDvdWorker).
class TDvdJobLog : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // The job log: each entry one line as DvdLogLine made it.
  const QStringList &Lines() const { return m_lines; }
  // mkvmerge's output: one entry per block read (a block may hold several lines or part of one).
  const QStringList &MkvmergeBlocks() const { return m_mkvmerge; }
  // BDSup2Sub's output of every run, runs parted by a line of 56 hyphens and an empty line.
  const QString &BDSup2SubText() const { return m_bdsup2sub; }

  // A line that already carries its time.
  void AddLine(const QString &line);
  // A text stamped with the current time (the page's own lines).
  void AddLog(const QString &text) { AddLine(DvdLogLine(text)); }
  void AddMkvmergeOutput(const QString &block);
  void AddBDSup2SubOutput(const QString &output);
  void Clear();

signals:
  void LineAdded(const QString &line);
  void MkvmergeOutputAdded(const QString &block);
  void BDSup2SubOutputAdded(const QString &output);

private:
  QStringList m_lines;
  QStringList m_mkvmerge;
  QString m_bdsup2sub;
};

}  // namespace quillon
