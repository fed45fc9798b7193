// The chapter editors page's own bars, as its builder hands them to the window: the bar that
// chooses the editor, the file bar and the feature bar of the chapter tools.
#pragma once

#include "shell/window/PageControls.h"

namespace quillon {

class TSpeedButton;

struct TChapterEditorsBar {
  TControlRef<TSpeedButton> SpB_qN_ChapEditsBa_Matroska;
  TControlRef<TSpeedButton> SpB_qN_ChapEditsBa_OGG;
  TControlRef<TSpeedButton> SpB_qN_ChapEditsBa_AVCHD;
  TControlRef<TSpeedButton> SpB_qN_ChapEditsBa_Converter;
};

struct TChapterFileBar {
  TControlRef<TSpeedButton> SpB_qN_FiBa_Open_Files;
  TControlRef<TSpeedButton> SpB_qN_FiBa_Open_DiskFolder;
  TControlRef<TSpeedButton> SpB_qN_FiBa_Files_save_as;
  TControlRef<TSpeedButton> SpB_qN_FiBa_Files_save;
};

struct TChapterFeatureBar {
  TControlRef<TSpeedButton> SpB_qN_FeatBa_MultiChaps;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_ChapNaming;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_ChapTimeEdit;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_SourceFPS;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_DiskOption;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_Settings;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_ChapSplit;
  TControlRef<TSpeedButton> SpB_qN_FeatBa_VideoPlay;
};

// Declare the bars' commands, help and pictures (PageCommands.h); called as the bars are built.
void DeclareSheet(const TChapterEditorsBar &bar);
void DeclareSheet(const TChapterFileBar &bar);
void DeclareSheet(const TChapterFeatureBar &bar);

}  // namespace quillon
