// What the chapter editors' items of their pop-up menus run: the chapter items of the OGG/OGM
// and multiAVCHD lists' menus, their header menus' column items, and the chapter tools in the
// menus of the three tabbed editors.
#pragma once

namespace quillon {

struct TAvchdMenus;
struct TMatroskaMenus;
struct TOggMenus;

// Declare the rows (MenuCommands.h) of each editor's menus; called as they are built.
void DeclareChapterMenuCommands(const TOggMenus &menus);
void DeclareChapterMenuCommands(const TAvchdMenus &menus);
void DeclareChapterMenuCommands(const TMatroskaMenus &menus);

}  // namespace quillon
