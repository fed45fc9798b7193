/*
 * Prepares and shows each window's open, save and folder dialogs, keeps the recent file menu, and
 * runs mkvpropedit commands on files the user picks. A caller first calls a Prepare function,
 * which fills the window's dialog object, and then the matching Execute function, which shows that
 * same object and returns the choice, empty on cancel. Filters are written as pipe-separated pairs
 * and pass through ToQtFilter on their way into a dialog. The Matroska commands use the same pair
 * of calls, hand the chosen files to RunOnFiles, and report from its end callback, after the
 * command itself may have returned.
 */
#include "shell/app/FileDialogs.h"

#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "headless/texts/TextCatalogue.h"
#include "model/chapters/ChapterFormatTable.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/settings/RecentFileList.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileRunsReport.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowFrame.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

// A filter text that starts with "|" has no first description of its own: the Prepare functions
// put a translated text in front of it.
const char F1[] = "|*.txt;*.xml|";
const char F2[] = "WAV Audio (*.wav)|*.wav";
const char F3[] = "Matroska(mkv,mka,mks,mk3d)|*.mkv;*.mka;*.mks;*.mk3d";
const char F5[] = "Matroska(mkv,mka,mk3d)|*.mkv;*.mka;*.mk3d";
const char F7[] =
    "|*.xml;*.mkv;*.mka;*.mks;*.mk3d;*.webm;*.webma;*.webmv|Matroska Tags(xml)|*.xml|"
    "Matroska(mkv,mka,mks,mk3d)|*.mkv;*.mka;*.mks;*.mk3d|WebM(webm,webma,webmv)|*.webm;*.webma;*.webmv";
const char FM[] =
    "Matroska(mkv,mka,mks,mk3d,webm,webma,webmv)|*.mkv;*.mka;*.mks;*.mk3d;*.webm;*.webma;*.webmv";
const char F12[] = "IFO|*.IFO|";
const char F13[] =
    "|*.srt;*.idx;*.sup;*.ssa;*.ass;*.usf;*.ogx|Subtitle "
    "Ripper(srt)|*.srt|VobSub(idx)|*.idx|Bluray(sup)|*.sup|"
    "Substation Alpha(ssa)|*.ssa|Advanced Substation Alpha(ass)|*.ass|Universal Subtitle Format(usf)|*.usf|"
    "OggKate(ogx)|*.ogx";
const char F14[] = "VobSub(*.idx)|*.idx";
const char F15[] = "mpls(Bluray)|*.mpls|";
const char F16[] = "DGIndexNV (*.dgi)|*.dgi";
const char F17[] = "Matroska XML (*.xml)|*.xml";

const char S1[] = " (*.txt)|*.txt";
const char FX[] =
    "|*.xml;*.mkv;*.mka;*.mks;*.mk3d;*.webm;*.webmv;*.webma|XML (*.xml)|*.xml|Matroska (*.mkv)|*.mkv|"
    "Matroska (*.mka)|*.mka|Matroska (*.mks)|*.mks|Matroska (*.mk3d)|*.mk3d|WebM (*.webm *.webmv *.webma)|"
    "*.webm;*.webmv;*.webma";

// Each window keeps its own dialogs (with their last folders and titles); they are prepared and
// shown for the window of `owner`.
template <class T>
T *dialog(const QObject *owner, TControlRef<T> TWindowDialogs::*member) {
  // The member pointer selects which of the window's dialogs is meant. The result is null when the
  // owner has no window, so callers test it before use.
  const TFrm_uvo *window = StatusWindowOf(owner);
  return window ? (window->PageControls<TWindowDialogs>().*member).get() : nullptr;
}

// FX starts with the pipe, so the text built here becomes the description of its first pattern
// list. The bracketed list is cut off again in ToQtFilter, which writes the patterns taken from FX
// in its place.
QString matroskaSaveFilter() {
  return QStringLiteral("XML + ") + GetCmpText(Cmp::MatroskaFiles) +
         QStringLiteral(" (*.xml *.mkv *.mka *.mks *.mk3d *.webm *.webmv *.webma)") + QLatin1String(FX);
}

// Used before a dialog is prepared and after a report is closed, so that the text and colour of an
// earlier command do not stay behind.
void clearStatus(const QObject *owner) {
  ShowStatus(owner, clBtnFace, QString(), false);
}

// Runs mkvpropedit on each file in turn, off the window thread, as a write that puts a file back
// when it fails; the run goes on after a failure of one file, and `onEnd` gets one outcome
// per file reached. A missing program or a stop ends the run at once.
// `writer` names the command to the tabs that had read the files.
void RunOnFiles(const QStringList &files, const std::function<TMatroskaWrite(const QString &)> &write,
                const QString &writer, const std::function<void(const std::vector<TFileRun> &)> &onEnd) {
  TPropEditJob job;
  job.ContinueAfterFailure = true;
  job.Writer = writer;
  // The writes are built here, in the order of `files` and before the run starts, so `write` is
  // not needed after this call. What a write itself captures must last until the run ends.
  for (const QString &file : files) job.Writes.push_back(write(file));
  // `onEnd` is captured by copy, because the caller's function object may be gone when the run
  // ends.
  StartMatroskaWrite(std::move(job), nullptr,
                     [onEnd](const TPropEditThread &run) { onEnd(FileRunsOf(run)); });
}

// Reports a failure that stops the whole command; true when there was one.
bool ReportStoppingFailure(const QObject *owner, const std::vector<TFileRun> &runs) {
  // back() below needs an element, and a run that reached no file has no stopping failure to
  // report.
  if (runs.empty())
    return false;
  // The last outcome is enough: a missing program ends the run at once, so no other outcome can
  // follow it.
  const TFileRun &last = runs.back();
  if (last.errorCode != TMTX::ErrMKVpropeditMissing)
    return false;
  // ReportMTXError takes a TMTX, so the error kept in the outcome is copied into a fresh one.
  TMTX report;
  report.ErrorCode = last.errorCode;
  report.ErrorText = last.errorText;
  report.FileName = last.fileName;
  ReportMTXError(owner, report);
  return true;
}

// Gives an empty string when no saving editor is found for the code; PrepareOpenDialog then keeps
// the folder the dialog already has.
QString lastFolderOf(const TFrm_uvo *window, int code) {
  TSavingEditor *saving = EditorsOf(window).Find<TSavingEditor>(code);
  return saving ? saving->LastFolder() : QString();
}

}  // namespace

// Turns "description|patterns" pairs into the ";;" list that Qt dialogs take. For example "WAV
// Audio (*.wav)|*.wav" loses its bracket, gets the spellings *.wav and *.WAV, and comes out as
// "WAV Audio (*.wav *.WAV)".
QString ToQtFilter(const QString &pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  // Steps over whole pairs only. "IFO|*.IFO|" splits into three parts, the last one empty; at i =
  // 2 the test 3 < 3 fails, so the closing pipe makes no extra filter.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts.at(i).trimmed();
    // A pattern list already in the description ("CueSheet (*.cue)") is replaced by the full one.
    if (description.endsWith(QLatin1Char(')'))) {
      // Only a last bracket that holds a "*" is cut. In "Matroska(mkv,mka,mks,mk3d)" there is
      // none, so that bracket stays as part of the name.
      const int open = description.lastIndexOf(QLatin1Char('('));
      if (open >= 0 && description.mid(open).contains(QLatin1Char('*')))
        description = description.left(open).trimmed();
    }
    QStringList patterns;
    // Lower and upper case are added for file systems that tell them apart. Repeats are dropped:
    // "*.IFO" gives *.IFO and *.ifo, and the upper case spelling is already there.
    for (const QString &pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      for (const QString &spelling :
           {pattern.trimmed(), pattern.trimmed().toLower(), pattern.trimmed().toUpper()})
        if (!spelling.isEmpty() && !patterns.contains(spelling))
          patterns << spelling;
    }
    // A pair without patterns would give a filter with empty brackets, so it is left out.
    if (patterns.isEmpty())
      continue;
    filters << (description.isEmpty() ? QString() : description + QLatin1Char(' ')) + QLatin1Char('(') +
                   patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

// Fills the dialog but does not show it; ExecuteOpenDialog does that for the same owner. The
// settings stay in the window's dialog until the next preparation changes them.
void PrepareOpenDialog(const QObject *owner, TOpenPurpose purpose, const QString &startFolder) {
  clearStatus(owner);
  auto *open = dialog(owner, &TWindowDialogs::OpD_uvo);
  if (!open)
    return;
  // An empty start folder leaves the dialog in the folder it had before.
  if (!startFolder.isEmpty())
    open->initialDir = NearestExistingFolder(startFolder);
  struct Row {
    bool multi;
    QString title;
    QString filter;
  };
  const QString all = GetDlgText(Dlg::AllSupportedFiles);
  Row row;
  // The row reaches the dialog only after the switch, so selection mode, title and filter change
  // together or not at all.
  switch (purpose) {
    case TOpenPurpose::ChapterSources:
      row = {true, GetDlgText(Dlg::UsingOneMoreFilesProcessed), all + JoinFileFilter(ChapterOpenFilter())};
      break;
    case TOpenPurpose::NameList:
      row = {false, GetDlgText(Dlg::OpenSimpleTextFileXml), GetCmpText(Cmp::NameList) + QLatin1String(F1)};
      break;
    case TOpenPurpose::WavFile:
      row = {false, GetDlgText(Dlg::LoadWavFile), QLatin1String(F2)};
      break;
    case TOpenPurpose::MatroskaFile:
      row = {false, GetDlgText(Dlg::OpenMatroskaFile), QLatin1String(F3)};
      break;
    case TOpenPurpose::MatroskaFilesToJoin:
      row = {true, GetDlgText(Dlg::SelectLeastTwoMatroskaFiles), QLatin1String(F3)};
      break;
    // F5 offers the same files as F3 except *.mks.
    case TOpenPurpose::MultiMkvSource:
      row = {false, GetDlgText(Dlg::OpenMatroskaFile), QLatin1String(F5)};
      break;
    case TOpenPurpose::PlayingTimeSource:
      row = {false, GetDlgText(Dlg::OpenFileDurationExtracted), all + JoinFileFilter(DurationOpenFilter())};
      break;
    case TOpenPurpose::TagsSources:
      row = {true, GetDlgText(Dlg::OpenTagsXmlMatroskaFiles), all + QLatin1String(F7)};
      break;
    // This row and the three after it serve the mkvpropedit commands below, which take a list of
    // files, hence the multiple selection.
    case TOpenPurpose::RemoveChapters:
      row = {true, GetCmpText(Cmp::RemoveChaptersMatroskaFiles), QLatin1String(FM)};
      break;
    case TOpenPurpose::RemoveTags:
      row = {true, GetCmpText(Cmp::RemoveTagsMatroskaFiles), QLatin1String(FM)};
      break;
    case TOpenPurpose::RemoveStatisticsTags:
      row = {true, GetCmpText(Cmp::RemoveTrackStatisticsTagsMatroska), QLatin1String(FM)};
      break;
    case TOpenPurpose::AddStatisticsTags:
      row = {true, GetCmpText(Cmp::AddTrackStatisticsTagsMatroska), QLatin1String(FM)};
      break;
    case TOpenPurpose::IfoFile:
      row = {false, GetDlgText(Dlg::OpenIfoFile), QLatin1String(F12)};
      break;
    case TOpenPurpose::SubtitleFile:
      row = {false, GetDlgText(Dlg::SelectSubtitleFile),
             GetDlgText(Dlg::AllSupportedSubtitleFormats) + QLatin1String(F13)};
      break;
    case TOpenPurpose::DummySubtitle:
      row = {false, GetCmpText(Cmp::SubtitleDummyFile) + QStringLiteral(" - VobSub-idx"), QLatin1String(F14)};
      break;
    case TOpenPurpose::MplsFile:
      row = {false, GetDlgText(Dlg::OpenMplsFile), QLatin1String(F15)};
      break;
    case TOpenPurpose::DgIndexFile:
      row = {false, GetDlgText(Dlg::OpenDGIndexNVDgiFile), QLatin1String(F16)};
      break;
    case TOpenPurpose::MatroskaChapterXml:
      row = {false, GetDlgText(Dlg::LoadXmlMatroskaChapterFile), QLatin1String(F17)};
      break;
    // A purpose without a row keeps the previous selection mode, title and filter; the status and
    // the start folder have been changed by then.
    default:
      return;
  }
  open->multiSelect = row.multi;
  open->title = row.title;
  open->filter = ToQtFilter(row.filter);
}

namespace {

// The written chapter format whose save dialog row is `kind`, with a filter of its own.
const TChapterFormatInfo *savedFormat(TSaveDialogKind kind) {
  // The first match in table order wins. Formats without a writer or without a save filter are
  // passed over, since the caller reads both from the result without testing them again.
  for (const TChapterFormatInfo &format : ChapterFormatTable())
    if (format.writer && format.writer->saveDialogKind == kind && format.writer->saveFilter)
      return &format;
  return nullptr;
}

}  // namespace

void PrepareSaveDialog(const QObject *owner, TSaveDialogKind kind, const QString &startFolder,
                       const QString &proposedName) {
  clearStatus(owner);
  auto *save = dialog(owner, &TWindowDialogs::SvD_uvo);
  if (!save)
    return;
  // A dialog was found, so the owner has a window: dialog() looks it up through the same
  // StatusWindowOf.
  save->overwritePrompt = WindowStateOf(StatusWindowOf(owner)).Options.WarningOverrideFile;
  // The Matroska chapter editor and the tags editor write into a chosen Matroska file.
  save->intoMatroska = kind == TSaveDialogKind::MatroskaChapters ? TSaveIntoMatroska::Chapters
                       : kind == TSaveDialogKind::MatroskaTags   ? TSaveIntoMatroska::Tags
                                                                 : TSaveIntoMatroska::Nothing;
  // Set for an empty start folder too, unlike in PrepareOpenDialog, so the previous folder is not
  // kept here.
  save->initialDir = NearestExistingFolder(startFolder);
  // This field works both ways: it holds the proposal now, and ExecuteSaveDialog returns the
  // user's choice from it.
  save->fileName = proposedName;
  struct Row {
    QString ext;
    QString filter;
    QString title;
  };
  Row row;
  switch (kind) {
    case TSaveDialogKind::MatroskaChapters:
      row = {"xml", matroskaSaveFilter(), GetDlgText(Dlg::SaveChaptersXmlNewFile)};
      break;
    // S1 completes the translated name to "name (*.txt)|*.txt", which ToQtFilter turns into "name
    // (*.txt *.TXT)".
    case TSaveDialogKind::OggOgm:
      row = {"txt", GetCmpText(Cmp::OggOgm) + QLatin1String(S1), GetDlgText(Dlg::SaveOggOgmTxtNew)};
      break;
    case TSaveDialogKind::MultiAvchd:
      row = {"txt", GetCmpText(Cmp::MultiAVCHD) + QLatin1String(S1),
             GetDlgText(Dlg::SaveMultiAVCHDTxtNewFile)};
      break;
    case TSaveDialogKind::MatroskaTags:
      row = {"xml", matroskaSaveFilter(), GetDlgText(Dlg::SaveTagsXmlNewFile)};
      break;
    default:
      // Kinds without a case of their own take extension, filter and title from the chapter format
      // table, so a format with a save filter there needs no new case here.
      if (const TChapterFormatInfo *written = savedFormat(kind)) {
        row = {WriterDefaultExtension(*written), QString::fromLatin1(written->writer->saveFilter),
               QString::fromLatin1(written->writer->saveTitle)};
        break;
      }
      return;  // title, filter and extension stay as they were
  }
  save->defaultExt = row.ext;
  save->filter = ToQtFilter(row.filter);
  save->title = row.title;
}

void PrepareFolderDialog(const QObject *owner, TFolderPurpose purpose, const QString &startFolder) {
  clearStatus(owner);
  auto *folder = dialog(owner, &TWindowDialogs::DiD_uvo);
  if (!folder)
    return;
  folder->initialDir = NearestExistingFolder(startFolder);
  // The shared ending of the titles that ask for an external program's folder; each such case puts
  // the program's name in front.
  const QString programFolder = GetDlgText(Dlg::SelectFolderExternalProgram);
  switch (purpose) {
    case TFolderPurpose::AlternativeOutputFolder:
      folder->title = GetDlgText(Dlg::SelectAlternativeFolderSaving);
      break;
    case TFolderPurpose::DiscSources:
      folder->title = GetDlgText(Dlg::SelectFolderDiscOpen);
      break;
    case TFolderPurpose::TagsSources:
      folder->title = GetDlgText(Dlg::SelectFolderTagsXmlMatroska);
      break;
    case TFolderPurpose::MkvToolNixFolder:
      folder->title = QStringLiteral("MKVToolNix: ") + programFolder;
      break;
    case TFolderPurpose::PgcDemuxFolder:
      folder->title = QStringLiteral("PgcDemuxMod: ") + programFolder;
      break;
    case TFolderPurpose::BdSup2SubFolder:
      folder->title = QStringLiteral("BDSup2Sub: ") + programFolder;
      break;
    case TFolderPurpose::DvdFolder:
      folder->title = GetDlgText(Dlg::SelectDvdFolderIfoFiles);
      break;
    case TFolderPurpose::OutputFolder:
      folder->title = GetDlgText(Dlg::ChooseOutputFolder);
      break;
    case TFolderPurpose::TagsProfilesFolder:
      folder->title = GetDlgText(Dlg::MatroskaTagsProlifesFolder);
      break;
    case TFolderPurpose::BlurayFolder:
      folder->title = GetDlgText(Dlg::SelectBluRayFolderMpls);
      break;
    case TFolderPurpose::Eac3toFolder:
      folder->title = QStringLiteral("eac3to: ") + programFolder;
      break;
    case TFolderPurpose::TsMuxeRFolder:
      folder->title = QStringLiteral("tsMuxeR: ") + programFolder;
      break;
    case TFolderPurpose::DgIndexFolder:
      folder->title = QStringLiteral("DGIndexNV: ") + programFolder;
      break;
    case TFolderPurpose::DownloadFolder:
      folder->title = GetDlgText(Dlg::ChooseFolderDownload);
      break;
    default:
      break;  // OtherFolder: the title stays
  }
}

// An empty list means either that the user cancelled or that the owner has no window; callers need
// only test for empty.
QStringList ExecuteOpenDialog(const QObject *owner) {
  auto *open = dialog(owner, &TWindowDialogs::OpD_uvo);
  return open && open->execute(StatusWindowOf(owner)) ? open->files : QStringList();
}

QString ExecuteSaveDialog(const QObject *owner) {
  auto *save = dialog(owner, &TWindowDialogs::SvD_uvo);
  return save && save->execute(StatusWindowOf(owner)) ? save->fileName : QString();
}

QString ExecuteFolderDialog(const QObject *owner) {
  auto *folder = dialog(owner, &TWindowDialogs::DiD_uvo);
  // The folder dialog, too, hands back its choice in `fileName`.
  return folder && folder->execute(StatusWindowOf(owner)) ? folder->fileName : QString();
}

// ---- Recent files

void UpdateRecentFilesMenu() {
  if (!MainWindow)
    return;
  while (RecentFiles.size() < 10) RecentFiles << QString();
  // The list has just been padded with empty names to at least ten entries, because at() below
  // must not go past the end. `kRecentFileItems` must therefore not be larger than ten. The
  // padding goes straight into RecentFiles and is not recorded as a change.
  const auto &items = MainWindow->PageControls<TMainMenu>().Mit_uvo_Editors_OpenFileRecentItems;
  for (int i = 0; i < kRecentFileItems; ++i) {
    QAction *item = items[i];
    const QString name = RecentFiles.at(i);
    // The caption is the file name ("&" doubled so that it shows as it is); the name itself
    // travels in the item's data.
    item->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Still the plain name, as replace() worked on a copy: "A&B.mkv" gets the caption "A&&B.mkv"
    // but is stored as it is.
    item->setData(name);
    // Padding entries have an empty name, so their items are hidden.
    item->setVisible(!name.isEmpty());
  }
}

namespace {

// Changes the list and keeps the change for the settings writer, which makes it again on the
// list as the settings file holds it at close.
void changeRecentFiles(TListChanges<QString>::TChange change) {
  // The change must run before it is recorded, since std::move may leave it empty.
  change(RecentFiles);
  RecentFileChanges().Record(std::move(change));
}

}  // namespace

void AddRecentFile(const QString &fileName) {
  // The name is captured by value, because the recorded change is run again later, long after the
  // argument is gone. The menu is not refreshed here; that takes a call of UpdateRecentFilesMenu.
  changeRecentFiles([fileName](QStringList &list) { PutRecentFileFirst(list, fileName); });
}

void OpenRecentFile(const QString &fileName, const TFrm_uvo *window) {
  if (fileName.isEmpty())
    return;
  if (QFileInfo::exists(fileName)) {
    // The active editor decides which host loads the file. With an editor outside these codes
    // nothing is loaded, and the entry stays in the list.
    const int code = ActiveEditorOf(window);
    // Relies on the order of the editor codes: a code placed between aeMatroska and aeConverter is
    // treated as a chapter editor.
    if (code >= aeMatroska && code <= aeConverter)
      CallHost(HostOf<TFileImportHost>(window), &TFileImportHost::LoadChapterFile, fileName);
    else if (code == aeMTTags)
      CallHost(HostOf<TTagsLoadHost>(window), &TTagsLoadHost::LoadTagsFileToTab, fileName);
    return;
  }
  // The file no longer exists: the user is warned, the entry is dropped, and the menu is rebuilt
  // so that it cannot be picked again.
  ShowStatus(window, WindowStateOf(window).Options.ColorWarning, GetDlgText(Dlg::ReloadingNotPossibleBecause),
             true);
  changeRecentFiles([fileName](QStringList &list) { DropRecentFile(list, fileName); });
  UpdateRecentFilesMenu();
}

// ---- Matroska files

namespace {
// The commands that run mkvpropedit on files the user chose, one after the other.
enum class TFilesCommand { RemoveChapters, RemoveTags, RemoveStatisticsTags, AddStatisticsTags };

// `several` follows the number of files chosen, not the number that succeeded. RemoveTags leaves
// the switch for the last return, which gives the function a result on every path.
QString successText(TFilesCommand command, bool several) {
  switch (command) {
    case TFilesCommand::RemoveChapters:
      return GetDlgText(several ? Dlg::ChaptersSuccessfullyRemovedMatroska
                                : Dlg::ChaptersSuccessfullyRemoved);
    case TFilesCommand::RemoveStatisticsTags:
      return GetDlgText(several ? Dlg::TrackStatisticsTagsSuccessfullyRemoved
                                : Dlg::TrackStatisticsTagsSuccessfully);
    case TFilesCommand::AddStatisticsTags:
      return GetDlgText(several ? Dlg::TrackStatisticsTagsAddedFiles : Dlg::TrackStatisticsTagsAdded);
    case TFilesCommand::RemoveTags:
      break;
  }
  return GetDlgText(several ? Dlg::TagsSuccessfullyRemovedMatroskaFiles
                            : Dlg::TagsSuccessfullyRemovedMatroska);
}

// The one report of every such command: success, the failures, or what a stop left.
void reportFileRuns(const QObject *owner, const QStringList &files, const std::vector<TFileRun> &runs,
                    TFilesCommand command) {
  // A missing program has been reported by this call already, so a second message is avoided.
  if (ReportStoppingFailure(owner, runs))
    return;
  QString message = successText(command, files.size() > 1);
  int failures = 0;
  const QString failureText = CollectFailures(runs, failures);
  const TWindowOptions &options = WindowStateOf(StatusWindowOf(owner)).Options;
  TColor color = options.ColorOK;
  TMsgDlgType kind = TMsgDlgType::Information;
  const bool stopped = std::any_of(runs.begin(), runs.end(), [](const TFileRun &run) { return run.stopped; });
  // A stop is looked at before the failures: its file by file report replaces the success text
  // even when some runs also failed.
  if (stopped) {
    message = FileByFileReport(files, runs);
    color = options.ColorWarning;
    kind = TMsgDlgType::Warning;
  } else if (failures > 0) {
    const QString errorText = GetDlgText(Dlg::FollowingErrorOccurred) + TwoBreaks + failureText;
    // Compared with the files reached, not with those chosen. With three runs and one failure the
    // success text stays, followed by the errors, as a warning; with three failures only the
    // errors are shown, as an error.
    if (failures == int(runs.size())) {
      message = errorText;
      color = options.ColorError;
      kind = TMsgDlgType::Error;
    } else {
      message += TwoBreaks + errorText;
      color = options.ColorWarning;
      kind = TMsgDlgType::Warning;
    }
  }
  // Only the colour is shown, without text, as the message itself is in the dialog; clearStatus
  // takes the colour away once showMessage returns.
  ShowStatus(owner, color, QString(), false);
  TMessageDialog result;
  result.kind = kind;
  result.caption = QStringLiteral("Matroska");
  result.text = message;
  result.buttons = {{mrOk, QStringLiteral("OK")}};
  result.window = StatusWindowOf(owner);
  Dialogs().showMessage(result);
  clearStatus(owner);
}

// Adds or removes the track statistics tags: the chapters stay, the tags change as mkvpropedit
// works them out.
TMatroskaWrite statisticsTagsWrite(const QString &file, bool deleteTags) {
  // The inner function captures the file name and the flag by value, because it runs later, off
  // the window thread. `deleteTags` is true to remove the statistics tags and false to add them.
  TMatroskaWrite write{
      file, [file, deleteTags](TMTX &mtx) { return mtx.ChangeTrackStatisticsTags(file, deleteTags); }, 0,
      true};
  write.Content.Chapters.Kind = TWrittenPart::LeftAlone;
  return write;
}
}  // namespace

// The flags select one of three commands: `chapters` alone, `statistics` alone, or neither for all
// tags. Both must not be set together, because the dialog, the writer name and the report test
// `chapters` first while the write tests `statistics` first.
void RemoveFromMatroskaFiles(const TFrm_uvo *window, bool chapters, bool statistics) {
  if (RefuseWhileMatroskaSaveRuns())
    return;
  if (chapters)
    PrepareOpenDialog(window, TOpenPurpose::RemoveChapters, lastFolderOf(window, aeMatroska));
  else
    PrepareOpenDialog(window, statistics ? TOpenPurpose::RemoveStatisticsTags : TOpenPurpose::RemoveTags,
                      lastFolderOf(window, aeMTTags));
  const QStringList files = ExecuteOpenDialog(window);
  // The running save is asked about a second time, because one can have started while the dialog
  // was open. After a cancel the test ends at the empty list, so no refusal is shown.
  if (files.isEmpty() || RefuseWhileMatroskaSaveRuns())
    return;
  RunOnFiles(
      files,
      [chapters, statistics](const QString &file) {
        if (statistics)
          return statisticsTagsWrite(file, true);
        // Exactly one of the two parts gets MTXRemoveElement: the first for chapters, the second
        // for tags.
        return PropEditWrite(file, chapters ? MTXRemoveElement : QString(),
                             chapters ? QString() : MTXRemoveElement);
      },
      GetCmpText(chapters     ? Cmp::RemoveChaptersMatroskaFiles
                 : statistics ? Cmp::RemoveTrackStatisticsTagsMatroska
                              : Cmp::RemoveTagsMatroskaFiles),
      // The result goes to the window that asked, while it is open.
      [window = QPointer<const TFrm_uvo>(window), files, chapters,
       statistics](const std::vector<TFileRun> &runs) {
        reportFileRuns(window, files, runs,
                       chapters     ? TFilesCommand::RemoveChapters
                       : statistics ? TFilesCommand::RemoveStatisticsTags
                                    : TFilesCommand::RemoveTags);
      });
}

// Follows the same steps as RemoveFromMatroskaFiles, including the second test for a running save
// after the dialog, but has one fixed command.
void AddStatisticsTags(const TFrm_uvo *window) {
  if (RefuseWhileMatroskaSaveRuns())
    return;
  PrepareOpenDialog(window, TOpenPurpose::AddStatisticsTags, lastFolderOf(window, aeMTTags));
  const QStringList files = ExecuteOpenDialog(window);
  if (files.isEmpty() || RefuseWhileMatroskaSaveRuns())
    return;
  // Each run is waited for, so a failure is known and reported rather than lost. The tags'
  // size is not known before mkvpropedit has read the whole file.
  RunOnFiles(
      files, [](const QString &file) { return statisticsTagsWrite(file, false); },
      GetCmpText(Cmp::AddTrackStatisticsTagsMatroska),
      [window = QPointer<const TFrm_uvo>(window), files](const std::vector<TFileRun> &runs) {
        // `files` was captured by value, since the report needs the chosen list after this
        // function has returned.
        reportFileRuns(window, files, runs, TFilesCommand::AddStatisticsTags);
      });
}

}  // namespace quillon
