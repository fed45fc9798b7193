// The controls of the chapter naming sheet that the page object works with.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace quillon {

class TLabeledEdit;
class TPanel;
class TSpeedButton;

struct TChapNamingSheet {
  // The first name line: its caption (a drop target of the name list) and its box.
  TControlRef<QLabel> Lbl_ChapNaming_Name;
  TControlRef<QComboBox> CoB_ChapNaming_Name1;
  TControlRef<TSpeedButton> SpB_ChapNaming_Name1_Favs;
  // The multiAVCHD panel: which name lines change, name lines 2 to 4, the thumbnail line.
  TControlRef<TPanel> Pan_ChapNaming_AVCHD;
  TControlRef<QLabel> Lbl_ChapNaming_NamesChangesFor;
  TControlRef<QCheckBox> ChB_ChapNaming_NamesChangesFor_Line1;
  TControlRef<QCheckBox> ChB_ChapNaming_NamesChangesFor_Line2;
  TControlRef<QCheckBox> ChB_ChapNaming_NamesChangesFor_Line3;
  TControlRef<QCheckBox> ChB_ChapNaming_NamesChangesFor_Line4;
  TControlRef<TLabeledEdit> LaE_ChapNaming_Name2;
  TControlRef<TSpeedButton> SpB_ChapNaming_Name2_Favs;
  TControlRef<TLabeledEdit> LaE_ChapNaming_Name3;
  TControlRef<TSpeedButton> SpB_ChapNaming_Name3_Favs;
  TControlRef<TLabeledEdit> LaE_ChapNaming_Name4;
  TControlRef<TSpeedButton> SpB_ChapNaming_Name4_Favs;
  TControlRef<QCheckBox> ChB_ChapNaming_Thumbnail_Use;
  TControlRef<QComboBox> CoB_ChapNaming_Thumbnail_Zeile;
  // Numbering.
  TControlRef<QCheckBox> ChB_ChapNaming_KeepOrgName;
  TControlRef<QCheckBox> ChB_ChapNaming_Numbering;
  TControlRef<QComboBox> CoB_ChapNaming_Type;
  TControlRef<QLabel> Lbl_ChapNaming_MinNumbers;
  TControlRef<QSpinBox> SpE_ChapNaming_MinNumbers;
  TControlRef<QCheckBox> ChB_ChapNaming_NameFirst;
  // Action range and name list.
  TControlRef<QLabel> Lbl_ChapNaming_ActionRange;
  TControlRef<QComboBox> CBE_ChapNaming_ActionRange;
  TControlRef<QSpinBox> SpE_ChapNaming_RangeCountFix;
  TControlRef<QLabel> Lbl_ChapNaming_StartNumber;
  TControlRef<QSpinBox> SpE_ChapNaming_StartNumber;
  TControlRef<QCheckBox> ChB_ChapNaming_ApplyAllTab;
  TControlRef<QCheckBox> ChB_ChapNaming_NameListGlobal;
  TControlRef<TSpeedButton> BiB_ChapNaming_Namelist;
  TControlRef<QCheckBox> ChB_ChapNaming_StopNameListEmpty;
  // The Matroska panel.
  TControlRef<TPanel> Pan_ChapNaming_Matroska;
  TControlRef<QCheckBox> ChB_ChapNaming_SkipHidden;
  TControlRef<QCheckBox> ChB_ChapNaming_SkipDisabled;
  TControlRef<QLabel> Lbl_ChapNaming_Matroska_LanguageReplace;
  TControlRef<QComboBox> CBE_ChapNaming_Matroska_LangIETFReplace;
  TControlRef<QCheckBox> ChB_ChapNaming_NewDisplay;
  TControlRef<QLabel> DvB_ChapNaming_Matroska_Set_Lng;
  TControlRef<QLabel> Lbl_ChapNaming_Matroska_Set_Language;
  TControlRef<QComboBox> CBE_ChapNaming_Matroska_Set_LangsIETF;
  TControlRef<TSpeedButton> BiB_ChapNaming_Matroska_Set_Lng_OK;
  TControlRef<TSpeedButton> BiB_ChapNaming_Matroska_Set_Lng_OKExit;
  TControlRef<TSpeedButton> BiB_ChapNaming_Matroska_Set_ALL;
  // The sheet's buttons.
  TControlRef<TSpeedButton> BiB_ChapNaming_OK;
  TControlRef<TSpeedButton> BiB_ChapNaming_OKExit;
  TControlRef<TSpeedButton> BiB_ChapNaming_Exit;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components and drop targets (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TChapNamingSheet &sheet);

}  // namespace quillon
