// What the chapter editors' items of the window's pop-up menus run: the chapter items of the
// OGG/OGM and multiAVCHD lists' menus, their header menus' column items, and the chapter tools in
// the tree menus of the three tabbed editors.
#pragma once

namespace quillon {

struct TPopupMenus;

// Declares the rows (MenuCommands.h); called as the chapter editors' page is built.
void DeclareChapterMenuCommands(const TPopupMenus &menus);

}  // namespace quillon
