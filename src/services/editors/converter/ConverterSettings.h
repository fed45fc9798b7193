// The options of the chapter converter page (section "ChapEdit_Converter" of the settings file).
// They live for the whole program; the page takes them over when it is set up and keeps them
// current while the user changes its controls.
#pragma once

#include <QString>

namespace quillon {

struct TConverterSettings {
  bool DirectSave = false;  // loaded files are converted and saved at once
  QString OutFolder;        // other folder for the converted files
  bool OutFolderAlwaysUse = false;
  int OutFormat = 19;  // output format as its chapter format code (19: CUE sheet)
  QString SourceFPS = QStringLiteral("24000/1001");  // frame-rate texts
  QString TargetFPS = QStringLiteral("24000/1001");
  bool IgnoreFirstChap = false;  // the first source chapter is left out
  int CuePreGap = 0;             // 0 none, 1 first track only, 2 all tracks
  int CuePreGapTime = 2;         // seconds, 1 to 120
  QString LastDir;               // last folder of the page's file dialogs
};

TConverterSettings &ConverterSettings();

}  // namespace quillon
