// The frame of the chapter editors page that more than one editor or chapter tool works with,
// and the window's navigation switches between: the editors' page controls, the side page
// control of the settings and its sheets (an editor's own, a chapter tool's while it is open).
// The editors and tools build and fill it.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TPageControl;
class TTabSheet;

struct TChapterEditorsPage {
  TControlRef<TPageControl> PgC_ChapsMatroska;
  TControlRef<TPageControl> PgC_ChapsOGG;
  TControlRef<TPageControl> PgC_ChapsAVCHD;
  TControlRef<TPageControl> PgC_ChapsConverter;
  TControlRef<TPageControl> PgC_ChapSettings;
  TControlRef<TTabSheet> TaS_ChapSet_Matroska;
  TControlRef<TTabSheet> TaS_ChapSet_OGG;
  TControlRef<TTabSheet> TaS_ChapSet_AVCHD;
  TControlRef<TTabSheet> TaS_ChapSet_Converter;
  TControlRef<TTabSheet> TaS_ChapSet_MultiChaps;
  TControlRef<TTabSheet> TaS_ChapSet_Naming;
  TControlRef<TTabSheet> TaS_ChapSet_TimeEdit;
  TControlRef<TTabSheet> TaS_ChapSet_SplitChaps;
};

}  // namespace quillon
