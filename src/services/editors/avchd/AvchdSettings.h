// The options of the multiAVCHD chapter editor (section "ChapEdit_AVCHD" of the settings file).
// They live for the whole program: the settings file is read before the editor exists, and the
// editor reads them whenever it makes tabs and chapters or lays out its list.
#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

struct TAvchdSettings {
  bool autoChapNamed = true;
  QString autoChapName1 = QStringLiteral("Chapter");  // the four name lines of a new chapter
  QString autoChapName2;
  QString autoChapName3;
  QString autoChapName4;
  bool autoChapNameFirst = true;  // the name stands before the number
  bool autoChapNumbered = true;
  int autoChapNumLenght = 2;  // minimum digits of the number
  bool autoFirstChap = true;  // a new tab starts with a first chapter
  bool autoChapTime_itLast = true;
  int64_t autoChapTimeDuration = 300000000000;  // ns
  bool autoThumbnail = true;                    // new chapters get a thumbnail time by themselves
  // How automatic thumbnail times are placed: 0 midway between the chapter and the one before
  // it, 1 midway towards ThumbnailMovieDuration, 2 the chapter time plus
  // ThumbnailVariableDuration.
  int ThumbnailMode = 0;
  int64_t ThumbnailMovieDuration = 7200000000000;  // ns
  int64_t ThumbnailVariableDuration = 1000000000;  // ns
  bool ThumbnailStartFirst = true;                 // start choice of the thumbnail time generator
  bool ColResizeAll = true;
  int ColWidthChapNumber = 80;
  int ColWidthChapTime = 100;
  int ColWidthChapName1 = 100;
  int ColWidthChapName2 = 100;
  int ColWidthChapName3 = 100;
  int ColWidthChapName4 = 100;
  int ColWidthThumbnail = 100;
  int ColPosChapTime = 1;
  int ColPosChapName1 = 2;
  int ColPosChapName2 = 3;
  int ColPosChapName3 = 4;
  int ColPosChapName4 = 5;
  int ColPosThumbnail = 6;
  bool ColShowChapNumber = true;
  bool ColShowChapName2 = true;
  bool ColShowChapName3 = true;
  bool ColShowChapName4 = true;
  bool ColShowThumbnail = true;
  QString LastDir;  // last folder of the editor's file dialogs
};

TAvchdSettings &AvchdSettings();

}  // namespace quillon
