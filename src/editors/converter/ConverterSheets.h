// The controls of the converter's two sheets that the page object works with: the preview on
// the editor side and the options beside the other editors' settings.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace quillon {

class TConverterGrid;
class TLabeledEdit;
class TPanel;
class TSpeedButton;
class TTabSheet;

struct TConverterPreviewSheet {
  TControlRef<TTabSheet> TaS_qN_Converter;
  TControlRef<QLabel> Lbl_qN_Converter_File;
  TControlRef<QLabel> Lbl_qN_Converter_FilePath;
  TControlRef<TConverterGrid> StG_qN_Converter;
};

struct TConverterOptionsSheet {
  TControlRef<TTabSheet> TaS_ChapSet_Converter;
  TControlRef<QCheckBox> ChB_qN_Convert_DirectSave;
  TControlRef<TLabeledEdit> LaE_qN_Convert_OutFolder;
  TControlRef<TSpeedButton> SpB_qN_Convert_OutFolder;
  TControlRef<QCheckBox> ChB_qN_Convert_OutFolderUseAlways;
  TControlRef<QLabel> Lbl_qN_Convert_OutFormat;
  TControlRef<QComboBox> CoB_qN_Convert_OutFormat;
  TControlRef<QLabel> Lbl_qN_Convert_InFPS;
  TControlRef<QComboBox> CoB_qN_Convert_InFPS;
  TControlRef<QCheckBox> ChB_qN_Convert_FPS_IgnoreFirstChap;
  TControlRef<QLabel> Lbl_qN_Convert_OutFPS;
  TControlRef<QComboBox> CoB_qN_Convert_OutFPS;
  // The edition and time choice of Matroska XML sources.
  TControlRef<TPanel> Pan_qN_Convert_XML;
  TControlRef<QLabel> Lbl_qN_Convert_XML_Editions;
  TControlRef<QComboBox> CoB_qN_Convert_XML_Editions;
  TControlRef<QLabel> Lbl_qN_Convert_XML_StartEnd;
  TControlRef<QRadioButton> RaB_qN_Convert_XML_Start;
  TControlRef<QRadioButton> RaB_qN_Convert_XML_End;
  // The CUE sheet output.
  TControlRef<TPanel> Pan_qN_Convert_Out_Cue;
  TControlRef<TLabeledEdit> LaE_qN_Convert_Out_Cue_Audio;
  TControlRef<TSpeedButton> SpB_qN_Convert_Out_Cue_Audio;
  TControlRef<TLabeledEdit> LaE_qN_Convert_Out_Cue_AlbumTitle;
  TControlRef<TSpeedButton> SpB_qN_Convert_Out_Cue_AlbumTitleFavs;
  TControlRef<TLabeledEdit> LaE_qN_Convert_Out_Cue_Performer;
  TControlRef<TSpeedButton> SpB_qN_Convert_Out_Cue_PerformerFavs;
  TControlRef<TSpeedButton> SpB_qN_Convert_Out_Cue_Performer;
  TControlRef<QCheckBox> ChB_qN_Convert_Out_Cue_Pregap;
  TControlRef<QSpinBox> SpE_qN_Convert_Out_Cue_Pregap;
  TControlRef<QLabel> Lbl_qN_Convert_Out_Cue_PregapSec;
  TControlRef<QLabel> Lbl_qN_Convert_Out_CueComment;
  TControlRef<TLabeledEdit> LaE_qN_Convert_Out_CueComment_Genre;
  TControlRef<QLabel> Lbl_qN_Convert_Out_CueComment_Date;
  TControlRef<QLineEdit> DaE_qN_Convert_Out_CueComment_Date;
};

// Declares the captions of the preview sheet's controls (PageCaptions.h); called as the sheet is
// built.
void DeclareSheet(const TConverterPreviewSheet &sheet);

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components and drop targets (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TConverterOptionsSheet &sheet);

}  // namespace quillon
