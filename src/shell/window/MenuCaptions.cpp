// The captions of the window's menus and of the pop-up menus the kit builds, declared beside
// their typed structs (WindowMenus.h) and written again on each language switch; the main menu's
// rows hold the pictures of its items too.
#include "headless/texts/TextCatalogue.h"
#include "shell/app/MenuCommands.h"
#include "shell/texts/PageCaptions.h"
#include "shell/window/WindowMenus.h"

#include <iterator>
#include <vector>

namespace quillon {

namespace {

// Negative because 0 is a real index: the MatroskaTools row uses picture 0, so a test for zero
// would drop its picture.
constexpr int kNoPicture = -1;

// A main-menu item's caption and the picture it shows (its index in the window's 16-pixel
// images), in one row, so that a new item is one row.
struct TMainMenuItemRow {
  // Fetches the action from the struct it is given and holds no pointer to one, so the table can
  // be constexpr and its rows serve any TMainMenu handed in.
  QAction *(*item)(const TMainMenu &);
  CaptionPattern text;
  // Last and defaulted, so a row of two values such as {New} compiles and is passed over by
  // ForEachMainMenuPicture.
  int picture = kNoPicture;
};

// Read twice: DeclareMenuCaptions takes each row's item and text, ForEachMainMenuPicture its item
// and picture. A picture does not identify an item, since rows may share one (80 is used for both
// opening and appending files). The disc-or-folder items have no row: their wording depends on a
// flag, and CaptionDiscFolderItems writes it.
constexpr TMainMenuItemRow kMainMenuItems[] = {
    {ActionOf<&TMainMenu::Mit_uvo_qNSettings>, "{Preferences}", 77},
    {ActionOf<&TMainMenu::Mit_uvo_qNChapEdits>, "{ChapterEditors}", 55},
    {ActionOf<&TMainMenu::Mit_uvo_qNDatabase>, "{Database}", 56},
    {ActionOf<&TMainMenu::Mit_uvo_qNDisc2mkv>, "{DiscToMkv}", 78},
    {ActionOf<&TMainMenu::Mit_uvo_qNMatroskaTools>, "{MatroskaTools}", 0},
    {ActionOf<&TMainMenu::Mit_uvo_qNExit>, "{Exit}", 79},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_New>, "{New}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_Clear>, "{Clear}", 47},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFile>, "{OpenFiles}", 80},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AppendFile>, "{AppendFiles}", 80},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFileReload>, "{Reload}", 8},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_OpenFileRecent>, "{RecentlyUsedFiles}", 43},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_TabManagement>, "{TabManagement}", 119},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveFileAs>, "{SaveFileAs}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveFile>, "{SaveFile}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_SaveAll>, "{SaveFilesAllTabs}"},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_Close>, "{Close}", 23},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkChaps>, "{RemoveChaptersMatroskaFiles}", 47},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkTags>, "{RemoveTagsMatroskaFiles}", 81},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_DelMkStatsTags>, "{RemoveTrackStatisticsTagsMatroska}", 81},
    {ActionOf<&TMainMenu::Mit_uvo_Editors_AddMkStatsTags>, "{AddTrackStatisticsTagsMatroska}", 71},
    {ActionOf<&TMainMenu::Mit_uvo_DataBase>, "{ChapterDatabase}", 56},
    {ActionOf<&TMainMenu::Mit_uvo_DB_ChapUpload>, "{UploadChapters}", 113},
    {ActionOf<&TMainMenu::Mit_uvo_DB_ChapEdit>, "{EditChapters}", 48},
    {ActionOf<&TMainMenu::Mit_uvo_DB_Acc>, "{Account}", 110},
    {ActionOf<&TMainMenu::Mit_uvo_DB_Acc_Edit>, "{Edit}", 111},
    {ActionOf<&TMainMenu::Mit_uvo_DB_Logs>, "{Logs}", 106},
    {ActionOf<&TMainMenu::Mit_uvo_DB_LogOut>, "{LogOutUser}", 79},
};

// {TabManagement} also occurs in the main menu's table, but the two tables are declared under
// different sections, so a row moved between them is declared under the other section.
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

// Copies each item and text into the row type DeclareCaptions takes, leaving the pictures out.
void DeclareMenuCaptions(const TMainMenu &menus) {
  std::vector<TActionCaptionRow<TMainMenu>> captions;
  captions.reserve(std::size(kMainMenuItems));
  for (const TMainMenuItemRow &row : kMainMenuItems) captions.push_back({row.item, row.text});
  DeclareCaptions(menus, TTextSection::MainMenu, captions);
}

void DeclareMenuCaptions(const TPopupMenus &menus) {
  DeclareCaptions(menus, TTextSection::TabMenu, kTabMenuCaptions);
}

// Writes finished strings straight onto the actions, with no declared row behind them here, so it
// has to be called again when foldersOnly or the language changes.
void CaptionDiscFolderItems(const TMainMenu &menus, bool foldersOnly) {
  menus.Mit_uvo_Editors_OpenDiscFolder->setText(
      GetCmpText(foldersOnly ? Cmp::OpenFolder : Cmp::OpenDiscOrFolder));
  menus.Mit_uvo_Editors_AppendDiscFolder->setText(
      GetCmpText(foldersOnly ? Cmp::AppendFolder : Cmp::AppendDiscOrFolder));
}

// Calls visit before returning, in table order, once for each row with a picture: {Exit} gives its
// action and 79, {New} gives no call. An empty std::function would throw at the first such row.
void ForEachMainMenuPicture(const TMainMenu &menus,
                            const std::function<void(QAction *item, int picture)> &visit) {
  for (const TMainMenuItemRow &row : kMainMenuItems)
    if (row.picture != kNoPicture)
      visit(row.item(menus), row.picture);
}

}  // namespace quillon
