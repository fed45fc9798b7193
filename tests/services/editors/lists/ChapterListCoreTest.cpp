// The flat chapter list without a window: editing with time adjustment, moves with looping, drops,
// the clipboard across lists, the time tools and the comparison.
#include "services/editors/lists/ChapterListCore.h"

#include "model/time/TimeTexts.h"
#include "support/TestSupport.h"

#include <functional>
#include <limits>

using namespace quillon;

namespace {

// Drives the flat chapter list through its editing, clipboard and time tools and compares the
// outcome as one line of text. fill builds a list from short words, the operation runs, and shape
// prints numbers, names, times and the focus, so a wrong renumbering or a lost focus fails as
// plainly as a wrong time. Operations that insert or move a row return it, or -1 when nothing was
// done, while the time tools return a bool. Lists that exchange chapters share one clipboard,
// which has to outlive them.
constexpr int64_t kMinute = 60'000'000'000;
constexpr int64_t kSecond = 1'000'000'000;

// A list from "Name@minutes" words, e.g. "A@0 B@5 C@7"; "-" is an empty name. `focus` is the row
// focused afterwards (-1 none).
void fill(TChapterList &list, const QString &description, int focus) {
  std::vector<TChapData> chapters;
  for (const QString &word : description.split(u' ', Qt::SkipEmptyParts)) {
    const QStringList parts = word.split(u'@');
    TChapData chapter;
    chapter.Name = parts[0] == QLatin1String("-") ? QString() : parts[0];
    // A word without "@" has no second part and gives time 0. Fractions are allowed: 0.5 becomes
    // 30'000'000'000 ns.
    chapter.SetTime(int64_t(parts.value(1).toDouble() * double(kMinute)));
    chapters.push_back(chapter);
  }
  list.Append(std::move(chapters));
  // Comes after the append, since the row to focus has to exist by then.
  list.SetFocused(focus);
}

// "number.name@time" per row with the focused row marked by "*", e.g. "1.A@00:00:00.000*".
std::string shape(const TChapterList &list) {
  QStringList rows;
  for (int row = 0; row < list.Count(); ++row) {
    const TChapData *chapter = list.At(row);
    QString text = chapter->Number + u'.' + (chapter->Name.isEmpty() ? QStringLiteral("-") : chapter->Name) +
                   u'@' + chapter->TimeText;
    // Formats the stored value again and marks the row if its text says something else, so every
    // comparison by shape also checks that value and text were changed together.
    if (NsToTime(TimeFormat::Millis, chapter->TimeNs) != chapter->TimeText)
      text += QStringLiteral("(text out of step)");
    if (row == list.Focused())
      text += u'*';
    rows << text;
  }
  return rows.join(u' ').toStdString();
}

TNewChapterRules rules() {
  TNewChapterRules r;
  // The name is made from the row at the time of insertion, so N3 in an expected text means the
  // chapter was created as the third row.
  r.FillTexts = [](TChapData &chapter, int row) { chapter.Name = QStringLiteral("N%1").arg(row + 1); };
  return r;
}

// One row of the editing table: a list is built from `start` and `focus`, `edit` runs once, and
// both its return value and the resulting shape are compared.
struct EditCase {
  const char *name;
  const char *start;
  int focus;
  std::function<int(TChapterList &)> edit;
  const char *expected;
  int result;  // the row the operation returns
};

}  // namespace

// Add positions are 0 first, 1 last, 2 before and 3 after the focused chapter; the last one falls
// back on adding at the end when there is no focus or no follower. The default step is 5 minutes,
// so after 5 comes 10.
TEST(ChapterListCore, EditingTable) {
  // Deleting with adjustment moves the follower to the deleted time and shifts all later ones by
  // the same amount. Deleting 5 from 0, 5, 7, 12 shifts by -2, giving 0, 5, 10. If the follower is
  // earlier the shift is positive: 2, 1, 0.5 becomes 2, 1.5. A time that would turn negative stops
  // at 0.
  const EditCase cases[] = {
      {"add first renumbers all", "A@0 B@5", 1, [](TChapterList &l) { return l.Add(0, rules()); },
       "1.N1@00:00:00.000* 2.A@00:00:00.000 3.B@00:05:00.000", 0},
      {"add last takes the last time plus the step", "A@0 B@5", 0,
       [](TChapterList &l) { return l.Add(1, rules()); },
       "1.A@00:00:00.000 2.B@00:05:00.000 3.N3@00:10:00.000*", 2},
      {"add before the focused chapter starts at 0", "A@0 B@5 C@7", 1,
       [](TChapterList &l) { return l.Add(2, rules()); },
       "1.A@00:00:00.000 2.N2@00:00:00.000* 3.B@00:05:00.000 4.C@00:07:00.000", 1},
      {"add after the focused last chapter is add last", "A@0 B@5", 1,
       [](TChapterList &l) { return l.Add(3, rules()); },
       "1.A@00:00:00.000 2.B@00:05:00.000 3.N3@00:10:00.000*", 2},
      {"add after without focus is add last", "A@0 B@5", -1,
       [](TChapterList &l) { return l.Add(3, rules()); },
       "1.A@00:00:00.000 2.B@00:05:00.000 3.N3@00:10:00.000*", 2},
      {"add last into an empty list starts at 0", "", -1, [](TChapterList &l) { return l.Add(1, rules()); },
       "1.N1@00:00:00.000*", 0},
      {"duplicate copies right after", "A@0 B@5 C@7", 1, [](TChapterList &l) { return l.Duplicate(); },
       "1.A@00:00:00.000 2.B@00:05:00.000 3.B@00:05:00.000* 4.C@00:07:00.000", 2},
      {"duplicate without focus does nothing", "A@0", -1, [](TChapterList &l) { return l.Duplicate(); },
       "1.A@00:00:00.000", -1},
      {"delete with adjustment: the follower takes the start", "A@0 B@5 C@7 D@12", 1,
       [](TChapterList &l) { return l.Delete(true); }, "1.A@00:00:00.000 2.C@00:05:00.000* 3.D@00:10:00.000",
       1},
      {"delete without adjustment keeps times", "A@0 B@5 C@7", 1,
       [](TChapterList &l) { return l.Delete(false); }, "1.A@00:00:00.000 2.C@00:07:00.000*", 1},
      {"delete of the last focuses the previous, no shift", "A@0 B@5 C@7", 2,
       [](TChapterList &l) { return l.Delete(true); }, "1.A@00:00:00.000 2.B@00:05:00.000*", 1},
      {"delete with adjustment shifts later too when the follower starts earlier", "A@2 B@1 C@0.5", 0,
       [](TChapterList &l) { return l.Delete(true); }, "1.B@00:02:00.000* 2.C@00:01:30.000", 0},
      {"delete with adjustment never goes below 0", "A@5 B@7 C@1", 0,
       [](TChapterList &l) { return l.Delete(true); }, "1.B@00:05:00.000* 2.C@00:00:00.000", 0},
      {"delete of the only chapter leaves no focus", "A@3", 0, [](TChapterList &l) { return l.Delete(true); },
       "", -1},
      {"move up", "A@0 B@5 C@7", 1, [](TChapterList &l) { return l.Move(true, false); },
       "1.B@00:05:00.000* 2.A@00:00:00.000 3.C@00:07:00.000", 0},
      {"move up from the first without looping stays", "A@0 B@5", 0,
       [](TChapterList &l) { return l.Move(true, false); }, "1.A@00:00:00.000* 2.B@00:05:00.000", -1},
      {"move up from the first with looping goes last", "A@0 B@5 C@7", 0,
       [](TChapterList &l) { return l.Move(true, true); },
       "1.B@00:05:00.000 2.C@00:07:00.000 3.A@00:00:00.000*", 2},
      {"move down from the last with looping goes first", "A@0 B@5 C@7", 2,
       [](TChapterList &l) { return l.Move(false, true); },
       "1.C@00:07:00.000* 2.A@00:00:00.000 3.B@00:05:00.000", 0},
      {"move needs two chapters", "A@0", 0, [](TChapterList &l) { return l.Move(false, true); },
       "1.A@00:00:00.000*", -1},
      {"drop below every row goes last", "A@0 B@5 C@7", 0,
       [](TChapterList &l) { return l.DropMove(0, -1, TListDropMode::Nowhere); },
       "1.B@00:05:00.000 2.C@00:07:00.000 3.A@00:00:00.000*", 2},
      {"drop above a row", "A@0 B@5 C@7", 2,
       [](TChapterList &l) { return l.DropMove(2, 1, TListDropMode::Above); },
       "1.A@00:00:00.000 2.C@00:07:00.000* 3.B@00:05:00.000", 1},
      {"drop below a row", "A@0 B@5 C@7", 0,
       [](TChapterList &l) { return l.DropMove(0, 1, TListDropMode::Below); },
       "1.B@00:05:00.000 2.A@00:00:00.000* 3.C@00:07:00.000", 1},
      {"drop onto a row above goes before it", "A@0 B@5 C@7", 2,
       [](TChapterList &l) { return l.DropMove(2, 0, TListDropMode::On); },
       "1.C@00:07:00.000* 2.A@00:00:00.000 3.B@00:05:00.000", 0},
      {"drop onto a row below goes after it", "A@0 B@5 C@7", 0,
       [](TChapterList &l) { return l.DropMove(0, 1, TListDropMode::On); },
       "1.B@00:05:00.000 2.A@00:00:00.000* 3.C@00:07:00.000", 1},
      {"drop onto itself does nothing", "A@0 B@5", 1,
       [](TChapterList &l) { return l.DropMove(1, 1, TListDropMode::On); },
       "1.A@00:00:00.000 2.B@00:05:00.000*", -1},
  };
  for (const EditCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the list so that it is destroyed after it: the list holds a pointer to it
    // and empties it when it goes away.
    TListClipboard clipboard;
    TChapterList list(&clipboard);
    fill(list, QString::fromLatin1(c.start), c.focus);
    // The operation runs here, so the shape below must be read afterwards. For a result of -1 the
    // shape has to equal the starting list.
    EXPECT_EQ(c.edit(list), c.result);
    EXPECT_EQ(shape(list), c.expected);
  }
}

// The first argument picks the direction, false for up, and the second allows wrapping. From row 0
// up without looping nothing moves and the result is false; with looping the focus goes to row 2,
// and one step down brings it back to 0. Without a focused row there is nothing to step from, even
// with looping.
TEST(ChapterListCore, WheelStepsWrapOnlyWithLooping) {
  TChapterList list;
  fill(list, "A@0 B@1 C@2", 0);
  EXPECT_FALSE(list.StepFocus(false, false));
  EXPECT_EQ(list.Focused(), 0);
  EXPECT_TRUE(list.StepFocus(false, true));
  EXPECT_EQ(list.Focused(), 2);
  EXPECT_TRUE(list.StepFocus(true, true));
  EXPECT_EQ(list.Focused(), 0);
  list.SetFocused(-1);
  EXPECT_FALSE(list.StepFocus(true, true));
}

TEST(ChapterListCore, CutAndPasteAcrossListsMovesTheChapterAndRenumbersBoth) {
  TListClipboard clipboard;
  // Held by pointer so that it can be destroyed in the middle of the test while the clipboard and
  // the other list live on.
  auto first = std::make_unique<TChapterList>(&clipboard);
  TChapterList second(&clipboard);
  fill(*first, "A@0 B@5 C@7", 1);
  fill(second, "X@0 Y@1", 0);
  EXPECT_EQ(second.Paste(), -1);  // nothing copied yet
  // A cut only marks the chapter. It leaves the source when it is pasted, so a cut that is never
  // pasted loses nothing.
  ASSERT_TRUE(first->Copy(true));
  EXPECT_EQ(shape(*first), "1.A@00:00:00.000 2.B@00:05:00.000* 3.C@00:07:00.000");  // cut removes nothing yet
  bool cut = false;
  // The chapter goes in after the focused row 0, hence row 1. The flag tells the caller that the
  // source list has changed too.
  EXPECT_EQ(second.Paste(&cut), 1);
  EXPECT_TRUE(cut);
  EXPECT_EQ(shape(second), "1.X@00:00:00.000 2.B@00:05:00.000* 3.Y@00:01:00.000");
  EXPECT_EQ(shape(*first), "1.A@00:00:00.000 2.C@00:07:00.000*");
  // A cut chapter can be pasted once only; a second paste would refer to a chapter that has left
  // its list.
  EXPECT_TRUE(clipboard.IsEmpty());

  // A copy stays where it was and can be pasted again; without focus it goes after the last.
  second.SetFocused(0);
  ASSERT_TRUE(second.Copy(false));
  second.SetFocused(-1);
  EXPECT_EQ(second.Paste(&cut), 3);
  EXPECT_FALSE(cut);
  EXPECT_EQ(shape(second), "1.X@00:00:00.000 2.B@00:05:00.000 3.Y@00:01:00.000 4.X@00:00:00.000*");
  EXPECT_FALSE(clipboard.IsEmpty());

  // Cut and paste within one list.
  second.SetFocused(0);
  second.Copy(true);
  second.SetFocused(2);
  // X is inserted after row 2, and then the original in row 0 goes away, which pulls the new one
  // up from row 3 to 2. The returned row and the focus must reflect the list after the removal.
  EXPECT_EQ(second.Paste(), 2);
  EXPECT_EQ(shape(second), "1.B@00:05:00.000 2.Y@00:01:00.000 3.X@00:00:00.000* 4.X@00:00:00.000");

  // The clipboard never outlives its chapter: deleting, clearing or destroying the list empties it.
  second.SetFocused(1);
  second.Copy(false);
  second.Delete(false);
  EXPECT_TRUE(clipboard.IsEmpty());
  first->SetFocused(0);
  first->Copy(false);
  // Destroying the source has to clear the clipboard, otherwise the paste below would reach for a
  // chapter that no longer exists.
  first.reset();
  EXPECT_TRUE(clipboard.IsEmpty());
  EXPECT_EQ(second.Paste(), -1);
  second.SetFocused(0);
  second.Copy(true);
  // Clearing must drop a pending cut just as it drops a copy.
  second.Clear();
  EXPECT_TRUE(clipboard.IsEmpty());
}

TEST(ChapterListCore, PasteIntoAnEmptyListMakesTheOnlyChapter) {
  TListClipboard clipboard;
  TChapterList source(&clipboard), target(&clipboard);
  fill(source, "A@1", 0);
  source.Copy(false);
  // With neither a row nor a focus to go by, the chapter becomes row 0 and takes the focus.
  EXPECT_EQ(target.Paste(), 0);
  EXPECT_EQ(shape(target), "1.A@00:01:00.000*");
}

TEST(ChapterListCore, TimeToolsFollowTheirRules) {
  {
    SCOPED_TRACE("stretch and stretch back");
    TChapterList list;
    fill(list, "A@60 B@0.5", -1);
    // From 24000/1001 to 25 frames per second, a factor of about 1.0427: 60 minutes become 62.5625
    // minutes, which is 01:02:33.750.
    const long double factor = 25.0L / (24000.0L / 1001.0L);
    ASSERT_TRUE(list.StretchTimes(arAll, 0, factor, 0));
    EXPECT_EQ(list.At(0)->TimeText, QStringLiteral("01:02:33.750"));
    ASSERT_TRUE(list.StretchTimes(arAll, 0, factor, 0));  // the same factor again changes nothing
    EXPECT_EQ(list.At(0)->TimeText, QStringLiteral("01:02:33.750"));
    // The factor is measured from the unstretched time, not from the current one, so 1 restores
    // the start exactly.
    ASSERT_TRUE(list.StretchTimes(arAll, 0, 1.0L, 0));
    EXPECT_EQ(list.At(0)->TimeNs, 60 * kMinute);
    EXPECT_EQ(list.At(0)->TimeText, QStringLiteral("01:00:00.000"));
  }
  {
    SCOPED_TRACE("stretches through many factors and back give the times exactly");
    TChapterList list;
    list.ExtraTimeText = 0;
    fill(list, "A@0 B@1", -1);
    list.At(0)->SetTime(372'680'000'000);
    // Not a whole millisecond, so a way back through the text instead of the value would be
    // noticed.
    list.At(1)->SetExtraTime(5'999'999'999, 0);
    // The factors run from 0.3996 to about 2.529, shrinking and stretching. If each step rounded
    // the result of the one before, the errors would add up over 200 steps and the exact
    // comparisons below would fail.
    for (int step = 0; step < 200; ++step)
      ASSERT_TRUE(list.StretchTimes(arAll, 0, 0.3996L + step * 0.0107L, 0));
    ASSERT_TRUE(list.StretchTimes(arAll, 0, 1.0L, 0));
    EXPECT_EQ(list.At(0)->TimeText, QStringLiteral("00:06:12.680"));
    EXPECT_EQ(list.At(0)->TimeNs, 372'680'000'000);
    EXPECT_EQ(list.At(1)->TimeNs, kMinute);
    EXPECT_EQ(list.At(1)->ExtraNs, 5'999'999'999);
  }
  {
    SCOPED_TRACE("stretch around an offset");
    TChapterList list;
    fill(list, "A@1 B@10", -1);
    // B lies 5 minutes behind the offset and goes to 5 + 5 * 2 = 15. A lies before it and is
    // simply doubled, from 1 to 2.
    ASSERT_TRUE(list.StretchTimes(arAll, 0, 2.0L, 5 * kMinute));
    EXPECT_EQ(shape(list), "1.A@00:02:00.000 2.B@00:15:00.000");
  }
  {
    SCOPED_TRACE("move below 0 stops at 0");
    TChapterList list;
    fill(list, "A@0.05 B@1", 0);
    // A stands at 3 s and would go to -7 s. It stops at 0 alone; B still moves by the full 10 s.
    ASSERT_TRUE(list.MoveTimes(arAll, 0, -10 * kSecond));
    EXPECT_EQ(shape(list), "1.A@00:00:00.000* 2.B@00:00:50.000");
  }
  {
    SCOPED_TRACE("cut from 10 to 12 minutes");
    TChapterList list;
    fill(list, "A@11 B@15 C@9", -1);
    // A lies inside the cut and lands on its start, B loses the 2 minutes of its length, and C
    // before the cut keeps its time.
    ASSERT_TRUE(list.CutTimes(arAll, 0, 10 * kMinute, 12 * kMinute));
    EXPECT_EQ(shape(list), "1.A@00:10:00.000 2.B@00:13:00.000 3.C@00:09:00.000");
    // The result is still true: an empty or reversed cut is no failure, it just has no effect.
    ASSERT_TRUE(list.CutTimes(arAll, 0, 12 * kMinute, 10 * kMinute));  // end before start: nothing
    EXPECT_EQ(shape(list), "1.A@00:10:00.000 2.B@00:13:00.000 3.C@00:09:00.000");
  }
  {
    SCOPED_TRACE("ranges");
    TChapterList list;
    fill(list, "A@1 B@2 C@3 D@4", -1);
    // Ranges that start at the focused row fail when there is none, and must not fall back on the
    // whole list.
    EXPECT_FALSE(list.MoveTimes(arFromFocused, 0, kMinute));
    EXPECT_FALSE(list.MoveTimes(arCountFromFocused, 2, kMinute));
    EXPECT_EQ(shape(list), "1.A@00:01:00.000 2.B@00:02:00.000 3.C@00:03:00.000 4.D@00:04:00.000");
    list.SetFocused(1);
    // Two rows counted from the focused one are B and C; D keeps its 4 minutes.
    ASSERT_TRUE(list.MoveTimes(arCountFromFocused, 2, kMinute));
    EXPECT_EQ(shape(list), "1.A@00:01:00.000 2.B@00:03:00.000* 3.C@00:04:00.000 4.D@00:04:00.000");
    ASSERT_TRUE(list.MoveTimes(arFromFocused, 0, kMinute));
    EXPECT_EQ(shape(list), "1.A@00:01:00.000 2.B@00:04:00.000* 3.C@00:05:00.000 4.D@00:05:00.000");
    // An unknown range selects no row, yet counts as done. False is for a missing focus or a time
    // that does not fit.
    ASSERT_TRUE(list.MoveTimes(2, 0, kMinute));  // a range of another editor touches nothing
    EXPECT_EQ(shape(list), "1.A@00:01:00.000 2.B@00:04:00.000* 3.C@00:05:00.000 4.D@00:05:00.000");
  }
}

// A tool whose result would put one time of its range beyond the largest time (a chapter's time
// or its second time) changes no row at all, and says so by its result; one that reaches the
// largest time exactly is done.
TEST(ChapterListCore, AToolBeyondTheLargestTimeChangesNoRow) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  struct Case {
    const char *name;
    int64_t second;  // the second row's time; its second time is 1 minute
    std::function<bool(TChapterList &)> tool;
    bool done;
  };
  // The limits are met closely: largest minus 1 minute, moved by 1 minute and 1 ns, is 1 ns too
  // far, while 1 minute fits exactly. In the third case the time itself starts at 0 and fits, but
  // the second time of 1 minute ends 30 s beyond the limit.
  const Case cases[] = {
      {"a move by the largest time", kMinute, [](TChapterList &l) { return l.MoveTimes(arAll, 0, kLargest); },
       false},
      {"a move the last time alone does not take", kLargest - kMinute,
       [](TChapterList &l) { return l.MoveTimes(arAll, 0, kMinute + 1); }, false},
      {"a move the second time alone does not take", 0,
       [](TChapterList &l) { return l.MoveTimes(arFromFocused, 0, kLargest - 30 * kSecond); }, false},
      {"a move to the largest time exactly", kLargest - kMinute,
       [](TChapterList &l) { return l.MoveTimes(arAll, 0, kMinute); }, true},
      {"a stretch by 10000", kLargest / 10000 + 1,
       [](TChapterList &l) { return l.StretchTimes(arAll, 0, 10000.0L, 0); }, false},
      {"a stretch around an offset", kLargest - kSecond,
       [](TChapterList &l) { return l.StretchTimes(arAll, 0, 1.5L, 2 * kSecond); }, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChapterList list;
    list.ExtraTimeText = 0;
    // The second row has the focus, so the case that works from the focused row covers just that
    // one.
    fill(list, "A@0 B@0", 1);
    list.At(1)->SetTime(c.second);
    list.At(1)->SetExtraTime(kMinute, 0);
    const std::string before = shape(list);
    EXPECT_EQ(c.tool(list), c.done);
    if (c.done) {
      EXPECT_EQ(list.At(1)->TimeNs, kLargest);
    } else {
      EXPECT_EQ(shape(list), before);
      EXPECT_EQ(list.At(1)->ExtraNs, kMinute);
      // The first row is at 0 and would fit under any factor. Its time cannot show a half-done
      // stretch, but its stored factor can.
      EXPECT_EQ(list.At(0)->Factor, 1.0L);
    }
  }
}

// A run of new chapters whose times, or those of the chapters it moves on, do not fit adds no
// row and moves none.
TEST(ChapterListCore, ARunBeyondTheLargestTimeAddsNothing) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  struct Case {
    const char *name;
    int position;
    bool moveTimes;
    // In the last case the third interval is just enough to push B, at 5 minutes, past the limit:
    // three times ((largest - 5 min) / 3 + 1) is more than the room left. The new chapters use
    // only two intervals beyond B's time and would fit on their own.
    int64_t interval;
  } cases[] = {
      {"last", 1, false, kLargest / 2},  // from C, the second chapter does not fit
      {"after the focused chapter", 3, false, kLargest / 2},
      {"first, moving the others", 0, true, kLargest / 4},  // C moved by 3 intervals
      {"before the focused chapter, moving it on", 2, true, (kLargest - 5 * kMinute) / 3 + 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChapterList list;
    fill(list, "A@0 B@5 C@6", 1);
    // Puts C at half the range, so that one further interval of that size still fits and a second
    // does not.
    list.At(2)->SetTime(kLargest / 2);
    const std::string before = shape(list);
    // The question asked beforehand and the attempt itself have to agree, and neither may change
    // the list.
    EXPECT_FALSE(list.GenerateFits(3, c.interval, c.position, c.moveTimes));
    EXPECT_EQ(list.Generate(3, c.interval, c.position, c.moveTimes, rules()), -1);
    EXPECT_EQ(shape(list), before);
  }
  TChapterList list;
  // The first chapter of an empty list is at 0, so a run of two spans a single interval and ends
  // exactly on the limit. The result is the last new row.
  EXPECT_EQ(list.Generate(2, kLargest, 1, false, rules()), 1);  // 0 and the largest time
  EXPECT_EQ(list.At(1)->TimeNs, kLargest);
}

// Three chapters 1 minute apart go into 0, 2, 6 with B at 2 focused. Placed after B they start one
// interval later, at 3, 4, 5; placed before B they start on its own time, at 2, 3, 4. Moving the
// followers adds 3 intervals to each, so C goes from 6 to 9. The focus ends on the last new
// chapter.
TEST(ChapterListCore, GenerateInsertsAtItsPositionAndMovesTheFollowers) {
  struct Case {
    const char *name;
    int position;
    bool moveTimes;
    const char *expected;
  } cases[] = {
      {"after the focused chapter", 3, false,
       "1.A@00:00:00.000 2.B@00:02:00.000 3.N3@00:03:00.000 4.N4@00:04:00.000 5.N5@00:05:00.000* "
       "6.C@00:06:00.000"},
      {"after, moving the followers", 3, true,
       "1.A@00:00:00.000 2.B@00:02:00.000 3.N3@00:03:00.000 4.N4@00:04:00.000 5.N5@00:05:00.000* "
       "6.C@00:09:00.000"},
      {"before, moving the focused chapter on", 2, true,
       "1.A@00:00:00.000 2.N2@00:02:00.000 3.N3@00:03:00.000 4.N4@00:04:00.000* 5.B@00:05:00.000 "
       "6.C@00:09:00.000"},
      {"first", 0, true,
       "1.N1@00:00:00.000 2.N2@00:01:00.000 3.N3@00:02:00.000* 4.A@00:03:00.000 5.B@00:05:00.000 "
       "6.C@00:09:00.000"},
      {"last, nothing moves", 1, true,
       "1.A@00:00:00.000 2.B@00:02:00.000 3.C@00:06:00.000 4.N4@00:07:00.000 5.N5@00:08:00.000 "
       "6.N6@00:09:00.000*"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TChapterList list;
    fill(list, "A@0 B@2 C@6", 1);
    // A fresh list per case with the focus on B; the exact row is left to the shape, which marks
    // it.
    EXPECT_GE(list.Generate(3, kMinute, c.position, c.moveTimes, rules()), 0);
    EXPECT_EQ(shape(list), c.expected);
  }
}

// The result is 1 for a match and otherwise a sum: 4 for different counts, 8 for different names,
// so 12 is both. Names are compared only as far as both lists reach, which is why two extra
// chapters alone give 4 and an empty list against one chapter does too. Upper and lower case
// differ, times do not count.
TEST(ChapterListCore, CompareToLooksAtCountsAndNamesOnly) {
  struct Case {
    const char *a;
    const char *b;
    int result;
  } cases[] = {
      {"", "", 1},
      {"A@0 B@1 C@2", "A@9 B@8 C@7", 1},
      {"A@0 B@1 C@2", "A@0 B@1 C@2 D@3 E@4", 4},
      {"A@0 X@1 C@2", "A@0 B@1 C@2 D@3 E@4", 12},
      {"A@0 X@1 C@2", "A@0 B@1 C@2", 8},
      {"", "A@0", 4},
      {"a@0", "A@0", 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    // Neither list needs a clipboard or a focus for the comparison.
    TChapterList a, b;
    fill(a, QString::fromLatin1(c.a), -1);
    fill(b, QString::fromLatin1(c.b), -1);
    EXPECT_EQ(a.CompareTo(b), c.result);
  }
}
