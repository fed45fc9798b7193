// The disc to Matroska page as the window knows it: built on its first showing (or the first
// lookup of one of its controls), not with the window.
#pragma once

#include <QString>

namespace quillon {

// The page's sheet name: callers ask PageBuilt/BuildPage/WhenPageBuilt by it.
inline constexpr QLatin1String DiscPageName{"TaS_uvo_Disk2mkv"};
// Whether a component name belongs to the page (its builders name every component so).
bool IsDiscPageComponent(const QString &name);

}  // namespace quillon
