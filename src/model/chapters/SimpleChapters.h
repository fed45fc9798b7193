// The format-neutral chapter list between the chapter text formats and everything else:
// importers fill it, exporters, editors and the converter read it.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

class Ttnmt_Parser;

// Codes of the chapter text formats, shared by the file import, the converter, the frame-file
// list and the disc panels.
namespace ChapterFormat {
enum : int32_t {
  None = 0,
  MatroskaEdition = 1,
  ChapterInfoXml = 2,
  Xspf = 3,
  M3u = 4,
  Ogm = 5,
  OgmChp = 6,
  StarSeparated = 7,
  TabList = 8,
  NameEqualsTimecode = 9,
  BsPlayerChaptersX = 10,
  BsPlayerChf = 11,
  MicroDvdPlayer = 12,
  MultiLanguage = 13,
  FfprobeXml = 14,
  FfprobeJson = 15,
  TimeList = 16,
  CustomChapters = 17,
  BeSplit = 18,
  Cue = 19,
  DgiAvc = 20,
  DgiMpg = 21,
  DgiVc1 = 22,
  DgiHevc = 23,
  ShortTimeList = 24,
  SpruceIFrameList = 25,
  CceSp = 26,
  Celltimes = 27,
  DvdAuthor = 28,
  HcEnc = 29,
  X264Qp = 30,
  MeGuiQp = 31,
  SonicCinevision = 32,
  SonicScenarist = 33,
  CceSdDvd = 34,
  EdiusV2 = 35,
  EdiusV3 = 36,
  Premiere = 37,
  ScenaristBd = 38,
  ScenaristSd = 39,
  BluRayPlaylist = 40,
  DvdTitle = 41,
  FrameTimecodeList = 42,
  Mp4Edition = 43,
};
}  // namespace ChapterFormat

// Whether the times of a format are frame counts or frame-based timecodes that need a frame
// rate to become nanoseconds.
bool IsFrameBasedFormat(int32_t formatCode);
// The name the frame-file panel shows for a frame-based code; empty for the others (and for
// 42, which shows the file's name).
QString FrameFormatDisplayName(int32_t formatCode);

// One chapter; all texts empty and all numbers 0 when created.
class TChapterData {
public:
  QString StartText;  // start in the shape of the list's format; the converter's output text
  QString ExtraText;  // last column of the tab list
  QString Name;
  QString Name2;
  QString Name3;
  QString Name4;
  QString Performer;  // CUE sheets
  QString EndText;
  QString Anchor;  // EDIUS V3 anchor column; empty means "ON"
  int64_t StartNs = 0;
  int64_t DurationNs = 0;
  int64_t ExtraNs = 0;
  int64_t EndNs = 0;  // 0 = none
  bool Nested = false;
  // A track of the converter's CUE sheet made from a CUE sheet: its INDEX points as number and
  // time text, written in place of the track's single INDEX 01.
  QList<QPair<int, QString>> CueIndexes;

  // Copies every field into `target`, or into a new independent entry.
  TChapterData &CopyTo(TChapterData &target) const { return target = *this; }
  std::unique_ptr<TChapterData> Copy() const { return std::make_unique<TChapterData>(*this); }
  bool operator==(const TChapterData &) const = default;
};

class TSimpleChaps;

// Whether an entry is an INDEX point of a CUE sheet, nested after the track it lies in: a list
// that knows no nesting takes the track alone, which starts at its INDEX 01.
bool IsCueIndexPoint(const TSimpleChaps &list, const TChapterData &entry);

class TSimpleChaps {
public:
  int32_t FormatCode = ChapterFormat::None;
  QString Text;  // the file text while parsing; the produced text while writing
  QString FileName;
  QString FileExt;  // with its dot
  int64_t DurationNs = 0;
  long double Fps = 0;  // 0 = unknown
  QString DurationText;
  QString FpsText;
  QString Language;
  QString ErrorText;
  // What a reader had to change in the data it read, one sentence each (such as a time it
  // could not keep); the load report lists them under the file's name.
  QStringList LoadNotes;
  QString Caption;
  int32_t EditionIndex = 0;
  // The EditionUID the source gave the edition this list holds (ffprobe output); empty when none.
  QString EditionUID;
  bool OrderedEdition = false;
  QString TitleName;
  const Ttnmt_Parser *ChapterNames = nullptr;  // not owned

  TSimpleChaps() = default;
  TSimpleChaps(const TSimpleChaps &) = delete;
  TSimpleChaps &operator=(const TSimpleChaps &) = delete;
  TSimpleChaps(TSimpleChaps &&) = default;
  TSimpleChaps &operator=(TSimpleChaps &&) = default;

  TChapterData *AddChapter();
  // The entry at `index`, or nullptr outside 0 .. Count()-1.
  TChapterData *GetChapter(int index) const;
  int Count() const { return static_cast<int>(m_chapters.size()); }
  void Delete(int index);
  void Clear() { m_chapters.clear(); }

  // Writes the list in its own format (OGM or tab list) to `fileName`, or to FileName when
  // empty. Any other format: false with an empty ErrorText, nothing written.
  bool SaveToFile(const QString &fileName = {});
  // Numbers the chapters from `firstNumber` (at least two digits); a line break in a name is
  // written as a blank, so that the file reads back with the same chapters.
  void WriteOGM(int firstNumber = 1);
  // The multiAVCHD tab list; a TAB or line break inside a text is written as a blank, so that
  // the file reads back with the same chapters and fields.
  void WriteTabList();

private:
  std::vector<std::unique_ptr<TChapterData>> m_chapters;
};

}  // namespace quillon
