/*
 * Keeps names and thumbnail times of multiAVCHD chapters in the rows of a TChapterList and
 * converts those rows to and from TSimpleChaps. Names 2 to 4 and the thumbnail text share the
 * Extra list, indexed by AvchdText, and thumbnail times are set through SetAvchdThumbnail. New
 * rows get names and a zero thumbnail from AvchdNewChapterRules; SetAddedLastThumbnails or
 * SetGeneratedThumbnails then replaces that zero once the chapter times are in place. Functions
 * that edit rows of a list finish with AnnounceChanged, which covers the rows they touched.
 */
#include "services/editors/avchd/AvchdChapters.h"

#include "headless/texts/TextCatalogue.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdSettings.h"

#include <algorithm>
#include <limits>

namespace quillon {

namespace {

constexpr int64_t kMaxNs = std::numeric_limits<int64_t>::max();

// Values outside the 64-bit range stop at its ends instead of wrapping to the other sign.
int64_t Clamped(__int128 value) {
  if (value > kMaxNs)
    return kMaxNs;
  if (value < std::numeric_limits<int64_t>::min())
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// The thumbnail of a new row whose chapter time is `time`, away from the end rules.
int64_t ThumbnailBesideTime(int64_t time, int64_t interval, const TAvchdSettings &s) {
  // Without a fixed distance the thumbnail lies half an interval after the chapter: 150 s for
  // chapters 300 s apart.
  if (s.ThumbnailMode == tmVariableDuration)
    return TChapterList::MovedTime(time, s.ThumbnailVariableDuration);
  return TChapterList::MovedTime(time, MiddleRoundedNs(0, interval));
}

}  // namespace

QString AvchdName(const TChapData &chapter, int line) {
  if (line == 1)
    return chapter.Name;
  return line >= 2 && line <= 4 ? chapter.Extra.value(line - 2) : QString();
}

void SetAvchdName(TChapData &chapter, int line, const QString &text) {
  if (line == 1) {
    chapter.Name = text;
    return;
  }
  if (line < 2 || line > 4)
    return;
  while (chapter.Extra.size() < atCount) chapter.Extra.append(QString());
  chapter.Extra[line - 2] = text;
}

QString AvchdThumbnailText(const TChapData &chapter) {
  return chapter.Extra.value(atThumbnail);
}

TChapData NewAvchdChapter() {
  TChapData chapter;
  chapter.Extra = QStringList(atCount, QString());
  chapter.SetTime(0);
  chapter.SetExtraTime(0, atThumbnail);
  return chapter;
}

void SetAvchdThumbnail(TChapData &chapter, int64_t ns) {
  chapter.SetExtraTime(ns, atThumbnail);
}

void PrepareAvchdList(TChapterList &list) {
  list.ExtraTimeText = atThumbnail;
}

int64_t MiddleRoundedNs(int64_t a, int64_t b) {
  // The sum is formed in 128 bits because two large 64-bit times could overflow before the
  // halving.
  const __int128 sum = __int128(a) + b;
  __int128 half = sum / 2;  // toward zero
  // The division drops the fraction, so the rest is -1, 0 or 1 and anything but 0 means exactly
  // half-way.
  const __int128 rest = sum - half * 2;
  if (rest != 0) {
    // Exactly half-way: the even neighbour.
    const __int128 other = half + (rest > 0 ? 1 : -1);
    // One of two neighbouring integers is even. For 1 and 2 the sum 3 gives half 1, which is odd,
    // so the result is 2; for 2 and 3 the half is 2 already and stays.
    if (half % 2 != 0)
      half = other;
  }
  return Clamped(half);
}

int64_t MiddleTruncatedNs(int64_t a, int64_t b) {
  return Clamped((__int128(a) + b) / 2);
}

int64_t LastThumbnailToMovieEnd(int64_t time, int64_t movieDuration, bool rounded) {
  const int64_t middle =
      rounded ? MiddleRoundedNs(time, movieDuration) : MiddleTruncatedNs(time, movieDuration);
  // With a movie of 120 minutes, a chapter at 110 gets 115. A chapter at 130 would get 125, past
  // the end, and so keeps 130.
  if (middle > movieDuration)
    return std::max<int64_t>(time, 0);
  return std::max<int64_t>(middle, 0);
}

void FillAvchdAutoNames(TChapData &chapter, int number, const TAvchdSettings &s) {
  while (chapter.Extra.size() < atCount) chapter.Extra.append(QString());
  // With automatic names off, the four lines are emptied rather than left alone; the thumbnail
  // text is not touched.
  if (!s.autoChapNamed) {
    for (int line = 1; line <= 4; ++line) SetAvchdName(chapter, line, QString());
    return;
  }
  SetAvchdName(chapter, 2, s.autoChapName2);
  SetAvchdName(chapter, 3, s.autoChapName3);
  SetAvchdName(chapter, 4, s.autoChapName4);
  const QString name = FollowLanguage(Cmp::Chapter, s.autoChapName1);
  if (!s.autoChapNumbered) {
    chapter.Name = name;
    return;
  }
  // The length is a minimum: with 2, number 7 becomes "07" and 123 stays "123". A negative setting
  // counts as 0.
  const QString digits =
      QString::number(number).rightJustified(std::max(s.autoChapNumLenght, 0), QLatin1Char('0'));
  // Gives "Chapter 07" or "07. Chapter".
  chapter.Name =
      s.autoChapNameFirst ? name + QLatin1Char(' ') + digits : digits + QStringLiteral(". ") + name;
}

TNewChapterRules AvchdNewChapterRules(const TAvchdSettings &settings) {
  TNewChapterRules rules;
  rules.AutoTimeLast = settings.autoChapTime_itLast;
  rules.AutoTimeDuration = settings.autoChapTimeDuration;
  // The settings are captured by reference, so they must outlive the returned rules. Rows count
  // from 0 and chapter numbers from 1.
  rules.FillTexts = [&settings](TChapData &chapter, int row) {
    FillAvchdAutoNames(chapter, row + 1, settings);
    SetAvchdThumbnail(chapter, 0);
  };
  return rules;
}

void SetAddedLastThumbnails(TChapterList &list, int row, const TAvchdSettings &s) {
  TChapData *chapter = list.At(row);
  // Anything but the last row is left alone, and so is the whole list when automatic times are
  // off.
  if (!chapter || row != list.Count() - 1 || !s.autoChapTime_itLast)
    return;
  const int64_t time = chapter->TimeNs;
  TChapData *previous = list.At(row - 1);
  // This value stands when automatic thumbnails are off: the chapter's own time, or 0 for the
  // first chapter of the list.
  int64_t thumbnail = previous ? time : 0;
  if (s.autoThumbnail) {
    switch (s.ThumbnailMode) {
      case tmVariableDuration:
        thumbnail = TChapterList::MovedTime(time, s.ThumbnailVariableDuration);
        break;
      case tmTimeMiddleMovieDuration:
        thumbnail = LastThumbnailToMovieEnd(time, s.ThumbnailMovieDuration, false);
        break;
      default:
        thumbnail = time;
        break;
    }
    // The former last chapter now has a follower, so its thumbnail moves to the middle between the
    // two: chapters at 0 and 5 minutes give 2:30. A fixed distance does not depend on a follower
    // and needs no change.
    if (previous && s.ThumbnailMode != tmVariableDuration) {
      SetAvchdThumbnail(*previous, MiddleTruncatedNs(previous->TimeNs, time));
      list.AnnounceChanged(row - 1, row - 1);
    }
  }
  SetAvchdThumbnail(*chapter, thumbnail);
  list.AnnounceChanged(row, row);
}

void SetGeneratedThumbnails(TChapterList &list, int first, int last, int64_t interval, bool atEnd,
                            const TAvchdSettings &s) {
  // Both ends are checked before the loop, which dereferences the rows without a further test.
  if (!list.At(first) || !list.At(last))
    return;
  const bool rules = atEnd && s.autoThumbnail;
  // This pass treats each new chapter as if another followed one interval later; the last one is
  // corrected below.
  for (int row = first; row <= last; ++row) {
    TChapData &chapter = *list.At(row);
    SetAvchdThumbnail(chapter, rules ? ThumbnailBesideTime(chapter.TimeNs, interval, s) : chapter.TimeNs);
  }
  if (rules) {
    // No chapter follows this one, so half an interval has no meaning here. With chapters at 10,
    // 20 and 30 minutes the thumbnails are 15 and 25, then 30 by rule 0, or 75 by rule 1 with a
    // movie of 120 minutes.
    TChapData &lastNew = *list.At(last);
    if (s.ThumbnailMode == tmTimeMiddle)
      SetAvchdThumbnail(lastNew, lastNew.TimeNs);
    else if (s.ThumbnailMode == tmTimeMiddleMovieDuration)
      SetAvchdThumbnail(lastNew, LastThumbnailToMovieEnd(lastNew.TimeNs, s.ThumbnailMovieDuration, true));
    // The chapter before the new ones points into the middle of the gap to the first of them.
    if (TChapData *previous = list.At(first - 1); previous && s.ThumbnailMode != tmVariableDuration) {
      // Half the interval is used here, not the measured distance to the next row.
      SetAvchdThumbnail(*previous, ThumbnailBesideTime(previous->TimeNs, interval, s));
      // Widens the announced range to take in the chapter before the new ones.
      first -= 1;
    }
  }
  list.AnnounceChanged(first, last);
}

void GenerateThumbnailTimes(TChapterList &list, int startRow, int rule, int64_t movieDuration,
                            int64_t variableDuration) {
  if (!list.At(startRow))
    return;
  const int last = list.Count() - 1;
  for (int row = startRow; row <= last; ++row) {
    TChapData &chapter = *list.At(row);
    // This is null on the last row, which the branches below use to recognise it.
    const TChapData *next = list.At(row + 1);
    if (rule == tmVariableDuration) {
      // The fixed distance is tested first because it applies to the last chapter as well.
      SetAvchdThumbnail(chapter, TChapterList::MovedTime(chapter.TimeNs, variableDuration));
    } else if (next) {
      SetAvchdThumbnail(chapter, MiddleRoundedNs(chapter.TimeNs, next->TimeNs));
    } else if (rule == tmTimeMiddleMovieDuration) {
      SetAvchdThumbnail(chapter, LastThumbnailToMovieEnd(chapter.TimeNs, movieDuration, true));
    } else {
      // The last chapter's thumbnail is its time, text as it stands.
      SetAvchdThumbnail(chapter, chapter.TimeNs);
      // Has to come after SetAvchdThumbnail, which writes a text of its own.
      chapter.Extra[atThumbnail] = chapter.TimeText;
    }
  }
  list.AnnounceChanged(startRow, last);
}

bool NameAvchdChapters(TChapterList &list, const TAvchdNaming &n, QStringList &names) {
  int first = 0, last = -1;
  if (list.RangeRows(n.Range, n.Count, first, last) == TChapterList::TRangeResult::NoStartChapter)
    return false;
  // Index 0 is a filler so that the index equals the line number.
  const bool useLine[5] = {false, n.UseLine1, n.UseLine2, n.UseLine3, n.UseLine4};
  const QString texts[5] = {QString(), n.Line1, n.Line2, n.Line3, n.Line4};
  bool stop = false;
  int row = first;
  // `stop` is tested between rows, so the chapter that takes the last name still gets its other
  // lines.
  for (; row <= last && !stop; ++row) {
    TChapData &chapter = *list.At(row);
    if (n.UseLine1) {
      const QString ownName = chapter.Name;
      // Names from the list come before KeepOrgName and numbering. They are removed from the
      // caller's list, so what is left over serves the next call.
      if (!names.isEmpty()) {
        chapter.Name = names.takeFirst();
        stop = names.isEmpty() && n.StopIfNameListEmpty;
      } else {
        const QString base = n.KeepOrgName ? ownName : n.Line1;
        if (!n.Numbering) {
          chapter.Name = base;
        } else {
          const QString number = chapter.Number.rightJustified(std::max(n.NumberLength, 0), QLatin1Char('0'));
          // Without a base name the number stands alone, with no stray blank or ". " beside it.
          if (base.isEmpty())
            chapter.Name = number;
          else
            chapter.Name =
                n.NameFirst ? base + QLatin1Char(' ') + number : number + QStringLiteral(". ") + base;
        }
      }
    }
    for (int line = 2; line <= 4; ++line)
      if (useLine[line])
        SetAvchdName(chapter, line, texts[line]);
    // Runs after the loop so that the thumbnail text replaces the line's fixed text. The range
    // test also keeps the index inside useLine.
    if (n.ThumbnailAsName && n.ThumbnailLine >= 2 && n.ThumbnailLine <= 4 && useLine[n.ThumbnailLine])
      SetAvchdName(chapter, n.ThumbnailLine, AvchdThumbnailText(chapter));
  }
  // The loop has moved one past the last renamed row, also when it stopped early.
  list.AnnounceChanged(first, row - 1);
  return stop;
}

std::unique_ptr<TSimpleChaps> ExportAvchdChapters(const TChapterList &list) {
  auto result = std::make_unique<TSimpleChaps>();
  result->FormatCode = ChapterFormat::TabList;
  for (int row = 0; row < list.Count(); ++row) {
    const TChapData &chapter = *list.At(row);
    TChapterData *entry = result->AddChapter();
    entry->Name = chapter.Name;
    entry->Name2 = AvchdName(chapter, 2);
    entry->Name3 = AvchdName(chapter, 3);
    entry->Name4 = AvchdName(chapter, 4);
    entry->StartText = chapter.TimeText;
    // Times are parsed from the texts instead of copied from TimeNs, so the exported number agrees
    // with the text beside it.
    entry->StartNs = TimeToNs(chapter.TimeText, TimeFormat::Millis);
    entry->ExtraText = AvchdThumbnailText(chapter);
    entry->ExtraNs = TimeToNs(entry->ExtraText, TimeFormat::Millis);
  }
  return result;
}

TChapData AvchdChapterFromList(const TSimpleChaps &list, int index) {
  TChapData chapter = NewAvchdChapter();
  const TChapterData *entry = list.GetChapter(index);
  // An index without an entry gives the blank new chapter, not an error.
  if (!entry)
    return chapter;
  chapter.SetTime(entry->StartNs);
  chapter.Name = entry->Name;
  SetAvchdName(chapter, 2, entry->Name2);
  SetAvchdName(chapter, 3, entry->Name3);
  SetAvchdName(chapter, 4, entry->Name4);
  if (list.FormatCode == ChapterFormat::TabList) {
    SetAvchdThumbnail(chapter, entry->ExtraNs);
    // The entry's own text replaces the one made from the time; when it is empty, the made one
    // stays.
    if (!entry->ExtraText.isEmpty())
      chapter.Extra[atThumbnail] = entry->ExtraText;
  }
  return chapter;
}

QString AvchdChapterText(const TChapterList &list) {
  // The text is written from a temporary export, so the list itself is not changed.
  std::unique_ptr<TSimpleChaps> chapters = ExportAvchdChapters(list);
  chapters->Text.clear();
  chapters->WriteTabList();
  return chapters->Text;
}

}  // namespace quillon
