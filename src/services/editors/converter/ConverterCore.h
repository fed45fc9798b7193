// The converter page's state without its widgets: the written output formats in the order the
// page offers them, the source lists the page holds, the choice of a Matroska edition, the edits
// of the converted entries and the naming walk over them. The page (ConverterPage.h) puts this
// on the screen; everything here runs headless.
#pragma once

#include "headless/texts/TextNames.h"
#include "model/chapters/ChapterConverter.h"
#include "model/chapters/ChapterFormatTable.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quillon {

// One output format of the page, derived from the writer of its chapter format: the list's text,
// the chapter format code, the kind of the save dialog and the captions of the grid's column
// headers (no name caption: the name column is hidden). The default file name is the converter's
// (TChapterConverter::DefaultFileName).
struct TConverterOutputFormat {
  const char *item;  // the list's text
  int32_t code;
  TSaveDialogKind saveDialogKind;
  Cmp timeCaption;
  std::optional<Cmp> nameCaption;
};

// The written formats in list order (alphabetical by their texts).
std::span<const TConverterOutputFormat> ConverterOutputFormats();
// The list index of a format code, -1 for a format the converter does not write.
int ConverterFormatIndex(int32_t code);
// Whether a format writes chapter names (the naming page is offered only for these).
bool ConverterFormatCarriesNames(int32_t code);

// What arrived with TConverterCore::TakeList.
enum class TConverterSourceKind {
  Edition,   // one edition of a Matroska source; more may follow
  Premiere,  // a Premiere marker list: start or end times may be chosen
  Other,
};

class TConverterCore : public TChapterConverter {
public:
  TConverterCore() = default;
  ~TConverterCore();
  TConverterCore(const TConverterCore &) = delete;
  TConverterCore &operator=(const TConverterCore &) = delete;

  // The lists the page holds. A list may be shared with whoever handed it over (the import); it
  // is freed when the last holder lets it go, and the page never empties a list that someone
  // else may still show. The frame-based files panel hands over a copy of a file it keeps, or
  // the file itself when it lets it go, so it never shares one.
  std::vector<std::shared_ptr<TSimpleChaps>> LoadedLists;  // the editions of the shown Matroska source
  std::shared_ptr<TSimpleChaps> CurrentSource;             // also TChapterConverter::Source

  // A list arriving from the import: it replaces the current source. The first edition of a
  // Matroska source (`firstOfSeveral`) starts a new set of loaded lists; any other list lets the
  // loaded lists go, since their choice is no longer offered.
  TConverterSourceKind TakeList(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral);
  // Makes a loaded list the current source; false when there is none at that index.
  bool SelectLoadedList(int index);
  // The text of a loaded list in the edition box: "2. Edition 12 Chapters".
  static QString EditionItemText(const TSimpleChaps &list);

  // The grid's edits: column 1 the name, column 2 the track performer of converted entry `row`.
  void SetEntryText(int row, int column, const QString &text);
  // The main performer becomes every converted entry's track performer.
  void SetPerformerForAll();

  // Names the converted entries of an action range (1 all; 3 from `startRow` to the end; 5
  // `count` entries from `startRow`) by the naming page's rules: a name from `names` while it
  // has some (drawn from the front; with `stopWhenListEmpty` the walk ends once it is empty),
  // else `firstName` (or the entry's own name with `keepName`), numbered by position when
  // `numbering`. Returns the rows changed as [first, last]; first > last for none.
  std::pair<int, int> NameChapters(const QString &firstName, bool numbering, QStringList &names, int count,
                                   bool keepName, bool stopWhenListEmpty, int range, int startRow,
                                   bool nameFirst, int minDigits);
  bool CanNameChapters() const;

  // Saves under the default name (direct save and Save): empty when the file was written, else
  // why nothing was written: the failure, or (SaveDeclined) the existing file that was kept.
  QString SaveUnderDefaultName();

private:
  void UseSource(std::shared_ptr<TSimpleChaps> list);
};

}  // namespace quillon
