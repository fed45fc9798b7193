/*
 * Builds the texts a Blu-ray job writes and keeps the page's four logs. The free functions turn
 * step codes, percentages and results into lines without touching any state. TBdJobLog stores what
 * arrives and emits a signal after each addition, from which the page refreshes its boxes. Lines
 * can be rewritten in place while the log is active, which is how progress shows without a new
 * line for each percent.
 */
#include "disc/bd/BdLog.h"

#include "disc/dvd/DvdLog.h"
#include "disc/model/BlurayModel.h"
#include "headless/texts/TextCatalogue.h"

namespace quillon {

// The argument is used by a few steps and ignored by the others. A step without a case here gives
// an empty string, so a new step code needs its own case to show up as text.
QString BdStepText(int step, const QString &argument) {
  switch (step) {
    case blsTempFolderFailed:
      return GetDlgText<114>();
    case blsExtractForced:
      return GetDlgText<126>() + argument;
    case blsNoForcedFile:
      return GetDlgText<229>();
    case blsChaptersWritten:
      return GetDlgText<127>();
    case blsAllTracks:
      return GetDlgText<193>();
    case blsTagsWritten:
      return GetDlgText<152>();
    case blsTagsFailed:
      return GetDlgText<255>();
    case blsOptionsWritten:
      return GetDlgText<129>();
    case blsOptionsFailed:
      return GetDlgText<140>();
    case blsScriptWritten:
      return GetDlgText<130>();
    case blsJoinScriptWritten:
      return GetDlgText<210>();
    case blsProjectWritten:
      return GetDlgText<230>();
    case blsMuxManually:
      return GetDlgText<231>();
    case blsJoinOptionsWritten:
      return GetDlgText<211>();
    case blsMkvCreated:
      return argument.isEmpty() ? GetDlgText<131>()
                                : GetDlgText<131>() + QStringLiteral("  --->   ") + argument;
    case blsMkvFailed:
      return GetDlgText<141>();
    case blsMuxStart:
      return GetDlgText<133>();
    case blsJoinStart:
      return GetDlgText<212>();
    case blsBDSup2SubError:
      return GetDlgText<136>();
    case blsBDSup2SubWarning:
      return GetDlgText<137>();
    case blsSegmentMap:
      return GetDlgText<147>();
    case blsIdentifyFailed:
    case blsPlaylistHeader:
    case blsError:
    case blsDetail:
      return argument;
    case blsEac3toScan:
      return GetDlgText<196>() + QStringLiteral(": 0%");
    case blsTsMuxeRScan:
      return GetDlgText<198>();
    case blsQPFileWritten:
      return GetDlgText<213>();
    case blsTargetFolderGone:
      return GetDlgText<257>();
    default:
      return {};
  }
}

QString BdPlaylistHeader(const Tmpls_Data &playlist) {
  QString header = QStringLiteral("{------------------- mpls ") + playlist.PlaylistNo;
  // Angle 0 and 1 add nothing; angle 2 of playlist 00800 puts the word for angle and a 2 in
  // brackets straight after 00800.
  if (playlist.Angle > 1)
    header += u'(' + GetCmpText<514>() + u' ' + QString::number(playlist.Angle) + u')';
  return header + QStringLiteral(" -------------------}");
}

QString BdExtractSubtitlesCaption() {
  return GetDlgText<199>();
}
QString BdConvertAudioCaption() {
  return GetCmpText<654>();
}
QString BdExtractTrackCaption() {
  return GetCmpText<694>();
}
QString BdExtractSelectedTracksCaption() {
  return GetDlgText<205>();
}

QString BdIdentifyLine(const QString &text) {
  return GetDlgText<192>() + QStringLiteral(": ") + text;
}

QString BdScanProgressLine(const QString &percent) {
  return GetDlgText<196>() + QStringLiteral(": ") + percent + u'%';
}

QString BdAnalyseProgressLine(const QString &caption, const QString &percent, const QString &spinner) {
  QString line = caption + QStringLiteral(": ") + percent + QStringLiteral("% (") + GetCmpText<653>() + u')';
  if (!spinner.isEmpty())
    line += u' ' + spinner;
  return line;
}

QString BdProcessProgressLine(const QString &caption, const QString &percent, const QString &spinner) {
  return caption + QStringLiteral(": ") + percent + QStringLiteral("% ") + spinner;
}

QString BdPercentLine(const QString &caption, const QString &percent) {
  return caption + QStringLiteral(": ") + percent + u'%';
}

QString BdResultLine(const QString &caption, bool success) {
  return caption + (success ? QStringLiteral(": -- OK --")
                            : QStringLiteral(": -- ") + GetDlgText<201>() + QStringLiteral(" --"));
}

QString BdEditToolLogBlock(const QString &caption, const QString &log) {
  // The closing row of 53 dashes follows the log text directly, so it stands on a line of its own
  // only when the text ends with a line break.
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

void TBdJobLog::SetLastLogLine(const QString &text, bool append) {
  // Rewrites are dropped while the log is inactive, so a late progress report cannot change a
  // finished log. AddLine has no such test and takes new lines in either state.
  if (!m_active)
    return;
  // An empty log gets a blank line first, because last() needs an element to work on.
  if (m_lines.isEmpty())
    m_lines << QString();
  if (append)
    m_lines.last() += text;
  else
    m_lines.last() = DvdLogLine(text);
  emit JobLogChanged();
}

void TBdJobLog::SetLogLine(int index, const QString &line) {
  // The index was handed out when the line was added and can outlive a Clear, so one that no
  // longer fits is ignored.
  if (!m_active || index < 0 || index >= m_lines.size())
    return;
  m_lines[index] = line;
  emit JobLogChanged();
}

void TBdJobLog::AddMkvmergeOutput(const QString &block) {
  m_mkvmerge << block;
  emit MkvmergeOutputAdded(block);
}

void TBdJobLog::AddBDSup2SubOutput(const QString &output) {
  const QString rule(56, u'-');
  // The first output has no rule above it; a later one is set apart by two line breaks and a rule
  // of 56 dashes.
  if (!m_bdsup2sub.isEmpty())
    m_bdsup2sub += QStringLiteral("\r\n\r\n") + rule + QStringLiteral("\r\n");
  m_bdsup2sub += output + QStringLiteral("\r\n") + rule;
  // The signal carries the new output alone, without the rules and without what was stored before.
  emit BDSup2SubOutputAdded(output);
}

void TBdJobLog::AddEditToolLog(const QString &block) {
  m_editTool += block;
  emit EditToolLogAdded(block);
}

// No signal is emitted here, so whoever clears the log has to empty the visible boxes as well.
void TBdJobLog::Clear() {
  m_lines.clear();
  m_mkvmerge.clear();
  m_bdsup2sub.clear();
  m_editTool.clear();
}

}  // namespace quillon
