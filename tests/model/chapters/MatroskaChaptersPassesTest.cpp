// Passes over many atoms at once: edition flags, action ranges, frame-rate change, cutting,
// shifting, name transfer, comparing, join editions.
#include "model/chapters/MatroskaChapters.h"
#include "support/ChapterSetBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace quillon;
using quillon::test::buildSet;
using quillon::test::dumpSet;
using quillon::test::sec;

namespace {

// Some cases switch settings that the whole process shares. They stay switched for the rest of
// that test's table and are put back here, so the order of cases within a table matters but the
// order of tests does not.
class ChapterPasses : public ::testing::Test {
protected:
  void TearDown() override {
    auto &settings = MkChaptersSettings();
    settings.CalcOrderedEndTimes = true;
    settings.DefaultEditionOnly1 = true;
    ChapterClipboard().Clear();
  }
};

struct PassCase {
  const char *label;
  const char *set;
  std::function<void(TMkChapters &)> pass;
  const char *expected;
};

void runCases(const std::vector<PassCase> &cases) {
  for (const auto &c : cases) {
    auto set = buildSet(c.set);
    c.pass(*set);
    EXPECT_EQ(dumpSet(*set).toStdString(), c.expected) << c.label;
  }
}

}  // namespace

TEST_F(ChapterPasses, EditionFlags) {
  // Here "d" marks the default edition and "=400" a duration in seconds. Switching an edition to
  // ordered takes each end from the next start, so A@0 before B@100 becomes 0-100. The last atom
  // ends at the duration, or at its own start if there is none. In a nested list the last atom
  // ends with its parent: A2@50 below A, 0-100, becomes 50-100.
  runCases({
      {"one default edition", "Ed; E; E", [](TMkChapters &s) { s.SetEditionDefault(2, true); },
       "E1\nE2\nE3 d\n"},
      {"several defaults allowed", "Ed; E; E",
       [](TMkChapters &s) {
         // With the restriction on, making the third edition the default took the flag from the
         // first. With it off, both keep theirs.
         MkChaptersSettings().DefaultEditionOnly1 = false;
         s.SetEditionDefault(2, true);
       },
       "E1 d\nE2\nE3 d\n"},
      {"ordered: ends from next starts and duration", "E=400 A@0 B@100 C@250",
       [](TMkChapters &s) { s.SetEditionOrdered(0, true); },
       "E1 o =400\n  1.1 0-100 A\n  1.2 100-250 B\n  1.3 250-400 C\n"},
      {"ordered without duration: last ends at its start", "E A@0 B@100 C@250",
       [](TMkChapters &s) { s.SetEditionOrdered(0, true); },
       "E1 o\n  1.1 0-100 A\n  1.2 100-250 B\n  1.3 250-250 C\n"},
      {"ordered: nested lists end at their parent's end", "E=400 A@0 [A1@10 A2@50] B@100",
       [](TMkChapters &s) { s.SetEditionOrdered(0, true); },
       "E1 o =400\n  1.1 0-100 A\n    1.1.1 10-50 A1\n    1.1.2 50-100 A2\n  1.2 100-400 B\n"},
      {"ordered without calculation: only missing or early ends", "E A@0 B@100-50 C@250-300",
       [](TMkChapters &s) {
         // Without the calculation, ends are merely made valid: A has none and gets its start, B's
         // end 50 lies before its start 100 and is raised to 100, and C's 300 stays although
         // nothing else supports it.
         MkChaptersSettings().CalcOrderedEndTimes = false;
         s.SetEditionOrdered(0, true);
       },
       "E1 o\n  1.1 0-0 A\n  1.2 100-100 B\n  1.3 250-300 C\n"},
      {"switching off keeps ends", "Eo A@0-100", [](TMkChapters &s) { s.SetEditionOrdered(0, false); },
       "E1\n  1.1 0-100 A\n"},
      {"all unordered", "Eo A@0-100; Eo B@0-5", [](TMkChapters &s) { s.MakeEditionsUnordered(); },
       "E1\n  1.1 0 A\nE2\n  2.1 0 B\n"},
      {"properties over a range", "E=5; E; E=9",
       [](TMkChapters &s) {
         // The range 1 to 7 is cut off at the last edition, index 2. A duration of 0 removes the 9
         // s of the third edition, whereas -1 further down keeps the 5 s of the first. A range
         // that begins below 0 is refused as a whole, not cut off.
         s.SetEditionProperties(1, 7, "c", "Name", 0);
         EXPECT_EQ(s.Editions[2]->Displays[0]->EditionString, "Name");
         EXPECT_EQ(s.Editions[1]->Comment, "c");
         s.SetEditionProperties(0, 0, " ", "", -1);   // keeps comment and duration
         s.SetEditionProperties(-1, 2, "x", "y", 7);  // nothing
       },
       "E1 =5\nE2\nE3\n"},
  });
}

TEST_F(ChapterPasses, FrameRateChange) {
  const long double factor = 25.0L / 23.976L;
  auto set = buildSet("E A@100 B@0-100");
  // 100 s x 25 / 23.976 gives 104.270937604 s, rounded to whole nanoseconds. The factor is stored
  // in each atom, also where a time is 0 and scaling changes nothing.
  set->ChangeFrameRate(1, 0, 0, factor, {});
  TChapterAtom *a = set->Editions[0]->Chapters[0];
  EXPECT_EQ(a->StartNs, 104270937604);
  EXPECT_EQ(a->RateFactor, factor);
  EXPECT_EQ(set->Editions[0]->Chapters[1]->RateFactor, factor);  // zero times still record it
  EXPECT_EQ(set->Editions[0]->Chapters[1]->EndNs, 104270937604);
  // A factor applies to the original times, not to the current ones. That is why 1.0 brings back
  // 100 s instead of leaving 104.27 s in place.
  set->ChangeFrameRate(1, 0, 0, 1.0L, {});
  EXPECT_EQ(a->StartNs, sec(100));
  EXPECT_EQ(a->StartText, "00:01:40.000000000");
  // Factors out of range are ignored and the times stay. The lower limit lies between 1e-10,
  // refused here, and 1e-9, which the next test uses.
  for (long double bad : {0.0L, 20000.0L, 1e-10L}) {
    set->ChangeFrameRate(1, 0, 0, bad, {});
    EXPECT_EQ(a->StartNs, sec(100));
  }

  // With an offset: times before it scale around zero, later ones around the offset.
  auto withOffset = buildSet("E A@5 B@110");
  // A at 5 lies before the offset of 10 and is simply doubled to 10. B lies after it and becomes
  // 10 + (110 - 10) x 2 = 210.
  withOffset->ChangeFrameRate(2, 0, sec(10), 2.0L, {0});
  EXPECT_EQ(dumpSet(*withOffset).toStdString(), "E1\n  1.1 10 A\n  1.2 210 B\n");
}

TEST_F(ChapterPasses, FrameRateChangesBackAndForthGiveTheTimesBackExactly) {
  // 00:06:12.680 with an end, one without an end, one at 0 whose end a tiny factor takes to 0.
  auto set = buildSet("E A@0 B@0 C@0-1");
  TChapterAtom *a = set->Editions[0]->Chapters[0];
  TChapterAtom *b = set->Editions[0]->Chapters[1];
  TChapterAtom *c = set->Editions[0]->Chapters[2];
  a->SetStartNs(372'680'000'000);
  a->SetEndNs(372'680'000'001);
  b->SetStartNs(5'999'999'999);
  c->SetEndNs(1);
  const auto before = dumpSet(*set).toStdString();
  // A missing end shows in its empty text, as the number alone would look like an end at 0. The
  // passes below must not give B an end.
  ASSERT_TRUE(b->EndText.isEmpty());
  // Source and target rate changed one after the other, then a tiny factor, then back to 1.
  const long double rates[] = {24000.0L / 1001, 25000.0L / 1001, 48000.0L / 1001, 25, 60000.0L / 1001, 24};
  // Six rates make 36 pairs with two changes each, 72 passes in all. If each pass scaled the
  // rounded result of the one before, the errors would add up and the final comparison would fail
  // by some nanoseconds.
  for (const long double source : rates)
    for (const long double target : rates) {
      set->ChangeFrameRate(1, 0, 0, source / (24000.0L / 1001), {});
      set->ChangeFrameRate(1, 0, 0, source / target, {});
    }
  // An end of 1 ns times 1e-9 rounds to 0, and no factor can bring a 0 back. The return to 1 ns
  // below therefore works only if the original time is kept apart from the current one.
  set->ChangeFrameRate(1, 0, 0, 1e-9L, {});
  EXPECT_EQ(c->EndNs, 0);
  set->ChangeFrameRate(1, 0, 0, 1.0L, {});
  EXPECT_EQ(dumpSet(*set).toStdString(), before);
  EXPECT_EQ(a->StartText, "00:06:12.680000000");
  // Start and end lie one nanosecond apart, so an error of a single unit would show.
  EXPECT_EQ(a->EndText, "00:06:12.680000001");
  EXPECT_TRUE(b->EndText.isEmpty());
}

TEST_F(ChapterPasses, ActionRanges) {
  // Shifting by 1000 s works as a marker: an atom was visited by the pass exactly when its time in
  // the dump is 1000 or more.
  auto shift = [](int mode, int count, ChapterPath path) {
    return [=](TMkChapters &s) { s.ShiftTimes(mode, count, sec(1000), path); };
  };
  const char *set = "E A@0 [A1@1] B@2 [B1@3 B2@4] C@5; E D@0";
  // Mode 5 counts nested atoms as well, in the order of the dump: two from A are A and A1, three
  // from B are B, B1 and B2, which leaves C alone. Mode 4 runs to the end of the list that holds
  // the atom, so starting at B2 it reaches neither C nor the other edition.
  runCases({
      {"mode 1: everything", set, shift(1, 0, {}),
       "E1\n  1.1 1000 A\n    1.1.1 1001 A1\n  1.2 1002 B\n    1.2.1 1003 B1\n    1.2.2 1004 B2\n  1.3 1005 "
       "C\nE2\n  2.1 1000 D\n"},
      {"mode 2: one edition", set, shift(2, 0, {1, 0}),
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 2 B\n    1.2.1 3 B1\n    1.2.2 4 B2\n  1.3 5 C\nE2\n  2.1 1000 "
       "D\n"},
      {"mode 4: from an atom on, with nested atoms", set, shift(4, 0, {0, 1}),
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 1002 B\n    1.2.1 1003 B1\n    1.2.2 1004 B2\n  1.3 1005 "
       "C\nE2\n  2.1 0 D\n"},
      {"mode 4 on a nested atom stays in its list", set, shift(4, 0, {0, 1, 1}),
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 2 B\n    1.2.1 3 B1\n    1.2.2 1004 B2\n  1.3 5 C\nE2\n  2.1 0 "
       "D\n"},
      {"mode 4 with an edition path is mode 2", set, shift(4, 0, {1}),
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 2 B\n    1.2.1 3 B1\n    1.2.2 4 B2\n  1.3 5 C\nE2\n  2.1 1000 "
       "D\n"},
      {"mode 5: count 2 from an atom with one nested atom", set, shift(5, 2, {0, 0}),
       "E1\n  1.1 1000 A\n    1.1.1 1001 A1\n  1.2 2 B\n    1.2.1 3 B1\n    1.2.2 4 B2\n  1.3 5 C\nE2\n  2.1 "
       "0 D\n"},
      {"mode 5: count 3 from B", set, shift(5, 3, {0, 1}),
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 1002 B\n    1.2.1 1003 B1\n    1.2.2 1004 B2\n  1.3 5 C\nE2\n  "
       "2.1 0 D\n"},
      {"mode 3 and bad paths visit nothing", set,
       [](TMkChapters &s) {
         // Nothing may move for a mode without a range, an atom index past the end, a missing
         // edition or an empty path. The four calls share one set, so a single visit by any of
         // them would show.
         s.ShiftTimes(3, 0, sec(1000), {0, 0});
         s.ShiftTimes(4, 0, sec(1000), {0, 9});
         s.ShiftTimes(2, 0, sec(1000), {7});
         s.ShiftTimes(4, 0, sec(1000), {});
       },
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 2 B\n    1.2.1 3 B1\n    1.2.2 4 B2\n  1.3 5 C\nE2\n  2.1 0 "
       "D\n"},
  });

  auto languages = buildSet(set);
  const QStringList tags{"de", "de-AT"};
  // The ranges are the same for other passes: mode 4 from the third atom reaches C alone. B stands
  // before it and keeps "en", the language the builder gives to names.
  languages->SetDisplayLanguages(&tags, 4, 0, {0, 2});
  EXPECT_EQ(languages->Editions[0]->Chapters[2]->Displays[0]->LanguagesIETF, tags);
  EXPECT_EQ(languages->Editions[0]->Chapters[1]->Displays[0]->LanguagesIETF, QStringList{"en"});
}

TEST_F(ChapterPasses, CuttingAndShifting) {
  // Cutting 60-120 closes a gap of 60 s: A lies before it and stays, B's times fall inside and
  // both become 60, C moves from 200-250 to 140-190. Shifting back by 30 s stops at 0. An
  // unordered end does not move, so 10-50 becomes 0-50; an ordered one does, so 10-20 becomes 0-0
  // and 100-200 becomes 70-170.
  runCases({
      {"cut 60-120 s", "E A@30 B@90-100 C@200-250",
       [](TMkChapters &s) { s.CutTimeRange(1, 0, sec(60), sec(120), {}); },
       "E1\n  1.1 30 A\n  1.2 60-60 B\n  1.3 140-190 C\n"},
      {"empty span does nothing", "E A@30",
       [](TMkChapters &s) { s.CutTimeRange(1, 0, sec(60), sec(60), {}); }, "E1\n  1.1 30 A\n"},
      {"shift back in an unordered edition: ends stay", "E A@10-50 B@100",
       [](TMkChapters &s) { s.ShiftTimes(2, 0, -sec(30), {0}); }, "E1\n  1.1 0-50 A\n  1.2 70 B\n"},
      {"shift back in an ordered edition: ends move, not before the start", "Eo A@10-20 B@100-200",
       [](TMkChapters &s) { s.ShiftTimes(2, 0, -sec(30), {0}); }, "E1 o\n  1.1 0-0 A\n  1.2 70-170 B\n"},
      {"mode 1 asks each edition whether it is ordered", "Eo A@10-20; E B@10-20",
       [](TMkChapters &s) { s.ShiftTimes(1, 0, sec(5), {}); }, "E1 o\n  1.1 15-25 A\nE2\n  2.1 15-20 B\n"},
  });
}

// Every start and end of a set as the file would hold them, nested atoms included.
QStringList timeTexts(const TMkChapters &set) {
  QStringList texts;
  // A lambda cannot call itself by name while its type is still being deduced, so it receives
  // itself as the first argument and passes that on for the nested atoms.
  auto walk = [&](auto &self, const TOwnedList<TChapterAtom> &list) -> void {
    for (const TChapterAtom *atom : list) {
      // The end text is empty for an atom without an end, which leaves a trailing "-". A missing
      // end and an end at 0 thus stay distinct in the comparison.
      texts << atom->StartText + u'-' + atom->EndText;
      self(self, atom->Chapters);
    }
  };
  for (const TEditionEntry *edition : set.Editions) walk(walk, edition->Chapters);
  return texts;
}

// Counted in nanoseconds this is 2562047:47:16.854775807, the last time that fits into the 64-bit
// value.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

// A pass whose result would put one time of its range beyond the largest time changes no time
// at all (none wraps round or stops at a limit, the others are not moved without it); one that
// reaches the largest time exactly is done. A result that is merely negative still becomes 0.
TEST_F(ChapterPasses, APassBeyondTheLargestTimeChangesNothing) {
  struct Case {
    const char *label;
    const char *set;
    int64_t lateStart;  // the start (and end) of the set's last atom "L", when not 0
    std::function<void(TMkChapters &)> pass;
    const char *after;  // the last atom's start and end texts after the pass; none: unchanged
  };
  auto shift = [](int mode, int64_t by) { return [=](TMkChapters &s) { s.ShiftTimes(mode, 0, by, {0}); }; };
  auto stretch = [](long double factor, int64_t offset) {
    return [=](TMkChapters &s) { s.ChangeFrameRate(1, 0, offset, factor, {}); };
  };
  // One time that does not fit stops the whole pass. With a shift of kLargest - 30 s, A at 0 would
  // fit but L at 60 would not, so both stay. With kLargest - 15 s, L's start at 10 would fit and
  // its end at 20 would not. In the other direction, kLargest plus (-kLargest - 1) is -1, a plain
  // negative result, and becomes 0.
  const Case cases[] = {
      {"a shift by the largest time", "E A@0 B@1 L@2", 0, shift(2, kLargest), nullptr},
      {"a shift that the last chapter alone does not take", "E A@0 L@60", 0, shift(2, kLargest - sec(30)),
       nullptr},
      {"a shift of ordered ends", "Eo A@0-10 L@10-20", 0, shift(2, kLargest - sec(15)), nullptr},
      {"a shift of a range from the focused chapter", "E A@0 L@0", kLargest - 5, shift(4, 6), nullptr},
      {"a shift to the largest time exactly", "E A@0 L@0", kLargest - 5, shift(2, 5),
       "2562047:47:16.854775807-"},
      {"a large negative shift is 0", "E A@0 L@0", kLargest, shift(2, -kLargest - 1), "00:00:00.000000000-"},
      {"a stretch by 10000", "E A@0 L@1", sec(1e15), stretch(10000, 0), nullptr},
      {"a stretch of an end", "Eo A@0-1 L@0-0", sec(1e9), stretch(10, 0), nullptr},
      {"a stretch around an offset", "E A@0 L@0", kLargest - sec(10), stretch(1.5L, sec(10)), nullptr},
      {"a stretch that fits", "E A@0 L@0", sec(1e9), stretch(2, 0), "555555:33:20.000000000-"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    auto set = buildSet(c.set);
    TChapterAtom *late = set->Editions[0]->Chapters.Last();
    if (c.lateStart != 0) {
      late->SetStartNs(c.lateStart);
      // The end follows the new start only where the atom had one, so that atoms without an end
      // stay without one. Otherwise the late start would lie after its own end.
      if (!late->EndText.isEmpty())
        late->SetEndNs(c.lateStart);
    }
    const QStringList before = timeTexts(*set);
    c.pass(*set);
    if (!c.after) {
      // The texts of the whole set are compared, not just those of L: the earlier atoms, which
      // would have fitted, must not have moved either.
      EXPECT_EQ(timeTexts(*set), before);
    } else {
      // The walk follows list order, so the last text belongs to L, the last atom of the single
      // edition.
      EXPECT_EQ(timeTexts(*set).constLast(), QLatin1String(c.after));
    }
  }
}

// A run of new chapters whose times, or those of the chapters it moves on, do not fit changes
// nothing: no chapter is added, none moved, no edition made.
TEST_F(ChapterPasses, ARunBeyondTheLargestTimeInsertsNothing) {
  struct Case {
    const char *label;
    const char *set;
    int count;
    int64_t interval;
    bool newEdition;
    int insertType;
    bool moveTimes;
    ChapterPath path;
  };
  // Each row has one time that is too late. In the first, the third atom would start at 2 x
  // (kLargest / 2 + 1), just past the limit. In the ordered row the last start fits, but its end,
  // 10 s plus two intervals, is 1 ns too late. In the fourth the new atoms are no problem; B at
  // 100 would move on by about kLargest - 50 s.
  const Case cases[] = {
      {"a new edition's run", "E A@0", 3, kLargest / 2 + 1, true, 4, false, {0}},
      {"after the last chapter", "E A@0 B@10", 2, kLargest / 2, false, 4, false, {0, 1}},
      {"ordered: the last chapter's end",
       "Eo A@0-10",
       2,
       (kLargest - sec(10)) / 2 + 1,
       false,
       4,
       false,
       {0, 0}},
      {"the chapters it moves", "E A@0 B@100", 2, (kLargest - sec(50)) / 2, false, 1, true, {0, 0}},
      {"before the focused chapter", "E A@0 B@100", 2, kLargest / 2, false, 2, true, {0, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    auto set = buildSet(c.set);
    const QString before = dumpSet(*set);
    const QStringList times = timeTexts(*set);
    // The check answers in advance what the insertion will do, so both must refuse the same run.
    // It takes the set as it stands and must leave it unchanged too.
    EXPECT_FALSE(
        set->ChapterRunFits(c.count, c.newEdition, c.insertType, c.moveTimes, false, c.interval, c.path));
    EXPECT_FALSE(set->InsertChapters(c.count, c.newEdition, c.insertType, false, QString(), QString(), 0,
                                     false, 0, c.moveTimes, false, 0, c.interval, c.path));
    // The tree shows that no atom or edition was added, and the texts show that no existing time
    // was moved before the run was refused.
    EXPECT_EQ(dumpSet(*set), before);
    EXPECT_EQ(timeTexts(*set), times);
  }
  // The same run one nanosecond shorter apart fits, its last chapter at the largest time.
  auto set = buildSet("E A@0");
  EXPECT_TRUE(set->InsertChapters(2, false, 4, false, QString(), QString(), 0, false, 0, false, false, 0,
                                  kLargest / 2, {0, 0}));
  // kLargest is odd, so halving it drops 1 and two intervals from 0 come to kLargest - 1.
  EXPECT_EQ(set->Editions[0]->Chapters.Last()->StartNs, kLargest - 1);
}

TEST_F(ChapterPasses, CopyingNames) {
  auto source = buildSet("E A@0 [A1@1] B@2 C@3; E D@0");
  source->Editions[0]->Chapters[1]->DeleteDisplay(0);  // B has no name: skipped
  source->Editions[0]->Chapters[0]->InsertDisplay(1, "A-de", "de");
  // Names are matched by position, edition by edition and level by level: x takes A's name and y
  // takes A1's. Here z has no counterpart and q's counterpart B has no name, so both keep their
  // own. C and D find no atom to go to, and none is added for them.
  auto target = buildSet("E x@0 [y@1 z@2] q@2; E");
  // Index -1 appends. x now has three names and its counterpart A has two, so the first two are
  // overwritten, with their languages, and "keep too" is left over.
  target->Editions[0]->Chapters[0]->InsertDisplay(-1, "keep", "fr");
  target->Editions[0]->Chapters[0]->InsertDisplay(-1, "keep too", "fr");
  EXPECT_TRUE(target->CopyNamesFrom(source.get()));
  EXPECT_EQ(dumpSet(*target).toStdString(), "E1\n  1.1 0 A\n    1.1.1 1 A1\n    1.1.2 2 z\n  1.2 2 q\nE2\n");
  const TChapterAtom *x = target->Editions[0]->Chapters[0];
  ASSERT_EQ(x->Displays.Count(), 3);
  EXPECT_EQ(x->Displays[1]->ChapterString, "A-de");
  EXPECT_EQ(x->Displays[1]->LanguagesIETF, QStringList{"de"});
  EXPECT_EQ(x->Displays[2]->ChapterString, "keep too");

  auto bare = buildSet("E a@0");
  // An atom without any name still receives both of A's. Its Name must follow as well, since it is
  // kept beside the list of displays.
  bare->Editions[0]->Chapters[0]->DeleteDisplay(0);
  EXPECT_TRUE(bare->CopyNamesFrom(source.get()));
  EXPECT_EQ(bare->Editions[0]->Chapters[0]->Name, "A");
  EXPECT_EQ(bare->Editions[0]->Chapters[0]->Displays.Count(), 2);

  TMkChapters empty;
  // False means there was nothing to copy: no edition in the source, none in the target, or no
  // source at all.
  EXPECT_FALSE(target->CopyNamesFrom(&empty));
  EXPECT_FALSE(empty.CopyNamesFrom(source.get()));
  EXPECT_FALSE(target->CopyNamesFrom(nullptr));
}

TEST_F(ChapterPasses, Comparing) {
  auto base = buildSet("E A@0 [A1@1] B@2; E C@0");
  EXPECT_EQ(base->CompareWith(base.get()), ccEqual);
  TMkChapters empty;
  TMkChapters empty2;
  EXPECT_EQ(empty.CompareWith(&empty2), ccEqual);
  // The result is a set of flags, and an empty set differs from a filled one in both counts.
  EXPECT_EQ(empty.CompareWith(base.get()), ccEditionCount | ccChapterCount);

  struct Case {
    const char *label;
    std::function<void(TMkChapters &)> change;
    // Flags that differ are combined. A second name on one atom counts as a difference in names,
    // and deleting an edition reports the edition count alone although its atom C goes with it.
    // Times have no flag, so a shifted set compares as equal.
    int expected;
  } cases[] = {
      {"one language",
       [](TMkChapters &s) { s.Editions[1]->Chapters[0]->Displays[0]->LanguagesIETF = {"de"}; },
       ccDisplayLanguages},
      {"one nested name",
       [](TMkChapters &s) { s.Editions[0]->Chapters[0]->Chapters[0]->Displays[0]->ChapterString = "z"; },
       ccDisplayNames},
      {"display count", [](TMkChapters &s) { s.Editions[0]->Chapters[1]->InsertDisplay(-1, "B", "en"); },
       ccDisplayNames},
      {"nested count",
       [](TMkChapters &s) {
         s.DeleteChapter(false, {0, 0, 0});
       },
       ccChapterCount},
      {"edition count", [](TMkChapters &s) { s.DeleteEdition(1); }, ccEditionCount},
      {"times are not compared", [](TMkChapters &s) { s.ShiftTimes(1, 0, sec(9), {}); }, ccEqual},
      {"everything",
       [](TMkChapters &s) {
         // B is deleted before the name and language of A are changed. A difference in the counts
         // must not end the comparison, or the other two flags would be missing.
         s.DeleteChapter(false, {0, 1});
         s.Editions[0]->Chapters[0]->Displays[0]->ChapterString = "z";
         s.Editions[0]->Chapters[0]->Displays[0]->LanguagesIETF = {"de"};
       },
       ccChapterCount | ccDisplayNames | ccDisplayLanguages},
  };
  for (const auto &c : cases) {
    // Every case changes its own clone, so the changes do not add up and base stays the common
    // reference.
    auto changed = base->Clone();
    c.change(*changed);
    EXPECT_EQ(base->CompareWith(changed.get()), c.expected) << c.label;
  }
}

// ---------------------------------------------------------------------------------------------
// Join editions

namespace {

// Builds a description with a single part that plays all pieces in the given order. A piece is a
// start, an end and a file name, with times inside its own file, whereas the chapter times count
// along the joined pieces.
TJoinDescription joinOf(std::vector<TJoinPiece> pieces, std::vector<int64_t> times, int64_t duration) {
  TJoinDescription d;
  d.NamePrefix = "Chapter";
  d.ContinuationPrefix = "Cont";
  d.LanguageTag = "en";
  d.Pieces = std::move(pieces);
  TJoinPart part;
  for (int i = 0; i < int(d.Pieces.size()); ++i) part.Pieces.push_back(i);
  part.Times = std::move(times);
  part.DurationNs = duration;
  part.Comment = "part";
  d.Parts.push_back(part);
  return d;
}

}  // namespace

TEST_F(ChapterPasses, JoinEditions) {
  // A time is carried over by using up the pieces in turn. With a = 0-30 and b = 100-150, the time
  // 40 is 30 s of a plus 10 s of b, so its chapter starts at 110. The chapter from 20 then ends
  // with its piece at 30 and goes on as the hidden "Cont" atom 100-110. The stretch before the
  // first time is filled in the same way: 20 in a piece that starts at 10 leaves 10-30.
  struct Case {
    const char *label;
    // Without times, each piece gives one chapter of its full length. A time past the duration
    // starts no chapter but still ends the one before it: with a duration of 20, the time 30 lies
    // 10 s into b, and the continuation there is 0-10.
    TJoinDescription description;
    std::function<void(TJoinDescription &)> adjust;
    const char *expected;
  } cases[] = {
      {"one chapter per piece, named after the files",
       joinOf({{0, sec(60), "a.mkv"}, {0, sec(40), "b.mkv"}}, {}, sec(100)),
       [](TJoinDescription &d) { d.UseFileNames = true; }, "E1 o =100\n  1.1 0-60 a.mkv\n  1.2 0-40 b.mkv\n"},
      {"lead-in before the first time", joinOf({{sec(10), sec(70), "a"}}, {sec(20), sec(50)}, sec(60)),
       nullptr, "E1 o =60\n  1.1 10-30 Cont 1 (a) h\n  1.2 30-60 Chapter 1 (a)\n  1.3 60-70 Chapter 2 (a)\n"},
      {"lead-in longer than the first piece",
       joinOf({{0, sec(10), "a"}, {sec(100), sec(150), "b"}}, {sec(30)}, sec(60)), nullptr,
       "E1 o =60\n  1.1 0-10 Cont 1 (a) h\n  1.2 100-120 Cont 2 (b) h\n  1.3 120-150 Chapter 1 (b)\n"},
      {"a chapter crossing into the next piece",
       joinOf({{0, sec(30), "a"}, {sec(100), sec(150), "b"}}, {0, sec(20)}, sec(80)), nullptr,
       "E1 o =80\n  1.1 0-20 Chapter 1 (a)\n  1.2 20-30 Chapter 2 (a)\n  1.3 100-150 Cont 1 (b) h\n"},
      {"a chapter crossing a piece and ending inside the next",
       joinOf({{0, sec(30), "a"}, {sec(100), sec(150), "b"}}, {0, sec(20), sec(40)}, sec(80)), nullptr,
       "E1 o =80\n  1.1 0-20 Chapter 1 (a)\n  1.2 20-30 Chapter 2 (a)\n  1.3 100-110 Cont 1 (b) h\n"
       "  1.4 110-150 Chapter 3 (b)\n"},
      {"hidden chapters", joinOf({{0, sec(10), "a"}, {0, sec(10), "b"}}, {}, sec(20)),
       [](TJoinDescription &d) { d.HideChapters = true; },
       "E1 o =20\n  1.1 0-10 Chapter 1 (a) h\n  1.2 0-10 Chapter 2 (b) h\n"},
      {"times past the duration are skipped",
       joinOf({{0, sec(20), "a"}, {0, sec(20), "b"}}, {0, sec(10), sec(30)}, sec(20)), nullptr,
       "E1 o =20\n  1.1 0-10 Chapter 1 (a)\n  1.2 10-20 Chapter 2 (a)\n  1.3 0-10 Cont 1 (b) h\n"},
      {"bad piece indexes are ignored", joinOf({{0, sec(10), "a"}}, {}, sec(10)),
       [](TJoinDescription &d) { d.Parts[0].Pieces.push_back(7); }, "E1 o =10\n  1.1 0-10 Chapter 1 (a)\n"},
  };
  for (auto &c : cases) {
    // Some rows have no adjustment, and calling an empty std::function would throw.
    if (c.adjust)
      c.adjust(c.description);
    TMkChapters set;
    EXPECT_TRUE(set.BuildJoinEditions(c.description));
    EXPECT_EQ(dumpSet(set).toStdString(), c.expected) << c.label;
    // The lines below read the first edition, so the test stops here if it is missing.
    ASSERT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Editions[0]->Comment, "part");
    for (const TChapterAtom *atom : set.Editions[0]->Chapters) {
      // Each atom carries the ordered flag itself, besides the edition's "o" in the dump, so
      // hidden continuations have to be marked as well.
      EXPECT_TRUE(atom->OrderedEdition);
      EXPECT_EQ(atom->Displays[0]->LanguagesIETF, QStringList{"en"});
    }
  }
}

TEST_F(ChapterPasses, JoinEditionsTakeTimesAndNamesFromASourceSet) {
  auto source = buildSet("E Intro@0 Main@20");
  // Without a name in the source, the atom falls back to the prefix and its number. Main at 20
  // therefore becomes "Chapter 2 (a)", while Intro keeps its name.
  source->Editions[0]->Chapters[1]->DeleteDisplay(0);
  // The time 5 given here does not appear in the result: the starts 0 and 20 of the source set
  // replace it.
  TJoinDescription d = joinOf({{0, sec(30), "a"}, {sec(100), sec(150), "b"}}, {sec(5)}, sec(80));
  d.HideChapters = true;  // not applied to times from the source
  // The description holds a plain pointer, so source has to live until the editions are built.
  d.SourceChapters = source.get();
  TMkChapters set;
  set.BuildJoinEditions(d);
  // Main starts 20 s into a, ends with that piece at 30 and goes on through b as 100-150. This
  // continuation is hidden even though hiding is not applied to the chapters themselves.
  EXPECT_EQ(dumpSet(set).toStdString(),
            "E1 o =80\n  1.1 0-20 Intro\n  1.2 20-30 Chapter 2 (a)\n  1.3 100-150 Cont 1 (b) h\n");
}
