/*
 * Turns the worker's step codes into log text from the catalogue and keeps the texts of the job's
 * three logs. A step becomes a line in two stages: DvdStepText or one of the header functions
 * supplies the wording, then DvdLogLine puts the time in front. TDvdJobLog stores what it is given
 * and adds no time in AddLine, so the stamp must already be there. Its Add methods store first and
 * signal afterwards, so a directly connected slot that reads the log back finds the new text in
 * it.
 */
#include "services/disc/dvd/DvdLog.h"

#include "headless/texts/TextCatalogue.h"
#include "services/disc/model/DvdModel.h"

namespace quillon {

QString DvdStepText(int step, const QString &argument) {
  switch (step) {
    case dlsPgcDemuxStart:
      return GetDlgText(Dlg::PgcDemuxModStart);
    case dlsPgcDemuxLogMissing:
      return GetDlgText(Dlg::AbortPgcDemuxModLogFile);
    case dlsTempFolderFailed:
      return GetDlgText(Dlg::TempFolderNotCreated);
    case dlsDemuxDone:
      return GetDlgText(Dlg::DemuxCompletedSuccessfully);
    case dlsLogParsingStart:
      return GetDlgText(Dlg::LogFileParsingStart);
    case dlsIfoCopyFailed:
      return GetDlgText(Dlg::WhenCopyingIfoFileError);
    case dlsVideo:
      return GetDlgText(Dlg::VideoDataIsProcessed);
    case dlsAudio:
      return GetDlgText(Dlg::AudioDataIsProcessed);
    // The argument is appended without a separator, so the caller brings its own: ConvertSubtitles
    // passes " (id: 32)" with the leading space for stream 32.
    case dlsConvertSubtitle:
      return GetDlgText(Dlg::ConvertSubtitleFile) + argument;
    case dlsExtractForced:
      return GetDlgText(Dlg::ExtractForcedSubtitles) + argument;
    case dlsChaptersWritten:
      return GetDlgText(Dlg::ChapterFileCreatedSuccessfully);
    case dlsTagsWritten:
      return GetDlgText(Dlg::TagsFileCreatedSuccessfully);
    case dlsTagsFailed:
      return GetDlgText(Dlg::TagsFileNotCreated);
    case dlsAudioTracksMissing:
      return GetDlgText(Dlg::VobIDNotAllRequiredAudio);
    case dlsOptionsWritten:
      return GetDlgText(Dlg::MtxOptionsFileSuccessfully);
    case dlsOptionsFailed:
      return GetDlgText(Dlg::NotCreateMtxOptionsFile);
    case dlsScriptWritten:
      return GetDlgText(Dlg::MtxMKVmergeFileSuccessfully);
    case dlsJoinScriptWritten:
      return GetDlgText(Dlg::MtxMKVmergeJoinFileSuccessfully);
    case dlsProjectWritten:
      return GetDlgText(Dlg::MtxcfgFileCreatedSuccessfully);
    case dlsMuxManually:
      return GetDlgText(Dlg::MatroskaFileCreatedManually);
    case dlsJoinOptionsWritten:
      return GetDlgText(Dlg::MtxOptionsJoinFileSuccessfully);
    // An argument here is a remark on a file that was made; RunMkvmerge gives one when mkvmerge
    // ends with exit code 1, its code for warnings.
    case dlsMkvCreated:
      return argument.isEmpty()
                 ? GetDlgText(Dlg::MkvFileSuccessfullyCreated)
                 : GetDlgText(Dlg::MkvFileSuccessfullyCreated) + QStringLiteral("  --->   ") + argument;
    case dlsMkvFailed:
      return GetDlgText(Dlg::MkvFileNotCreated);
    case dlsMuxStart:
      return GetDlgText(Dlg::MkvFileMuxStart);
    case dlsJoinStart:
      return GetDlgText(Dlg::JoinMatroskaFilesStart);
    case dlsBDSup2SubError:
      return GetDlgText(Dlg::BDSup2SubReportedError);
    case dlsBDSup2SubWarning:
      return GetDlgText(Dlg::BDSup2SubReportedLeastOneWarning);
    case dlsSegmentMap:
      return GetDlgText(Dlg::MultiEditionSegmentMapCreated);
    case dlsDemuxMainEdition:
      return GetDlgText(Dlg::DemuxMainEdition);
    case dlsDemuxVobID:
      return QStringLiteral("------- ") + GetDlgText(Dlg::DemuxVobID) + QStringLiteral(": ") + argument +
             QStringLiteral(" -------");
    case dlsDummyCopyFailed:
      return GetDlgText(Dlg::DummySubtitleFileNotCopied);
    case dlsDummySubtitle:
      return GetDlgText(Dlg::MissingSubtitleReplacedDummy) + argument;
    case dlsQPFileWritten:
      return GetDlgText(Dlg::QpFileCreatedSuccessfully);
    case dlsTargetFolderGone:
      return GetDlgText(Dlg::TargetFolderNoLongerExists);
    case dlsDetail:
      return argument;
    // The two header codes end up here as well, since their text needs the title set and the item
    // rather than a string. The worker's AddLogLine takes an empty text to mean that no line is
    // sent.
    default:
      return {};
  }
}

QString DvdTitleHeader(const TIFO_Data &titleSet, const TTitle_Data &title) {
  QString text = QStringLiteral("{---------- IFO ") + titleSet.TitleSetNumber + QStringLiteral(": ") +
                 GetCmpText(Cmp::Title) + u' ' + QString::number(title.TitleNumber);
  // PGC may be null, and a chain with a single angle gets no angle note even if Angle is set.
  if (title.PGC && title.PGC->MaxAngle > 1)
    text += u'(' + GetCmpText(Cmp::Angle) + u' ' + QString::number(title.Angle) + u')';
  return text + QStringLiteral(" ----------}");
}

QString DvdMenuHeader(const TIFO_Data &titleSet, const TMenu_Data &menu) {
  return QStringLiteral("{---------- IFO ") + titleSet.TitleSetNumber + QStringLiteral(": ") +
         GetCmpText(Cmp::Menu) + u' ' + QString::number(menu.LanguageUnit) + u'.' +
         QString::number(menu.MenuNumber) + QStringLiteral(" ----------}");
}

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
  // The separator goes in front of a later run, not behind each one, so the text of a single run
  // has none. The signal carries the new output alone: a listener that appends what it receives
  // has to add the separator itself.
  if (!m_bdsup2sub.isEmpty()) {
    // Output that stops in mid-line is closed first, so the hyphens begin a line of their own.
    if (!m_bdsup2sub.endsWith(u'\n'))
      m_bdsup2sub += u'\n';
    m_bdsup2sub += QString(56, u'-') + QStringLiteral("\n\n");
  }
  m_bdsup2sub += output;
  emit BDSup2SubOutputAdded(output);
}

// No signal is sent, so a view that mirrors the logs must be emptied separately.
void TDvdJobLog::Clear() {
  m_lines.clear();
  m_mkvmerge.clear();
  m_bdsup2sub.clear();
}

}  // namespace quillon
