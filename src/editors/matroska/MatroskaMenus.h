// The menus of the Matroska editor: the pop-up menu of the tab trees and the header menus of
// the tab trees, the chapter-names list and the process list. The window's builder makes their
// items; the editor connects them and sets their state each time a menu opens.
#pragma once

#include "shell/window/PageControls.h"

class QAction;

namespace quillon {

class TFrm_uvo;

// The items the editor works as a menu opens or that it connects one by one (the tree menu's
// operations it takes by the triggered item's name).
struct TMatroskaMenus {
  TControlRef<QAction> Mit_Matroska_VST_ChapAddBefore;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddAfter;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddFirstNested;
  TControlRef<QAction> Mit_Matroska_VST_ChapAddLastNested;
  TControlRef<QAction> Mit_Matroska_VST_Duplicate;
  TControlRef<QAction> Mit_Matroska_VST_MoveUp;
  TControlRef<QAction> Mit_Matroska_VST_MoveDown;
  TControlRef<QAction> Mit_Matroska_VST_Delete;
  TControlRef<QAction> Mit_Matroska_VST_Copy;
  TControlRef<QAction> Mit_Matroska_VST_Cut;
  TControlRef<QAction> Mit_Matroska_VST_Paste;
  TControlRef<QAction> Mit_Matroska_VST_PasteNested;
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

// Adds the editor's items to the window's menus PoM_Matroska_VST, PoM_Matroska_VSTHeader,
// PoM_Matroska_NamesVSTHeader and PoM_Matroska_ProcsVSTHeader, and hands the window the
// struct of them.
void BuildMatroskaMenus(TFrm_uvo *form);

}  // namespace quillon
