/*
 * Turns the DVD worker's steps, titles and menus into log text and keeps what a job has logged.
 * The text functions hold no state and build their result from their arguments and, in part, from
 * catalogue texts. TDvdJobLog has three stores; its Add methods store a piece first and emit the
 * signal after, so a listener finds it already in the log. Clear empties the stores without a
 * signal, so a view has to be emptied separately.
 */
#include "disc/dvd/DvdLog.h"

#include "disc/model/DvdModel.h"
#include "headless/texts/TextCatalogue.h"

namespace quillon {

QString DvdStepText(int step, const QString &argument) {
  switch (step) {
    case dlsPgcDemuxStart:
      return GetDlgText<113>();
    case dlsPgcDemuxLogMissing:
      return GetDlgText<115>();
    case dlsTempFolderFailed:
      return GetDlgText<114>();
    case dlsDemuxDone:
      return GetDlgText<116>();
    case dlsLogParsingStart:
      return GetDlgText<117>();
    case dlsIfoCopyFailed:
      return GetDlgText<118>();
    case dlsVideo:
      return GetDlgText<123>();
    case dlsAudio:
      return GetDlgText<124>();
    case dlsConvertSubtitle:
      // The argument is joined on directly; no space is added here.
      return GetDlgText<125>() + argument;
    case dlsExtractForced:
      return GetDlgText<126>() + argument;
    case dlsChaptersWritten:
      return GetDlgText<127>();
    case dlsTagsWritten:
      return GetDlgText<152>();
    case dlsTagsFailed:
      return GetDlgText<255>();
    case dlsAudioTracksMissing:
      return GetDlgText<154>();
    case dlsOptionsWritten:
      return GetDlgText<129>();
    case dlsOptionsFailed:
      return GetDlgText<140>();
    case dlsScriptWritten:
      return GetDlgText<130>();
    case dlsJoinScriptWritten:
      return GetDlgText<210>();
    case dlsProjectWritten:
      return GetDlgText<230>();
    case dlsMuxManually:
      return GetDlgText<231>();
    case dlsJoinOptionsWritten:
      return GetDlgText<211>();
    case dlsMkvCreated:
      // With an empty argument the arrow is left out too.
      return argument.isEmpty() ? GetDlgText<131>()
                                : GetDlgText<131>() + QStringLiteral("  --->   ") + argument;
    case dlsMkvFailed:
      return GetDlgText<141>();
    case dlsMuxStart:
      return GetDlgText<133>();
    case dlsJoinStart:
      return GetDlgText<212>();
    case dlsBDSup2SubError:
      return GetDlgText<136>();
    case dlsBDSup2SubWarning:
      return GetDlgText<137>();
    case dlsSegmentMap:
      return GetDlgText<147>();
    case dlsDemuxMainEdition:
      return GetDlgText<148>();
    case dlsDemuxVobID:
      return QStringLiteral("------- ") + GetDlgText<149>() + QStringLiteral(": ") + argument +
             QStringLiteral(" -------");
    case dlsDummyCopyFailed:
      return GetDlgText<150>();
    case dlsDummySubtitle:
      return GetDlgText<151>() + argument;
    case dlsQPFileWritten:
      return GetDlgText<213>();
    case dlsTargetFolderGone:
      return GetDlgText<257>();
    case dlsDetail:
      return argument;
    // A step without a case gives a null string.
    default:
      return {};
  }
}

QString DvdTitleHeader(const TIFO_Data &titleSet, const TTitle_Data &title) {
  QString text = QStringLiteral("{---------- IFO ") + titleSet.TitleSetNumber + QStringLiteral(": ") +
                 GetCmpText<240>() + u' ' + QString::number(title.TitleNumber);
  // The angle is shown when the PGC is known and has more than one. Title 3 with angle 2 and a
  // MaxAngle of 2 ends in 3(, the catalogue's word, 2), with no space before the bracket.
  if (title.PGC && title.PGC->MaxAngle > 1)
    text += u'(' + GetCmpText<514>() + u' ' + QString::number(title.Angle) + u')';
  return text + QStringLiteral(" ----------}");
}

QString DvdMenuHeader(const TIFO_Data &titleSet, const TMenu_Data &menu) {
  return QStringLiteral("{---------- IFO ") + titleSet.TitleSetNumber + QStringLiteral(": ") +
         GetCmpText<513>() + u' ' + QString::number(menu.LanguageUnit) + u'.' +
         QString::number(menu.MenuNumber) + QStringLiteral(" ----------}");
}

// The time 09:05:07 and the text Done give 09:05:07> Done.
QString DvdLogLine(const QString &text, const QTime &time) {
  return time.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("> ") + text;
}

void TDvdJobLog::AddLine(const QString &line) {
  m_lines << line;
  emit LineAdded(line);
}

void TDvdJobLog::AddMkvmergeOutput(const QString &block) {
  m_mkvmerge << block;
  emit MkvmergeOutputAdded(block);
}

void TDvdJobLog::AddBDSup2SubOutput(const QString &output) {
  // Once there is earlier output, a row of 56 dashes parts it from the new one. A newline goes in
  // first if the text lacks one, so the dashes start a line of their own. The signal carries the
  // bare output without this divider.
  if (!m_bdsup2sub.isEmpty()) {
    if (!m_bdsup2sub.endsWith(u'\n'))
      m_bdsup2sub += u'\n';
    m_bdsup2sub += QString(56, u'-') + QStringLiteral("\n\n");
  }
  m_bdsup2sub += output;
  emit BDSup2SubOutputAdded(output);
}

void TDvdJobLog::Clear() {
  m_lines.clear();
  m_mkvmerge.clear();
  m_bdsup2sub.clear();
}

}  // namespace quillon
