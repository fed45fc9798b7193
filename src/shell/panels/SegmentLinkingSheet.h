// The controls of the segment linking panel the panel works, named as the controls are.
#pragma once

#include "shell/window/PageControls.h"

class QLabel;

namespace quillon {

class TPanel;
class TPanelTreeView;
class TSpeedButton;

struct TSegmentLinkingSheet {
  TControlRef<TPanel> Pan_SegmentLinking;
  TControlRef<QLabel> Lbl_SegLink_Chapter;
  TControlRef<TPanelTreeView> VST_SegLink;
  TControlRef<TSpeedButton> SpB_SegLink_Xbar_Link;
  TControlRef<TSpeedButton> SpB_SegLink_Xbar_Exit;
};

}  // namespace quillon
