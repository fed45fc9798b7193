// The controls of the time edit sheet that the page object works with.
#pragma once

#include "shell/window/PageControls.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace quillon {

class TLabeledEdit;
class TPanel;

struct TTimeEditSheet {
  TControlRef<QLabel> Lbl_TimeEdit_ActionRange;
  TControlRef<QComboBox> CBE_TimeEdit_ActionRange;
  TControlRef<QSpinBox> SpE_TimeEdit_RangeCountFix;
  TControlRef<QLabel> Lbl_TimeEdit_FPS_Source;
  TControlRef<QLabel> Lbl_TimeEdit_FPS_Target;
  TControlRef<QComboBox> CoB_TimeEdit_FPS_Source;
  TControlRef<QComboBox> CoB_TimeEdit_FPS_Target;
  TControlRef<QLabel> Lbl_TimeEdit_FPS_Stretch;
  TControlRef<QDoubleSpinBox> FSE_TimeEdit_FPS_Stretch;
  TControlRef<QSlider> TrB_TimeEdit_FPS_Stretch;
  TControlRef<TLabeledEdit> LaE_TimeEdit_FPS_OffSet;
  TControlRef<TPanel> Pan_TimeEdit_MoveCut;
  TControlRef<QRadioButton> RaB_TimeEdit_Move;
  TControlRef<QRadioButton> RaB_TimeEdit_Cut;
  TControlRef<TLabeledEdit> LaE_TimeEdit_Move;
  TControlRef<TLabeledEdit> LaE_TimeEdit_CutStart;
  TControlRef<TLabeledEdit> LaE_TimeEdit_CutEnd;
  TControlRef<QPushButton> BiB_TimeEdit_MoveCut_OK;
  TControlRef<QPushButton> BiB_TimeEdit_MoveCut_OKExit;
  TControlRef<QPushButton> BiB_TimeEdit_Exit;
};

}  // namespace quillon
