// What a page shares with the rest of its window: the options in use and what the window is
// doing right now. The window's composition hands it to each page it makes; the page reads the
// options and reads and sets the run state through it (the options change live, so it holds
// the records, not copies).
#pragma once

#include "shell/app/AppCore.h"

namespace quillon {

struct TWindowState {
  const TWindowOptions &Options;
  TRunState &Run;
};

}  // namespace quillon
