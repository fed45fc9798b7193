// The codes of the program's pages, by which the import chooses where a file goes and how a
// reader names chapters, and under which the window's last page is stored in Quillon.ini
// (LastEditor): the numbers are part of that file and keep their values.
#pragma once

namespace quillon {

enum EditorCode : int {
  aeNone = 0,
  aeMatroska = 1,
  aeOGG = 2,
  aeAVCHD = 3,
  aeConverter = 4,
  aeDatabase = 5,
  aeBD2mkv = 6,
  aeDVD2mkv = 7,
  aeMTMenu = 8,
  aeMTTags = 9,
  aeMTMultiMKV = 10,
  aeSettings = 11,
};

}  // namespace quillon
