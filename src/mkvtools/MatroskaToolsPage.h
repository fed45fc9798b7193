// The Matroska tools page as the window knows it: built on its first showing (or when asked
// for by its sheet name), not with the window.
#pragma once

#include <QString>

#include "shell/window/PageControls.h"
#include "shell/window/WindowSheet.h"

class QWidget;

namespace quillon {

class TFrm_uvo;
class TTabSheet;

class TPanel;
class TSpeedButton;

// Builds the page on its first showing (or when it is asked for by its key, MkToolsPageKey).
TTabSheet *BuildPageMkTools(TFrm_uvo *form);

// The menu builder's and the multi-file tool's panels are parts of the page built on their own
// first showing: the page is first shown for the tags editor, and most users never open the
// other two tools. Their keys (the panels' names) and their builders (which fill the empty panel
// the page made).
inline constexpr TWindowSheet MkToolsMenuPartKey{"Pan_MT_Menu"};
inline constexpr TWindowSheet MkToolsMultiMKVPartKey{"Pan_MT_MultiMKV"};
QWidget *BuildMkToolsMenuPart(TFrm_uvo *form);
QWidget *BuildMkToolsMultiMKVPart(TFrm_uvo *form);

// The tools bar above the tool panels: one button per tool.
struct TMkToolsBar {
  TControlRef<TSpeedButton> SpB_MToolBar_Tags;
  TControlRef<TSpeedButton> SpB_MToolBar_Menu;
  TControlRef<TSpeedButton> SpB_MToolBar_MultiMKV;
};

// Declares what the tools bar's buttons run and their help (PageCommands.h); called as the bar
// is built.
void DeclareSheet(const TMkToolsBar &bar);

// The page's three tool panels, one shown at a time (each tool's own controls are in its struct;
// the menu builder's and the multi-file tool's are there once their part is built).
struct TMkToolsPage {
  TControlRef<TPanel> Pan_MT_Menu;
  TControlRef<TPanel> Pan_MT_MultiMKV;
  TControlRef<TPanel> Pan_MT_Editors;
};

}  // namespace quillon
