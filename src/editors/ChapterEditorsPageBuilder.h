// The chapter editors page, built with the window.
#pragma once

#include "shell/window/WindowFrame.h"

namespace quillon {

class TFrm_uvo;

TChapEditsPageBuilt BuildPageChapEdits(TFrm_uvo *form);

}  // namespace quillon
