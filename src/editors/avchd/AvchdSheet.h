// The controls of the multiAVCHD editor's sheet: the fields of the focused chapter and the
// thumbnail time generator.
#pragma once

#include "shell/window/PageControls.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace quillon {

class TLabeledEdit;
class TPanel;
class TSpeedButton;

struct TAvchdSheet {
  TControlRef<TPanel> Pan_ChapSet_AVCHD;
  TControlRef<TLabeledEdit> LaE_qN_AVCHD_ChapTime;
  TControlRef<TLabeledEdit> LaE_qN_AVCHD_ChapThumbnail;
  TControlRef<TLabeledEdit> LaE_qN_AVCHD_ChapName1;
  TControlRef<TSpeedButton> SpE_qN_AVCHD_ChapName1Favs;
  TControlRef<TLabeledEdit> LaE_qN_AVCHD_ChapName2;
  TControlRef<TSpeedButton> SpE_qN_AVCHD_ChapName2Favs;
  TControlRef<TLabeledEdit> LaE_qN_AVCHD_ChapName3;
  TControlRef<TSpeedButton> SpE_qN_AVCHD_ChapName3Favs;
  TControlRef<TLabeledEdit> LaE_qN_AVCHD_ChapName4;
  TControlRef<TSpeedButton> SpE_qN_AVCHD_ChapName4Favs;
  TControlRef<TSpeedButton> SpB_qN_AVCHD_DelChapsByDupTimes;
  // The thumbnail time generator: its opener and its panel.
  TControlRef<TPanel> Pan_AVCHD_ThumbnailGenerator;
  TControlRef<TSpeedButton> SpB_AVCHD_ThumbnailGenerator;
  TControlRef<TPanel> Pan_ChapSet_AVCHD_Thumbnail;
  TControlRef<QRadioButton> RaB_AVCHD_Thumbnail_Middle;
  TControlRef<QRadioButton> RaB_AVCHD_Thumbnail_MiddleMovie;
  TControlRef<TLabeledEdit> LaE_AVCHD_Thumbnail_Movie;
  TControlRef<TSpeedButton> SpB_AVCHD_Thumbnail_Movie;
  TControlRef<QRadioButton> RaB_AVCHD_Thumbnail_Variable;
  TControlRef<TLabeledEdit> LaE_AVCHD_Thumbnail_Variable;
  TControlRef<QLabel> Lbl_AVCHD_ThumbnailStart;
  TControlRef<QRadioButton> RaB_AVCHD_ThumbnailStartFirst;
  TControlRef<QRadioButton> RaB_AVCHD_ThumbnailStartSelected;
  TControlRef<QPushButton> BiB_AVCHD_Thumbnail_OK;
  TControlRef<QPushButton> BiB_AVCHD_Thumbnail_OKExit;
  TControlRef<QPushButton> BiB_AVCHD_Thumbnail_Exit;
};

// Declares the names of the sheet's buttons that show no caption (PageDeclarations.h) and its
// hotkey components and drop targets (PageKeys.h); called as the sheet is built.
void DeclareSheet(const TAvchdSheet &sheet);

}  // namespace quillon
