// The disc to Matroska page as the window knows it: built on its first showing (or when asked
// for by its sheet name), not with the window.
#pragma once

#include <QString>

#include "shell/window/PageControls.h"
#include "shell/window/WindowSheet.h"

namespace quillon {

class TFrm_uvo;
class TTabSheet;

class TPageStack;

// Builds the page on its first showing (or when it is asked for by its key, DiscPageKey).
TTabSheet *BuildPageDisc2mkv(TFrm_uvo *form);

// The page's own controls beside its sheets' (TBdSheet, TDvdSheet): the stack of the two sheets.
struct TDiscPage {
  TControlRef<TPageStack> PgC_Disc2mkv;
};

}  // namespace quillon
