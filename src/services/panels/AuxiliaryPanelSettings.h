// The options of the panels of the auxiliary window that the settings file keeps: the disc
// lists panel (section "Disc_Files"), the frame-based files panel with its source frame rate
// (section "Source_FPS_Files") and the favourites panel (section "Text_Favorites"). They live
// for the whole program; each panel takes them when it is first shown.
#pragma once

#include <QString>

namespace quillon {

struct TDiscFilesSettings {
  bool HideIFO = true;      // hide a title-set file all of whose titles are hidden
  bool HideLessMin = true;  // hide titles shorter than HideLessMinX minutes
  int HideLessMinX = 10;
  bool HideLessChaps = true;  // hide titles with fewer than HideLessChapsX chapters
  int HideLessChapsX = 4;
  bool HideMoreChaps = true;  // hide titles with more than HideMoreChapsX chapters
  int HideMoreChapsX = 200;
  bool RemoveLastChap = true;  // drop a last chapter shorter than RemoveLastChapXsek seconds
  int RemoveLastChapXsek = 4;
  int AutoLoadOption = 1;  // titles loaded at once: 0 none, 1 those the filters pass, 2 all
  bool DelAfterLoad = false;
  bool AutoExit = false;         // close the panel after loading
  bool Ignorem2tsFirst = false;  // ignore a first clip shorter than Ignorem2tsFirstSec
  int Ignorem2tsFirstSec = 2;
  bool Ignorem2tsLast = false;  // ignore a last clip shorter than Ignorem2tsLastSec
  int Ignorem2tsLastSec = 2;
};

struct TSourceFpsSettings {
  QString SrcFPSStr = QStringLiteral("24000/1001");  // preset source rate of frame-based files
  bool DirectLoad = false;                           // always load all files at once with the preset rate
  bool DelAfterLoad = true;                          // remove the files from the panel after loading
  bool AutoExit = true;                              // close the panel after loading
};

struct TTextFavoritesSettings {
  bool UseDirectMouseSelection = true;  // a favourite is chosen directly with the mouse buttons
};

TDiscFilesSettings &DiscFilesSettings();
TSourceFpsSettings &SourceFpsSettings();
TTextFavoritesSettings &TextFavoritesSettings();

}  // namespace quillon
