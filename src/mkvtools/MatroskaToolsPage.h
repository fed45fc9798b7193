// The Matroska tools page as the window knows it: built on its first showing (or the first
// lookup of one of its controls), not with the window.
#pragma once

#include <QString>

#include "shell/window/PageControls.h"

namespace quillon {

class TFrm_uvo;
class TTabSheet;

class TPanel;

// The page's sheet name: callers ask PageBuilt/BuildPage by it.
inline constexpr QLatin1String MkToolsPageName{"TaS_uvo_MkTools"};
// Whether a component name belongs to the page (its builder names every component so).
bool IsMkToolsPageComponent(const QString &name);
// Builds the page on its first showing (or when one of its controls is looked up).
TTabSheet *BuildPageMkTools(TFrm_uvo *form);

// The page's three tool panels, one shown at a time (each tool's own controls are in its struct).
struct TMkToolsPage {
  TControlRef<TPanel> Pan_MT_Menu;
  TControlRef<TPanel> Pan_MT_MultiMKV;
  TControlRef<TPanel> Pan_MT_Editors;
};

}  // namespace quillon
