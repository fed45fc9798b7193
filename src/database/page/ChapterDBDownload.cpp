// Downloads of the focused entry: into a new Matroska tab (or files in the download folder),
// into OGG tabs, as names for or appended to a Matroska tab, its tags into a tags tab; and the
// lists of editor tabs the page offers as targets and sources.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "database/page/ChapterDB.h"
#include "database/page/DatabaseModels.h"
#include "headless/import/LoadingSettings.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/OwnWrittenFiles.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/tags/MatroskaTags.h"
#include "shell/app/ChapterListHost.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/RoutineTrace.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/app/WorkFileQuestions.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

// Builds the tab caption and, after illegal characters are removed, the base of a file name: a
// title "Heat" with episode "Pilot" gives "Heat - Pilot", and without an episode it is just
// "Heat".
QString EntryName(const TMovieData &movie) {
  return movie.Episode.isEmpty() ? movie.Title : movie.Title + QStringLiteral(" - ") + movie.Episode;
}

// The settings name and the code must denote the same editor: the code decides whether a switch is
// needed, the name says where to go.
void SwitchTo(const TFrm_uvo *window, const char *settingsName, int code) {
  if (ActiveEditorOf(window) != code)
    SwitchToEditor(window, QLatin1String(settingsName));
}

}  // namespace

// The index is checked against the list as it is now, because it can be -1 after a search. The
// pointer leads into the model's list and is good only until that list is replaced, so callers
// fetch it anew for each action.
const TMovieData *TChapterDB::FocusedMovie() const {
  if (MovieIndex < 0 || MovieIndex >= m_moviesModel->Movies().size())
    return nullptr;
  return &m_moviesModel->Movies().at(MovieIndex);
}

// Callers run this after their own work has succeeded. It starts a job, which is why the downloads
// refuse to begin while another one runs.
void TChapterDB::CountDownload(bool onlyNames, bool onlyTags, bool withTags) {
  // The index is copied because the job runs on another thread while the focus may move. It
  // addresses the database object's list, so it counts the right entry only as long as that list
  // and the model's have the same order.
  const int index = MovieIndex;
  // A failed count leaves the count unchanged; the download itself stands.
  StartJob([=](TChapterDataBase &db) { return db.CountDownload(index, onlyNames, onlyTags, withTags); },
           nullptr);
}

void TChapterDB::DownToFolderChanged() {
  NoteRoutine("TChapterDB.DownToFolderChanged");
  // Setting the box from code must not write the setting back.
  if (Updating)
    return;
  Settings().DownloadToFolder = m_ui->ChB_DB_Main_Chaps_LoadDownToFolder->isChecked();
}

void TChapterDB::LoadDown() {
  NoteRoutine("TChapterDB.LoadDown");
  if (Settings().DownloadToFolder)
    DownloadToFolderFiles();
  else
    DownloadToEditor();
}

// The XML is parsed before a tab is asked for, so unreadable tags only show the error and leave
// the tags editor as it was. On success the tag set passes to the host.
bool TChapterDB::LoadTagsTab(const TMovieData &movie) {
  TTagSetHost *sets = tagSets();
  if (!sets)
    return false;
  auto tags = std::make_unique<TMkTags>();
  QString error;
  if (!tags->LoadFromXMLString(movie.TagsXML, error)) {
    ShowErrorText(m_window, error);
    return false;
  }
  return sets->OpenTagSet(std::move(tags), QString(), movie.Title);
}

void TChapterDB::DownloadToEditor() {
  const TMovieData *movie = FocusedMovie();
  TChapterSetHost *sets = chapterSets();
  // An empty preview means no chapters have been loaded for display, so there is nothing to
  // download yet.
  if (!movie || Preview->Count() == 0 || !sets || Running())
    return;
  // The tab gets a set of its own, parsed from the entry's text, because the host takes it over
  // while the preview stays on the page.
  auto chapters = std::make_unique<TMkChapters>();
  QString error;
  chapters->LoadFromText(movie->ChapsXML, false, error);
  if (!sets->OpenChapterSet(std::move(chapters), QString(), EntryName(*movie)))
    return;
  // The order of the conditions matters: the tags tab is opened only when the setting asks for it
  // and the entry has tags. If that fails, the chapter tab stays, and both the count and the
  // status text speak of chapters alone.
  const bool withTags = Settings().AutoLoadTags && !movie->TagsXML.isEmpty() && LoadTagsTab(*movie);
  CountDownload(false, false, withTags);
  // When the page stays in front, its lists must take in the tab just opened.
  if (Settings().AutoSelTabsChaps)
    SwitchTo(m_window, "qnMatroska", aeMatroska);
  else
    FillTabLists();
  ShowStatus(m_window, m_state.Options.ColorOK,
             withTags ? GetDlgText(Dlg::ChapterTagsFilesSuccessfully)
                      : GetDlgText(Dlg::ChapterFileSuccessfullyDownloaded),
             true);
}

// All questions are asked before the first write, so declining to overwrite the chapter file
// leaves the folder untouched. The chapters are written from the preview, the tags from the
// entry's own text.
void TChapterDB::DownloadToFolderFiles() {
  const TMovieData *movie = FocusedMovie();
  if (!movie || Preview->Count() == 0 || Running())
    return;
  const QString folder = Settings().DownloadFolder;
  // The stored folder may have been removed since it was chosen, so it is tested at each download.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    const int answer =
        Dialogs().showMessage({TMsgDlgType::Error,
                               GetCmpText(Cmp::ChapterDatabase),
                               GetDlgText(Dlg::DownloadFolderNotExist),
                               {{mrOk, GetDlgText(Dlg::EditSettings)}, {mrCancel, GetCmpText(Cmp::Cancel)}},
                               m_window});
    // Opening the settings ends this attempt; the download has to be started again afterwards.
    if (answer == mrOk)
      OpenSettingsSheet(m_window, TSettingsTarget::OfPreviousEditor);
    return;
  }
  QString name = EntryName(*movie);
  // These characters are not allowed in Windows file names. "Alien: Part 1?" becomes "Alien Part
  // 1", and the slashes go too, so a title cannot lead into another folder.
  for (const QChar c : QStringLiteral("\\/:*?\"<>|")) name.remove(c);
  const QString chapterFile = QDir(folder).filePath(name + QStringLiteral(".xml"));
  if (m_state.Options.WarningOverrideFile && QFileInfo::exists(chapterFile) && !AskOverwriteFile(m_window))
    return;
  // The tags go beside the chapters under a name made from them, which may be a file of the
  // user's: one this page did not write is replaced only when the user agrees; otherwise it stays
  // and only the chapters are written, which the status bar says.
  const bool tagsWanted = Settings().AutoLoadTags && !movie->TagsXML.isEmpty();
  const QString tagsFile = QDir(folder).filePath(name + QStringLiteral("_Tags.xml"));
  // The question comes up only when tags are to be written at all. A refusal makes this false
  // while tagsWanted stays true, and the status message below depends on that difference.
  const bool tagsAgreed = tagsWanted && AskReplaceForeignFiles(m_window, {tagsFile});
  QString text;
  QString error;
  // Files written over files open in tabs are this page's writes, not another program's.
  const TFileStamp chaptersBefore = FileStampOf(chapterFile);
  // If SaveToText fails, the write is skipped and the error string is still empty, so the message
  // is taken from text; if the write fails, it is taken from error.
  if (!Preview->SaveToText(text) || !WriteTextFile(chapterFile, text, error)) {
    ShowErrorText(m_window, error.isEmpty() ? text : error);
    return;
  }
  // Both notes follow a successful write. This one marks the file as the page's own, the next
  // hands over the stamp taken before the write, which could not be had afterwards.
  NoteOwnWrittenFile(chapterFile);
  TTabChanges::NoteProgramWrite(chapterFile, chaptersBefore, true, true, GetCmpText(Cmp::ChapterDatabase));
  bool withTags = false;
  // A failure here does not undo the chapter file: the error is shown, withTags stays false, and
  // the download still counts as one of chapters.
  if (tagsAgreed) {
    const TFileStamp tagsBefore = FileStampOf(tagsFile);
    withTags = WriteTextFile(tagsFile, movie->TagsXML, error);
    if (withTags) {
      NoteOwnWrittenFile(tagsFile);
      TTabChanges::NoteProgramWrite(tagsFile, tagsBefore, true, true, GetCmpText(Cmp::ChapterDatabase));
    } else {
      ShowErrorText(m_window, error);
    }
  }
  CountDownload(false, false, withTags);
  // Wanted but refused gives the warning with the kept file's path. Otherwise the text follows
  // withTags, so a failed tags write reports only the chapters.
  if (tagsWanted && !tagsAgreed)
    ShowStatus(m_window, m_state.Options.ColorWarning,
               GetDlgText(Dlg::ChapterFileSuccessfullyDownloaded) + u' ' +
                   GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(tagsFile)),
               true);
  else
    ShowStatus(m_window, m_state.Options.ColorOK,
               withTags ? GetDlgText(Dlg::ChapterTagsFilesSuccessfully)
                        : GetDlgText(Dlg::ChapterFileSuccessfullyDownloaded),
               true);
}

// An OGG list has no editions, so each edition of the preview becomes a tab of its own.
void TChapterDB::LoadDownOGG() {
  NoteRoutine("TChapterDB.LoadDownOGG");
  const TMovieData *movie = FocusedMovie();
  TChapterListHost *lists = m_window->Hosts().Find<TChapterListHost>();
  if (!movie || Preview->Count() == 0 || !lists || Running())
    return;
  const TLoadingSettings &loading = LoadingSettings();
  const int editions = Preview->Count();
  for (int i = 0; i < editions; ++i) {
    TSimpleChaps list;
    // The loading settings for XML files decide here too whether hidden, nested and disabled
    // chapters enter the flat list.
    Preview->GetEdition(i)->ExportToSimpleChaps(list, loading.XML_useHiddenChaps, loading.XML_useNestedChaps,
                                                loading.XML_useDisabledChaps);
    QString caption = EntryName(*movie);
    // With several editions the captions are told apart by number: the second one of "Heat" begins
    // "Heat - 2. ", followed by the word for edition. A single edition keeps the plain name.
    if (editions > 1)
      caption += QStringLiteral(" - %1. ").arg(i + 1) + GetCmpText(Cmp::Edition);
    lists->OpenChapterList(list, caption);
  }
  // Counted once, however many tabs were opened.
  CountDownload(false, false, false);
  if (Settings().AutoSelTabsChaps)
    SwitchTo(m_window, "qnOGG", aeOGG);
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullyDownloaded), true);
}

void TChapterDB::LoadTabsChanged() {
  NoteRoutine("TChapterDB.LoadTabsChanged");
  // FillTabLists empties and refills the box under this flag and sets LoadTabIndex itself at the
  // end.
  if (Updating)
    return;
  LoadTabIndex = m_ui->CoB_DB_Main_Chaps_LoadTabs->currentIndex();
}

// The names come from the preview; the focused entry is needed for the count. LoadTabIndex can
// serve directly as the chapter set's index because the target list holds the sets in the host's
// order with no extra items.
void TChapterDB::LoadNames() {
  NoteRoutine("TChapterDB.LoadNames");
  TChapterSetHost *sets = chapterSets();
  if (!FocusedMovie() || LoadTabIndex < 0 || !sets || Running())
    return;
  // The change is made inside the host's callback, on the set of the chosen tab. If the host
  // reports false, nothing is counted or announced.
  if (!sets->ChangeChapterSet(LoadTabIndex, [this](TMkChapters &set) { set.CopyNamesFrom(Preview.get()); }))
    return;
  CountDownload(true, false, false);
  if (Settings().AutoSelTabsNames)
    SwitchTo(m_window, "qnMatroska", aeMatroska);
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterNamesSuccessfullyTransmitted), true);
}

void TChapterDB::LoadAppend() {
  NoteRoutine("TChapterDB.LoadAppend");
  const TMovieData *movie = FocusedMovie();
  TChapterSetHost *sets = chapterSets();
  if (!movie || LoadTabIndex < 0 || !sets || Running())
    return;
  // The lambda holds a pointer into the result list, so it is fit only for use during this call.
  // Passing true adds to the chapters in the tab, where DownloadToEditor passes false for its new
  // set.
  const auto append = [movie](TMkChapters &set) {
    QString error;
    set.LoadFromText(movie->ChapsXML, true, error);
  };
  if (!sets->ChangeChapterSet(LoadTabIndex, append))
    return;
  CountDownload(false, false, false);
  if (Settings().AutoSelTabsAppend)
    SwitchTo(m_window, "qnMatroska", aeMatroska);
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChapterFileSuccessfullyDownloaded), true);
}

void TChapterDB::LoadTags() {
  NoteRoutine("TChapterDB.LoadTags");
  const TMovieData *movie = FocusedMovie();
  // Unlike the chapter downloads this needs no preview, only the entry's tags text.
  if (!movie || movie->TagsXML.isEmpty() || Running())
    return;
  if (!LoadTagsTab(*movie))
    return;
  CountDownload(false, true, false);
  if (Settings().AutoSelTabsTags && ActiveEditorOf(m_window) != aeMTTags)
    SwitchToEditor(m_window, QStringLiteral("qnMTTags"));
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::TagsFileSuccessfullyDownloaded), true);
}

// Rebuilds the lists of editor tabs from the hosts. The target list is always filled; the source
// lists of the information panel only in upload and edit mode. Extra items shift the positions
// there, so whoever reads a choice must reckon with the mode.
void TChapterDB::FillTabLists() {
  QComboBox *chapsTabs = m_ui->CoB_DB_Main_TopInfo_ChapsTabs;
  QComboBox *tagsTabs = m_ui->CoB_DB_Main_TopInfo_TagsTabs;
  QComboBox *loadTabs = m_ui->CoB_DB_Main_Chaps_LoadTabs;
  const bool info = TopMode == 1 || TopMode == 2;
  // Clearing and filling would otherwise reach LoadTabsChanged with passing positions.
  Updating = true;
  loadTabs->clear();
  if (info)
    chapsTabs->clear();
  const QString tab = GetCmpText(Cmp::Tab) + QLatin1Char(' ');
  if (const TChapterSetHost *sets = chapterSets()) {
    for (int i = 0; i < sets->ChapterSetCount(); ++i) {
      // The shown numbers start at 1, the host's indexes at 0.
      const QString item = tab + QString::number(i + 1) + QStringLiteral(": ") + sets->ChapterSetCaption(i);
      loadTabs->addItem(item);
      if (info)
        chapsTabs->addItem(item);
    }
  }
  FitComboDropDownWidth(loadTabs);
  if (loadTabs->count() > 0)
    loadTabs->setCurrentIndex(0);
  // Set by hand because the handler was held off. Without chapter tabs it is -1, which LoadNames
  // and LoadAppend refuse.
  LoadTabIndex = loadTabs->currentIndex();
  if (info) {
    // In edit mode the first item keeps the stored chapters, so the host's set 0 stands at
    // position 1; in upload mode it stands at position 0.
    if (TopMode == 2)
      chapsTabs->insertItem(0, GetCmpText(Cmp::KeepCurrentChapters));
    if (chapsTabs->count() > 0)
      chapsTabs->setCurrentIndex(0);
  }
  if (TTagSetHost *sets = tagSets(); info && sets) {
    tagsTabs->clear();
    // The count takes in the tags of files opened in the chapter editor: they are listed too.
    const int count = sets->TagSetCount();
    for (int i = 0; i < count; ++i)
      tagsTabs->addItem(tab + QString::number(i + 1) + QStringLiteral(": ") + sets->TagSetCaption(i));
    // With two tag sets, edit mode gives keep at 0, the sets at 1 and 2, and delete at 3. Upload
    // mode gives "not using" at 0 and the sets at 1 and 2. The sets thus start at 1 in both.
    if (TopMode == 2) {
      tagsTabs->insertItem(0, GetCmpText(Cmp::KeepCurrentTags));
      tagsTabs->addItem(GetCmpText(Cmp::DeleteTags));
    } else {
      tagsTabs->insertItem(0, GetCmpText(Cmp::AreNotUsing));
    }
    FitComboDropDownWidth(tagsTabs);
    tagsTabs->setCurrentIndex(0);
  }
  Updating = false;
}

}  // namespace quillon
