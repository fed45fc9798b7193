// The options of the file import that the user sets (section "LOADING" of the settings file).
// They live for the whole program; the window's load system takes them whenever it loads.
#pragma once

namespace quillon {

struct TLoadingSettings {
  // Key frames of an AVC DGIndexNV index that become chapters: 1 ask, 4 all I and IDR, 6 IDR.
  int DGI_AVCKeyFrameOption = 1;
  // Matroska chapters loaded into the other chapter editors include these chapters too.
  bool XML_useHiddenChaps = false;
  bool XML_useDisabledChaps = false;
  bool XML_useNestedChaps = true;
};

TLoadingSettings &LoadingSettings();

}  // namespace quillon
