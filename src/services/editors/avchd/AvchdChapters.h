// The chapters of the multiAVCHD editor on the shared flat-list core: a chapter's first name is
// the core's name, its names 2 to 4 and its thumbnail text are the row's further texts, and its
// thumbnail time is the row's second time. Here are the rules that make and move thumbnails,
// the naming of the four lines, and the conversion to and from the format-neutral chapter list
// and the multiAVCHD chapter text. No widgets: everything runs and is tested headless.
#pragma once

#include "services/editors/lists/ChapterListCore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace quillon {

class TSimpleChaps;
struct TAvchdSettings;

// The further texts of a multiAVCHD row.
enum AvchdText : int { atName2 = 0, atName3 = 1, atName4 = 2, atThumbnail = 3, atCount = 4 };

// Thumbnail rules: 0 the middle to the next chapter (the last chapter its own time), 1 the same
// with the middle to the movie's end for the last chapter, 2 the time plus a fixed distance.
enum ThumbnailRule : int { tmTimeMiddle = 0, tmTimeMiddleMovieDuration = 1, tmVariableDuration = 2 };

// Name line 1 to 4 of a chapter (line 1 is the core's name).
QString AvchdName(const TChapData &chapter, int line);
void SetAvchdName(TChapData &chapter, int line, const QString &text);
QString AvchdThumbnailText(const TChapData &chapter);
// A chapter with empty further texts, time 0 and thumbnail 0 with their texts.
TChapData NewAvchdChapter();
// Sets the thumbnail time and its HH:MM:SS.mmm text (0 for a negative time).
void SetAvchdThumbnail(TChapData &chapter, int64_t ns);
// Makes a list treat thumbnails as the time tools treat times.
void PrepareAvchdList(TChapterList &list);

// (a + b) / 2 rounded to the nearest nanosecond, halves to even, without overflow.
int64_t MiddleRoundedNs(int64_t a, int64_t b);
// (a + b) / 2 truncated toward zero, without overflow.
int64_t MiddleTruncatedNs(int64_t a, int64_t b);
// The thumbnail of a last chapter at `time` by rule 1: the middle to the movie's end (rounded,
// or truncated), its own time when the middle lies after the end, 0 when negative.
int64_t LastThumbnailToMovieEnd(int64_t time, int64_t movieDuration, bool rounded);

// The automatic names of a new chapter with its 1-based number, by the settings.
void FillAvchdAutoNames(TChapData &chapter, int number, const TAvchdSettings &settings);
// The rules of a new chapter: the automatic time of a chapter added last and the names.
TNewChapterRules AvchdNewChapterRules(const TAvchdSettings &settings);

// After a chapter was added as the last row: its automatic thumbnail and, by rules 0 and 1,
// the middle thumbnail of the chapter before it. Only with automatic times for chapters added
// last; the chapter's time was set by the core.
void SetAddedLastThumbnails(TChapterList &list, int row, const TAvchdSettings &settings);
// After `Generate` put chapters into rows first .. last: their thumbnails. Chapters generated
// at the end follow the thumbnail rules (and rules 0 and 1 set the former last chapter's
// thumbnail); all others get their own time.
void SetGeneratedThumbnails(TChapterList &list, int first, int last, int64_t interval, bool atEnd,
                            const TAvchdSettings &settings);
// The thumbnail time generator: from `startRow` to the end of the list by `rule`.
void GenerateThumbnailTimes(TChapterList &list, int startRow, int rule, int64_t movieDuration,
                            int64_t variableDuration);

// What the naming page passes to the editor, by name.
struct TAvchdNaming {
  QString Line1;  // the naming page's first name
  QString Line2, Line3, Line4;
  bool UseLine1 = true, UseLine2 = true, UseLine3 = true, UseLine4 = true;
  bool Numbering = true;
  int NumberLength = 2;
  bool NameFirst = true;
  bool KeepOrgName = false;
  bool ThumbnailAsName = false;
  int ThumbnailLine = 2;  // 2 to 4
  int Range = arAll;
  int Count = 0;
  bool ApplyToAllTabs = false;
  bool NameListGlobal = false;
  bool StopIfNameListEmpty = false;
};
// Renames the chapters of the range in one list, drawing line-1 names from `names`; true when
// the name list ran empty and the renaming is to stop (with StopIfNameListEmpty).
bool NameAvchdChapters(TChapterList &list, const TAvchdNaming &naming, QStringList &names);

// The chapters of a list as a format-neutral list of format 8 (times read back from their
// texts); the caller owns it.
std::unique_ptr<TSimpleChaps> ExportAvchdChapters(const TChapterList &list);
// A list entry as a chapter: names 1 to 4 and, for format 8, the thumbnail; every other format
// gives thumbnail 0.
TChapData AvchdChapterFromList(const TSimpleChaps &list, int index);
// The multiAVCHD chapter text of a list: per chapter time TAB blank TAB the four names joined by
// a backslash and "n", TAB thumbnail, CR LF.
QString AvchdChapterText(const TChapterList &list);

}  // namespace quillon
