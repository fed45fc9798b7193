// The menus of the Matroska editor: the pop-up menu of the tab trees and the header menus of
// the tab trees, the chapter-names list and the process list. The window's builder makes their
// items; the editor connects them and sets their state each time a menu opens.
#pragma once

#include "shell/window/PageControls.h"

class QAction;
class QMenu;

namespace quillon {

class TFrm_uvo;

// The items the editor connects to its operations and works as a menu opens, and the special
// tools, which the menu dispatch runs.
struct TMatroskaMenus {
  // The menus of the chapter tree, its header and the panel lists' headers.
  TControlRef<QMenu> PoM_Matroska_VST;
  TControlRef<QMenu> PoM_Matroska_VSTHeader;
  TControlRef<QMenu> PoM_Matroska_NamesVSTHeader;
  TControlRef<QMenu> PoM_Matroska_ProcsVSTHeader;
  TControlRef<QAction> Mit_Matroska_VST_EditAddFirst;
  TControlRef<QAction> Mit_Matroska_VST_EditAddLast;
  TControlRef<QAction> Mit_Matroska_VST_EditAddBefore;
  TControlRef<QAction> Mit_Matroska_VST_EditAddAfter;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddFirst;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddLast;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddBefore;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddAfter;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddFirstNested;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddLastNested;
  TControlRef<QAction> Mit_Matroska_VST_Duplicate;
  TControlRef<QAction> Mit_Matroska_VST_MoveUp;
  TControlRef<QAction> Mit_Matroska_VST_MoveDown;
  TControlRef<QAction> Mit_Matroska_VST_Delete;
  TControlRef<QAction> Mit_Matroska_VST_TagsCreate;
  // The special-tools submenu and its items.
  TControlRef<QAction> Mit_Matroska_VST_Features;
  TControlRef<QAction> Mit_Matroska_VST_MultiChaps;
  TControlRef<QAction> Mit_Matroska_VST_ChapNaming;
  TControlRef<QAction> Mit_Matroska_VST_TimeEdit;
  TControlRef<QAction> Mit_Matroska_VST_SplitChaps;
  TControlRef<QAction> Mit_Matroska_VST_SourceFPS;
  TControlRef<QAction> Mit_Matroska_VST_DiskFiles;
  // The submenu for all the tab's elements and its items.
  TControlRef<QAction> Mit_Matroska_VST_AllNodes;
  TControlRef<QAction> Mit_Matroska_VST_AllNodes_Expand;
  TControlRef<QAction> Mit_Matroska_VST_AllNodes_Collapse;
  TControlRef<QAction> Mit_Matroska_VST_AllNodes_Delete;
  TControlRef<QAction> Mit_Matroska_VST_Copy;
  TControlRef<QAction> Mit_Matroska_VST_Cut;
  TControlRef<QAction> Mit_Matroska_VST_Paste;
  TControlRef<QAction> Mit_Matroska_VST_PasteNested;
  TControlRef<QAction> Mit_Matroska_VST_DisplaysCopy;
  TControlRef<QAction> Mit_Matroska_VST_DisplaysInsert;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ColMainNameFix;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ResetCols;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ShowColXMLIndex;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ShowColTimeStart;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ShowColTimeEnd;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ShowColFlags;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ShowColTrkProcInfo;
  TControlRef<QAction> Mit_Matroska_VSTHeader_ShowColComment;
  TControlRef<QAction> Mit_Matroska_NamesVSTHeader_ResetCols;
  TControlRef<QAction> Mit_Matroska_NamesVSTHeader_ShowColLanguage;
  TControlRef<QAction> Mit_Matroska_ProcsVSTHeader_ResetCols;
  TControlRef<QAction> Mit_Matroska_ProcsVSTHeader_Empty1;
  TControlRef<QAction> Mit_Matroska_ProcsVSTHeader_ShowColComment;
};

// Makes the editor's menus PoM_Matroska_VST, PoM_Matroska_VSTHeader, PoM_Matroska_NamesVSTHeader
// and PoM_Matroska_ProcsVSTHeader with their items, and hands the window the struct of them.
// Declares the captions of the menus' items (PageCaptions.h) and what the special tools run
// (MenuCommands.h); called as they are built.
void DeclareSheet(const TMatroskaMenus &menus);

void BuildMatroskaMenus(TFrm_uvo *form);

}  // namespace quillon
