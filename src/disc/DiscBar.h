// The disc page's bar, as its builder hands it to the window: one button per disc kind.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TSpeedButton;

struct TDiscBar {
  TControlRef<TSpeedButton> SpB_D2mkvBar_Bluray;
  TControlRef<TSpeedButton> SpB_D2mkvBar_DVD;
};

// Declares what the bar's buttons run (PageCommands.h); called as the bar is built.
void DeclareSheet(const TDiscBar &bar);

}  // namespace quillon
