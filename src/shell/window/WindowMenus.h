// The window's menus and the items the program works: the main menu, the pop-up menus of the
// editors' trees and tab rows, and the window's actions. Their builders hand them over as typed
// structs (members named as the objects), so that code takes a menu or an item as a member and
// a renamed one is a compile error. The objects keep their names: the settings page's shortcut
// edits and the tests find them by name.
#pragma once

#include <array>
#include <functional>

#include "shell/window/PageControls.h"

class QAction;
class QMenu;

namespace quillon {

// The items of the recent-files submenu, Mit_uvo_Editors_OpenFileRecent0 ... 9.
inline constexpr int kRecentFileItems = 10;

struct TMainMenu {
  // The program menu (its title item) and its items.
  TControlRef<QAction> Mit_uvo_Quillon;
  TControlRef<QAction> Mit_uvo_qNSettings;
  TControlRef<QAction> Mit_uvo_qNChapEdits;
  TControlRef<QAction> Mit_uvo_qNDatabase;
  TControlRef<QAction> Mit_uvo_qNDisc2mkv;
  TControlRef<QAction> Mit_uvo_qNMatroskaTools;
  TControlRef<QAction> Mit_uvo_qNExit;
  // The editors menu.
  TControlRef<QAction> Mit_uvo_Editors;
  TControlRef<QAction> Mit_uvo_Editors_New;
  TControlRef<QAction> Mit_uvo_Editors_Clear;
  TControlRef<QAction> Mit_uvo_Editors_Sep1;
  TControlRef<QAction> Mit_uvo_Editors_OpenFile;
  TControlRef<QAction> Mit_uvo_Editors_AppendFile;
  TControlRef<QAction> Mit_uvo_Editors_OpenDiscFolder;
  TControlRef<QAction> Mit_uvo_Editors_AppendDiscFolder;
  TControlRef<QAction> Mit_uvo_Editors_OpenFileReload;
  TControlRef<QAction> Mit_uvo_Editors_OpenFileRecent;  // the recent-files submenu's item
  std::array<TControlRef<QAction>, kRecentFileItems> Mit_uvo_Editors_OpenFileRecentItems;
  TControlRef<QAction> Mit_uvo_Editors_TabManagement;
  TControlRef<QAction> Mit_uvo_Editors_SaveFileAs;
  TControlRef<QAction> Mit_uvo_Editors_SaveFile;
  TControlRef<QAction> Mit_uvo_Editors_SaveAll;
  TControlRef<QAction> Mit_uvo_Editors_Sep3;
  TControlRef<QAction> Mit_uvo_Editors_Close;
  TControlRef<QAction> Mit_uvo_Editors_Sep4;
  TControlRef<QAction> Mit_uvo_Editors_DelMkChaps;
  TControlRef<QAction> Mit_uvo_Editors_DelMkTags;
  TControlRef<QAction> Mit_uvo_Editors_DelMkStatsTags;
  TControlRef<QAction> Mit_uvo_Editors_AddMkStatsTags;
  // The database menu.
  TControlRef<QAction> Mit_uvo_DataBase;
  TControlRef<QAction> Mit_uvo_DB_ChapUpload;
  TControlRef<QAction> Mit_uvo_DB_ChapEdit;
  TControlRef<QAction> Mit_uvo_DB_Acc;
  TControlRef<QAction> Mit_uvo_DB_Acc_Edit;
  TControlRef<QAction> Mit_uvo_DB_Logs;
  TControlRef<QAction> Mit_uvo_DB_LogOut;
};

struct TPopupMenus {
  // The menu of the editors' tab rows; Mit_PgCTabs is the submenu that lists the tabs.
  TControlRef<QMenu> PoM_PgC_TabHelper;
  TControlRef<QAction> Mit_PgCTabClose;
  TControlRef<QAction> Mit_PgCTabClear;
  TControlRef<QAction> Mit_PgCTabDuplicate;
  TControlRef<QAction> Mit_PgCTabNew;
  TControlRef<QAction> Mit_PgCTabManagement;
  TControlRef<QAction> Mit_PgCTabs;
  TControlRef<QAction> Mit_PgCTabCloseAllLeft;
  TControlRef<QAction> Mit_PgCTabCloseAllRight;
  TControlRef<QAction> Mit_PgCTabCloseAll;
  TControlRef<QAction> Mit_PgCPlayOpenFile;
};

struct TWindowActions {
  TControlRef<QAction> Act_ChapEdit_Matroska;
  TControlRef<QAction> Act_ChapEdit_OGG;
  TControlRef<QAction> Act_ChapEdit_AVCHD;
  TControlRef<QAction> Act_ChapEdit_Converter;
  TControlRef<QAction> Act_MkTools_Tags;
  TControlRef<QAction> Act_Feature_MultiChapters;
  TControlRef<QAction> Act_Feature_ChapterNaming;
  TControlRef<QAction> Act_Feature_TimeEdit;
  TControlRef<QAction> Act_AutoFocusOnOff;
  TControlRef<QAction> Act_Feature_OKandExit;
  TControlRef<QAction> Act_Feature_OKonly;
  TControlRef<QAction> Act_Feature_SplitChaps;
};

// Declare what the kit's own items run (MenuCommands.h): the main menu's, the tab menu's and the
// actions'; called as they are built. The editors' menu items are declared by the editors that
// own them.
void DeclareSheet(const TMainMenu &menus);
void DeclareSheet(const TPopupMenus &menus);
void DeclareSheet(const TWindowActions &actions);

// Declares the captions of the menus' items (PageCaptions.h); called from their DeclareSheet.
void DeclareMenuCaptions(const TMainMenu &menus);
void DeclareMenuCaptions(const TPopupMenus &menus);
// Captions the main menu's disc-or-folder items for the active page: on a page that opens
// folders only they say so.
void CaptionDiscFolderItems(const TMainMenu &menus, bool foldersOnly);

// Calls `visit` with each main-menu item that shows a picture and the picture's index in the
// window's 16-pixel images.
void ForEachMainMenuPicture(const TMainMenu &menus,
                            const std::function<void(QAction *item, int picture)> &visit);

}  // namespace quillon
