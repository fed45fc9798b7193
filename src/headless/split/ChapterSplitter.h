// The chapter splitter: cuts one chapter list into consecutive parts whose times start at zero,
// so that the chapters of a long recording can go with the files of its parts. It works on a
// Matroska chapter set edition by edition, or on an OGM or tab list, names every part after its
// source and may write each part beside the source. Headless: the split panel and the
// window-less command-line job fill its inputs and read its results.
#pragma once

#include "model/base/IntegerLists.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

class TMkChapters;
class TEditionEntry;
class TSimpleChaps;

// One part made by the splitter. A Matroska part carries its output name in Text and its set
// in Chapters; a list part has an empty Text and carries the output name as its file name.
struct TSplitResult {
  QString Text;
  std::unique_ptr<TMkChapters> Chapters;
  std::unique_ptr<TSimpleChaps> List;

  TSplitResult();
  TSplitResult(TSplitResult &&) noexcept;
  TSplitResult &operator=(TSplitResult &&) noexcept;
  ~TSplitResult();
};

class TSplitChapters {
public:
  // Split modes.
  enum : int {
    smChaptersPerPart = 0,      // X chapters a part
    smChaptersPerPartLess = 1,  // X - 1 chapters a part
    smBeforeNumbers = 2,        // a new part before each listed chapter number
    smRanges = 3,               // listed ranges
  };
  // Error codes.
  enum : int {
    seNone = 0,
    seLoad = 1,           // the chapter XML could not be loaded
    seSplit = 2,          // too few chapters or unusable split points
    seNoEdition = 3,      // no such edition
    seWrite = 4,          // a part file could not be written; the split stopped there
    seNotChapterXml = 5,  // well-formed XML but no Matroska chapter XML (ErrorText says what it is)
  };

  TSplitChapters();
  ~TSplitChapters();
  TSplitChapters(const TSplitChapters &) = delete;
  TSplitChapters &operator=(const TSplitChapters &) = delete;

  // The load error of SplitFile, or why CalcParts refused the split points.
  QString ErrorText;
  // What the reading of the last SplitFile left out or changed, one note each, in the words the
  // window's load message uses (TMkChapters::LoadNotes).
  QStringList LoadNotes;
  // The parts made so far, over every call on this splitter. A caller that moves a part's
  // object elsewhere takes it out of its entry first.
  std::vector<TSplitResult> Results;
  int Mode = smChaptersPerPart;
  bool Save = false;
  // A part whose name an earlier part of this splitter has already gets " (2)", " (3)" ...
  // (see UniqueOutputName); without it such names stay alike for the caller to refuse.
  bool KeepNamesApart = false;
  // 1-based chapter numbers before which a part begins (mode 2).
  IntegerList ChapterNumbers;
  // 1-based first and last chapters of each wanted part (mode 3); a last chapter of 0 is the
  // list's last chapter.
  IntegerList RangeStarts;
  IntegerList RangeEnds;
  // Filled by CalcParts: 0-based first and last chapter (inclusive) of each part.
  IntegerList PartStarts;
  IntegerList PartEnds;
  int ErrorCode = seNone;
  // Why editions of the last split over every edition made no parts ("edition j: reason").
  // When no edition made a part the split fails with the code of the first edition's error.
  QStringList EditionErrors;
  // The part files that could not be written ("file: reason"); the parts stay in Results. A
  // split that writes its parts (Save) stops at the first such file with error code 4.
  QStringList WriteErrors;

  int ChaptersPerFile() const { return m_x; }
  void SetChaptersPerFile(int x);
  const QString &NewName() const { return m_newName; }
  bool UseNewName() const { return m_useNewName; }
  void SetNewName(const QString &name);
  const QString &Folder() const { return m_folder; }
  const QString &BaseName() const { return m_baseName; }

  // Fills PartStarts and PartEnds for a list of `chapterCount` chapters by the mode; false
  // (error code 2) when the list cannot be split so.
  bool CalcParts(int chapterCount);
  // "<base>_E<edition>_<part>" for an edition number above 0, else "<base>_<part>"; the base
  // is the new name when one is in use.
  QString PartFileName(int partNumber, int editionNumber) const;
  // The output name of a new part: `name` itself, or, with KeepNamesApart and when an earlier
  // part of this splitter already has that name, the name with " (2)", " (3)" ... before
  // `extension`, so that no part of a run replaces another.
  QString UniqueOutputName(const QString &name, const QString &extension) const;

  bool SplitEdition(const TEditionEntry &edition, int editionNumber);
  // All editions (index below 0) or the one at `editionIndex`.
  bool SplitMkChapters(const QString &fileName, const TMkChapters &chapters, int editionIndex);
  bool SplitFile(const QString &fileName, int editionIndex);
  bool SplitSimpleChaps(const TSimpleChaps &list);

  // The file result entry i is written to (empty for a list of a format without a writer).
  QString PartOutputName(int index) const;
  // Whether the output name of result entry i is in use already: a file, a folder or a link
  // (also one that leads nowhere) that writing the part would replace or follow. Callers check
  // every part this way before they write any, and refuse or ask.
  bool IsOutputNameTaken(int index) const;
  // Writes result entry i to its file; false, with a line in WriteErrors, when that fails.
  // A caller that splits with Save off writes the parts with this once it has checked them.
  bool SavePart(int index);

  // The object of result entry i as a chapter set or as a list; nullptr when it is none.
  TMkChapters *PartChapters(int index) const;
  TSimpleChaps *PartList(int index) const;

private:
  void SetSource(const QString &fileName);
  QString OutputName(int partNumber, int editionNumber, const QString &extension) const;
  void NoteWriteError(const QString &fileName, const QString &reason);
  // Writes the newest part when Save is on; false (error code 4) when that fails.
  bool SaveNewestPart();

  int m_x = 5;
  bool m_useNewName = false;
  QString m_newName;
  QString m_folder;
  QString m_baseName;
};

}  // namespace quillon
