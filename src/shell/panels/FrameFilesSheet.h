// The controls of the frame-based files panel the panel works, named as the controls are.
#pragma once

#include "shell/window/PageControls.h"

class QComboBox;
class QLabel;

namespace quillon {

class TFrameFilesView;
class TPanel;
class TSpeedButton;

struct TFrameFilesSheet {
  TControlRef<TPanel> Pan_FrameFiles;
  TControlRef<QLabel> Lbl_Frames_SourceFPS;
  TControlRef<QComboBox> CoB_Frames_SourceFPS;
  TControlRef<TFrameFilesView> LiV_Frames_Files;

  // Bar
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_All;
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_Checked;
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_Selected;
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_DirectLoad;
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_DelAfterLoad;
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_AutoExit;
  TControlRef<TSpeedButton> SpB_FrameFiles_XBar_Exit;
};

}  // namespace quillon
