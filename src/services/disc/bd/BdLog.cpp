/*
 * Turns status codes and progress values into log text and keeps the Blu-ray page's logs. The free
 * functions only build strings from catalogue texts and their arguments; TBdJobLog stores finished
 * text and emits a signal after each addition or replacement, so a receiver called directly
 * already finds the new state. Only the job log has lines that can be rewritten, which is how a
 * progress line is updated in place; the other three logs just grow until Clear.
 */
#include "services/disc/bd/BdLog.h"

#include "headless/texts/TextCatalogue.h"
#include "services/disc/dvd/DvdLog.h"
#include "services/disc/model/BlurayModel.h"

namespace quillon {

// Most codes ignore `argument`; it matters only to those whose case uses it. A caller should treat
// an empty result as "no line".
QString BdStepText(int step, const QString &argument) {
  switch (step) {
    case blsTempFolderFailed:
      return GetDlgText(Dlg::TempFolderNotCreated);
    case blsExtractForced:
      return GetDlgText(Dlg::ExtractForcedSubtitles) + argument;
    case blsNoForcedFile:
      return GetDlgText(Dlg::BDSup2SubNotCreatedNewSubtitle);
    case blsChaptersWritten:
      return GetDlgText(Dlg::ChapterFileCreatedSuccessfully);
    case blsAllTracks:
      return GetDlgText(Dlg::MtxProcessesAllTracksData);
    case blsTagsWritten:
      return GetDlgText(Dlg::TagsFileCreatedSuccessfully);
    case blsTagsFailed:
      return GetDlgText(Dlg::TagsFileNotCreated);
    case blsOptionsWritten:
      return GetDlgText(Dlg::MtxOptionsFileSuccessfully);
    case blsOptionsFailed:
      return GetDlgText(Dlg::NotCreateMtxOptionsFile);
    case blsScriptWritten:
      return GetDlgText(Dlg::MtxMKVmergeFileSuccessfully);
    case blsJoinScriptWritten:
      return GetDlgText(Dlg::MtxMKVmergeJoinFileSuccessfully);
    case blsProjectWritten:
      return GetDlgText(Dlg::MtxcfgFileCreatedSuccessfully);
    case blsMuxManually:
      return GetDlgText(Dlg::MatroskaFileCreatedManually);
    case blsJoinOptionsWritten:
      return GetDlgText(Dlg::MtxOptionsJoinFileSuccessfully);
    case blsMkvCreated:
      // With a file name as argument the line ends in an arrow and that name; without one the bare
      // message is used.
      return argument.isEmpty()
                 ? GetDlgText(Dlg::MkvFileSuccessfullyCreated)
                 : GetDlgText(Dlg::MkvFileSuccessfullyCreated) + QStringLiteral("  --->   ") + argument;
    case blsMkvFailed:
      return GetDlgText(Dlg::MkvFileNotCreated);
    case blsMuxStart:
      return GetDlgText(Dlg::MkvFileMuxStart);
    case blsJoinStart:
      return GetDlgText(Dlg::JoinMatroskaFilesStart);
    case blsBDSup2SubError:
      return GetDlgText(Dlg::BDSup2SubReportedError);
    case blsBDSup2SubWarning:
      return GetDlgText(Dlg::BDSup2SubReportedLeastOneWarning);
    case blsSegmentMap:
      return GetDlgText(Dlg::MultiEditionSegmentMapCreated);
    // These codes have no catalogue text: the argument is the whole line, so an empty argument
    // gives no line.
    case blsIdentifyFailed:
    case blsPlaylistHeader:
    case blsError:
    case blsDetail:
      return argument;
    // The same text as BdScanProgressLine("0"), so later progress lines can replace it without a
    // change in wording.
    case blsEac3toScan:
      return GetDlgText(Dlg::Eac3toScansUsedM2tsFiles) + QStringLiteral(": 0%");
    case blsTsMuxeRScan:
      return GetDlgText(Dlg::TsMuxeRScansMplsFile);
    case blsQPFileWritten:
      return GetDlgText(Dlg::QpFileCreatedSuccessfully);
    case blsTargetFolderGone:
      return GetDlgText(Dlg::TargetFolderNoLongerExists);
    default:
      return {};
  }
}

// An angle of 0 or 1 adds nothing, so "mpls 00800" without a suffix stands for the playlist's
// first or only angle.
QString BdPlaylistHeader(const Tmpls_Data &playlist) {
  QString header = QStringLiteral("{------------------- mpls ") + playlist.PlaylistNo;
  if (playlist.Angle > 1)
    header += u'(' + GetCmpText(Cmp::Angle) + u' ' + QString::number(playlist.Angle) + u')';
  return header + QStringLiteral(" -------------------}");
}

QString BdExtractSubtitlesCaption() {
  return GetDlgText(Dlg::ExtractSubtitles);
}
QString BdConvertAudioCaption() {
  return GetCmpText(Cmp::ConvertAudio);
}
QString BdExtractTrackCaption() {
  return GetCmpText(Cmp::ExtractTrack);
}
QString BdExtractSelectedTracksCaption() {
  return GetDlgText(Dlg::ExtractSelectedTracks);
}

QString BdIdentifyLine(const QString &text) {
  return GetDlgText(Dlg::MkvmergeMplsIdentification) + QStringLiteral(": ") + text;
}

// The percentage is inserted as text, so the caller decides on decimals.
QString BdScanProgressLine(const QString &percent) {
  return GetDlgText(Dlg::Eac3toScansUsedM2tsFiles) + QStringLiteral(": ") + percent + u'%';
}

// The blank before the spinner is added only with a spinner, so the line never ends in a blank
// when there is none.
QString BdAnalyseProgressLine(const QString &caption, const QString &percent, const QString &spinner) {
  QString line =
      caption + QStringLiteral(": ") + percent + QStringLiteral("% (") + GetCmpText(Cmp::Analyze) + u')';
  if (!spinner.isEmpty())
    line += u' ' + spinner;
  return line;
}

// Here the blank after the percent sign is fixed: an empty spinner gives "<caption>: 42% " with a
// trailing blank.
QString BdProcessProgressLine(const QString &caption, const QString &percent, const QString &spinner) {
  return caption + QStringLiteral(": ") + percent + QStringLiteral("% ") + spinner;
}

QString BdPercentLine(const QString &caption, const QString &percent) {
  return caption + QStringLiteral(": ") + percent + u'%';
}

QString BdResultLine(const QString &caption, bool success) {
  return caption + (success ? QStringLiteral(": -- OK --")
                            : QStringLiteral(": -- ") + GetDlgText(Dlg::Incomplete) + QStringLiteral(" --"));
}

// Nothing is put between `log` and the closing 53 hyphens, so the log must end with its own line
// break or the hyphens continue its last line.
QString BdEditToolLogBlock(const QString &caption, const QString &log) {
  return QStringLiteral("\r\n-------------------- ") + caption + QStringLiteral(" --------------------\r\n") +
         log + QString(53, u'-');
}

// ---- The page's logs ---------------------------------------------------------------------------

void TBdJobLog::AddLine(const QString &line) {
  m_lines << line;
  emit JobLogChanged();
}

void TBdJobLog::AddLog(const QString &text) {
  AddLine(DvdLogLine(text));
}

// An empty log first gets an empty line, since last() needs one to exist. Appended text gets no
// time stamp: "Scan" followed by an append of " done" becomes "Scan done" under the stamp the line
// already had.
void TBdJobLog::SetLastLogLine(const QString &text, bool append) {
  if (!m_active)
    return;
  if (m_lines.isEmpty())
    m_lines << QString();
  if (append)
    m_lines.last() += text;
  else
    m_lines.last() = DvdLogLine(text);
  emit JobLogChanged();
}

// The index check also covers a position remembered from before a Clear, as long as the log has
// not grown past it again.
void TBdJobLog::SetLogLine(int index, const QString &line) {
  if (!m_active || index < 0 || index >= m_lines.size())
    return;
  m_lines[index] = line;
  emit JobLogChanged();
}

// The signal carries just the new block, so a view can append it without rebuilding its text.
void TBdJobLog::AddMkvmergeOutput(const QString &block) {
  m_mkvmerge << block;
  emit MkvmergeOutputAdded(block);
}

// After runs A and B the text reads A, rule, blank line, rule, B, rule. The signal carries the
// bare output without rules, so a view that wants them has to add them itself.
void TBdJobLog::AddBDSup2SubOutput(const QString &output) {
  const QString rule(56, u'-');
  if (!m_bdsup2sub.isEmpty())
    m_bdsup2sub += QStringLiteral("\r\n\r\n") + rule + QStringLiteral("\r\n");
  m_bdsup2sub += output + QStringLiteral("\r\n") + rule;
  emit BDSup2SubOutputAdded(output);
}

// Blocks are joined without a separator, because BdEditToolLogBlock starts each one with a line
// break.
void TBdJobLog::AddEditToolLog(const QString &block) {
  m_editTool += block;
  emit EditToolLogAdded(block);
}

// Emits no signal, so views that mirror the logs have to be emptied separately. The active flag
// keeps its value.
void TBdJobLog::Clear() {
  m_lines.clear();
  m_mkvmerge.clear();
  m_bdsup2sub.clear();
  m_editTool.clear();
}

}  // namespace quillon
