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

}  // namespace

void DeclareMenuCaptions(const TMainMenu &menus) {
  DeclareCaptions(menus, TTextSection::MainMenu, kMainMenuCaptions);
}

void DeclareMenuCaptions(const TPopupMenus &menus) {
  DeclareCaptions(menus, TTextSection::TabMenu, kTabMenuCaptions);
}

}  // namespace quillon
