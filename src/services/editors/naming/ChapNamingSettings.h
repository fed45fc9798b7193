// The options of the chapter-naming page (section "ChapNaming" of the settings file). They live
// for the whole program; the page shows and changes them.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

struct TChapNamingSettings {
  bool KeepOrgName = false;                      // keep the existing chapter names
  QString ChapName = QStringLiteral("Chapter");  // name line 1
  int Numbering = 1;                             // numbering type of the names
  bool Numbered = true;                          // Numbering is not 0
  int NumberLength = 1;                          // minimum digits of the number, 0 to 255
  bool NameFirst = true;                         // the name stands before the number
  bool SkipChapsHidden = true;
  bool SkipChapsDisabled = true;
  int ReplaceNameType = 0;  // which chapter names are changed
  QString ReplaceLangIETF;  // language of the names to replace
  int NewDisplay = 0;
  // Languages to set on the names; empty while the page's language box shows its "not change"
  // entry.
  QStringList ChapLangsIETF;
  bool LanguageBoxAtNone = false;  // the page's language box shows that entry: written empty
  bool StopIfNameListEmpty = false;
  bool NameListGlobal = false;  // one name list for all tabs
  bool ApplyToAllTabs = false;
  bool ThumbnailAsName = false;  // the multiAVCHD thumbnail time becomes a name line
  int ThumbnailLine = 2;         // that name line, 2 to 4
  bool AVCHD_UseLine1 = true;    // multiAVCHD name lines that are changed
  bool AVCHD_UseLine2 = true;
  bool AVCHD_UseLine3 = true;
  bool AVCHD_UseLine4 = true;
  QString ChapName2;  // name lines 2 to 4
  QString ChapName3;
  QString ChapName4;
};

TChapNamingSettings &ChapNamingSettings();

// Stores the name line of the thumbnail time, kept within 2 to 4.
void SetChapNamingThumbnailLine(int line);

}  // namespace quillon
