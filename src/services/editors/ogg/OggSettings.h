// The options of the OGG/OGM chapter editor (section "ChapEdit_OGG" of the settings file). They
// live for the whole program: the settings file is read before the editor exists, and the
// editor reads them whenever it makes tabs and chapters or lays out its list.
#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

struct TOggSettings {
  bool autoFirstChap = true;                    // a new tab starts with a first chapter
  bool autoChapTime_itLast = true;              // a chapter added at the end gets its time by itself
  int64_t autoChapTimeDuration = 300000000000;  // ns from the chapter before
  bool autoChapNamed = true;
  QString autoChapName = QStringLiteral("Chapter");
  bool autoChapNameFirst = true;  // the name stands before the number
  bool autoChapNumbered = true;
  int autoChapNumLenght = 2;  // minimum digits of the number
  bool ChapNumStartAt1 = false;
  bool ColResizeAll = true;  // a column width change applies to every tab
  int ColWidthChapNumber = 100;
  int ColWidthChapTime = 100;
  int ColPosChapTime = 1;
  int ColPosChapName = 2;
  bool ColShowChapNumber = true;
  QString LastDir;  // last folder of the editor's file dialogs
};

TOggSettings &OggSettings();

}  // namespace quillon
