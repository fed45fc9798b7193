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
#include "shell/window/PageNavigation.h"

namespace quillon {

namespace {

template <int Position>
TBarAction AddElement(int code) {
  return BindRole(code, &TElementEditor::AddElementAt, Position, 1);
}

template <bool Up>
TBarAction MoveElement(int code) {
  return BindRole(code, &TElementEditor::MoveFocusedElement, Up);
}

TBarAction DuplicateElement(int code) {
  return BindRole(code, &TElementEditor::DuplicateFocusedElement);
}

TBarAction DeleteElement(int code) {
  return BindRole(code, &TElementEditor::DeleteFocusedElement);
}

template <bool Cut>
TBarAction CopyElement(int code) {
  return BindRole(code, &TElementEditor::CopyFocusedElement, Cut);
}

TBarAction PasteElement(int code) {
  return BindRole(code, &TElementEditor::PasteCopiedElement, false);
}

TBarAction ResetColumns(int code) {
  return BindRole(code, &TTabListColumns::ResetColumns);
}

template <int Column>
TBarAction ToggleColumn(int code) {
  return BindRole(code, &TTabListColumns::ToggleColumn, Column);
}

// A chapter tool opens while its tool is there.
template <auto Tool, void (*Open)()>
TBarAction OpenTool(int) {
  return Tool() ? TBarAction(Open) : TBarAction();
}

// A file panel opens as on a left click, while the auxiliary panels are there.
template <void (*Open)(bool leftButton)>
TBarAction OpenFilePanel(int) {
  return MainWindowHost<TAuxiliaryPanelsHost>() ? TBarAction([] { Open(true); }) : TBarAction();
}

constexpr unsigned kOgg = EditorCodeSet(aeOGG);
constexpr unsigned kAvchd = EditorCodeSet(aeAVCHD);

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
     OpenTool<MainWindowHost<TMultiChaptersTool>, OpenMultiChapters>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_ChapNaming>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TChapterNamingTool>, OpenChapterNaming>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_TimeEdit>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TTimeEditTool>, OpenTimeEdit>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_SplitChaps>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TSplitChaptersTool>, OpenSplitChapters>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_SourceFPS>, kTabbedChapterEditors, OpenFilePanel<OpenFrameFiles>},
    {ActionOf<&TOggMenus::Mit_OGG_VST_DiskFiles>, kTabbedChapterEditors, OpenFilePanel<OpenDiscFiles>},
};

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
     OpenTool<MainWindowHost<TMultiChaptersTool>, OpenMultiChapters>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_ChapNaming>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TChapterNamingTool>, OpenChapterNaming>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_TimeEdit>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TTimeEditTool>, OpenTimeEdit>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_SplitChaps>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TSplitChaptersTool>, OpenSplitChapters>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_SourceFPS>, kTabbedChapterEditors, OpenFilePanel<OpenFrameFiles>},
    {ActionOf<&TAvchdMenus::Mit_AVCHD_VST_DiskFiles>, kTabbedChapterEditors, OpenFilePanel<OpenDiscFiles>},
};

// The Matroska editor connects its other items itself.
constexpr TMenuCommandRow<TMatroskaMenus> kMatroskaMenuCommands[] = {
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_MultiChaps>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TMultiChaptersTool>, OpenMultiChapters>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_ChapNaming>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TChapterNamingTool>, OpenChapterNaming>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_TimeEdit>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TTimeEditTool>, OpenTimeEdit>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_SplitChaps>, kTabbedChapterEditors,
     OpenTool<MainWindowHost<TSplitChaptersTool>, OpenSplitChapters>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_SourceFPS>, kTabbedChapterEditors,
     OpenFilePanel<OpenFrameFiles>},
    {ActionOf<&TMatroskaMenus::Mit_Matroska_VST_DiskFiles>, kTabbedChapterEditors,
     OpenFilePanel<OpenDiscFiles>},
};

}  // namespace

void DeclareChapterMenuCommands(const TOggMenus &menus) {
  DeclareMenuCommands(menus, kOggMenuCommands);
}

void DeclareChapterMenuCommands(const TAvchdMenus &menus) {
  DeclareMenuCommands(menus, kAvchdMenuCommands);
}

void DeclareChapterMenuCommands(const TMatroskaMenus &menus) {
  DeclareMenuCommands(menus, kMatroskaMenuCommands);
}

}  // namespace quillon
