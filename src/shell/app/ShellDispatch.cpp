/*
 * Routes bar buttons, menu items, window actions, tab commands and keys to the editor whose code
 * is active in the window concerned. The command tables pair an item with the codes it serves and
 * a binder. The DeclareSheet overloads declare them, and dispatch later finds the row by the item,
 * checks the code and asks the binder for an action. An empty action means that nothing can run,
 * so the same lookup serves both dispatch and the question whether an item is connected. Changing
 * the active page and giving the items their shortcuts are done here too.
 */
#include "shell/app/ShellDispatch.h"
#include "shell/app/ProgramComposition.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

#include <functional>
#include <span>
#include <type_traits>

#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorBarsHost.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/HotKeys.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {

using Action = TBarAction;

// A shell action that works on the code's tabbed-editor or saving-editor role: none when the
// code has no such role.
Action IfTabbed(const TFrm_uvo *window, int code, Action action) {
  // The role is asked for when the row is bound, so an item whose code lacks it yields an empty
  // action and counts as not connected, instead of an action that does nothing.
  return EditorsOf(window).Has<TTabbedEditor>(code) ? std::move(action) : Action();
}
Action IfSaving(const TFrm_uvo *window, int code, Action action) {
  return EditorsOf(window).Has<TSavingEditor>(code) ? std::move(action) : Action();
}

// The shell's own routines are always there.
Action Shell(Action action) {
  return action;
}

// The two sets differ by the converter alone: it opens, reloads and saves files but keeps no tabs.
// With the converter active, Save File can therefore bind, while New, Close and Save All give no
// action.
constexpr unsigned kFileBar = kChapterEditorCodes | EditorCodeSet(aeMTTags);
constexpr unsigned kTabEditors = kTabbedChapterEditors | EditorCodeSet(aeMTTags);

// ---- Main menu, tab menu and action rows: the kit's own items, each keyed by its member; a
// row's body reads the item's main window (`window`) and the editor code (`code`).

#define MENU(member, codes, body)                                              \
  {                                                                            \
    ActionOf<&member>, codes, [](const TFrm_uvo *window, int code) -> Action { \
      (void)window;                                                            \
      (void)code;                                                              \
      return body;                                                             \
    }                                                                          \
  }

// The action is already built when this is called and is just dropped when the condition fails, so
// building one must have no effect of its own.
Action IfConnected(bool connected, Action action) {
  return connected ? std::move(action) : Action();
}

// The group is shown first and the editor is then picked on that group's bar. Every group other
// than Chapters is treated as the Matroska tools, so pass only these two, as the action rows below
// do.
void SelectEditorOfGroup(const TFrm_uvo *window, TPageGroup group, int code) {
  SideBarSelectGroup(window, group);
  if (group == TPageGroup::Chapters)
    ChapEditsBarSelectEditor(window, code);
  else
    MkEditsBarSelectTool(window, code);
}

// Binding a row only makes its action and must not carry it out, because MenuItemConnected binds
// rows merely to see whether they give one. The plain lambdas hold the bare window pointer, unlike
// BindHost, BindRole and RunForWindow, which check that the window is still there. Their actions
// are meant to be run at once, as DispatchMenuItem does, and not to be kept.
const TMenuCommandRow<TMainMenu> kMainMenuCommands[] = {
    // Program menu.
    MENU(TMainMenu::Mit_uvo_qNSettings, kAnyEditorCode,
         BindHost<TSettingsPageHost>(window, &TSettingsPageHost::ShowSettingsPage)),
    MENU(TMainMenu::Mit_uvo_qNChapEdits, kAnyEditorCode,
         RunForWindow(window, SideBarSelectGroup, TPageGroup::Chapters)),
    MENU(TMainMenu::Mit_uvo_qNDatabase, kAnyEditorCode,
         RunForWindow(window, SideBarSelectGroup, TPageGroup::Database)),
    MENU(TMainMenu::Mit_uvo_qNDisc2mkv, kAnyEditorCode,
         RunForWindow(window, SideBarSelectGroup, TPageGroup::Discs)),
    MENU(TMainMenu::Mit_uvo_qNMatroskaTools, kAnyEditorCode,
         RunForWindow(window, SideBarSelectGroup, TPageGroup::MatroskaTools)),
    // Editors menu.
    MENU(TMainMenu::Mit_uvo_Editors_New, kTabEditors,
         IfTabbed(window, code, [window] { MenuNewTab(window); })),
    MENU(TMainMenu::Mit_uvo_Editors_Clear, kTabEditors,
         IfTabbed(window, code, [window] { MenuClearTab(window); })),
    MENU(TMainMenu::Mit_uvo_Editors_OpenFile, kFileBar,
         BindHost<TFileImportHost>(window, &TFileImportHost::OpenFiles, false)),
    MENU(TMainMenu::Mit_uvo_Editors_AppendFile, kFileBar,
         BindHost<TFileImportHost>(window, &TFileImportHost::OpenFiles, true)),
    MENU(TMainMenu::Mit_uvo_Editors_OpenDiscFolder, kFileBar,
         BindHost<TFileImportHost>(window, &TFileImportHost::OpenDiscFolder, false)),
    MENU(TMainMenu::Mit_uvo_Editors_AppendDiscFolder, kFileBar,
         BindHost<TFileImportHost>(window, &TFileImportHost::OpenDiscFolder, true)),
    MENU(TMainMenu::Mit_uvo_Editors_OpenFileReload, kFileBar,
         IfSaving(window, code, [window] { MenuReloadFile(window); })),
    MENU(TMainMenu::Mit_uvo_Editors_TabManagement, kTabEditors,
         BindHost<TTabManagementHost>(window, &TTabManagementHost::ShowTabManagement)),
    MENU(TMainMenu::Mit_uvo_Editors_SaveFileAs, kFileBar,
         IfSaving(window, code, [window] { FilebarSaveAs(window, false); })),
    MENU(TMainMenu::Mit_uvo_Editors_SaveFile, kFileBar,
         IfSaving(window, code, [window] { FilebarSave(window, 0); })),
    MENU(TMainMenu::Mit_uvo_Editors_SaveAll, kTabEditors,
         IfTabbed(window, code, [window] { MenuSaveAll(window); })),
    MENU(TMainMenu::Mit_uvo_Editors_Close, kTabEditors,
         IfTabbed(window, code, [window] { MenuCloseTab(window); })),
    MENU(TMainMenu::Mit_uvo_Editors_DelMkChaps, EditorCodeSet(aeMatroska),
         Shell([window] { RemoveFromMatroskaFiles(window, true, false); })),
    MENU(TMainMenu::Mit_uvo_Editors_DelMkTags, EditorCodeSet(aeMTTags),
         Shell([window] { RemoveFromMatroskaFiles(window, false, false); })),
    MENU(TMainMenu::Mit_uvo_Editors_DelMkStatsTags, EditorCodeSet(aeMTTags),
         Shell([window] { RemoveFromMatroskaFiles(window, false, true); })),
    MENU(TMainMenu::Mit_uvo_Editors_AddMkStatsTags, EditorCodeSet(aeMTTags),
         Shell([window] { AddStatisticsTags(window); })),
    // Chapter database menu.
    MENU(TMainMenu::Mit_uvo_DB_ChapUpload, EditorCodeSet(aeDatabase),
         BindRole(window, code, &TDatabaseMenu::StartUpload)),
    MENU(TMainMenu::Mit_uvo_DB_ChapEdit, EditorCodeSet(aeDatabase),
         BindRole(window, code, &TDatabaseMenu::StartEdit)),
    MENU(TMainMenu::Mit_uvo_DB_Acc_Edit, EditorCodeSet(aeDatabase),
         BindRole(window, code, &TDatabaseMenu::ShowAccountEdit)),
    MENU(TMainMenu::Mit_uvo_DB_Logs, EditorCodeSet(aeDatabase),
         BindRole(window, code, &TDatabaseMenu::ShowLogs)),
    MENU(TMainMenu::Mit_uvo_DB_LogOut, EditorCodeSet(aeDatabase),
         BindRole(window, code, &TDatabaseMenu::Logout)),
};

// The tab menu of the editors' tab rows.
const TMenuCommandRow<TPopupMenus> kTabMenuCommands[] = {
    MENU(TPopupMenus::Mit_PgCTabNew, kTabEditors, IfTabbed(window, code, [window] { TabMenuNew(window); })),
    MENU(TPopupMenus::Mit_PgCTabClose, kTabEditors,
         IfTabbed(window, code, [window] { TabMenuClose(window); })),
    MENU(TPopupMenus::Mit_PgCTabCloseAllLeft, kTabEditors,
         IfTabbed(window, code, [window] { TabMenuCloseAllLeft(window); })),
    MENU(TPopupMenus::Mit_PgCTabCloseAllRight, kTabEditors,
         IfTabbed(window, code, [window] { TabMenuCloseAllRight(window); })),
    MENU(TPopupMenus::Mit_PgCTabCloseAll, kTabEditors,
         IfTabbed(window, code, [window] { TabMenuCloseAll(window); })),
    MENU(TPopupMenus::Mit_PgCTabClear, kTabEditors,
         IfTabbed(window, code, [window] { TabMenuClear(window); })),
    MENU(TPopupMenus::Mit_PgCTabDuplicate, kTabEditors,
         IfTabbed(window, code, [window] { TabMenuDuplicate(window); })),
    MENU(TPopupMenus::Mit_PgCPlayOpenFile, EditorCodeSet(aeMatroska) | EditorCodeSet(aeMTTags),
         IfConnected(EditorsOf(window).Has<TVideoPlayer>(code), [window] { TabMenuPlayOpenFile(window); })),
    MENU(TPopupMenus::Mit_PgCTabManagement, kTabEditors,
         BindHost<TTabManagementHost>(window, &TTabManagementHost::ShowTabManagement)),
};

// The window's actions (their shortcuts come from the hotkeys store).
const TMenuCommandRow<TWindowActions> kActionCommands[] = {
    MENU(TWindowActions::Act_ChapEdit_Matroska, kAnyEditorCode,
         RunForWindow(window, SelectEditorOfGroup, TPageGroup::Chapters, aeMatroska)),
    MENU(TWindowActions::Act_ChapEdit_OGG, kAnyEditorCode,
         RunForWindow(window, SelectEditorOfGroup, TPageGroup::Chapters, aeOGG)),
    MENU(TWindowActions::Act_ChapEdit_AVCHD, kAnyEditorCode,
         RunForWindow(window, SelectEditorOfGroup, TPageGroup::Chapters, aeAVCHD)),
    MENU(TWindowActions::Act_ChapEdit_Converter, kAnyEditorCode,
         RunForWindow(window, SelectEditorOfGroup, TPageGroup::Chapters, aeConverter)),
    MENU(TWindowActions::Act_MkTools_Tags, kAnyEditorCode,
         RunForWindow(window, SelectEditorOfGroup, TPageGroup::MatroskaTools, aeMTTags)),
    MENU(TWindowActions::Act_Feature_MultiChapters, kTabbedChapterEditors,
         BindForWindow<TMultiChaptersTool>(window, OpenMultiChapters)),
    MENU(TWindowActions::Act_Feature_ChapterNaming, kChapterEditorCodes,
         BindForWindow<TChapterNamingTool>(window, OpenChapterNaming)),
    MENU(TWindowActions::Act_Feature_TimeEdit, kTabbedChapterEditors,
         BindForWindow<TTimeEditTool>(window, OpenTimeEdit)),
    MENU(TWindowActions::Act_Feature_SplitChaps, kTabbedChapterEditors,
         BindForWindow<TSplitChaptersTool>(window, OpenSplitChapters)),
    MENU(TWindowActions::Act_Feature_OKandExit, kChapterEditorCodes,
         RunForWindow(window, FeatureSheetOK, true)),
    MENU(TWindowActions::Act_Feature_OKonly, kChapterEditorCodes,
         RunForWindow(window, FeatureSheetOK, false)),
};

#undef MENU

// ---- Shortcuts: the hotkeys store's command whose key each of the kit's items takes. The store
// keeps the commands by these names; the items are members.

template <class Menus>
struct TShortcutRow {
  // Reads the item out of the struct it is given, so one table serves the items of every main
  // window.
  QAction *(*item)(const Menus &);
  // Must match the store's name letter for letter: ApplyGlobalShortcut compares the two as text,
  // so "Save file" would not reach the item listed with "Save File".
  const char *command;
};

// Not a mirror of the command rows: Exit takes a key here without having a row in
// kMainMenuCommands, and the chapter database items have rows there but take no key here. A new
// item may need an entry in both tables.
const TShortcutRow<TMainMenu> kMainMenuShortcuts[] = {
    {ActionOf<&TMainMenu::Mit_uvo_qNSettings>, "Open Settings"},
    {ActionOf<&TMainMenu::Mit_uvo_qNChapEdits>, "Chapter Editors"},
    {ActionOf<&TMainMenu::Mit_uvo_qNDatabase>, "Chapter Database"},
    {ActionOf<&TMainMenu::Mit_uvo_qNDisc2mkv>, "Disc2mkv"},
    {ActionOf<&TMainMenu::Mit_uvo_qNMatroskaTools>, "Matroska Tools"},
    {ActionOf<&TMainMenu::Mit_uvo_qNExit>, "Exit"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_New>, "New"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_Clear>, "Clear"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFile>, "Open Files"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenDiscFolder>, "Open Disc - Folder"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AppendFile>, "Append Files"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AppendDiscFolder>, "Append Disc - Folder"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFileReload>, "Reload"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveFileAs>, "Save File As"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveFile>, "Save File"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveAll>, "Save All"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_TabManagement>, "Tabmanagement Open"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_Close>, "Close"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkChaps>, "Remove Chapters"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkTags>, "Remove Tags"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkStatsTags>, "Remove Track Statistics Tags"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AddMkStatsTags>, "Add Track Statistics Tags"},
};

// Act_AutoFocusOnOff takes its key here although kActionCommands has no row for it; the other
// actions stand in both tables.
const TShortcutRow<TWindowActions> kActionShortcuts[] = {
    {ActionOf<&TWindowActions::Act_AutoFocusOnOff>, "Auto Focus"},
    {ActionOf<&TWindowActions::Act_ChapEdit_Matroska>, "Chapter Editor - Matroska"},
    {ActionOf<&TWindowActions::Act_ChapEdit_OGG>, "Chapter Editor - OGG-OGM"},
    {ActionOf<&TWindowActions::Act_ChapEdit_AVCHD>, "Chapter Editor - multiAVCHD"},
    {ActionOf<&TWindowActions::Act_ChapEdit_Converter>, "Chapter Editor - Converter"},
    {ActionOf<&TWindowActions::Act_Feature_MultiChapters>, "Multi Chapters"},
    {ActionOf<&TWindowActions::Act_Feature_ChapterNaming>, "Chapter Naming"},
    {ActionOf<&TWindowActions::Act_Feature_TimeEdit>, "Time Adjustment"},
    {ActionOf<&TWindowActions::Act_Feature_SplitChaps>, "Split Chapters"},
    {ActionOf<&TWindowActions::Act_Feature_OKandExit>, "Special Tools OK and Exit"},
    {ActionOf<&TWindowActions::Act_Feature_OKonly>, "Special Tools OK only"},
    {ActionOf<&TWindowActions::Act_MkTools_Tags>, "Matroska Tags"},
};

// The command of the auxiliary window's exit action.
constexpr char kAuxiliaryExitCommand[] = "Exit Form2";

using TShortcutVisit = std::function<void(QAction *item, const char *command)>;

// The type_identity_t keeps `rows` out of template deduction: Menus comes from the first argument
// alone, and a plain array then converts to the span. Without it the calls below would not
// compile.
template <class Menus>
void visitShortcutRows(const Menus &menus, std::type_identity_t<std::span<const TShortcutRow<Menus>>> rows,
                       const TShortcutVisit &visit) {
  for (const TShortcutRow<Menus> &row : rows) visit(row.item(menus), row.command);
}

// Each item that takes a global shortcut, with its command: every main window's, then the
// auxiliary window's exit action once that window exists.
void forEachShortcutItem(const TShortcutVisit &visit) {
  for (const TFrm_uvo *window : MainWindows()) {
    visitShortcutRows(window->PageControls<TMainMenu>(), kMainMenuShortcuts, visit);
    visitShortcutRows(window->PageControls<TWindowActions>(), kActionShortcuts, visit);
  }
  // Frm_DFF is null until the auxiliary window exists, so a pass made before that leaves out its
  // exit action; only a later pass reaches it from here.
  if (Frm_DFF)
    visit(Frm_DFF->ExitAction(), kAuxiliaryExitCommand);
}

// Gives the action without running it. The result is empty when the item was never declared, when
// its row does not serve the code, or when the binder itself finds no role or host for it.
Action BindMenuItem(const QAction *item, int code) {
  if (const auto declared = DeclaredMenuCommand(item))
    return ServesCode(declared->codes, code) ? declared->bind(MainWindowOf(item), code) : Action();
  return {};
}

// Whether the item is one of its window's recent-files submenu's, which open the file they hold.
bool IsRecentFileItem(const QAction *item) {
  const TFrm_uvo *window = MainWindowOf(item);
  if (!window)
    return false;
  // The recent items are known by identity, not by a command row, so DispatchMenuItem and
  // MenuItemConnected ask this before they turn to BindMenuItem.
  for (const TControlRef<QAction> &recent :
       window->PageControls<TMainMenu>().Mit_uvo_Editors_OpenFileRecentItems)
    if (recent.get() == item)
      return true;
  return false;
}

// The page index and count of the current tab of the window's editor; false without tabs.
bool CurrentPage(const TFrm_uvo *window, int code, int &index, int &count) {
  // The control is null for codes without tabs and for a page not built yet, and a negative index
  // means that no tab is current. `index` and `count` are written only when the result is true, so
  // callers give them starting values.
  TPageControl *pages = EditorPageControl(window, code);
  if (!pages || pages->currentIndex() < 0)
    return false;
  index = pages->currentIndex();
  count = pages->count();
  return true;
}

bool IsTabEditor(int code) {
  return ServesCode(kTabEditors, code);
}

}  // namespace

// Until this has run for a window's menu, BindMenuItem finds no row for its items and dispatching
// them returns false.
void DeclareSheet(const TMainMenu &menus) {
  DeclareMenuCaptions(menus);
  DeclareMenuCommands(menus, kMainMenuCommands);
}

void DeclareSheet(const TPopupMenus &menus) {
  DeclareMenuCaptions(menus);
  DeclareMenuCommands(menus, kTabMenuCommands);
}

void DeclareSheet(const TWindowActions &actions) {
  DeclareMenuCommands(actions, kActionCommands);
}

// ---- Bars: each button's row is the one its built page declared (the side bar is the kit's
// own page).

namespace {

// Runs the row's action if the row answers this kind of event, serves the editor code and its
// binder returns something to run. A row declared with kBarClick | kBarWheel lets a wheel turn
// through and refuses a mouse-up. False tells the caller that nothing ran.
bool runBarRow(const std::optional<TDeclaredBarCommand> &row, const TBarInput &input, int editorCode) {
  if (!row || !(row->events & BarEventSet(input.event)) || !ServesCode(row->codes, editorCode))
    return false;
  const Action action = row->bind(input, editorCode);
  if (!action)
    return false;
  action();
  return true;
}

}  // namespace

bool DispatchBarButton(const QObject *button, const TBarInput &input, int editorCode) {
  TBarInput inWindow = input;
  // The window is taken from the button itself and replaces whatever the caller put there, so with
  // several main windows a button acts on its own.
  inWindow.window = MainWindowOf(button);
  return runBarRow(DeclaredBarCommand(button), inWindow, editorCode);
}

bool BarButtonKnown(const QObject *button) {
  // Asks only whether a built page declared the button; BarButtonConnected asks whether it can do
  // something for a given code.
  return DeclaredBarCommand(button).has_value();
}

// A binder may answer only a certain mouse button, modifier or wheel direction, so each declared
// event is tried with 3 mouse buttons, 3 modifiers and 2 directions: 18 inputs per event, at most
// 54 in all. The first action found settles it. Actions are made but not run, so binders must be
// free of side effects. A binder that answers only some other modifier, such as Control, would
// need that modifier in this list.
bool BarButtonConnected(const QObject *button, int editorCode) {
  static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier};
  const auto row = DeclaredBarCommand(button);
  if (!row || !ServesCode(row->codes, editorCode))
    return false;
  const TFrm_uvo *window = MainWindowOf(button);
  for (TBarEvent event : {TBarEvent::Click, TBarEvent::MouseUp, TBarEvent::Wheel}) {
    if (!(row->events & BarEventSet(event)))
      continue;
    // 0, 1 and 2 are the left, right and middle buttons; 120 and -120 are one wheel notch in
    // either direction.
    for (int mouse = 0; mouse <= 2; ++mouse)
      for (Qt::KeyboardModifiers shift : modifiers)
        for (int delta : {120, -120})
          if (row->bind({event, mouse, shift, delta, window}, editorCode))
            return true;
  }
  return false;
}

std::optional<TBarHelp> BarButtonHelp(const QObject *button, int editorCode) {
  // The code is not checked against the row's codes, so a help routine can be asked about a code
  // its button does not serve. No row and a row without a help routine both give nullopt.
  if (const auto declared = DeclaredBarCommand(button); declared && declared->help)
    return declared->help(editorCode);
  return std::nullopt;
}

// ---- Becoming the active page

void ActivateEditorPage(const TFrm_uvo *window, int code) {
  // Asking for the page that is active already does nothing, so its ActivatePage does not run
  // again. The range test relies on the order of the codes: a new one placed outside aeMatroska to
  // aeSettings would be turned away here.
  if (!window || code == ActiveEditorOf(window) || code < aeMatroska || code > aeSettings)
    return;
  // Stored before anything is shown, because ShowActiveEditorPages is handed only the window and
  // not the code.
  SetActiveEditor(window, code);
  switch (code) {
    case aeMatroska:
    case aeOGG:
    case aeAVCHD:
    case aeConverter:
      CallHost(window->Hosts().Find<TEditorBarsHost>(), &TEditorBarsHost::ShowEditorPictures, code);
      ShowActiveEditorPages(window);
      break;
    case aeBD2mkv:
    case aeDVD2mkv:
      // A page built on its first showing is built now, whoever reached the window.
      ProgramComposition().ShowEditorPage(const_cast<TFrm_uvo &>(*window), code);
      // Replaces the status text with an empty one when a disc page becomes active.
      ShowStatus(window, clBtnFace, QString(), false);
      break;
    case aeMTMenu:
    case aeMTTags:
    case aeMTMultiMKV:
      ProgramComposition().ShowEditorPage(const_cast<TFrm_uvo &>(*window), code);
      break;
    // The remaining codes have nothing to show here, but still go through the page activation and
    // the button update below.
    default:
      break;
  }
  // Looked up only after the switch, since ShowEditorPage may just have built the page; an earlier
  // lookup could find none.
  if (TEditorPage *page = EditorsOf(window).Page(code))
    page->ActivatePage();
  // Comes last, so that the button states are worked out with the new code stored and its page
  // activated.
  if (TXBar *bars = BarHolderOf(window))
    bars->UpdateButtonStates();
}

// ---- File bar

void FilebarSaveAs(const TFrm_uvo *window, bool flag) {
  FilebarSaveAs(window, flag, ActiveEditorOf(window));
}

void FilebarSaveAs(const TFrm_uvo *window, bool flag, int code) {
  // Set before the call so that it already holds while SaveFileAs runs, and set whether or not the
  // code has a saving editor.
  WindowStateOf(window).Run.KeepStatusOnce = true;
  EditorsOf(window).Call(code, &TSavingEditor::SaveFileAs, flag);
}

void FilebarSave(const TFrm_uvo *window, int button) {
  FilebarSave(window, button, ActiveEditorOf(window));
}

void FilebarSave(const TFrm_uvo *window, int button, int code) {
  // Away from the converter, button 0 gives SaveFile(false), button 1 SaveFile(true) and button 2
  // SaveAllTabs(false). The converter has no tabs to save, so for it each button ends in
  // SaveFile(false).
  if (button == 2 && code != aeConverter)
    EditorsOf(window).Call(code, &TTabbedEditor::SaveAllTabs, false);
  else
    EditorsOf(window).Call(code, &TSavingEditor::SaveFile, code != aeConverter && button == 1);
}

// ---- Menus

bool DispatchMenuItem(const QAction *item) {
  // Recent items come first, as they carry their file in data() instead of a command row. The
  // result is true once the opening has been asked for, whatever comes of it.
  if (IsRecentFileItem(item)) {
    OpenRecentFile(item->data().toString(), MainWindowOf(item));
    return true;
  }
  // The active editor is that of the window holding the item, not of whichever window has the
  // focus.
  const Action action = BindMenuItem(item, ActiveEditorOf(MainWindowOf(item)));
  if (!action)
    return false;
  action();
  return true;
}

bool MenuItemConnected(const QAction *item, int editorCode) {
  if (IsRecentFileItem(item)) {
    const TFrm_uvo *window = MainWindowOf(item);
    // Either host is enough, and `editorCode` plays no part for a recent item.
    return HostOf<TFileImportHost>(window) || HostOf<TTagsLoadHost>(window);
  }
  return bool(BindMenuItem(item, editorCode));
}

void MenuNewTab(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  // Busy stands for a batch of files being loaded. Among the Menu routines here only this one
  // tests it, while the tab menu's routines get the same test from TabCommandEditor.
  if (WindowStateOf(window).Run.Busy || !IsTabEditor(code))
    return;
  EditorsOf(window).Call(code, &TTabbedEditor::OpenNewTab, false);
}

void MenuClearTab(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  if (IsTabEditor(code))
    ClearTabAsking(window, code);
}

void MenuReloadFile(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  // Tests the file-bar set, not IsTabEditor, so the converter can reload its file although it has
  // no tabs.
  if (ServesCode(kFileBar, code))
    ReloadTabAsking(window, code);
}

void MenuTabManagement(const TFrm_uvo *window) {
  // The menu rows bind the host directly with the same set of codes; this entry makes the check
  // itself for a direct call.
  if (IsTabEditor(ActiveEditorOf(window)))
    CallHost(HostOf<TTabManagementHost>(window), &TTabManagementHost::ShowTabManagement);
}

void MenuSaveAll(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  if (IsTabEditor(code))
    EditorsOf(window).Call(code, &TTabbedEditor::SaveAllTabs, false);
}

void MenuCloseTab(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  int index = -1, count = 0;
  // The order matters: CurrentPage fills `index` before CloseTabAsking uses it, and a false result
  // keeps the starting -1 from being passed on.
  if (IsTabEditor(code) && CurrentPage(window, code, index, count))
    CloseTabAsking(window, code, index);
}

TPageControl *EditorPageControl(const TFrm_uvo *window, int code) {
  // A null window gives a null control, which CurrentPage and CloseEditorTab both take as having
  // no tabs.
  return window ? ProgramComposition().EditorPageControl(*window, code) : nullptr;
}

// ---- Tab menu

namespace {

// The window's active tabbed editor's code for a tab command, or -1 while a batch of files is
// loading.
int TabCommandEditor(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  // The conditional covers the whole `||`: a busy window gives -1 even with the Matroska editor
  // active, and so does an idle window with the converter active. Only an idle window with a
  // tabbed editor gives its code.
  return WindowStateOf(window).Run.Busy || !IsTabEditor(code) ? -1 : code;
}

}  // namespace

void TabMenuNew(const TFrm_uvo *window) {
  // The tab commands compare with 0 instead of testing for truth, because -1 is the refusal and
  // would count as true.
  if (const int code = TabCommandEditor(window); code >= 0)
    EditorsOf(window).Call(code, &TTabbedEditor::OpenNewTab, false);
}

void TabMenuClose(const TFrm_uvo *window) {
  int index = -1, count = 0;
  if (const int code = TabCommandEditor(window); code >= 0 && CurrentPage(window, code, index, count))
    CloseTabAsking(window, code, index);
}

// The flags passed to CloseTabsAsking are what sets the three commands apart: false, false for the
// left side, true, false for the right side and true, true for all tabs.
void TabMenuCloseAllLeft(const TFrm_uvo *window) {
  if (const int code = TabCommandEditor(window); code >= 0)
    CloseTabsAsking(window, code, false, false);
}

void TabMenuCloseAllRight(const TFrm_uvo *window) {
  if (const int code = TabCommandEditor(window); code >= 0)
    CloseTabsAsking(window, code, true, false);
}

void TabMenuCloseAll(const TFrm_uvo *window) {
  if (const int code = TabCommandEditor(window); code >= 0)
    CloseTabsAsking(window, code, true, true);
}

void TabMenuClear(const TFrm_uvo *window) {
  if (const int code = TabCommandEditor(window); code >= 0)
    ClearTabAsking(window, code);
}

void TabMenuDuplicate(const TFrm_uvo *window) {
  if (const int code = TabCommandEditor(window); code >= 0)
    EditorsOf(window).Call(code, &TTabbedEditor::DuplicateCurrentTab);
}

void TabMenuPlayOpenFile(const TFrm_uvo *window) {
  // The -1 of a busy window equals neither code, so no separate test is needed.
  if (const int code = TabCommandEditor(window); code == aeMatroska || code == aeMTTags)
    EditorsOf(window).Call(code, &TVideoPlayer::PlayVideo);
}

void CloseEditorTab(const TFrm_uvo *window, int code, int pageIndex) {
  TPageControl *pages = EditorPageControl(window, code);
  // The index comes from the caller and is checked against the tabs there are now: with 3 tabs, 0
  // to 2 go on, while -1 and 3 return without a question.
  if (!pages || pageIndex < 0 || pageIndex >= pages->count())
    return;
  CloseTabAsking(window, code, pageIndex);
}

void EditorTabMoved(const TFrm_uvo *window, int code, int from, int to) {
  // Moves reported for a code outside the tabbed editors are dropped.
  if (IsTabEditor(code))
    EditorsOf(window).Call(code, &TTabbedEditor::TabMoved, from, to);
}

// ---- Keys

bool DispatchKeyDown(const TFrm_uvo *window, QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  // `key` is passed by reference through the handlers, and a handler that has used the key sets it
  // to 0. The result is true exactly when it is 0 at the end, so a new handler here must follow
  // the same convention.
  const int code = ActiveEditorOf(window);
  TEditorPage *page = EditorsOf(window).Page(code);
  switch (code) {
    case aeMatroska:
    case aeOGG:
    case aeAVCHD: {
      TChapterNamingTool *naming = HostOf<TChapterNamingTool>(window);
      // While its sheet is open the naming tool sees the key before the page does. If it returns
      // true the page is skipped, yet the result still depends on `key`: a key it left unchanged
      // is reported as not used.
      if (WindowStateOf(window).Run.OpenFeatureSheet == 2 && naming &&
          naming->NamingKeyDown(sender, key, shift))
        return key == 0;
      if (page)
        page->HandlePageKey(sender, key, shift);
      break;
    }
    case aeConverter:
    case aeBD2mkv:
    case aeDVD2mkv:
    case aeMTMenu:
    case aeMTTags:
    case aeSettings:
      if (page)
        page->HandlePageKey(sender, key, shift);
      break;
    // Codes not listed, such as aeMTMultiMKV, get no page handling; only the arrow rule below
    // applies to them.
    default:
      break;
  }
  // The arrows that stepped through values must not move the cursor of an edit as well.
  const bool edit = qobject_cast<QLineEdit *>(sender) || qobject_cast<TLabeledEdit *>(sender);
  // Done after the page has had the key, since clearing it earlier would hide the arrows from the
  // page. In an edit, Up and Down are reported as used even when no page did anything with them.
  if (edit && (key == Qt::Key_Up || key == Qt::Key_Down))
    key = 0;
  return key == 0;
}

void ApplyGlobalShortcuts() {
  // Without the hotkeys store there is nothing to read, and the items keep the shortcuts they
  // have.
  if (!HotKeys)
    return;
  forEachShortcutItem([](QAction *item, const char *command) {
    item->setShortcut(HotKeys->GetGlobalShortcut(QLatin1String(command)));
  });
}

void ApplyGlobalShortcut(const QString &command, const QKeySequence &shortcut) {
  // Takes the shortcut as given and does not need the store. Each item with this command gets it,
  // so two main windows have two items set; an unknown command changes nothing, and an empty
  // sequence clears the shortcut.
  forEachShortcutItem([&](QAction *item, const char *itemCommand) {
    if (command == QLatin1String(itemCommand))
      item->setShortcut(shortcut);
  });
}

}  // namespace quillon
