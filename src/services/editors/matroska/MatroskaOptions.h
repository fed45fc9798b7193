// The options of the Matroska chapter editor (section "ChapEdit_Matroska" of the settings
// file, after the chapter model's own keys; the editor's section in
// editors/matroska/MatroskaOptions.h reads and writes them). They live for the whole program:
// the settings file is read before the editor exists, and the editor reads them whenever it
// builds tabs, adds elements or lays out its trees. A plain record, so that the settings page
// and the panels can use them without knowing the editor.
#pragma once

#include <QString>

#include <array>

namespace quillon {

// Columns of a tab tree, by index.
enum TMatroskaColumn : int {
  mcXMLIndex = 0,
  mcName = 1,
  mcTimeStart = 2,
  mcTimeEnd = 3,
  mcFlags = 4,
  mcTrkProcInfo = 5,
  mcComment = 6,
  MatroskaColumnCount = 7,
};

struct TMatroskaOptions {
  bool autoFirstEdition = true;
  bool autoFirstChap = true;
  bool autoChapNamed = true;
  QString autoChapName = QStringLiteral("Chapter");
  QString autoChapLangIETF = QStringLiteral("en");
  bool autoChapNameFirst = true;
  int autoChapNumbering = 1;  // 0 none, 1 numbered, 2 nested numbers, 3 indexed
  int autoChapNumLenght = 2;  // minimum digits, 0 to 255
  bool useComments = true;
  int SegmentLinkingTimes = 7;  // 1 ask, 3 no time, 7 chapter times, 8 file duration
  bool useNodeIcons = true;
  int DuplicateInsertTypeEdition = 1;  // 0 first, 1 last, 2 before, 3 after
  int DuplicateInsertTypeChapter = 3;
  bool ColResizeAll = true;
  bool ColMainNameFix = false;
  // Widths by column; the Name column's entry is its last fitted width.
  std::array<int, MatroskaColumnCount> ColWidth{100, 130, 130, 130, 100, 100, 100};
  int ColWidthNameUserSet = 130;  // the Name column is never fitted narrower
  std::array<int, MatroskaColumnCount> ColPos{0, 1, 2, 3, 4, 5, 6};
  // Shown flags by column; the Name column's entry is unused (it is always shown).
  std::array<bool, MatroskaColumnCount> ColShow{true, true, true, true, true, false, true};
  int EditionDisplayColWidthName = 230;
  int EditionDisplayColWidthLang = 130;
  int NamesColPosLanguage = 1;  // 1 or 2
  int NamesColWidthLanguage = 130;
  int NamesColWidthNameUserSet = 230;
  bool NamesColShowLanguage = true;
  int TracksColWidthUIDUserSet = 252;
  int TracksColWidthComment = 150;
  bool TracksColShowComment = true;
  int ProcsColWidthProcComm = 120;
  int ProcsColWidthCodecTime = 94;
  int ProcsColWidthPrivateDataUserSet = 100;
  int ProcsColWidthComment = 90;
  bool ProcsColShowComment = true;
  bool LoadTagsToo = true;
  bool AllowNonOrderedEditionOptions = true;
  bool SaveToMKV_KeepXML = false;
  QString SaveToMKV_XMLName;
  QString LastDir;

  // Whether a column of the tab trees is shown by these options (the Comment column also
  // needs "useComments").
  bool ColumnShown(int column) const;
};

TMatroskaOptions &MatroskaOptions();
// Back to the defaults (used by tests).
void ResetMatroskaOptions();

// The options the tags made from editions take: those of new tags in the tags editor (section
// "Matroska_Tags", services/mkvtools/tags/TagsSettings.h).
struct TTagsFromChaptersOptions {
  bool autoTargetsValues = true;
  QString autoTarTargetTypeValue = QStringLiteral("50");
  QString autoTarTargetType = QStringLiteral("EPISODE");
  bool autoSimpleTagValues = true;
  QString autoSimTagName = QStringLiteral("TITLE");
  QString autoSimTagLangIETF = QStringLiteral("und");
  bool autoSimTagDefLanguage = true;
  bool autoSimTagStrOrBin = true;  // true: a string value
};
TTagsFromChaptersOptions TagsFromChaptersOptions();

}  // namespace quillon
