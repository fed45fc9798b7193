// The side bar at the window's left, the kit's own: the four page-group buttons, which select
// their group's page on a click and step through the group's editors on the wheel.
#pragma once

#include <QLatin1String>

#include <optional>
#include <span>

#include "shell/window/PageControls.h"
#include "shell/window/WindowSheet.h"

namespace quillon {

class TSpeedButton;

struct TSideBar {
  TControlRef<TSpeedButton> SpB_Sidebar_chapters;
  TControlRef<TSpeedButton> SpB_Sidebar_database;
  TControlRef<TSpeedButton> SpB_Sidebar_Disk2mkv;
  TControlRef<TSpeedButton> SpB_Sidebar_Matroska;
};

// The page groups the side bar chooses, one per button.
enum class TPageGroup { Chapters, Database, Discs, MatroskaTools };

// The side bar's button of a group.
TSpeedButton *GroupButton(const TSideBar &bar, TPageGroup group);

// The editors a group's editor bar selects, in bar order; none for the database, a group of a
// single page. Known before the group's page is built, so that a group shown the first time
// starts on its first editor.
std::span<const int> EditorsOfGroup(TPageGroup group);
// The group whose editor bar selects that editor code; none for codes no editor bar selects.
std::optional<TPageGroup> GroupOfBarEditor(int editorCode);

// The window page a group shows.
TWindowSheet PageOfGroup(TPageGroup group);

// Declares what the side bar's buttons run (PageCommands.h); called as the bar is built.
void DeclareSheet(const TSideBar &bar);

}  // namespace quillon
