#include "shell/app/ShellDispatch.h"
#include "shell/app/ProgramComposition.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>

#include <functional>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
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
Action IfTabbed(int code, Action action) {
  return HasEditorRole<TTabbedEditor>(code) ? std::move(action) : Action();
}
Action IfSaving(int code, Action action) {
  return HasEditorRole<TSavingEditor>(code) ? std::move(action) : Action();
}

// The role routines the rows bind.
constexpr auto kPlayVideo = &TVideoPlayer::PlayVideo;

// The shell's own routines are always there.
Action Shell(Action action) {
  return action;
}

constexpr unsigned kTabbed = EditorCodeSet(aeMatroska) | EditorCodeSet(aeOGG) | EditorCodeSet(aeAVCHD);
constexpr unsigned kChapterEditors = kTabbed | EditorCodeSet(aeConverter);
constexpr unsigned kFileBar = kChapterEditors | EditorCodeSet(aeMTTags);
constexpr unsigned kTabEditors = kTabbed | EditorCodeSet(aeMTTags);
constexpr unsigned kAnyCode = ~0u;

// ---- Bar rows: button, events, editor codes, and what runs, for the kit's own bars: the side
// bar, the group bars, the file bars and the feature bar.

using BarBinder = Action (*)(const TBarInput &in, int code, const QString &button);

struct BarRow {
  const char *button;
  unsigned events;
  unsigned codes;
  BarBinder bind;
};

#define BAR(name, events, codes, body)                                                        \
  BarRow {                                                                                    \
    name, events, codes, [](const TBarInput &in, int code, const QString &button) -> Action { \
      (void)in;                                                                               \
      (void)code;                                                                             \
      (void)button;                                                                           \
      return body;                                                                            \
    }                                                                                         \
  }

const std::vector<BarRow> &BarRows() {
  static const std::vector<BarRow> rows = {
      // Side bar: the page groups.
      BAR("SpB_Sidebar_chapters", kBarClick, kAnyCode, Shell([button] { SideBarSelectGroup(button); })),
      BAR("SpB_Sidebar_database", kBarClick, kAnyCode, Shell([button] { SideBarSelectGroup(button); })),
      BAR("SpB_Sidebar_Disk2mkv", kBarClick, kAnyCode, Shell([button] { SideBarSelectGroup(button); })),
      BAR("SpB_Sidebar_Matroska", kBarClick, kAnyCode, Shell([button] { SideBarSelectGroup(button); })),
      BAR("SpB_Sidebar_chapters", kBarWheel, kAnyCode,
          Shell([button, d = in.wheelDelta] { SideBarButtonMouseWheel(button, d); })),
      BAR("SpB_Sidebar_Disk2mkv", kBarWheel, kAnyCode,
          Shell([button, d = in.wheelDelta] { SideBarButtonMouseWheel(button, d); })),
      BAR("SpB_Sidebar_Matroska", kBarWheel, kAnyCode,
          Shell([button, d = in.wheelDelta] { SideBarButtonMouseWheel(button, d); })),

      // The editor, disc and tool bars of the groups.
      BAR("SpB_qN_ChapEditsBa_Matroska", kBarClick, kAnyCode,
          Shell([button] { ChapEditsBarSelectEditor(button); })),
      BAR("SpB_qN_ChapEditsBa_OGG", kBarClick, kAnyCode,
          Shell([button] { ChapEditsBarSelectEditor(button); })),
      BAR("SpB_qN_ChapEditsBa_AVCHD", kBarClick, kAnyCode,
          Shell([button] { ChapEditsBarSelectEditor(button); })),
      BAR("SpB_qN_ChapEditsBa_Converter", kBarClick, kAnyCode,
          Shell([button] { ChapEditsBarSelectEditor(button); })),
      BAR("SpB_D2mkvBar_Bluray", kBarClick, kAnyCode, Shell([button] { Disc2mkvBarSelectDisc(button); })),
      BAR("SpB_D2mkvBar_DVD", kBarClick, kAnyCode, Shell([button] { Disc2mkvBarSelectDisc(button); })),
      BAR("SpB_MToolBar_Tags", kBarClick, kAnyCode, Shell([button] { MkEditsBarSelectTool(button); })),
      BAR("SpB_MToolBar_Menu", kBarClick, kAnyCode, Shell([button] { MkEditsBarSelectTool(button); })),
      BAR("SpB_MToolBar_MultiMKV", kBarClick, kAnyCode, Shell([button] { MkEditsBarSelectTool(button); })),

      // File bars: the right button appends (open) or saves quietly (save, save as); the middle
      // button saves every tab.
      BAR("SpB_qN_FiBa_Open_Files", kBarMouseUp, kChapterEditors,
          BindHost(FileImportHost, &TFileImportHost::OpenFiles, in.button == 1)),
      BAR("SpB_MT_FiBa_OpenFiles", kBarMouseUp, EditorCodeSet(aeMTTags),
          BindHost(FileImportHost, &TFileImportHost::OpenFiles, in.button == 1)),
      BAR("SpB_qN_FiBa_Open_DiskFolder", kBarMouseUp, kChapterEditors,
          BindHost(FileImportHost, &TFileImportHost::OpenDiscFolder, in.button == 1)),
      BAR("SpB_MT_FiBa_OpenFolder", kBarMouseUp, EditorCodeSet(aeMTTags),
          BindHost(FileImportHost, &TFileImportHost::OpenDiscFolder, in.button == 1)),
      BAR("SpB_qN_FiBa_Files_save_as", kBarMouseUp, kChapterEditors,
          IfSaving(code, Shell([f = in.button == 1, code] { FilebarSaveAs(f, code); }))),
      BAR("SpB_MT_FiBa_FileSaveAs", kBarMouseUp, EditorCodeSet(aeMTTags),
          IfSaving(code, Shell([f = in.button == 1, code] { FilebarSaveAs(f, code); }))),
      BAR("SpB_qN_FiBa_Files_save", kBarMouseUp, kChapterEditors,
          (in.button == 2 && code != aeConverter ? HasEditorRole<TTabbedEditor>(code)
                                                 : HasEditorRole<TSavingEditor>(code))
              ? Shell([b = in.button, code] { FilebarSave(b, code); })
              : Action()),
      BAR("SpB_MT_FiBa_FileSave", kBarMouseUp, EditorCodeSet(aeMTTags),
          (in.button == 2 ? HasEditorRole<TTabbedEditor>(code) : HasEditorRole<TSavingEditor>(code))
              ? Shell([b = in.button, code] { FilebarSave(b, code); })
              : Action()),

      // Feature bar: the chapter tools beside the editors.
      BAR("SpB_qN_FeatBa_MultiChaps", kBarClick, kTabbed,
          MultiChaptersTool() ? Shell(OpenMultiChapters) : Action()),
      BAR("SpB_qN_FeatBa_ChapNaming", kBarClick, kChapterEditors,
          ChapterNamingTool() ? Shell(OpenChapterNaming) : Action()),
      BAR("SpB_qN_FeatBa_ChapTimeEdit", kBarClick, kTabbed, TimeEditTool() ? Shell(OpenTimeEdit) : Action()),
      BAR("SpB_qN_FeatBa_ChapSplit", kBarClick, kTabbed,
          SplitChaptersTool() ? Shell(OpenSplitChapters) : Action()),
      BAR("SpB_qN_FeatBa_SourceFPS", kBarMouseUp, kChapterEditors,
          AuxiliaryPanels() ? Shell([l = in.button == 0] { OpenFrameFiles(l); }) : Action()),
      BAR("SpB_qN_FeatBa_DiskOption", kBarMouseUp, kChapterEditors,
          AuxiliaryPanels() ? Shell([l = in.button == 0] { OpenDiscFiles(l); }) : Action()),
      BAR("SpB_qN_FeatBa_Settings", kBarClick, kChapterEditors,
          SettingsPageHost() ? Shell(OpenFeatureSettings) : Action()),
      BAR("SpB_qN_FeatBa_VideoPlay", kBarClick, EditorCodeSet(aeMatroska), BindRole(code, kPlayVideo)),
  };
  return rows;
}

#undef BAR

// ---- Help texts of the bar buttons

TBarHelp Help(Hlp text, bool forced = false) {
  return {GetHlpText(text), forced};
}
TBarHelp Help(Dlg text, bool forced = false) {
  return {GetDlgText(text), forced};
}

using HelpFor = TBarHelp (*)(int code);
struct HelpRow {
  const char *button;
  HelpFor help;
};

// The save button's help names the middle click that saves every tab.
TBarHelp SaveHelp(Hlp text) {
  return {GetHlpText(text) + QLatin1Char(' ') + GetDlgText(Dlg::MiddleClickSavesFilesAll), true};
}

const std::vector<HelpRow> &HelpRows() {
  static const std::vector<HelpRow> rows = {
      {"SpB_qN_FiBa_Open_Files",
       [](int c) {
         return Help(c == aeConverter ? Hlp::LoadOneOrMoreSupportedFiles : Hlp::LoadOneMoreSupportedFiles);
       }},
      {"SpB_MT_FiBa_OpenFiles", [](int) { return Help(Hlp::OpenTagsXmlMatroskaFiles); }},
      {"SpB_qN_FiBa_Open_DiskFolder",
       [](int c) {
         return Help(c == aeConverter ? Hlp::LoadBluRayDvdFolder : Hlp::LoadBluRayDvdFolderLeft);
       }},
      {"SpB_MT_FiBa_OpenFolder", [](int) { return Help(Hlp::SelectFolderTagsXmlMatroska); }},
      {"SpB_qN_FiBa_Files_save_as",
       [](int c) {
         return c == aeConverter ? Help(Hlp::SaveNewFileCurrentOutput)
                                 : Help(c == aeOGG     ? Dlg::SaveOggOgmTxtNew
                                        : c == aeAVCHD ? Dlg::SaveMultiAVCHDTxtNewFile
                                                       : Dlg::SaveChaptersXmlNewFile);
       }},
      {"SpB_MT_FiBa_FileSaveAs", [](int) { return Help(Dlg::SaveTagsXmlNewFile); }},
      {"SpB_qN_FiBa_Files_save",
       [](int c) {
         return c == aeConverter ? Help(Hlp::ImmediatelySaveFileCurrent)
                                 : SaveHelp(c == aeOGG     ? Hlp::SaveOggOgmTxtImmediately
                                            : c == aeAVCHD ? Hlp::SaveMultiAVCHDTxtImmediately
                                                           : Hlp::SaveChaptersXmlImmediately);
       }},
      {"SpB_MT_FiBa_FileSave", [](int) { return SaveHelp(Hlp::SaveTagsXmlImmediatelyMatroska); }},
      {"SpB_qN_FeatBa_MultiChaps", [](int) { return Help(Hlp::MultiChaptersOpenClose); }},
      {"SpB_qN_FeatBa_ChapNaming", [](int) { return Help(Hlp::ChapterNamingOpenClose); }},
      {"SpB_qN_FeatBa_ChapTimeEdit", [](int) { return Help(Hlp::TimeAdjustmentsChangeFpsMove); }},
      {"SpB_qN_FeatBa_ChapSplit", [](int) { return Help(Hlp::SplitChaptersOpenClose); }},
      {"SpB_qN_FeatBa_SourceFPS", [](int) { return Help(Hlp::SourceFpsFilesSetOptions); }},
      {"SpB_qN_FeatBa_DiskOption", [](int) { return Help(Hlp::BdDvdSetOptionsLoad); }},
      {"SpB_qN_FeatBa_Settings", [](int) { return Help(Hlp::OpenSettings); }},
      {"SpB_qN_FeatBa_VideoPlay", [](int) { return Help(Hlp::PlayMatroskaFileOpenXml); }},
      {"SpB_MToolBar_Tags", [](int) { return Help(Hlp::CreateEditMatroskaTagsXml); }},
      {"SpB_MToolBar_Menu", [](int) { return Help(Hlp::EditorCreateMatroskaMenusMenu); }},
  };
  return rows;
}

// ---- Main menu, tab menu and action rows: the kit's own items, each keyed by its member.

#define MENU(member, codes, body)                      \
  {                                                    \
    ActionOf<&member>, codes, [](int code) -> Action { \
      (void)code;                                      \
      return body;                                     \
    }                                                  \
  }

Action IfConnected(bool connected, Action action) {
  return connected ? std::move(action) : Action();
}

void SelectEditorOfGroup(const char *group, const char *editor) {
  SideBarSelectGroup(QLatin1String(group));
  if (QLatin1String(group) == QLatin1String("SpB_Sidebar_chapters"))
    ChapEditsBarSelectEditor(QLatin1String(editor));
  else
    MkEditsBarSelectTool(QLatin1String(editor));
}

const TMenuCommandRow<TMainMenu> kMainMenuCommands[] = {
    // Program menu.
    MENU(TMainMenu::Mit_uvo_qNSettings, kAnyCode,
         BindHost(SettingsPageHost, &TSettingsPageHost::ShowSettingsPage)),
    MENU(TMainMenu::Mit_uvo_qNChapEdits, kAnyCode,
         Shell([] { SideBarSelectGroup(QStringLiteral("SpB_Sidebar_chapters")); })),
    MENU(TMainMenu::Mit_uvo_qNDatabase, kAnyCode,
         Shell([] { SideBarSelectGroup(QStringLiteral("SpB_Sidebar_database")); })),
    MENU(TMainMenu::Mit_uvo_qNDisc2mkv, kAnyCode,
         Shell([] { SideBarSelectGroup(QStringLiteral("SpB_Sidebar_Disk2mkv")); })),
    MENU(TMainMenu::Mit_uvo_qNMatroskaTools, kAnyCode,
         Shell([] { SideBarSelectGroup(QStringLiteral("SpB_Sidebar_Matroska")); })),
    // Editors menu.
    MENU(TMainMenu::Mit_uvo_Editors_New, kTabEditors, IfTabbed(code, MenuNewTab)),
    MENU(TMainMenu::Mit_uvo_Editors_Clear, kTabEditors, IfTabbed(code, MenuClearTab)),
    MENU(TMainMenu::Mit_uvo_Editors_OpenFile, kFileBar,
         BindHost(FileImportHost, &TFileImportHost::OpenFiles, false)),
    MENU(TMainMenu::Mit_uvo_Editors_AppendFile, kFileBar,
         BindHost(FileImportHost, &TFileImportHost::OpenFiles, true)),
    MENU(TMainMenu::Mit_uvo_Editors_OpenDiscFolder, kFileBar,
         BindHost(FileImportHost, &TFileImportHost::OpenDiscFolder, false)),
    MENU(TMainMenu::Mit_uvo_Editors_AppendDiscFolder, kFileBar,
         BindHost(FileImportHost, &TFileImportHost::OpenDiscFolder, true)),
    MENU(TMainMenu::Mit_uvo_Editors_OpenFileReload, kFileBar, IfSaving(code, MenuReloadFile)),
    MENU(TMainMenu::Mit_uvo_Editors_TabManagement, kTabEditors,
         BindHost(TabManagementHost, &TTabManagementHost::ShowTabManagement)),
    MENU(TMainMenu::Mit_uvo_Editors_SaveFileAs, kFileBar, IfSaving(code, [] { FilebarSaveAs(false); })),
    MENU(TMainMenu::Mit_uvo_Editors_SaveFile, kFileBar, IfSaving(code, [] { FilebarSave(0); })),
    MENU(TMainMenu::Mit_uvo_Editors_SaveAll, kTabEditors, IfTabbed(code, MenuSaveAll)),
    MENU(TMainMenu::Mit_uvo_Editors_Close, kTabEditors, IfTabbed(code, MenuCloseTab)),
    MENU(TMainMenu::Mit_uvo_Editors_DelMkChaps, EditorCodeSet(aeMatroska),
         Shell([] { RemoveFromMatroskaFiles(true, false); })),
    MENU(TMainMenu::Mit_uvo_Editors_DelMkTags, EditorCodeSet(aeMTTags),
         Shell([] { RemoveFromMatroskaFiles(false, false); })),
    MENU(TMainMenu::Mit_uvo_Editors_DelMkStatsTags, EditorCodeSet(aeMTTags),
         Shell([] { RemoveFromMatroskaFiles(false, true); })),
    MENU(TMainMenu::Mit_uvo_Editors_AddMkStatsTags, EditorCodeSet(aeMTTags), Shell(AddStatisticsTags)),
    // Chapter database menu.
    MENU(TMainMenu::Mit_uvo_DB_ChapUpload, EditorCodeSet(aeDatabase),
         BindRole(code, &TDatabaseMenu::StartUpload)),
    MENU(TMainMenu::Mit_uvo_DB_ChapEdit, EditorCodeSet(aeDatabase),
         BindRole(code, &TDatabaseMenu::StartEdit)),
    MENU(TMainMenu::Mit_uvo_DB_Acc_Edit, EditorCodeSet(aeDatabase),
         BindRole(code, &TDatabaseMenu::ShowAccountEdit)),
    MENU(TMainMenu::Mit_uvo_DB_Logs, EditorCodeSet(aeDatabase), BindRole(code, &TDatabaseMenu::ShowLogs)),
    MENU(TMainMenu::Mit_uvo_DB_LogOut, EditorCodeSet(aeDatabase), BindRole(code, &TDatabaseMenu::Logout)),
};

// The tab menu of the editors' tab rows.
const TMenuCommandRow<TPopupMenus> kTabMenuCommands[] = {
    MENU(TPopupMenus::Mit_PgCTabNew, kTabEditors, IfTabbed(code, TabMenuNew)),
    MENU(TPopupMenus::Mit_PgCTabClose, kTabEditors, IfTabbed(code, TabMenuClose)),
    MENU(TPopupMenus::Mit_PgCTabCloseAllLeft, kTabEditors, IfTabbed(code, TabMenuCloseAllLeft)),
    MENU(TPopupMenus::Mit_PgCTabCloseAllRight, kTabEditors, IfTabbed(code, TabMenuCloseAllRight)),
    MENU(TPopupMenus::Mit_PgCTabCloseAll, kTabEditors, IfTabbed(code, TabMenuCloseAll)),
    MENU(TPopupMenus::Mit_PgCTabClear, kTabEditors, IfTabbed(code, TabMenuClear)),
    MENU(TPopupMenus::Mit_PgCTabDuplicate, kTabEditors, IfTabbed(code, TabMenuDuplicate)),
    MENU(TPopupMenus::Mit_PgCPlayOpenFile, EditorCodeSet(aeMatroska) | EditorCodeSet(aeMTTags),
         IfConnected(HasEditorRole<TVideoPlayer>(code), TabMenuPlayOpenFile)),
    MENU(TPopupMenus::Mit_PgCTabManagement, kTabEditors,
         BindHost(TabManagementHost, &TTabManagementHost::ShowTabManagement)),
};

// The window's actions (their shortcuts come from the hotkeys store).
const TMenuCommandRow<TWindowActions> kActionCommands[] = {
    MENU(TWindowActions::Act_ChapEdit_Matroska, kAnyCode,
         Shell([] { SelectEditorOfGroup("SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Matroska"); })),
    MENU(TWindowActions::Act_ChapEdit_OGG, kAnyCode,
         Shell([] { SelectEditorOfGroup("SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_OGG"); })),
    MENU(TWindowActions::Act_ChapEdit_AVCHD, kAnyCode,
         Shell([] { SelectEditorOfGroup("SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_AVCHD"); })),
    MENU(TWindowActions::Act_ChapEdit_Converter, kAnyCode,
         Shell([] { SelectEditorOfGroup("SpB_Sidebar_chapters", "SpB_qN_ChapEditsBa_Converter"); })),
    MENU(TWindowActions::Act_MkTools_Tags, kAnyCode,
         Shell([] { SelectEditorOfGroup("SpB_Sidebar_Matroska", "SpB_MToolBar_Tags"); })),
    MENU(TWindowActions::Act_Feature_MultiChapters, kTabbed,
         IfConnected(MultiChaptersTool() != nullptr, OpenMultiChapters)),
    MENU(TWindowActions::Act_Feature_ChapterNaming, kChapterEditors,
         IfConnected(ChapterNamingTool() != nullptr, OpenChapterNaming)),
    MENU(TWindowActions::Act_Feature_TimeEdit, kTabbed, IfConnected(TimeEditTool() != nullptr, OpenTimeEdit)),
    MENU(TWindowActions::Act_Feature_SplitChaps, kTabbed,
         IfConnected(SplitChaptersTool() != nullptr, OpenSplitChapters)),
    MENU(TWindowActions::Act_Feature_OKandExit, kChapterEditors, Shell([] { FeatureSheetOK(true); })),
    MENU(TWindowActions::Act_Feature_OKonly, kChapterEditors, Shell([] { FeatureSheetOK(false); })),
};

#undef MENU

Action BindMenuItem(const QString &item, int code) {
  if (const auto declared = DeclaredMenuCommand(item))
    return ServesCode(declared->codes, code) ? declared->bind(code) : Action();
  return {};
}

const QString kRecentPrefix = QStringLiteral("Mit_uvo_Editors_OpenFileRecent");

bool IsRecentFileItem(const QString &item) {
  return item.size() == kRecentPrefix.size() + 1 && item.startsWith(kRecentPrefix) && item.back().isDigit();
}

// The page index and count of the active editor's current tab; false without tabs.
bool CurrentPage(int code, int &index, int &count) {
  TPageControl *pages = EditorPageControl(code);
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

void DeclareSheet(const TMainMenu &menus) {
  DeclareMenuCommands(menus, kMainMenuCommands);
}

void DeclareSheet(const TPopupMenus &menus) {
  DeclareMenuCommands(menus, kTabMenuCommands);
}

void DeclareSheet(const TWindowActions &actions) {
  DeclareMenuCommands(actions, kActionCommands);
}

// ---- Bars

namespace {

// One row of a button, the kit's own or one its page declared.
struct ButtonRow {
  unsigned events;
  unsigned codes;
  std::function<Action(const TBarInput &in, int code)> bind;
};

// The rows of the button: the kit's own first, then the one its built page declared.
std::vector<ButtonRow> RowsOf(const QString &button) {
  std::vector<ButtonRow> rows;
  for (const BarRow &row : BarRows()) {
    if (button == QLatin1String(row.button))
      rows.push_back({row.events, row.codes, [bind = row.bind, button](const TBarInput &in, int code) {
                        return bind(in, code, button);
                      }});
  }
  if (const auto declared = DeclaredBarCommand(button))
    rows.push_back({declared->events, declared->codes, declared->bind});
  return rows;
}

}  // namespace

bool DispatchBarButton(const QString &button, const TBarInput &input, int editorCode) {
  for (const ButtonRow &row : RowsOf(button)) {
    if (!(row.events & BarEventSet(input.event)) || !ServesCode(row.codes, editorCode))
      continue;
    const Action action = row.bind(input, editorCode);
    if (!action)
      return false;
    action();
    return true;
  }
  return false;
}

bool BarButtonKnown(const QString &button) {
  return !RowsOf(button).empty();
}

bool BarButtonConnected(const QString &button, int editorCode) {
  static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier};
  for (const ButtonRow &row : RowsOf(button)) {
    if (!ServesCode(row.codes, editorCode))
      continue;
    for (TBarEvent event : {TBarEvent::Click, TBarEvent::MouseUp, TBarEvent::Wheel}) {
      if (!(row.events & BarEventSet(event)))
        continue;
      for (int mouse = 0; mouse <= 2; ++mouse)
        for (Qt::KeyboardModifiers shift : modifiers)
          for (int delta : {120, -120})
            if (row.bind({event, mouse, shift, delta}, editorCode))
              return true;
    }
  }
  return false;
}

std::optional<TBarHelp> BarButtonHelp(const QString &button, int editorCode) {
  for (const HelpRow &row : HelpRows())
    if (button == QLatin1String(row.button))
      return row.help(editorCode);
  if (const auto declared = DeclaredBarCommand(button); declared && declared->help)
    return declared->help(editorCode);
  return std::nullopt;
}

// ---- Becoming the active page

void ActivateEditorPage(int code) {
  if (code == ActiveEditor() || code < aeMatroska || code > aeSettings)
    return;
  SetActiveEditor(code);
  switch (code) {
    case aeMatroska:
    case aeOGG:
    case aeAVCHD:
    case aeConverter:
      FilebarUpdateSaveGlyphs();
      CtrlbarUpdateNewGlyph();
      ShowActiveEditorPages();
      break;
    case aeBD2mkv:
    case aeDVD2mkv:
      ProgramComposition().ShowEditorPage(code);
      ShowStatus(clBtnFace, QString(), false);
      break;
    case aeMTMenu:
    case aeMTTags:
    case aeMTMultiMKV:
      ProgramComposition().ShowEditorPage(code);
      break;
    default:
      break;
  }
  if (TEditorPage *page = EditorPage(code))
    page->ActivatePage();
  if (XBar)
    XBar->UpdateButtonStates();
}

// ---- File bar

void FilebarSaveAs(bool flag) {
  FilebarSaveAs(flag, ActiveEditor());
}

void FilebarSaveAs(bool flag, int code) {
  RunState().KeepStatusOnce = true;
  CallRole(code, &TSavingEditor::SaveFileAs, flag);
}

void FilebarSave(int button) {
  FilebarSave(button, ActiveEditor());
}

void FilebarSave(int button, int code) {
  if (button == 2 && code != aeConverter)
    CallRole(code, &TTabbedEditor::SaveAllTabs, false);
  else
    CallRole(code, &TSavingEditor::SaveFile, code != aeConverter && button == 1);
}

// ---- Menus

bool DispatchMenuItem(const QString &item) {
  if (IsRecentFileItem(item)) {
    if (!MainWindow)
      return false;
    const int index = item.back().digitValue();
    OpenRecentFile(
        MainWindow->PageControls<TMainMenu>().Mit_uvo_Editors_OpenFileRecent[index]->data().toString());
    return true;
  }
  const Action action = BindMenuItem(item, ActiveEditor());
  if (!action)
    return false;
  action();
  return true;
}

bool MenuItemConnected(const QString &item, int editorCode) {
  if (IsRecentFileItem(item))
    return FileImportHost() || TagsLoadHost();
  return bool(BindMenuItem(item, editorCode));
}

void MenuNewTab() {
  const int code = ActiveEditor();
  if (RunState().Busy || !IsTabEditor(code))
    return;
  CallRole(code, &TTabbedEditor::OpenNewTab, false);
}

void MenuClearTab() {
  const int code = ActiveEditor();
  if (IsTabEditor(code))
    ClearTabAsking(code);
}

void MenuReloadFile() {
  const int code = ActiveEditor();
  if (ServesCode(kFileBar, code))
    ReloadTabAsking(code);
}

void MenuTabManagement() {
  if (IsTabEditor(ActiveEditor()))
    CallHost(TabManagementHost(), &TTabManagementHost::ShowTabManagement);
}

void MenuSaveAll() {
  const int code = ActiveEditor();
  if (IsTabEditor(code))
    CallRole(code, &TTabbedEditor::SaveAllTabs, false);
}

void MenuCloseTab() {
  const int code = ActiveEditor();
  int index = -1, count = 0;
  if (IsTabEditor(code) && CurrentPage(code, index, count))
    CloseTabAsking(code, index);
}

TPageControl *EditorPageControl(int code) {
  return MainWindow ? ProgramComposition().EditorPageControl(code) : nullptr;
}

// ---- Tab menu

namespace {

// The active tabbed editor's code for a tab command, or -1 while a batch of files is loading.
int TabCommandEditor() {
  const int code = ActiveEditor();
  return RunState().Busy || !IsTabEditor(code) ? -1 : code;
}

}  // namespace

void TabMenuNew() {
  if (const int code = TabCommandEditor(); code >= 0)
    CallRole(code, &TTabbedEditor::OpenNewTab, false);
}

void TabMenuClose() {
  int index = -1, count = 0;
  if (TabCommandEditor() >= 0 && CurrentPage(ActiveEditor(), index, count))
    CloseTabAsking(ActiveEditor(), index);
}

void TabMenuCloseAllLeft() {
  if (TabCommandEditor() >= 0)
    CloseTabsAsking(ActiveEditor(), false, false);
}

void TabMenuCloseAllRight() {
  if (TabCommandEditor() >= 0)
    CloseTabsAsking(ActiveEditor(), true, false);
}

void TabMenuCloseAll() {
  if (TabCommandEditor() >= 0)
    CloseTabsAsking(ActiveEditor(), true, true);
}

void TabMenuClear() {
  if (TabCommandEditor() >= 0)
    ClearTabAsking(ActiveEditor());
}

void TabMenuDuplicate() {
  if (const int code = TabCommandEditor(); code >= 0)
    CallRole(code, &TTabbedEditor::DuplicateCurrentTab);
}

void TabMenuPlayOpenFile() {
  const int code = ActiveEditor();
  if (TabCommandEditor() >= 0 && (code == aeMatroska || code == aeMTTags))
    CallRole(code, &TVideoPlayer::PlayVideo);
}

void CloseEditorTab(int code, int pageIndex) {
  TPageControl *pages = EditorPageControl(code);
  if (!pages || pageIndex < 0 || pageIndex >= pages->count())
    return;
  CloseTabAsking(code, pageIndex);
}

void EditorTabMoved(int code, int from, int to) {
  if (IsTabEditor(code))
    CallRole(code, &TTabbedEditor::TabMoved, from, to);
}

// ---- Keys

bool DispatchKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  const int code = ActiveEditor();
  TEditorPage *page = EditorPage(code);
  switch (code) {
    case aeMatroska:
    case aeOGG:
    case aeAVCHD: {
      TChapterNamingTool *naming = ChapterNamingTool();
      if (RunState().OpenFeatureSheet == 2 && naming && naming->NamingKeyDown(sender, key, shift))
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
    default:
      break;
  }
  // The arrows that stepped through values must not move the cursor of an edit as well.
  const bool edit = qobject_cast<QLineEdit *>(sender) || qobject_cast<TLabeledEdit *>(sender);
  if (edit && (key == Qt::Key_Up || key == Qt::Key_Down))
    key = 0;
  return key == 0;
}

void ApplyGlobalShortcuts() {
  if (!MainWindow || !HotKeys)
    return;
  static const std::pair<const char *, const char *> shortcuts[] = {
      {"Open Settings", "Mit_uvo_qNSettings"},
      {"Auto Focus", "Act_AutoFocusOnOff"},
      {"Chapter Editors", "Mit_uvo_qNChapEdits"},
      {"Chapter Editor - Matroska", "Act_ChapEdit_Matroska"},
      {"Chapter Editor - OGG-OGM", "Act_ChapEdit_OGG"},
      {"Chapter Editor - multiAVCHD", "Act_ChapEdit_AVCHD"},
      {"Chapter Editor - Converter", "Act_ChapEdit_Converter"},
      {"Multi Chapters", "Act_Feature_MultiChapters"},
      {"Chapter Naming", "Act_Feature_ChapterNaming"},
      {"Time Adjustment", "Act_Feature_TimeEdit"},
      {"Split Chapters", "Act_Feature_SplitChaps"},
      {"Special Tools OK and Exit", "Act_Feature_OKandExit"},
      {"Special Tools OK only", "Act_Feature_OKonly"},
      {"Chapter Database", "Mit_uvo_qNDatabase"},
      {"Disc2mkv", "Mit_uvo_qNDisc2mkv"},
      {"Matroska Tools", "Mit_uvo_qNMatroskaTools"},
      {"Matroska Tags", "Act_MkTools_Tags"},
      {"Exit", "Mit_uvo_qNExit"},
      {"New", "Mit_uvo_Editors_New"},
      {"Clear", "Mit_uvo_Editors_Clear"},
      {"Open Files", "Mit_uvo_Editors_OpenFile"},
      {"Open Disc - Folder", "Mit_uvo_Editors_OpenDiscFolder"},
      {"Append Files", "Mit_uvo_Editors_AppendFile"},
      {"Append Disc - Folder", "Mit_uvo_Editors_AppendDiscFolder"},
      {"Reload", "Mit_uvo_Editors_OpenFileReload"},
      {"Save File As", "Mit_uvo_Editors_SaveFileAs"},
      {"Save File", "Mit_uvo_Editors_SaveFile"},
      {"Save All", "Mit_uvo_Editors_SaveAll"},
      {"Tabmanagement Open", "Mit_uvo_Editors_TabManagement"},
      {"Close", "Mit_uvo_Editors_Close"},
      {"Remove Chapters", "Mit_uvo_Editors_DelMkChaps"},
      {"Remove Tags", "Mit_uvo_Editors_DelMkTags"},
      {"Remove Track Statistics Tags", "Mit_uvo_Editors_DelMkStatsTags"},
      {"Add Track Statistics Tags", "Mit_uvo_Editors_AddMkStatsTags"},
  };
  for (const auto &[command, component] : shortcuts) {
    if (auto *action = MainWindow->comp<QAction>(QLatin1String(component)))
      action->setShortcut(HotKeys->GetGlobalShortcut(QLatin1String(command)));
  }
  // "Exit Form2" belongs to the auxiliary window's exit action, once that window exists.
  for (QWidget *top : QApplication::topLevelWidgets()) {
    if (auto *exit = top->findChild<QAction *>(QStringLiteral("Act_Exit")))
      exit->setShortcut(HotKeys->GetGlobalShortcut(QStringLiteral("Exit Form2")));
  }
}

}  // namespace quillon
