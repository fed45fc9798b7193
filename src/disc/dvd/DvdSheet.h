// The controls of the DVD sheet the DVD page works, named as the controls are.
#pragma once

// The kinds of the sheet's controls come with the controls both disc sheets have.
#include "disc/common/DiscSheetControls.h"

namespace quillon {

class TTabSheet;

struct TDvdSheet {
  TControlRef<TTabSheet> TaS_D2m_DVD;
  TControlRef<QSplitter> Spl_DVD2mkv;

  // Control bar
  TControlRef<TSpeedButton> SpB_D2m_DVD_MKV;
  TControlRef<TSpeedButton> SpB_D2m_DVD_DemuxMulti;
  TControlRef<TSpeedButton> SpB_D2m_DVD_RunBatch;
  TControlRef<TSpeedButton> SpB_D2m_DVD_UserExit;
  TControlRef<TSpeedButton> SpB_D2m_DVD_PlayOpen;
  TControlRef<TSpeedButton> SpB_D2m_DVD_Cutting;
  TControlRef<TSpeedButton> SpB_D2m_DVD_AddSub;
  TControlRef<TSpeedButton> SpB_D2m_DVD_TitleProfiles;
  TControlRef<TPanel> Pan_SpB_D2m_DVD_DemuxMulti;
  TControlRef<TPanel> Pan_SpB_D2m_DVD_RunBatch;
  TControlRef<TPanel> Pan_SpB_D2m_DVD_PlayOpen;
  TControlRef<TPanel> Pan_SpB_D2m_DVD_Cutting;
  TControlRef<TPanel> Pan_SpB_D2m_DVD_AddSub;
  TControlRef<TPanel> Pan_SpB_D2m_DVD_TitleProfiles;

  // Source panel, reset, tree
  TControlRef<TPanel> Pan_D2m_DVD_Start;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_PathSource;
  TControlRef<TSpeedButton> SpB_D2m_DVD_PathDVD;
  TControlRef<TSpeedButton> SpB_D2m_DVD_PathIFO;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_PathTarget;
  TControlRef<TSpeedButton> SpB_D2m_DVD_PathTarget;
  TControlRef<QLabel> Lbl_D2m_DVD_Mode;
  TControlRef<QComboBox> CBE_D2m_DVD_Mode;
  TControlRef<QCheckBox> ChB_D2m_DVD_UseMenu;
  TControlRef<QCheckBox> ChB_D2m_DVD_FileNameAsSubFolder;
  TControlRef<TSpeedButton> SpB_D2m_DVD_Start;
  TControlRef<TSpeedButton> SpB_D2m_DVD_Reset;
  TControlRef<QTreeView> VST_D2m_DVD;

  // File panel and track panel
  TControlRef<TPanel> Pan_D2m_DVD_Settings;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_MKV_FileName;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_MKV_FileTitle;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_MKV_EditionName;
  TControlRef<TSpeedButton> SpB_D2m_DVD_MKV_EditionName;
  TControlRef<TPanel> Pan_D2m_DVD_Track;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_Track_Name;
  TControlRef<TSpeedButton> SpB_D2m_DVD_Track_Name;
  TControlRef<TLabeledEdit> LaE_D2m_DVD_Track_Delay;
  TControlRef<QLabel> Lbl_D2m_DVD_Track_DelayVobIDs;
  TControlRef<QComboBox> CoB_D2m_DVD_Track_DelayVobIDs;
  TControlRef<QLabel> Lbl_D2m_DVD_Settings_Track_Lng;
  TControlRef<QComboBox> CBE_D2m_DVD_Track_LngIETF;
  TControlRef<QCheckBox> ChB_D2m_DVD_Track_Default;
  TControlRef<QCheckBox> ChB_D2m_DVD_Track_Forced;
  TControlRef<QCheckBox> ChB_D2m_DVD_Track_Compression;

  // Information and logs
  TControlRef<TPageControl> PgC_D2m_DVD_InfoLog;
  TControlRef<TTabSheet> TaS_D2m_DVD_Info;
  TControlRef<TTabSheet> TaS_D2m_DVD_Log;
  TControlRef<TTabSheet> TaS_D2m_DVD_LogMTX;
  TControlRef<TTabSheet> TaS_D2m_DVD_LogBDS2S;
  TControlRef<QPlainTextEdit> Mem_D2m_DVD_Info;
  TControlRef<QPlainTextEdit> Mem_D2m_DVD_Log;
  TControlRef<QPlainTextEdit> Mem_D2m_DVD_LogMTX;
  TControlRef<QPlainTextEdit> Mem_D2m_DVD_LogBDS2S;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h), its
// control bar's commands and help (PageCommands.h) and its hotkey components and drop targets (PageKeys.h);
// called as the sheet is built.
void DeclareSheet(const TDvdSheet &sheet);

}  // namespace quillon
