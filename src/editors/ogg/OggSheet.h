// The controls of the OGG/OGM editor's sheet: the fields of the focused chapter.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TLabeledEdit;
class TPanel;
class TSpeedButton;

struct TOggSheet {
  TControlRef<TPanel> Pan_ChapSet_OGG;
  TControlRef<TLabeledEdit> LaE_qN_OGG_ChapTime;
  TControlRef<TLabeledEdit> LaE_qN_OGG_ChapName;
  TControlRef<TSpeedButton> SpB_qN_OGG_ChapNameFavs;
  TControlRef<TSpeedButton> SpB_qN_OGG_DelChapsByDupTimes;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TOggSheet &sheet);

}  // namespace quillon
