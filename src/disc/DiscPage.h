// The disc to Matroska page as the window knows it: built on its first showing (or when asked
// for by its sheet name), not with the window.
#pragma once

#include <QString>

#include "shell/window/PageControls.h"

namespace quillon {

class TFrm_uvo;
class TTabSheet;

class TPageStack;

// The page's sheet name: callers ask PageBuilt/BuildPage/WhenPageBuilt by it.
inline constexpr QLatin1String DiscPageName{"TaS_uvo_Disk2mkv"};
// Builds the page on its first showing (or when it is asked for by its sheet name).
TTabSheet *BuildPageDisc2mkv(TFrm_uvo *form);

// The page's own controls beside its sheets' (TBdSheet, TDvdSheet): the stack of the two sheets.
struct TDiscPage {
  TControlRef<TPageStack> PgC_Disc2mkv;
};

}  // namespace quillon
