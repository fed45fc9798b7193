// The one table of chapter formats: one descriptor per format carries everything the program
// knows of it (code, names, extensions, how the import recognises and reads it, whether its
// marks count frames, where a playing time comes from, how the converter writes it). Every
// other list of formats (the accepted extensions, the frame-based codes, the converter's output
// list, the stored names of the settings, the save dialogs' rows) is derived from this table, so
// a format is added here and its reader or writer is the only other code it needs. The open
// dialogs' rows group formats as users look for them, so they are written out beside the table;
// a test checks that they offer every extension of it.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

// Pieces of the chapter line patterns, as macros so that the table's patterns are spelled from
// them at compile time.
// A sign a pattern lets stand before a time, so that a signed time is found (and refused with
// its line) rather than its line passed over.
#define QUILLON_TIME_SIGN R"([-+\x{2212}]?)"
// The time that begins a line of a short time list: "1:30", "01:05:30", "0:17:02.148", and
// nothing right after it that would continue a time (so "00:00:12:05" is no such time).
#define QUILLON_SHORT_LIST_TIME R"((?:\d{0,5}:?[0-5]?\d:[0-5]\d(?:\.\d{1,9})?(?![\d:;]|[.,]\d)))"

namespace quillon {

inline constexpr char kTimeSignMark[] = QUILLON_TIME_SIGN;
inline constexpr char kShortListTime[] = QUILLON_SHORT_LIST_TIME;

enum class TChapterFormatKind { Time, Frame };

// Which routine of the chapter import reads a recognised text; None: the format is read by a
// route of its own (XML, Matroska, disc, MP4 and playlist sources).
enum class TChapterReaderKind {
  None,
  Ogm,
  TabList,
  MultiLanguage,
  TimecodeList,
  FrameBased,  // once the user has given the frame rate
  SecondsList,
  NameEqualsTime,
  MinuteSecond,
  StarSeparated,
  ChaptersIni,
  CueSheet,
  DgIndex,
};

// How the converter writes a start time.
enum class TConverterTimeText {
  Millis,         // hh:mm:ss.zzz
  CueFrames,      // mm:ss:ff at 75 frames a second
  FrameNumbers,   // frame counts at the source's rate
  CommaTimecode,  // hh,mm,ss,ff
  ColonTimecode,  // hh:mm:ss:ff
  SemicolonTimecode,
};

// Which names the converter writes beside the times.
enum class TConverterNames { None, ChapterNames, TrackTitles };

// The rows of the save dialog, one for each kind of file saved; the formats the converter writes
// name theirs. The values are those the program has always used.
enum class TSaveDialogKind {
  MatroskaChapters = 0,  // an XML file or a Matroska file
  OggOgm = 1,
  MultiAvchd = 2,
  CueSheet = 3,
  Celltimes = 4,
  TimeList = 5,  // no row of its own: the dialog keeps title and filter
  MeGui = 6,
  X264Qp = 7,
  MatroskaTags = 8,  // an XML file or a Matroska file
  ScenaristBd = 9,
  ScenaristSd = 10,
  CceSdDvd = 11,
  EdiusV2 = 12,
  EdiusV3 = 13,
};

// A format the converter writes.
struct TChapterFormatWriter {
  const char *listItem;         // the text of the converter's output list
  const char *settingName;      // its stored name in the settings file
  const char *defaultFileName;  // the converter's proposed output name; its suffix is the default extension
  TSaveDialogKind saveDialogKind;  // the save dialog's row
  const char *saveFilter;          // the save dialog's filter; nullptr: the dialog's own row (or none)
  const char *saveTitle;
  TConverterTimeText timeText;
  TConverterNames names;
};

struct TChapterFormatInfo {
  int32_t code = 0;
  const char *name = "";        // how the import names it
  QStringList extensions = {};  // the extensions the import accepts for the code
  // The extension of the text files whose content finds it (a file of such an extension is read
  // as text); empty: not a text file. The pattern is searched in the whole text (CR LF line
  // ends); empty: a check of its own finds it (DGIndexNV header, ffprobe JSON).
  const char *recognitionExt = "";
  const char *recognitionPattern = "";
  TChapterFormatKind kind = TChapterFormatKind::Time;
  TChapterReaderKind reader = TChapterReaderKind::None;
  // Frame-based formats: the frame-files panel's name (nullptr: the panel names the file),
  // the shape of their marks in the panel's "Time code" column (nullptr: frame counts), and
  // the pattern of one mark of the line reader (nullptr: a reader of its own).
  const char *frameListName = nullptr;
  const char *frameTimeShape = nullptr;
  const char *frameLinePattern = nullptr;
  // The extensions from which the playing time of a source can be read.
  QStringList durationExtensions = {};
  // Whether its reader gives the list a playing time (the edition made of it takes it), and
  // whether its entries carry end times.
  bool listDuration = false;
  bool chapterEnds = false;
  const TChapterFormatWriter *writer = nullptr;  // nullptr: the converter does not write it
};

// Every format; the rows of one recognition extension in the order their patterns are tried.
std::span<const TChapterFormatInfo> ChapterFormatTable();
// The row of a code, or nullptr.
const TChapterFormatInfo *FindChapterFormat(int32_t code);
// The default extension of a written format, without its dot ("qpf"); empty for the others.
QString WriterDefaultExtension(const TChapterFormatInfo &format);

// One row of an open dialog's filter: a name and its ";"-separated patterns.
struct TFileFilterRow {
  const char *name;
  const char *patterns;
};
// The filter of the chapter loader's open dialog, in the order it offers them; the first row
// (without a name) takes every readable file.
std::span<const TFileFilterRow> ChapterOpenFilter();
// The filter of the open dialog that asks for a file to read a playing time from.
std::span<const TFileFilterRow> DurationOpenFilter();
// The rows in the dialogs' "name|patterns|name|patterns" form.
QString JoinFileFilter(std::span<const TFileFilterRow> rows);

}  // namespace quillon
