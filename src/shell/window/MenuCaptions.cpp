// The captions of the window's menus and of the pop-up menus the kit builds, declared beside
// their typed structs (WindowMenus.h) and written again on each language switch.
#include "shell/app/MenuCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {

constexpr TActionCaptionRow<TMainMenu> kMainMenuCaptions[] = {
    {ActionOf<&TMainMenu::Mit_uvo_qNSettings>, "{Preferences}"},
    {ActionOf<&TMainMenu::Mit_uvo_qNChapEdits>, "{ChapterEditors}"},
    {ActionOf<&TMainMenu::Mit_uvo_qNDatabase>, "{Database}"},
    {ActionOf<&TMainMenu::Mit_uvo_qNDisc2mkv>, "{DiscToMkv}"},
    {ActionOf<&TMainMenu::Mit_uvo_qNMatroskaTools>, "{MatroskaTools}"},
    {ActionOf<&TMainMenu::Mit_uvo_qNExit>, "{Exit}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_New>, "{New}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_Clear>, "{Clear}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFile>, "{OpenFiles}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AppendFile>, "{AppendFiles}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFileReload>, "{Reload}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFileRecent>, "{RecentlyUsedFiles}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_TabManagement>, "{TabManagement}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveFileAs>, "{SaveFileAs}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveFile>, "{SaveFile}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveAll>, "{SaveFilesAllTabs}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_Close>, "{Close}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkChaps>, "{RemoveChaptersMatroskaFiles}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkTags>, "{RemoveTagsMatroskaFiles}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkStatsTags>, "{RemoveTrackStatisticsTagsMatroska}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AddMkStatsTags>, "{AddTrackStatisticsTagsMatroska}"},
    {ActionOf<&TMainMenu::Mit_uvo_DataBase>, "{ChapterDatabase}"},
    {ActionOf<&TMainMenu::Mit_uvo_DB_ChapUpload>, "{UploadChapters}"},
    {ActionOf<&TMainMenu::Mit_uvo_DB_ChapEdit>, "{EditChapters}"},
    {ActionOf<&TMainMenu::Mit_uvo_DB_Acc>, "{Account}"},
    {ActionOf<&TMainMenu::Mit_uvo_DB_Acc_Edit>, "{Edit}"},
    {ActionOf<&TMainMenu::Mit_uvo_DB_Logs>, "{Logs}"},
    {ActionOf<&TMainMenu::Mit_uvo_DB_LogOut>, "{LogOutUser}"},
};

constexpr TActionCaptionRow<TPopupMenus> kTabMenuCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_PgCTabClose>, "{CloseTab}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabClear>, "{ClearTab}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabDuplicate>, "{DuplicateTab}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabNew>, "{NewTab}"},
    {ActionOf<&TPopupMenus::Mit_PgCPlayOpenFile>, "{PlayOpenFile}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabManagement>, "{TabManagement}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabs>, "{Tabs}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabCloseAllLeft>, "{CloseAllLeftTabs}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabCloseAllRight>, "{CloseAllRightTabs}"},
    {ActionOf<&TPopupMenus::Mit_PgCTabCloseAll>, "{CloseAllTabs}"},
};

constexpr TActionCaptionRow<TPopupMenus> kOggListMenuCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_OGG_VST_AddFirst>, "{InsertChapterBeginning}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_AddLast>, "{InsertChapterEnd}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_AddBefore>, "{InsertChapterBeforeSelected}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_AddAfter>, "{InsertChapterAfterSelected}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_Duplicate>, "{DuplicateSelectedChapter}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_MoveUp>, "{MoveSelectedChapterOneUp}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_MoveDown>, "{MoveSelectedChapterOneDown}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_Delete>, "{DeleteSelectedChapter}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_SourceFPS>, "{SourceFpsFiles}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_DiskFiles>, "{DiscFiles}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_Copy>, "{CopyChapter}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_Cut>, "{CutChapter}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_Paste>, "{PasteChapter}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VSTHeader_ShowColChapNum>, "{ChapterNumber}"},
};

constexpr TActionCaptionRow<TPopupMenus> kAvchdListMenuCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_AddFirst>, "{InsertChapterBeginning}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_AddLast>, "{InsertChapterEnd}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_AddBefore>, "{InsertChapterBeforeSelected}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_AddAfter>, "{InsertChapterAfterSelected}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_Duplicate>, "{DuplicateSelectedChapter}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_MoveUp>, "{MoveSelectedChapterOneUp}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_MoveDown>, "{MoveSelectedChapterOneDown}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_Delete>, "{DeleteSelectedChapter}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_SourceFPS>, "{SourceFpsFiles}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_DiskFiles>, "{DiscFiles}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_Copy>, "{CopyChapter}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_Cut>, "{CutChapter}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_Paste>, "{PasteChapter}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VSTHeader_ResetCols>, "{ResetAllColumns}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VSTHeader_ShowColChapNum>, "{ChapterNumber}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VSTHeader_ShowColChapName2>, "{ChapterNameLine} 2"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VSTHeader_ShowColChapName3>, "{ChapterNameLine} 3"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VSTHeader_ShowColChapName4>, "{ChapterNameLine} 4"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VSTHeader_ShowColThumbnail>, "{ThumbnailTime}"},
};

// The items the tree menus of the three chapter editors share: the special tools submenu and
// the chapter tools, each captioned with its tool's texts.
constexpr TActionCaptionRow<TPopupMenus> kMatroskaToolsItemCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_Features>, "{SpecialTools}"},
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_SourceFPS>, "{SourceFpsFiles}"},
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_DiskFiles>, "{DiscFiles}"},
};

constexpr TActionCaptionRow<TPopupMenus> kMultiChapsItemCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_MultiChaps>, "{MultiChapters}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_MultiChaps>, "{MultiChapters}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_MultiChaps>, "{MultiChapters}"},
};

constexpr TActionCaptionRow<TPopupMenus> kNamingItemCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_ChapNaming>, "{ChapterNaming}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_ChapNaming>, "{ChapterNaming}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_ChapNaming>, "{ChapterNaming}"},
};

constexpr TActionCaptionRow<TPopupMenus> kTimeEditItemCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_TimeEdit>, "{TimeAdjustments}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_TimeEdit>, "{TimeAdjustments}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_TimeEdit>, "{TimeAdjustments}"},
};

constexpr TActionCaptionRow<TPopupMenus> kSplitItemCaptions[] = {
    {ActionOf<&TPopupMenus::Mit_Matroska_VST_SplitChaps>, "{SplitChapters}"},
    {ActionOf<&TPopupMenus::Mit_OGG_VST_SplitChaps>, "{SplitChapters}"},
    {ActionOf<&TPopupMenus::Mit_AVCHD_VST_SplitChaps>, "{SplitChapters}"},
};

}  // namespace

void DeclareMenuCaptions(const TMainMenu &menus) {
  DeclareCaptions(menus, TTextSection::MainMenu, kMainMenuCaptions);
}

void DeclareMenuCaptions(const TPopupMenus &menus) {
  DeclareCaptions(menus, TTextSection::TabMenu, kTabMenuCaptions);
  DeclareCaptions(menus, TTextSection::OggEditor, kOggListMenuCaptions);
  DeclareCaptions(menus, TTextSection::AvchdEditor, kAvchdListMenuCaptions);
  DeclareCaptions(menus, TTextSection::MatroskaEditor, kMatroskaToolsItemCaptions);
  DeclareCaptions(menus, TTextSection::MultiChaps, kMultiChapsItemCaptions);
  DeclareCaptions(menus, TTextSection::Naming, kNamingItemCaptions);
  DeclareCaptions(menus, TTextSection::TimeEdit, kTimeEditItemCaptions);
  DeclareCaptions(menus, TTextSection::Split, kSplitItemCaptions);
}

}  // namespace quillon
