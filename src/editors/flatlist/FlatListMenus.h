// The pop-up menus of the list editors (OGG/OGM, multiAVCHD): the list's menu with the chapter
// items and the special tools, and the header menu that resets and shows columns. They are built
// with the chapter editors' page and handed over as typed structs, one per editor, whose members
// are named as the objects; the menu dispatch runs their items by the rows the editors declare.
#pragma once

#include "shell/window/PageControls.h"

class QAction;
class QMenu;

namespace quillon {

class TFrm_uvo;

struct TOggMenus {
  TControlRef<QMenu> PoM_OGG_VST;
  TControlRef<QAction> Mit_OGG_VST_AddFirst;
  TControlRef<QAction> Mit_OGG_VST_AddLast;
  TControlRef<QAction> Mit_OGG_VST_AddBefore;
  TControlRef<QAction> Mit_OGG_VST_AddAfter;
  TControlRef<QAction> Mit_OGG_VST_Duplicate;
  TControlRef<QAction> Mit_OGG_VST_MoveUp;
  TControlRef<QAction> Mit_OGG_VST_MoveDown;
  TControlRef<QAction> Mit_OGG_VST_Delete;
  // The special-tools submenu and its items.
  TControlRef<QAction> Mit_OGG_VST_Features;
  TControlRef<QAction> Mit_OGG_VST_MultiChaps;
  TControlRef<QAction> Mit_OGG_VST_ChapNaming;
  TControlRef<QAction> Mit_OGG_VST_TimeEdit;
  TControlRef<QAction> Mit_OGG_VST_SplitChaps;
  TControlRef<QAction> Mit_OGG_VST_SourceFPS;
  TControlRef<QAction> Mit_OGG_VST_DiskFiles;
  TControlRef<QAction> Mit_OGG_VST_Copy;
  TControlRef<QAction> Mit_OGG_VST_Cut;
  TControlRef<QAction> Mit_OGG_VST_Paste;
  TControlRef<QMenu> PoM_OGG_VSTHeader;
  TControlRef<QAction> Mit_OGG_VSTHeader_ResetCols;
  TControlRef<QAction> Mit_OGG_VSTHeader_ShowColChapNum;
};

struct TAvchdMenus {
  TControlRef<QMenu> PoM_AVCHD_VST;
  TControlRef<QAction> Mit_AVCHD_VST_AddFirst;
  TControlRef<QAction> Mit_AVCHD_VST_AddLast;
  TControlRef<QAction> Mit_AVCHD_VST_AddBefore;
  TControlRef<QAction> Mit_AVCHD_VST_AddAfter;
  TControlRef<QAction> Mit_AVCHD_VST_Duplicate;
  TControlRef<QAction> Mit_AVCHD_VST_MoveUp;
  TControlRef<QAction> Mit_AVCHD_VST_MoveDown;
  TControlRef<QAction> Mit_AVCHD_VST_Delete;
  // The special-tools submenu and its items.
  TControlRef<QAction> Mit_AVCHD_VST_Features;
  TControlRef<QAction> Mit_AVCHD_VST_MultiChaps;
  TControlRef<QAction> Mit_AVCHD_VST_ChapNaming;
  TControlRef<QAction> Mit_AVCHD_VST_TimeEdit;
  TControlRef<QAction> Mit_AVCHD_VST_SplitChaps;
  TControlRef<QAction> Mit_AVCHD_VST_SourceFPS;
  TControlRef<QAction> Mit_AVCHD_VST_DiskFiles;
  TControlRef<QAction> Mit_AVCHD_VST_Copy;
  TControlRef<QAction> Mit_AVCHD_VST_Cut;
  TControlRef<QAction> Mit_AVCHD_VST_Paste;
  TControlRef<QMenu> PoM_AVCHD_VSTHeader;
  TControlRef<QAction> Mit_AVCHD_VSTHeader_ResetCols;
  TControlRef<QAction> Mit_AVCHD_VSTHeader_ShowColChapNum;
  TControlRef<QAction> Mit_AVCHD_VSTHeader_ShowColChapName2;
  TControlRef<QAction> Mit_AVCHD_VSTHeader_ShowColChapName3;
  TControlRef<QAction> Mit_AVCHD_VSTHeader_ShowColChapName4;
  TControlRef<QAction> Mit_AVCHD_VSTHeader_ShowColThumbnail;
};

// Makes both editors' menus as pop-up menus of the window and hands the window their structs.
void BuildFlatListMenus(TFrm_uvo *form);

// Declare the menus' captions (PageCaptions.h) and what their items run (MenuCommands.h);
// called as they are built.
void DeclareSheet(const TOggMenus &menus);
void DeclareSheet(const TAvchdMenus &menus);

}  // namespace quillon
