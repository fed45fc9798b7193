// The controls both disc sheets (DVD and Blu-ray) have, by what they are. Each page fills this
// from its own sheet's controls (whose names carry the page's code), so that the shared page
// base works them without knowing their names.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class QWidget;

namespace quillon {

class TLabeledEdit;
class TPageControl;
class TPanel;
class TSpeedButton;

struct TDiscSheetControls {
  TControlRef<QWidget> Sheet;
  // Between the tree side and the properties side.
  TControlRef<QSplitter> Splitter;

  // The control bar's buttons both pages have, and the panels of those a mode hides.
  TControlRef<TSpeedButton> MKV;
  TControlRef<TSpeedButton> RunBatch;
  TControlRef<TSpeedButton> UserExit;
  TControlRef<TSpeedButton> PlayOpen;
  TControlRef<TSpeedButton> Cutting;
  TControlRef<TSpeedButton> AddSub;
  TControlRef<TSpeedButton> TitleProfiles;
  // Demuxes (DVD) or prepares (Blu-ray) the titles of a multi-edition file.
  TControlRef<TSpeedButton> MultiEdition;
  TControlRef<TPanel> MultiEditionPanel;
  TControlRef<TPanel> RunBatchPanel;
  TControlRef<TPanel> AddSubPanel;
  TControlRef<TPanel> CuttingPanel;
  TControlRef<TPanel> TitleProfilesPanel;

  // The source panel, reset and the tree.
  TControlRef<TPanel> StartPanel;
  TControlRef<TLabeledEdit> Source;
  TControlRef<TLabeledEdit> Target;
  TControlRef<TSpeedButton> PathTarget;
  TControlRef<QLabel> ModeLabel;
  TControlRef<QComboBox> Mode;
  TControlRef<QCheckBox> FileNameAsSubFolder;
  TControlRef<TSpeedButton> Start;
  TControlRef<TSpeedButton> Reset;
  TControlRef<QTreeView> Tree;

  // The Matroska file panel and the track panel.
  TControlRef<TPanel> Settings;
  TControlRef<TLabeledEdit> FileName;
  TControlRef<TLabeledEdit> FileTitle;
  TControlRef<TLabeledEdit> EditionName;
  TControlRef<TSpeedButton> EditionNameButton;
  TControlRef<TPanel> TrackPanel;
  TControlRef<TLabeledEdit> TrackName;
  TControlRef<TSpeedButton> TrackNameButton;
  TControlRef<TLabeledEdit> Delay;
  TControlRef<QLabel> LanguageLabel;
  TControlRef<QComboBox> Language;
  TControlRef<QCheckBox> Default;
  TControlRef<QCheckBox> Forced;
  TControlRef<QCheckBox> Compression;

  // The information and log pages.
  TControlRef<TPageControl> InfoLog;
  TControlRef<QWidget> LogSheet;
  TControlRef<QPlainTextEdit> Info;
  TControlRef<QPlainTextEdit> Log;
  TControlRef<QPlainTextEdit> LogMTX;
  TControlRef<QPlainTextEdit> LogBDS2S;
};

// The edit of the target folder's labelled edit (its help is the page's own; the label has none).
QWidget *TargetFolderEdit(const TDiscSheetControls &controls);

}  // namespace quillon
