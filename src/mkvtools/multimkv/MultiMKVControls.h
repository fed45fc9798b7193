// The controls of the multi-file tool (the panel "Pan_MT_MultiMKV" of the Matroska tools page),
// as its builder hands them to the window; the multi-file page object works them through these
// members.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeView;

namespace quillon {

class TLabeledEdit;
class TPanel;
class TSpeedButton;

struct TMkToolsMultiMKVControls {
  // The control bar; the buttons that split mode hides go with their bar panels.
  TControlRef<TSpeedButton> SpB_MT_MultiMKVStart;
  TControlRef<TSpeedButton> SpB_MT_MultiMKVReset;
  TControlRef<TSpeedButton> SpB_MT_MultiMKVPlay;
  TControlRef<TSpeedButton> SpB_MT_MultiMKVAddEdition;
  TControlRef<TSpeedButton> SpB_MT_MultiMKVAddPart;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_Undo;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_Join;
  TControlRef<TPanel> Pan_SpB_MT_MultiMKVAddEdition;
  TControlRef<TPanel> Pan_SpB_MT_MultiMKVAddPart;
  TControlRef<TPanel> Pan_SpB_MT_MultiMKV_Undo;
  TControlRef<TPanel> Pan_SpB_MT_MultiMKV_Join;
  // The file, its mode and its parts.
  TControlRef<TLabeledEdit> LaE_MT_MultiMKV_PathMKV;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_PathMKV;
  TControlRef<QCheckBox> ChB_MT_MultiMKV_Split;
  TControlRef<QTreeView> VST_MT_MultiMKV_Parts;
  TControlRef<TLabeledEdit> LaE_MT_MultiMKV_EndTimeMKV;
  // The editions.
  TControlRef<TPanel> Pan_MT_MultiMKV_Editions;
  TControlRef<QTreeView> VST_MT_MultiMKV_Editions;
  TControlRef<TLabeledEdit> LaE_MT_MultiMKV_EditionName;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_EditionNameFavs;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_EditionDef;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_Del;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_Clear;
  TControlRef<QLabel> Lbl_MT_MultiMKV_ChapOptions;
  TControlRef<QComboBox> CBE_MT_MultiMKV_ChapOptions;
  TControlRef<TLabeledEdit> LaE_MT_MultiMKV_ChapterXML;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_ChapterXML;
  TControlRef<TPanel> Pan_MT_MultiMKV_EditionsSplit;
  TControlRef<QComboBox> CBE_MT_MultiMKV_SpliOptions;
  TControlRef<QPlainTextEdit> Mem_MT_MultiMKV_EditionsSplit;
  TControlRef<TSpeedButton> SpB_MT_MultiMKV_Create;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h), its
// control bar's commands and help (PageCommands.h) and its hotkey components (PageKeys.h);
// called as the sheet is built.
void DeclareSheet(const TMkToolsMultiMKVControls &sheet);

}  // namespace quillon
