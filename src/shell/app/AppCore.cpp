/*
 * Sets up the program's folders, options and stores, and keeps windows in step with the active
 * editor and the display options. TQuillonCore fills the globals that name its objects and empties
 * them again when destroyed. A switch by settings name goes from FindEditorSwitchTarget to the
 * button bars' hooks, or straight to SetActiveEditor while none are served, which then updates
 * control bar, menus and caption. Display options follow another path: the options record is
 * written first, then the window is adjusted if there is one.
 */
#include "shell/app/AppCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include "headless/texts/TextCatalogue.h"
#include "services/settings/RecentFileList.h"
#include "shell/app/CallHost.h"
#include "shell/app/EditorBarsHost.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageTagService.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/BarFrames.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

TFrm_uvo *MainWindow = nullptr;
QStringList RecentFiles;
// This pointer and the next own nothing. The core holds the objects and sets the pointers back to
// nullptr when it goes, so code that may run outside the core's life has to test them.
TFavorites *Favorites = nullptr;
THotKeys *HotKeys = nullptr;

namespace {

TRunState runState;
TProgramFolders programFolders;

// The application core: the one TQuillon made by the program entry. It fills the shared
// paths and objects; its destruction frees what it owns.
class TQuillonCore final : public TQuillon {
public:
  TQuillonCore() {
    // Must come first: the store paths below are built from ProgramFolders().App, which is empty
    // until this call.
    SetProgramFolders(foldersOf(withSlash(QCoreApplication::applicationDirPath())));
    RunState().OpenFeatureSheet = 0;
    WindowOptions().FontName = QStringLiteral("Arial");
    RecentFiles.clear();
    RecentFileChanges().Clear();
    // App ends in "/", so the file name can be appended directly.
    m_favorites = std::make_unique<TFavorites>(ProgramFolders().App + kFavoritesFileName);
    Favorites = m_favorites.get();
    m_hotKeys = std::make_unique<THotKeys>(ProgramFolders().App + kHotkeysFileName);
    HotKeys = m_hotKeys.get();
    m_languageTags = std::make_unique<TqN_BCP47>();
  }
  // Frees what the core owns, in this order; nothing is written.
  ~TQuillonCore() override {
    RecentFiles.clear();
    RecentFileChanges().Clear();
    // The shared pointer is cleared before its object is freed, so code running during the
    // destruction finds nullptr rather than a dangling pointer. The hotkeys below follow the same
    // order.
    Favorites = nullptr;
    m_favorites.reset();
    HotKeys = nullptr;
    m_hotKeys.reset();
    m_languageTags.reset();
  }

private:
  std::unique_ptr<TFavorites> m_favorites;
  std::unique_ptr<THotKeys> m_hotKeys;
  std::unique_ptr<TqN_BCP47> m_languageTags;

  static QString withSlash(const QString &folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  }
  // Expects `program` with its trailing "/". With a writable "/opt/q/" and no QUILLON_HOME, App
  // becomes "/opt/q/", SettingsFile "/opt/q/Quillon.ini" and DVDData "/opt/q/Data/DVD". Only the
  // home itself is made sure of; the Data folders are just named here.
  static TProgramFolders foldersOf(const QString &program) {
    TProgramFolders folders;
    folders.Program = program;
    folders.App = withSlash(FindWritableHome(program));
    folders.SettingsFile = folders.App + QStringLiteral("Quillon.ini");
    folders.Data = folders.App + QStringLiteral("Data");
    folders.DVDData = folders.Data + QStringLiteral("/DVD");
    folders.MySQLData = folders.Data + QStringLiteral("/MySQL");
    return folders;
  }
};

bool isWritableFolder(const QString &folder) {
  if (!QFileInfo(folder).isDir())
    return false;
  // Ask the file system itself: permission bits do not tell about read-only mounts.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quillon-write-test-XXXXXX")));
  // Opening creates the file under a unique name, and the probe's destructor removes it again, so
  // the test leaves nothing behind.
  return probe.open();
}

void setMenuImage(const TFrm_uvo &window, QAction *action, int imageIndex) {
  auto *images = ImageListOf(&window, kImL16);
  action->setProperty("ImageIndex", imageIndex);
  // A menu bar shows an icon in place of the title, so top-level items keep only the index.
  if (!window.menuBar()->actions().contains(action))
    action->setIcon(images->icon(imageIndex));
}

void setMenuVisible(std::initializer_list<QAction *> items, bool visible) {
  for (QAction *item : items) item->setVisible(visible);
}

// The range test relies on the codes of the four chapter editors, Matroska to converter, lying
// next to each other; a new code placed between them would count as a chapter editor too.
bool isChapterEditor(int code) {
  return code >= aeMatroska && code <= aeConverter;
}

// Name of a page for the window caption and the editors menu.
QString PageName(int code) {
  switch (code) {
    case aeMatroska:
      return GetCmpText(Cmp::Matroska);
    case aeOGG:
      return GetCmpText(Cmp::OggOgm);
    case aeAVCHD:
      return GetCmpText(Cmp::MultiAVCHD);
    case aeConverter:
      return GetCmpText(Cmp::Converter);
    case aeDatabase:
      return GetCmpText(Cmp::ChapterDatabase);
    case aeBD2mkv:
      return GetCmpText(Cmp::BluRay2mkv);
    case aeDVD2mkv:
      return GetCmpText(Cmp::DVD2mkv);
    case aeMTMenu:
      return GetCmpText(Cmp::MatroskaMenu);
    case aeMTTags:
      return GetCmpText(Cmp::MatroskaTags);
    case aeMTMultiMKV:
      return GetCmpText(Cmp::MatroskaMultiMkv);
    case aeSettings:
      return GetCmpText(Cmp::Preferences);
    default:
      return {};
  }
}

// Expects the code of a chapter editor or of the tags tool, as UpdateEditorMenus ensures. For
// other pages it is not run, and the items keep their last state while the menu is hidden.
void UpdateEditorsMenuItems(const TFrm_uvo &window, int code) {
  const bool converter = code == aeConverter;
  const TMainMenu &menu = window.PageControls<TMainMenu>();
  setMenuVisible({menu.Mit_uvo_Editors_SaveAll}, !converter);
  const std::initializer_list<QAction *> tabItems = {menu.Mit_uvo_Editors_New,
                                                     menu.Mit_uvo_Editors_Clear,
                                                     menu.Mit_uvo_Editors_Sep1,
                                                     menu.Mit_uvo_Editors_AppendFile,
                                                     menu.Mit_uvo_Editors_AppendDiscFolder,
                                                     menu.Mit_uvo_Editors_TabManagement,
                                                     menu.Mit_uvo_Editors_Sep3,
                                                     menu.Mit_uvo_Editors_Close};
  // The visibility of New stands for the whole group, which saves touching eight items on each
  // switch. This works as long as the group is shown and hidden together, so an item hidden on its
  // own elsewhere would stay hidden here.
  if (converter)
    setMenuVisible(tabItems, false);
  else if (!menu.Mit_uvo_Editors_New->isVisible())
    setMenuVisible(tabItems, true);

  const bool tags = code == aeMTTags;
  CaptionDiscFolderItems(menu, tags);
  setMenuImage(window, menu.Mit_uvo_Editors_OpenDiscFolder, tags ? 82 : 51);
  setMenuImage(window, menu.Mit_uvo_Editors_AppendDiscFolder, tags ? 82 : 51);

  // Sep4 is visible exactly when one of the two Matroska item sets is shown. Going from Matroska
  // to OGG finds it visible and hides all five items; going on from OGG to AVCHD finds it hidden
  // and has nothing to do.
  if (code == aeMatroska) {
    setMenuVisible({menu.Mit_uvo_Editors_Sep4, menu.Mit_uvo_Editors_DelMkChaps}, true);
    setMenuVisible({menu.Mit_uvo_Editors_DelMkTags, menu.Mit_uvo_Editors_DelMkStatsTags,
                    menu.Mit_uvo_Editors_AddMkStatsTags},
                   false);
  } else if (tags) {
    setMenuVisible({menu.Mit_uvo_Editors_Sep4, menu.Mit_uvo_Editors_DelMkTags,
                    menu.Mit_uvo_Editors_DelMkStatsTags, menu.Mit_uvo_Editors_AddMkStatsTags},
                   true);
    setMenuVisible({menu.Mit_uvo_Editors_DelMkChaps}, false);
  } else if (menu.Mit_uvo_Editors_Sep4->isVisible()) {
    setMenuVisible(
        {menu.Mit_uvo_Editors_Sep4, menu.Mit_uvo_Editors_DelMkChaps, menu.Mit_uvo_Editors_DelMkTags,
         menu.Mit_uvo_Editors_DelMkStatsTags, menu.Mit_uvo_Editors_AddMkStatsTags},
        false);
  }
}

int ProgramMenuImage(int code) {
  if (isChapterEditor(code))
    return 55;
  switch (code) {
    case aeDatabase:
      return 56;
    case aeBD2mkv:
    case aeDVD2mkv:
      return 78;
    case aeSettings:
      return 77;
    default:
      return 0;
  }
}

// The default serves the tags tool alone, because the caller asks for an image only when the
// editors menu is shown, that is for a chapter editor or the tags.
int EditorImage(int code) {
  switch (code) {
    case aeMatroska:
      return 0;
    case aeOGG:
      return 1;
    case aeAVCHD:
      return 2;
    case aeConverter:
      return 3;
    default:
      return 53;  // the tags tool
  }
}

void showFilebar(const TFrm_uvo &window, bool show) {
  // The page controls below the bars take up the room the bars leave. A bar of a page not built
  // yet is shown or hidden when that page is built.
  ShowBarStrips(&window, TBarKind::File, show);
}

void showControllbar(TFrm_uvo &window, bool show) {
  ShowBarStrips(&window, TBarKind::Control, show);
  // The chapter editors' strip shows the active editor's bar, or none for the converter.
  if (show)
    CallHost(window.Hosts().Find<TEditorBarsHost>(), &TEditorBarsHost::LayOutControlBar,
             window.Hosts().Editors().Active());
}

}  // namespace

std::unique_ptr<TQuillon> TQuillon::Create() {
  return std::make_unique<TQuillonCore>();
}

const TProgramFolders &ProgramFolders() {
  return programFolders;
}

void SetProgramFolders(const TProgramFolders &folders) {
  programFolders = folders;
}

// The home is worked out afresh while App is still empty, so a start can look for the marker
// before the core exists. That path may create the home folder. QDir joins the name correctly
// whether or not the folder ends in "/".
QString UniqueInstanceMarkerFile() {
  QString home = ProgramFolders().App;
  if (home.isEmpty())
    home = FindWritableHome(QCoreApplication::applicationDirPath() + u'/');
  return QDir(home).filePath(QStringLiteral("1.qn"));
}

// A QUILLON_HOME path is taken without the write probe, and a relative one is resolved against the
// current directory. The result carries no trailing "/" of its own, so callers that append names
// directly have to add one, as foldersOf does.
QString FindWritableHome(const QString &programFolder) {
  const QString fromEnvironment = qEnvironmentVariable("QUILLON_HOME");
  if (!fromEnvironment.isEmpty()) {
    QDir().mkpath(fromEnvironment);
    return QDir(fromEnvironment).absolutePath();
  }
  if (isWritableFolder(programFolder))
    return QDir(programFolder).absolutePath();
  const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(perUser);
  return perUser;
}

TRunState &RunState() {
  return runState;
}

int ActiveEditorOf(const TFrm_uvo *window) {
  return EditorsOf(window).Active();
}

// Covers the window pointer, run state and options. The folders, the recent files and the stores
// belong to the core's life and are left alone.
void ResetSharedState() {
  MainWindow = nullptr;
  runState = TRunState{};
  // Every option starts at its settings default, so that a settings read that stops early
  // leaves the unread options as a fresh installation has them; the font stays as the core set it.
  TWindowOptions &options = WindowOptions();
  const QString fontName = options.FontName;
  options = TWindowOptions{};
  options.FontName = fontName;
}

void SetMainWindow(TFrm_uvo *window) {
  MainWindow = window;
}

QString TitlePrefix() {
  return QStringLiteral("Quillon (%1) - ").arg(QLatin1String(QuillonVersion));
}

void SetActiveEditor(const TFrm_uvo *window, int code) {
  // Selecting the editor that is already active ends here, so the bars' hook does not run again
  // and a hook that leads back to this routine with the same code cannot loop.
  if (!window || code == window->Hosts().Editors().Active())
    return;
  // The new code is stored before anything else because UpdateEditorMenus and the caption read it
  // back from the window. The hook comes last and so finds bar, menus and caption already up to
  // date.
  window->Hosts().Editors().SetActive(code);
  CallHost(window->Hosts().Find<TEditorBarsHost>(), &TEditorBarsHost::LayOutControlBar, code);
  UpdateEditorMenus(window);
  CallHost(window->Hosts().Find<TCoreHooks>(), &TCoreHooks::ActiveEditorChanged);
}

void UpdateEditorMenus(const TFrm_uvo *window) {
  if (!window)
    return;
  const int code = window->Hosts().Editors().Active();
  const bool editorsMenu = isChapterEditor(code) || code == aeMTTags;
  const TMainMenu &menu = window->PageControls<TMainMenu>();
  menu.Mit_uvo_Editors->setVisible(editorsMenu);
  // The database's commands all need a signed-in user: before that the menu would open as an
  // empty pop-up, so it is not offered.
  const QMenu *database = menu.Mit_uvo_DataBase->menu();
  const QList<QAction *> items = database ? database->actions() : QList<QAction *>();
  // Separators do not count: a menu whose commands are all hidden but whose separator is still
  // visible is treated as empty.
  const bool databaseItems = std::any_of(items.begin(), items.end(), [](const QAction *item) {
    return item->isVisible() && !item->isSeparator();
  });
  menu.Mit_uvo_DataBase->setVisible(code == aeDatabase && databaseItems);

  if (editorsMenu)
    UpdateEditorsMenuItems(*window, code);

  // Runs for every page, as the program menu stays in view; pages without an image of their own
  // get index 0.
  setMenuImage(*window, menu.Mit_uvo_Quillon, ProgramMenuImage(code));
  if (editorsMenu) {
    const int image = EditorImage(code);
    for (QAction *item : {menu.Mit_uvo_Editors.get(), menu.Mit_uvo_Editors_SaveFile.get(),
                          menu.Mit_uvo_Editors_SaveFileAs.get(), menu.Mit_uvo_Editors_SaveAll.get()})
      setMenuImage(*window, item, image);
    // New has its own image for Matroska, 4, and shares the editor's image otherwise, for example
    // 1 for OGG. It has to follow the shared assignment only in the sense that it is not part of
    // that list.
    setMenuImage(*window, menu.Mit_uvo_Editors_New, code == aeMatroska ? 4 : image);
    menu.Mit_uvo_Editors->setText(PageName(code));
  }
  CaptionWindow(window);
}

void CaptionWindow(const TFrm_uvo *window) {
  // Without a window the code is aeNone, which also guards the cast below; a window with no active
  // editor keeps the title it has.
  const int code = window ? ActiveEditorOf(window) : aeNone;
  // The caption is the window's own, whoever reached the window (controls hand it out const).
  if (code != aeNone)
    const_cast<TFrm_uvo *>(window)->setWindowTitle(TitlePrefix() + PageName(code));
}

EditorSwitchTarget FindEditorSwitchTarget(const QString &name) {
  using G = TPageGroup;
  struct Row {
    const char *name;
    TPageGroup group;
    int code;
  };
  static const Row rows[] = {
      {"qnMatroska", G::Chapters, aeMatroska},
      {"qnSettings", G::Chapters, aeMatroska},
      {"", G::Chapters, aeMatroska},
      {"qnOGG", G::Chapters, aeOGG},
      {"qnAVCHD", G::Chapters, aeAVCHD},
      {"qnConverter", G::Chapters, aeConverter},
      {"qnMTTags", G::MatroskaTools, aeMTTags},
      {"qnMTMultiMKV", G::MatroskaTools, aeMTMultiMKV},
      {"qnMTMenu", G::MatroskaTools, aeMTMenu},
      {"qnDVD2mkv", G::Discs, aeDVD2mkv},
      {"qnBD2mkv", G::Discs, aeBD2mkv},
      {"qnDatabase", G::Database, aeDatabase},
  };
  // Names are compared with regard to case, and "qnSettings" leads to the Matroska chapter editor.
  // A name not in the table gives a target with `known` false, on which SwitchToEditor does
  // nothing.
  for (const Row &row : rows) {
    if (name == QLatin1String(row.name))
      return {true, row.group, row.code};
  }
  return {};
}

// For "qnOGG" this shows the chapters page, marks that group in the side bar and has the bars
// select the OGG editor. The page comes first, so that it is built and current before an editor on
// it is selected.
void SwitchToEditor(const TFrm_uvo *window, const QString &settingsName) {
  const EditorSwitchTarget target = FindEditorSwitchTarget(settingsName);
  if (!target.known || !window)
    return;
  // A page built on its first showing is built now, whoever reached the window.
  if (QWidget *page = const_cast<TFrm_uvo *>(window)->Sheet(PageOfGroup(target.group)))
    window->PageControls<TWindowFrame>().PgC_uvo->setCurrentWidget(page);
  TCoreHooks *bars = window->Hosts().Find<TCoreHooks>();
  CallHost(bars, &TCoreHooks::MarkSideBarGroup, target.group);
  // The database is activated through a hook of its own and returns here, so it does not pass
  // through SelectEditor.
  if (target.editorCode == aeDatabase) {
    CallHost(bars, &TCoreHooks::ActivateDatabase);
    return;
  }
  // CallHost tells whether a host took the call. With bars present, selecting makes the editor
  // active; without them that result is applied directly.
  if (!CallHost(bars, &TCoreHooks::SelectEditor, target.editorCode))
    SetActiveEditor(window, target.editorCode);
}

void SetFontName(TWindowOptions &options, const QString &name, TFrm_uvo *window) {
  if (name == options.FontName)
    return;
  options.FontName = name;
  if (window)
    ApplyFontName(name, *window);
}

void ApplyFontName(const QString &name, TFrm_uvo &window) {
  // Children take the window's font unless they set their own; menus are windows of their own.
  QFont font = window.font();
  // Changing the family on a copy of the current font keeps size and style as they were.
  font.setFamily(name);
  window.setFont(font);
  for (QMenu *menu : window.findChildren<QMenu *>()) {
    QFont menuFont = menu->font();
    menuFont.setFamily(name);
    menu->setFont(menuFont);
  }
  // The editors' open tabs, the auxiliary panels window and the shortcut window follow once
  // they exist.
}

void SetFontNameOfEveryWindow(TWindowOptions &options, const QString &name) {
  if (name == options.FontName)
    return;
  // The option is stored once without a window and the windows are then served by ApplyFontName.
  // Calling SetFontName for each window would stop after the first, since the name would already
  // match the option.
  SetFontName(options, name, nullptr);
  for (TFrm_uvo *window : MainWindows()) ApplyFontName(name, *window);
}

void ApplyShowToEveryWindow(void (*apply)(TWindowOptions &, bool, TFrm_uvo *), TWindowOptions &options,
                            bool show) {
  // The call without a window stores the option even when no main window exists. The loop stores
  // the same value again, which changes nothing, and brings each window in line.
  apply(options, show, nullptr);
  for (TFrm_uvo *window : MainWindows()) apply(options, show, window);
}

void SetColorTimeWarning(TWindowOptions &options, TColor color) {
  // Colours are 0x00BBGGRR, so 0xFFFFFE is white with red lowered from 255 to 254: it looks white
  // but stays distinct from the pure white that marks a field without problems.
  options.ColorTimeWarning = color == clWhite ? 0xFFFFFE : color;
}

void SetColorTimeError(TWindowOptions &options, TColor color) {
  options.ColorTimeError = color == clWhite ? 0xFFFFFE : color;
}

void ApplyShowSidebar(TWindowOptions &options, bool show, TFrm_uvo *window) {
  options.ShowSidebar = show;
  if (!window)
    return;
  ShowBarStrips(window, TBarKind::Side, show);
  window->AdjustLayoutOnResize();  // keeps the chapter editors' splitter at x >= 426
}

void ApplyShowFilebar(TWindowOptions &options, bool show, TFrm_uvo *window) {
  options.ShowFilebar = show;
  if (window)
    showFilebar(*window, show);
}

void ApplyShowFeaturebar(TWindowOptions &options, bool show, TFrm_uvo *window) {
  options.ShowFeaturebar = show;
  if (window)
    ShowBarStrips(window, TBarKind::Feature, show);
}

void ApplyShowControllbar(TWindowOptions &options, bool show, TFrm_uvo *window) {
  options.ShowControllbar = show;
  if (window)
    showControllbar(*window, show);
}

// Reads the options of the window itself, not the program-wide record, and changes none of them.
void ShowFileAndControlBars(TFrm_uvo &window) {
  showFilebar(window, window.State().Options.ShowFilebar);
  showControllbar(window, window.State().Options.ShowControllbar);
}

bool ClearStatusOnLeave(const QObject *owner) {
  // The message kept is that of the status bar of the window the control is in.
  if (TRunState &run = WindowStateOf(StatusWindowOf(owner)).Run; run.KeepStatusOnce) {
    run.KeepStatusOnce = false;
    return false;
  }
  ShowStatus(owner, clBtnFace, QString(), false);
  return true;
}

}  // namespace quillon
