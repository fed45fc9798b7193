// The controls of the split-chapters sheet that the panel object works with.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace quillon {

class TLabeledEdit;
class TSpeedButton;

struct TSplitChaptersSheet {
  TControlRef<QLabel> Lbl_SplitChaps_ActionRange;
  TControlRef<QCheckBox> ChB_SplitChaps_AllTabs;
  TControlRef<QCheckBox> ChB_SplitChaps_Load;
  TControlRef<QCheckBox> ChB_SplitChaps_Save;
  TControlRef<QCheckBox> ChB_SplitChaps_ChapNaming;
  TControlRef<QLabel> Lbl_SplitOptions;
  TControlRef<QComboBox> CoB_SplitChaps_Options;
  TControlRef<QSpinBox> SpE_SplitChaps_XChaps;
  TControlRef<QLabel> Lbl_SplitChaps_EditionNr;
  TControlRef<QSpinBox> SpE_SplitChaps_EditionNr;
  TControlRef<TLabeledEdit> LaE_SplitChaps_NewName;
  TControlRef<QLabel> Lbl_SplitChaps_List;
  TControlRef<QTreeWidget> VST_SplitChaps;
  TControlRef<QLabel> Lbl_SplitChaps_Start;
  TControlRef<QSpinBox> SpE_SplitChaps_Start;
  TControlRef<QLabel> Lbl_SplitChaps_End;
  TControlRef<QSpinBox> SpE_SplitChaps_End;
  TControlRef<TSpeedButton> SpB_SplitChaps_Add;
  TControlRef<TSpeedButton> SpB_SplitChaps_Edit;
  TControlRef<TSpeedButton> SpB_SplitChaps_Del;
  TControlRef<QPushButton> BiB_SplitChaps_Split_Exit;
  TControlRef<QPushButton> BiB_SplitChaps_Split;
  TControlRef<QPushButton> BiB_SplitChaps_Exit;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h); called
// as the sheet is built.
void DeclareSheet(const TSplitChaptersSheet &sheet);

}  // namespace quillon
