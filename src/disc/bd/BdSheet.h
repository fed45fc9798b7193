// The controls of the Blu-ray sheet the Blu-ray page works, named as the controls are.
#pragma once

// The kinds of the sheet's controls come with the controls both disc sheets have.
#include "disc/common/DiscSheetControls.h"

namespace quillon {

class TTabSheet;

struct TBdSheet {
  TControlRef<TTabSheet> TaS_D2m_BD;
  TControlRef<QSplitter> Spl_BD2mkv;

  // Control bar
  TControlRef<TSpeedButton> SpB_D2m_BD_MKV;
  TControlRef<TSpeedButton> SpB_D2m_BD_Multi;
  TControlRef<TSpeedButton> SpB_D2m_BD_RunBatch;
  TControlRef<TSpeedButton> SpB_D2m_BD_UserExit;
  TControlRef<TSpeedButton> SpB_D2m_BD_PlayOpen;
  TControlRef<TSpeedButton> SpB_D2m_BD_Cutting;
  TControlRef<TSpeedButton> SpB_D2m_BD_AddSub;
  TControlRef<TSpeedButton> SpB_D2m_BD_TitleProfiles;
  TControlRef<TPanel> Pan_SpB_D2m_BD_Multi;
  TControlRef<TPanel> Pan_SpB_D2m_BD_RunBatch;
  TControlRef<TPanel> Pan_SpB_D2m_BD_Cutting;
  TControlRef<TPanel> Pan_SpB_D2m_BD_AddSub;
  TControlRef<TPanel> Pan_SpB_D2m_BD_TitleProfiles;

  // Source panel
  TControlRef<TPanel> Pan_D2m_BD_Start;
  TControlRef<TLabeledEdit> LaE_D2m_BD_PathSource;
  TControlRef<TSpeedButton> SpB_D2m_BD_PathBD;
  TControlRef<TSpeedButton> SpB_D2m_BD_Pathmpls;
  TControlRef<TLabeledEdit> LaE_D2m_BD_PathTarget;
  TControlRef<TSpeedButton> SpB_D2m_BD_PathTarget;
  TControlRef<QLabel> Lbl_D2m_BD_Mode;
  TControlRef<QComboBox> CBE_D2m_BD_Mode;
  TControlRef<QCheckBox> ChB_D2m_BD_TrackEditing;
  TControlRef<QCheckBox> ChB_D2m_BD_FileNameAsSubFolder;
  TControlRef<TSpeedButton> SpB_D2m_BD_Start;

  // Clip options and track-edit tools
  TControlRef<TPanel> Pan_D2m_BD_mplsOptions;
  TControlRef<QCheckBox> ChB_D2m_BD_mplsOptions_RemoveDuplicate;
  TControlRef<QCheckBox> ChB_D2m_BD_mplsOptions_IgnoreFirst;
  TControlRef<QCheckBox> ChB_D2m_BD_mplsOptions_IgnoreLast;
  TControlRef<TPanel> Pan_D2m_BD_TrackEdit;
  TControlRef<TSpeedButton> SpB_D2m_BD_TrackEdit_DemuxSubs;
  TControlRef<QCheckBox> ChB_D2m_BD_TrackEdit_DemuxCheckedSubs;
  TControlRef<TSpeedButton> SpB_D2m_BD_TrackEdit_DemuxTracks;
  TControlRef<TSpeedButton> SpB_D2m_BD_TrackEdit_AudioConvert;
  TControlRef<QLabel> Lbl_D2m_BD_TrackEdit_AudioFormat;
  TControlRef<QComboBox> CoB_D2m_BD_TrackEdit_AudioFormat;
  TControlRef<TLabeledEdit> LaE_D2m_BD_TrackEdit_eac3toOptions;
  TControlRef<TSpeedButton> SpB_D2m_BD_TrackEdit_eac3toOptionsFavs;

  // Reset, tree and covers
  TControlRef<TSpeedButton> SpB_D2m_BD_Reset;
  TControlRef<QTreeView> VST_D2m_BD;
  TControlRef<TPanel> Pan_D2m_BD_Cover;
  TControlRef<QTreeView> VST_D2m_BD_Cover;

  // File panel and track panel
  TControlRef<TPanel> Pan_D2m_BD_Settings;
  TControlRef<TLabeledEdit> LaE_D2m_BD_MKV_FileName;
  TControlRef<TLabeledEdit> LaE_D2m_BD_MKV_FileTitle;
  TControlRef<TLabeledEdit> LaE_D2m_BD_MKV_EditionName;
  TControlRef<TSpeedButton> SpB_D2m_BD_MKV_EditionName;
  TControlRef<TPanel> Pan_D2m_BD_Track;
  TControlRef<TLabeledEdit> LaE_D2m_BD_Track_Name;
  TControlRef<TSpeedButton> SpB_D2m_BD_Track_Name;
  TControlRef<TLabeledEdit> LaE_D2m_BD_Track_Delay;
  TControlRef<QLabel> Lbl_D2m_BD_Settings_Track_Lng;
  TControlRef<QComboBox> CBE_D2m_BD_Track_LngIETF;
  TControlRef<QCheckBox> ChB_D2m_BD_Track_Default;
  TControlRef<QCheckBox> ChB_D2m_BD_Track_Forced;
  TControlRef<QCheckBox> ChB_D2m_BD_Track_Compression;

  // Information and logs
  TControlRef<TPageControl> PgC_D2m_BD_InfoLog;
  TControlRef<TTabSheet> TaS_D2m_BD_Info;
  TControlRef<TTabSheet> TaS_D2m_BD_Log;
  TControlRef<TTabSheet> TaS_D2m_BD_LogMTX;
  TControlRef<TTabSheet> TaS_D2m_BD_LogEditTool;
  TControlRef<TTabSheet> TaS_D2m_BD_LogBDS2S;
  TControlRef<QPlainTextEdit> Mem_D2m_BD_Info;
  TControlRef<QPlainTextEdit> Mem_D2m_BD_Log;
  TControlRef<QPlainTextEdit> Mem_D2m_BD_LogMTX;
  TControlRef<QPlainTextEdit> Mem_D2m_BD_LogEditTool;
  TControlRef<QPlainTextEdit> Mem_D2m_BD_LogBDS2S;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h), its
// control bar's commands and help (PageCommands.h) and its hotkey components and drop targets (PageKeys.h);
// called as the sheet is built.
void DeclareSheet(const TBdSheet &sheet);

}  // namespace quillon
