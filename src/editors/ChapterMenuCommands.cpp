// The chapter editors' items of their pop-up menus: each runs a routine of the active
// editor's role or opens a chapter tool or file panel.
#include "editors/ChapterMenuCommands.h"

#include "editors/flatlist/FlatListMenus.h"
#include "editors/matroska/MatroskaMenus.h"
#include "headless/import/EditorCode.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

namespace quillon {

namespace {

// The position is a template argument, so each instantiation has the same (window, code)
// parameters as the other handlers and can stand in a command row by name. The rows use 0 for
// first, 1 for last, 2 for before and 3 for after. These numbers reach AddElementAt unchanged, so
// renumbering them means changing the routine and both tables together.
template <int Position>
TBarAction AddElement(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TElementEditor::AddElementAt, Position, 1);
}

// One routine serves both directions: the MoveUp rows instantiate it with true and the MoveDown
// rows with false, which arrives as the argument of MoveFocusedElement.
template <bool Up>
TBarAction MoveElement(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TElementEditor::MoveFocusedElement, Up);
}

// No position is passed along, so where the duplicate goes is not decided by the menu, unlike with
// the add items.
TBarAction DuplicateElement(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TElementEditor::DuplicateFocusedElement);
}

TBarAction DeleteElement(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TElementEditor::DeleteFocusedElement);
}

// Copy and cut share a routine and differ only in this flag: CopyElement<false> is behind the Copy
// items and CopyElement<true> behind the Cut items. Swapping the two in a table would still
// compile.
template <bool Cut>
TBarAction CopyElement(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TElementEditor::CopyFocusedElement, Cut);
}

// The argument of PasteCopiedElement is fixed to false here, so the handler needs no template
// parameter and both lists' Paste items behave alike in that respect.
TBarAction PasteElement(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TElementEditor::PasteCopiedElement, false);
}

// The column items bind to TTabListColumns, not to TElementEditor as the chapter items do. An
// editor has to provide both roles for its list menu and its header menu to work.
TBarAction ResetColumns(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TTabListColumns::ResetColumns);
}

// The number is passed to ToggleColumn as it stands, so it has to follow the column numbering of
// the list whose header menu uses it. The OGG table uses only 0, the AVCHD table 0 and 3 to 6.
template <int Column>
TBarAction ToggleColumn(const TFrm_uvo *window, int code) {
  return BindRole(window, code, &TTabListColumns::ToggleColumn, Column);
}

// A chapter tool opens while the menu's window serves its tool.
template <class Tool, void (*Open)(const TFrm_uvo *window)>
TBarAction OpenTool(const TFrm_uvo *window, int) {
  // The editor code is ignored here. The binding depends on the window and the Tool type alone, so
  // each row must pair a tool type with the opener that belongs to it.
  return BindForWindow<Tool>(window, Open);
}

// A file panel opens as on a left click, while the menu's window serves the auxiliary panels.
template <void (*Open)(const TFrm_uvo *window, bool leftButton)>
TBarAction OpenFilePanel(const TFrm_uvo *window, int) {
  // The trailing true is handed on to Open as leftButton, since a menu item has no mouse button of
  // its own to report.
  return BindForWindow<TAuxiliaryPanelsHost>(window, Open, true);
}

// One-editor sets for the rows that act on a list's own chapters or columns. The chapter tool rows
// use the wider kTabbedChapterEditors instead.
constexpr unsigned kOgg = EditorCodeSet(aeOGG);
constexpr unsigned kAvchd = EditorCodeSet(aeAVCHD);

// Each row joins a menu member, the set of editors it is declared for and the handler that makes
// its action. Member and handler are matched only by being written in the same row, so a new item
// needs its own row with the right template argument. As a constant at namespace scope, the table
// lasts as long as the program.
constexpr TMenuCommandRow<TOggMenus> kOggMenuCommands[] = {
    // The chapter items of the list's menu.
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddFirst>, kOgg, AddElement<0>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddLast>, kOgg, AddElement<1>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddBefore>, kOgg, AddElement<2>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_AddAfter>, kOgg, AddElement<3>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Duplicate>, kOgg, DuplicateElement},
    {ActionOf<&TOggMenus::Mit_OGG_VST_MoveUp>, kOgg, MoveElement<true>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_MoveDown>, kOgg, MoveElement<false>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Delete>, kOgg, DeleteElement},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Copy>, kOgg, CopyElement<false>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Cut>, kOgg, CopyElement<true>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_Paste>, kOgg, PasteElement},
    // The column items of its header menu.
    {ActionOf<&TOggMenus::Mit_OGG_VSTHeader_ResetCols>, kOgg, ResetColumns},
    {ActionOf<&TOggMenus::Mit_OGG_VSTHeader_ShowColChapNum>, kOgg, ToggleColumn<0>},
    // The chapter tools.
    {ActionOf<&TOggMenus::Mit_OGG_VST_MultiChaps>, kTabbedChapterEditors,
     OpenTool<TMultiChaptersTool, OpenMultiChapters>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_ChapNaming>, kTabbedChapterEditors,
     OpenTool<TChapterNamingTool, OpenChapterNaming>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_TimeEdit>, kTabbedChapterEditors,
     OpenTool<TTimeEditTool, OpenTimeEdit>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_SplitChaps>, kTabbedChapterEditors,
     OpenTool<TSplitChaptersTool, OpenSplitChapters>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_SourceFPS>, kTabbedChapterEditors, OpenFilePanel<OpenFrameFiles>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_DiskFiles>, kTabbedChapterEditors, OpenFilePanel<OpenDiscFiles>},
};

// The rows follow the OGG table, with more column items. The number in a name item is not its
// column number: ShowColChapName2 toggles column 3 and ShowColChapName4 column 5, followed by the
// thumbnail in column 6. Columns 1 and 2 have no item here.
constexpr TMenuCommandRow<TAvchdMenus> kAvchdMenuCommands[] = {
    // The chapter items of the list's menu.
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddFirst>, kAvchd, AddElement<0>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddLast>, kAvchd, AddElement<1>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddBefore>, kAvchd, AddElement<2>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_AddAfter>, kAvchd, AddElement<3>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Duplicate>, kAvchd, DuplicateElement},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_MoveUp>, kAvchd, MoveElement<true>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_MoveDown>, kAvchd, MoveElement<false>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Delete>, kAvchd, DeleteElement},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Copy>, kAvchd, CopyElement<false>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Cut>, kAvchd, CopyElement<true>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_Paste>, kAvchd, PasteElement},
    // The column items of its header menu.
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ResetCols>, kAvchd, ResetColumns},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapNum>, kAvchd, ToggleColumn<0>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapName2>, kAvchd, ToggleColumn<3>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapName3>, kAvchd, ToggleColumn<4>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColChapName4>, kAvchd, ToggleColumn<5>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VSTHeader_ShowColThumbnail>, kAvchd, ToggleColumn<6>},
    // The chapter tools.
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_MultiChaps>, kTabbedChapterEditors,
     OpenTool<TMultiChaptersTool, OpenMultiChapters>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_ChapNaming>, kTabbedChapterEditors,
     OpenTool<TChapterNamingTool, OpenChapterNaming>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_TimeEdit>, kTabbedChapterEditors,
     OpenTool<TTimeEditTool, OpenTimeEdit>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_SplitChaps>, kTabbedChapterEditors,
     OpenTool<TSplitChaptersTool, OpenSplitChapters>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_SourceFPS>, kTabbedChapterEditors, OpenFilePanel<OpenFrameFiles>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_DiskFiles>, kTabbedChapterEditors, OpenFilePanel<OpenDiscFiles>},
};

// The Matroska editor connects its other items itself.
constexpr TMenuCommandRow<TMatroskaMenus> kMatroskaMenuCommands[] = {
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_MultiChaps>, kTabbedChapterEditors,
     OpenTool<TMultiChaptersTool, OpenMultiChapters>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapNaming>, kTabbedChapterEditors,
     OpenTool<TChapterNamingTool, OpenChapterNaming>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_TimeEdit>, kTabbedChapterEditors,
     OpenTool<TTimeEditTool, OpenTimeEdit>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_SplitChaps>, kTabbedChapterEditors,
     OpenTool<TSplitChaptersTool, OpenSplitChapters>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_SourceFPS>, kTabbedChapterEditors,
     OpenFilePanel<OpenFrameFiles>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_DiskFiles>, kTabbedChapterEditors,
     OpenFilePanel<OpenDiscFiles>},
};

}  // namespace

// The type of the menus struct picks the overload, and the table's row type is tied to the same
// struct, so an editor cannot be given another editor's table by mistake.
void DeclareChapterMenuCommands(const TOggMenus &menus) {
  DeclareMenuCommands(menus, kOggMenuCommands);
}

void DeclareChapterMenuCommands(const TAvchdMenus &menus) {
  DeclareMenuCommands(menus, kAvchdMenuCommands);
}

// Only the chapter tools and file panels are declared for this editor. An add, move or column item
// placed in its menus gets no command from here.
void DeclareChapterMenuCommands(const TMatroskaMenus &menus) {
  DeclareMenuCommands(menus, kMatroskaMenuCommands);
}

}  // namespace quillon
