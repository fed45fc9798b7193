// The Matroska tools page as the window knows it: built on its first showing (or the first
// lookup of one of its controls), not with the window.
#pragma once

#include <QString>

namespace quillon {

// The page's sheet name: callers ask PageBuilt/BuildPage by it.
inline constexpr QLatin1String MkToolsPageName{"TaS_uvo_MkTools"};
// Whether a component name belongs to the page (its builder names every component so).
bool IsMkToolsPageComponent(const QString &name);

}  // namespace quillon
