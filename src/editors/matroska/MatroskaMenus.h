// The menus of the Matroska editor: the pop-up menu of the tab trees and the header menus of
// the tab trees, the chapter-names list and the process list. The window's builder makes their
// items; the editor connects them and sets their state each time a menu opens.
#pragma once

namespace quillon {

class TFrm_uvo;

// Adds the editor's items to the window's menus PoM_Matroska_VST, PoM_Matroska_VSTHeader,
// PoM_Matroska_NamesVSTHeader and PoM_Matroska_ProcsVSTHeader.
void BuildMatroskaMenus(TFrm_uvo *form);

}  // namespace quillon
