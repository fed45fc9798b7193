// The progress log of the Blu-ray pipeline: the status codes the Blu-ray worker reports, the
// lines they become (catalogue texts; the page stamps them "hh:mm:ss> "), the playlist header
// and the progress and result lines of the track editing jobs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace quillon {

class Tmpls_Data;

// Status codes of the Blu-ray worker. Codes without a text make no line.
enum TBdLogStep : int {
  blsTempFolderFailed = 3,
  blsExtractForced = 10,
  blsNoForcedFile = 11,
  blsChaptersWritten = 12,
  blsAllTracks = 13,
  blsTagsWritten = 14,
  blsTagsFailed = 15,
  blsOptionsWritten = 17,
  blsOptionsFailed = 18,
  blsScriptWritten = 19,
  blsJoinScriptWritten = 20,
  blsProjectWritten = 21,
  blsMuxManually = 22,
  blsJoinOptionsWritten = 23,
  blsMkvCreated = 24,
  blsMkvFailed = 25,
  blsMuxStart = 26,
  blsJoinStart = 27,
  blsBDSup2SubError = 29,
  blsBDSup2SubWarning = 30,
  blsSegmentMap = 31,
  blsIdentifyFailed = 36,  // argument: the identification's error text
  blsPlaylistHeader = 37,  // argument: BdPlaylistHeader
  blsEac3toScan = 38,
  blsTsMuxeRScan = 39,
  blsError = 40,  // argument: the error text
  blsQPFileWritten = 41,
  blsTargetFolderGone = 42,
  // Lines of this program's own: the reason of a failure the status lines do not tell (a
  // writer's error, an exit code, a refused name), given as the argument.
  blsDetail = 100,
};

// The text of a status code, empty for a code without a line.
QString BdStepText(int step, const QString &argument = {});
// "{------------------- mpls 00800(Angle 2) -------------------}"; the angle only from angle 2 on.
QString BdPlaylistHeader(const Tmpls_Data &playlist);

// Captions of the track editing jobs.
QString BdExtractSubtitlesCaption();       // "Extract subtitles"
QString BdConvertAudioCaption();           // "Convert audio"
QString BdExtractTrackCaption();           // "Extract track"
QString BdExtractSelectedTracksCaption();  // "Extract selected tracks"

// "mkvmerge mpls identification: 00800"
QString BdIdentifyLine(const QString &text);
// "eac3to scans the used m2ts files: 42%"
QString BdScanProgressLine(const QString &percent);
// eac3to progress of a track job: "<caption>: 42% (analyze)" or "<caption>: 42% -".
QString BdAnalyseProgressLine(const QString &caption, const QString &percent, const QString &spinner = {});
QString BdProcessProgressLine(const QString &caption, const QString &percent, const QString &spinner);
// tsMuxeR progress: "<caption>: 42.5%".
QString BdPercentLine(const QString &caption, const QString &percent);
// The result of a track job: "<caption>: -- OK --" or "<caption>: -- incomplete --".
QString BdResultLine(const QString &caption, bool success);
// The header and closing line around a tool's log in the edit-tool log.
QString BdEditToolLogBlock(const QString &caption, const QString &log);

// The four logs of the Blu-ray page as plain texts that the page's memos mirror: the job log
// (one entry per line, each stamped "hh:mm:ss> "), mkvmerge's output, BDSup2Sub's output and the
// logs of eac3to and tsMuxeR. Lives on the main thread; the worker reaches it through queued
// signals (ConnectBdWorker).
class TBdJobLog : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  const QStringList &Lines() const { return m_lines; }
  // mkvmerge's output: one entry per block read.
  const QStringList &MkvmergeBlocks() const { return m_mkvmerge; }
  const QString &BDSup2SubText() const { return m_bdsup2sub; }
  const QString &EditToolText() const { return m_editTool; }

  // The job log is active while a disc is open. Lines are replaced only then: a job that goes
  // on after the page reset (a stop) rewrites nothing.
  bool Active() const { return m_active; }
  void SetActive(bool on) { m_active = on; }

  // A line that already carries its time, appended.
  void AddLine(const QString &line);
  // A text stamped with the current time, appended (the page's own lines).
  void AddLog(const QString &text);
  // Only while active: `append` adds the text to the end of the last line; otherwise the last
  // line is replaced by the stamped text.
  void SetLastLogLine(const QString &text, bool append);
  // Only while active: line `index` becomes `line` (already stamped). An index outside the log
  // changes nothing.
  void SetLogLine(int index, const QString &line);
  void AddMkvmergeOutput(const QString &block);
  // A run's output; runs are parted by a line of 56 hyphens, and each ends with one.
  void AddBDSup2SubOutput(const QString &output);
  // A block of the eac3to or tsMuxeR log, as BdEditToolLogBlock made it.
  void AddEditToolLog(const QString &block);
  void Clear();

signals:
  // The job log changed (a line added or replaced); the page shows its log tab.
  void JobLogChanged();
  void MkvmergeOutputAdded(const QString &block);
  void BDSup2SubOutputAdded(const QString &output);
  void EditToolLogAdded(const QString &block);

private:
  QStringList m_lines;
  QStringList m_mkvmerge;
  QString m_bdsup2sub;
  QString m_editTool;
  bool m_active = true;
};

}  // namespace quillon
