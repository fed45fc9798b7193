// The controls of the multiple-chapter sheet that the page object works with.
#pragma once

#include "shell/window/PageControls.h"

// Names are enough here, since the struct only refers to the controls. A source file that calls
// into a control includes its class itself, as MultiChapsSheet.cpp does.
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quillon {

// These belong to quillon and so are declared inside it; declared outside they would be different
// types.
class TLabeledEdit;
class TPanel;
class TSpeedButton;

// The row tables of MultiChapsSheet.cpp name these members through ControlOf, so renaming or
// removing one means changing its rows too.
struct TMultiChapsSheet {
  TControlRef<QRadioButton> RaB_MultiChaps_NewTab;
  TControlRef<QRadioButton> RaB_MultiChaps_Append;
  TControlRef<QComboBox> CBE_MultiChaps_Append_InsertTypes;
  TControlRef<QCheckBox> ChB_MultiChaps_Append_MoveChapTimes;
  TControlRef<QCheckBox> ChB_MultiChaps_Append_NewEdition;
  TControlRef<QCheckBox> ChB_MultiChaps_Append_SubChaps;
  TControlRef<QCheckBox> ChB_MultiChaps_Append_DelExistChaps;
  TControlRef<QCheckBox> ChB_MultiChaps_Append_AllTabs;
  TControlRef<TPanel> Pan_MultiChaps_Fix;
  TControlRef<QRadioButton> RaB_MultiChaps_Fix;
  TControlRef<QLabel> Lbl_MultiChaps_Fix_Count;
  TControlRef<QSpinBox> SpE_MultiChaps_Fix_Count;
  TControlRef<TLabeledEdit> LaE_MultiChaps_Fix_Time;
  TControlRef<TPanel> Pan_MultiChaps_Depend;
  TControlRef<QRadioButton> RaB_MultiChaps_Depend;
  TControlRef<TLabeledEdit> LaE_MultiChaps_Depend_TimeMovie;
  TControlRef<TSpeedButton> SpB_MultiChaps_Depend_TimeMovie;
  TControlRef<TPanel> Pan_MultiChaps_Depend_Time;
  TControlRef<QRadioButton> RaB_MultiChaps_Depend_Time;
  // Has no row in the caption table, unlike LaE_MultiChaps_Depend_CountTime, whose label is
  // {Duration}.
  TControlRef<TLabeledEdit> LaE_MultiChaps_Depend_Time;
  TControlRef<QLabel> Lbl_MultiChaps_Depend_Count;
  // Has no caption row either, so the sheet's caption table does not write its text on a language
  // switch.
  TControlRef<QLabel> Lbl_MultiChaps_Depend_CountNum;
  TControlRef<TPanel> Pan_MultiChaps_Depend_Count;
  TControlRef<QRadioButton> RaB_MultiChaps_Depend_Count;
  TControlRef<QSpinBox> SpE_MultiChaps_Depend_Count;
  TControlRef<TLabeledEdit> LaE_MultiChaps_Depend_CountTime;
  TControlRef<QPushButton> BiB_MultiChaps_OKExit;
  TControlRef<QPushButton> BiB_MultiChaps_OK;
  TControlRef<QPushButton> BiB_MultiChaps_Exit;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// drop targets (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TMultiChapsSheet &sheet);

}  // namespace quillon
