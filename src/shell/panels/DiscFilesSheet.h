// The controls of the disc lists panel the panel works, named as the controls are.
#pragma once

#include "shell/window/PageControls.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace quillon {

class TPageControl;
class TPanel;
class TPanelTreeView;
class TSpeedButton;

// BuildDiscFilesPanel fills this with designated initialisers, which C++ takes only in declaration
// order, so a control added or moved here needs the same place in that list.
struct TDiscFilesSheet {
  TControlRef<TPanel> Pan_DiscFiles;
  // Tab 0 is the Blu-ray page and tab 1 the DVD page; the panel switches and names the tabs by
  // these indexes.
  TControlRef<TPageControl> PgC_DiskFiles;

  // The Blu-ray playlists page
  TControlRef<QLabel> Lbl_DF_Bluray_mpls;
  TControlRef<TPanelTreeView> VST_DF_Bluray;
  TControlRef<QLabel> Lbl_DF_Bluray_mplsAll;
  TControlRef<QLabel> Lbl_DF_Bluray_mplsAllValue;
  TControlRef<QLabel> Lbl_DF_Bluray_mplsHide;
  TControlRef<QLabel> Lbl_DF_Bluray_mplsHideValue;
  TControlRef<QLabel> Lbl_DF_Bluray_mplsShow;
  TControlRef<QLabel> Lbl_DF_Bluray_mplsShowValue;

  // The DVD titles page
  TControlRef<QLabel> Lbl_DF_DVD_ifo;
  TControlRef<TPanelTreeView> VST_DF_DVD;
  TControlRef<QLabel> Lbl_DF_DVD_ifoAll;
  TControlRef<QLabel> Lbl_DF_DVD_ifoAllValue;
  TControlRef<QLabel> Lbl_DF_DVD_ifoHide;
  TControlRef<QLabel> Lbl_DF_DVD_ifoHideValue;
  TControlRef<QLabel> Lbl_DF_DVD_ifoShow;
  TControlRef<QLabel> Lbl_DF_DVD_ifoShowValue;

  // Hide filters, clip seconds, last chapter
  TControlRef<QLabel> Lbl_DF_Hide;
  // A check box and the number box of the same suffix form one option. The number is kept while
  // the check box is off, but the lists are filled again only when it is on.
  TControlRef<QCheckBox> ChB_DF_HideLessMin;
  TControlRef<QComboBox> CoB_DF_HideLessMin;
  TControlRef<QCheckBox> ChB_DF_HideLessChaps;
  TControlRef<QComboBox> CoB_DF_HideLessChaps;
  TControlRef<QCheckBox> ChB_DF_HideMoreChaps;
  TControlRef<QComboBox> CoB_DF_HideMoreChaps;
  // Has no number and touches only the DVD tree, so it is hidden on the Blu-ray page.
  TControlRef<QCheckBox> ChB_DF_HideIFO;
  // Holds the clip-seconds controls, so hiding this one panel on the DVD page hides them together.
  TControlRef<TPanel> Pan_DF_m2tsIgnore;
  TControlRef<QLabel> Lbl_DF_m2tsIgnore;
  TControlRef<QCheckBox> ChB_DF_m2tsIgnoreFirst;
  TControlRef<QComboBox> CoB_DF_m2tsIgnoreFirst;
  TControlRef<QCheckBox> ChB_DF_m2tsIgnoreLast;
  TControlRef<QComboBox> CoB_DF_m2tsIgnoreLast;
  TControlRef<QLabel> Lbl_DF_LastChap;
  TControlRef<QCheckBox> ChB_DF_LastChap;
  TControlRef<QComboBox> CoB_DF_LastChap;

  // Bar
  TControlRef<TSpeedButton> SpB_DF_LoadSelected;
  TControlRef<TSpeedButton> SpB_DF_LoadVisible;
  TControlRef<TSpeedButton> SpB_DF_LoadAll;
  // Steps through three states (off, filtered, all), unlike the two on/off buttons below.
  TControlRef<TSpeedButton> SpB_DF_AutoLoad;
  TControlRef<TSpeedButton> SpB_DF_DelFiles;
  TControlRef<TSpeedButton> SpB_DF_AutoExit;
  TControlRef<TSpeedButton> SpB_DF_Exit;
};

}  // namespace quillon
