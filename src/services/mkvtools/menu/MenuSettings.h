// The options of the Matroska menu builder and its linking analysis (section "Matroska_Menu" of
// the settings file). They live for the whole program; the menu page takes them over when it is
// set up (a later step of the same section) and keeps them current.
#pragma once

#include <QString>

namespace quillon {

struct TMenuSettings {
  QString LngIETF_Chaps_Tags = QStringLiteral("en");  // language of chapter names and simple tags
  QString MainMkFile_Name;                            // name of the main play file
  QString MainMkFile_NameMask;                        // series prefix mask of that name
  int MainMkFile_NameOption = 2;                      // 0 fixed name, 1 name appended, 2 series prefix
  int SimpleChapOption = 3;                           // 0 none, 1 simple, 2 original chapters, 3 editions
  int HardLinkingOption = 0;                          // 0 full, 1 next, 2 previous, 3-5 series intro/credits
  bool VidTimes_StatsTags = true;                     // main video times from the statistics tags
  bool VidTimes_Clusters = false;                     // ... from the clusters
  int ChapStructureOption = 1;     // 0 top-level chapters only, 1 nested as LAV Splitter reads
  QString SrcFolder;               // source folder of the menu tool
  int LinkingMode = 2;             // 0 hard, 1 medium simple, 2 medium menu
  bool LoadChapTagsFiles = false;  // load the made chapter and tags files into the editors
};

TMenuSettings &MenuSettings();

}  // namespace quillon
