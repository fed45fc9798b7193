// Edit operations addressed by paths: (set, operation, path) -> tree, plus the chapter
// clipboard across sets.
#include "support/ChapterSetBuilder.h"
#include "model/chapters/MatroskaChapters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
using quillon::test::buildSet;
using quillon::test::dumpSet;
using quillon::test::sec;

namespace {

// The clipboard and the chapter settings are shared by the whole process, so whatever a test
// leaves in them would reach the next one. TearDown therefore restores both, also after a failed
// assertion.
class ChapterEdit : public ::testing::Test {
protected:
  void TearDown() override {
    ChapterClipboard().Clear();
    auto &settings = MkChaptersSettings();
    settings.AutoChapTimeItLast = true;
    // In nanoseconds: 300 s, the step that the automatic times in AddingChapters are worked out
    // with.
    settings.AutoChapTimeDuration = 300000000000;
  }
};

// In the set text, "E" opens an edition, "o" after it makes it ordered, ";" separates editions,
// name@start-end gives an atom in seconds and brackets hold its nested atoms. Paths count from 0
// and begin with the edition, while the dump counts from 1: path {0, 2} is the atom printed as
// 1.3.
struct EditCase {
  const char *label;
  const char *set;
  std::function<void(TMkChapters &)> operation;
  const char *expected;
};

// Each case gets a fresh set, but the clipboard and the settings carry over from case to case
// within one call, since TearDown runs only after the whole test.
void runCases(const std::vector<EditCase> &cases) {
  for (const auto &c : cases) {
    auto set = buildSet(c.set);
    c.operation(*set);
    EXPECT_EQ(dumpSet(*set).toStdString(), c.expected) << c.label;
  }
}

}  // namespace

TEST_F(ChapterEdit, AddingChapters) {
  runCases({
      {"append to unordered: previous start + 300 s", "E A@0 B@300",
       [](TMkChapters &s) {
         // Index 2 equals the number of atoms, so it appends. The given start 0 is replaced by the
         // previous start plus the step: 300 + 300 = 600.
         s.AddChapter({0, 2}, 0, 0, 0, true, false);
       },
       "E1\n  1.1 0 A\n  1.2 300 B\n  1.3 600\n"},
      {"append to ordered: previous end, + 300 s", "Eo A@0-300 B@300-700",
       [](TMkChapters &s) {
         // In an ordered edition the new atom starts where the previous one ends, at 700, and its
         // own end is that start plus 300 s, so 1000.
         s.AddChapter({0, 2}, 0, 0, 0, true, false);
       },
       "E1 o\n  1.1 0-300 A\n  1.2 300-700 B\n  1.3 700-1000\n"},
      {"insert first in ordered: zero start and zero end", "Eo A@0-300 B@300-700",
       [](TMkChapters &s) {
         // The given 5 and 9 are dropped: at index 0 there is no previous atom to count from, so
         // both times become 0. The last argument hides the atom, shown as "h" in the dump.
         s.AddChapter({0, 0}, 0, sec(5), sec(9), true, true);
       },
       "E1 o\n  1.1 0-0 h\n  1.2 0-300 A\n  1.3 300-700 B\n"},
      {"nested atoms get no automatic time", "E A@100",
       [](TMkChapters &s) {
         // The path has three indexes, so the atom lands below A and keeps the start 0 it was
         // given. The first of the two flags is false here, which the dump shows as "x".
         s.AddChapter({0, 0, 0}, 0, 0, 0, false, false);
       },
       "E1\n  1.1 100 A\n    1.1.1 0 x\n"},
      {"loading takes the given times", "E A@0 B@300",
       [](TMkChapters &s) {
         // While Loading is set, times that were read must not be replaced, so 42 and 50 survive
         // although the automatic time is on and the edition has a previous atom.
         s.Loading = true;
         s.AddChapter({0, 2}, 0, sec(42), sec(50), true, false);
       },
       "E1\n  1.1 0 A\n  1.2 300 B\n  1.3 42-50\n"},
      {"automatic time switched off", "E A@0 B@300",
       [](TMkChapters &s) {
         // This stays off for the remaining cases of the table, because the setting is restored in
         // TearDown. A case that expects an automatic time has to stand above this one.
         MkChaptersSettings().AutoChapTimeItLast = false;
         s.AddChapter({0, 2}, 0, 0, 0, true, false);
       },
       "E1\n  1.1 0 A\n  1.2 300 B\n  1.3 0\n"},
      {"bad path adds nothing", "E A@0",
       [](TMkChapters &s) {
         // Three ways to miss: there is no edition 3, {0} names an edition and no place for an
         // atom, and there is no atom 5 to nest under. Each gives null and leaves the tree as it
         // was.
         EXPECT_EQ(s.AddChapter({3, 0}, 0, 0, 0, true, false), nullptr);
         EXPECT_EQ(s.AddChapter({0}, 0, 0, 0, true, false), nullptr);
         EXPECT_EQ(s.AddChapter({0, 5, 0}, 0, 0, 0, true, false), nullptr);
       },
       "E1\n  1.1 0 A\n"},
      {"editions inserted and numbered", "E A@0",
       [](TMkChapters &s) {
         // Inserting at 0 pushes the existing edition back, so its atom changes from 1.1 to 2.1.
         // The three flags come out as "o h d".
         TEditionEntry *e = s.AddEdition(0, true, true, true, 12345);
         EXPECT_EQ(e->EditionUID, "12345");
       },
       "E1 o h d\nE2\n  2.1 0 A\n"},
  });
}

TEST_F(ChapterEdit, InsertingRuns) {
  const int64_t minute = sec(60);
  runCases({
      {"after a top-level atom", "E A@10 B@500",
       [=](TMkChapters &s) {
         // The run starts one interval after the atom of the path: 10 + 60 = 70, then 130 and 190.
         // B at 500 stays, as moving is off. The number in a name follows the atom's position, so
         // 1.2 is called "Ch 02", padded to two digits.
         s.InsertChapters(3, false, 3, true, "Ch", "en", 1, true, 2, false, false, 0, minute, {0, 0});
       },
       "E1\n  1.1 10 A\n  1.2 70 Ch 02\n  1.3 130 Ch 03\n  1.4 190 Ch 04\n  1.5 500 B\n"},
      {"after a top-level atom, moving later siblings", "E A@10 B@500",
       [=](TMkChapters &s) {
         // With moving on, later siblings shift by the length of the whole run, 3 x 60 = 180 s,
         // which takes B from 500 to 680.
         s.InsertChapters(3, false, 3, false, "", "", 0, true, 0, true, false, 0, minute, {0, 0});
       },
       "E1\n  1.1 10 A\n  1.2 70\n  1.3 130\n  1.4 190\n  1.5 680 B\n"},
      {"first into an edition, moving all", "Eo A@0-60",
       [=](TMkChapters &s) {
         // The run takes over the start of the edition, 0. A moves by 2 x 60 s with both its start
         // and its end, from 0-60 to 120-180, so the ordered times stay without a gap.
         s.InsertChapters(2, false, 1, false, "", "", 0, true, 0, true, false, 0, minute, {0});
       },
       "E1 o\n  1.1 0-60\n  1.2 60-120\n  1.3 120-180 A\n"},
      {"last into an ordered edition", "Eo A@0-100",
       [=](TMkChapters &s) {
         // In an ordered edition the run goes on from the last end, 100, and each new atom also
         // gets an end one interval later.
         s.InsertChapters(2, false, 4, false, "", "", 0, true, 0, false, false, 0, minute, {0});
       },
       "E1 o\n  1.1 0-100 A\n  1.2 100-160\n  1.3 160-220\n"},
      {"as nested atoms after the last child", "E A@100 [A1@110]",
       [=](TMkChapters &s) {
         // The nested flag makes the path name the parent. The new atom follows the last child,
         // 110 + 60 = 170, and its name carries the full number 1.1.2.
         s.InsertChapters(1, false, 4, true, "N", "", 3, true, 0, false, true, 0, minute, {0, 0});
       },
       "E1\n  1.1 100 A\n    1.1.1 110 A1\n    1.1.2 170 N 1.1.2\n"},
      {"as nested atoms in front of the children", "E A@100 [A1@110]",
       [=](TMkChapters &s) {
         // In front of the children the run starts at the parent's start, 100, not at the 110 of
         // the first child. A1 then moves on by one interval to 170.
         s.InsertChapters(1, false, 1, false, "", "", 0, true, 0, true, true, 0, minute, {0, 0});
       },
       "E1\n  1.1 100 A\n    1.1.1 100\n    1.1.2 170 A1\n"},
      {"before a nested atom", "E A@100 [A1@110 A2@200]",
       [=](TMkChapters &s) {
         // A run placed before an atom takes that atom's start, here 200, and A2 gives way to 260.
         // A1 stands earlier in the list and keeps its time.
         s.InsertChapters(1, false, 2, false, "", "", 0, true, 0, true, false, 0, minute, {0, 0, 1});
       },
       "E1\n  1.1 100 A\n    1.1.1 110 A1\n    1.1.2 200\n    1.1.3 260 A2\n"},
      {"new edition", "E A@0",
       [=](TMkChapters &s) {
         // The path gives the place of the new edition. Its atoms start at 0 whatever the other
         // edition holds; the 500 s become the edition's duration, printed as "=500".
         s.InsertChapters(2, true, 1, true, "P", "de", 0, true, 0, false, false, sec(500), minute, {1});
       },
       "E1\n  1.1 0 A\nE2 =500\n  2.1 0 P\n  2.2 60 P\n"},
      {"unknown insert type inserts nothing", "E A@0",
       [=](TMkChapters &s) {
         s.InsertChapters(2, false, 7, false, "", "", 0, true, 0, false, false, 0, minute, {0, 0});
       },
       "E1\n  1.1 0 A\n"},
  });
  // The dump does not show these two switches, so they are checked directly: a call that inserts
  // nothing still has to leave Loading off and renumbering on, or later edits would lose their
  // automatic times and numbers.
  auto set = buildSet("E A@0");
  set->InsertChapters(1, false, 7, false, "", "", 0, true, 0, false, false, 0, minute, {0, 0});
  EXPECT_FALSE(set->Loading);
  EXPECT_TRUE(set->RenumberEnabled);
}

TEST_F(ChapterEdit, MovingItems) {
  runCases({
      {"up from 0 without wrap", "E A@0 B@1 C@2",
       [](TMkChapters &s) {
         s.MoveItem(true, false, {0, 0});
       },
       "E1\n  1.1 0 A\n  1.2 1 B\n  1.3 2 C\n"},
      {"up from 0 with wrap", "E A@0 B@1 C@2",
       [](TMkChapters &s) {
         // Wrapping rotates the list instead of swapping its ends: A goes to the back, and B and C
         // each move up one place.
         s.MoveItem(true, true, {0, 0});
       },
       "E1\n  1.1 1 B\n  1.2 2 C\n  1.3 0 A\n"},
      {"down from last with wrap", "E A@0 B@1 C@2",
       [](TMkChapters &s) {
         s.MoveItem(false, true, {0, 2});
       },
       "E1\n  1.1 2 C\n  1.2 0 A\n  1.3 1 B\n"},
      {"down nested", "E A@0 [A1@1 A2@2]",
       [](TMkChapters &s) {
         s.MoveItem(false, false, {0, 0, 0});
       },
       "E1\n  1.1 0 A\n    1.1.1 2 A2\n    1.1.2 1 A1\n"},
      {"editions", "E A@0; Eo", [](TMkChapters &s) { s.MoveItem(false, false, {0}); },
       "E1 o\nE2\n  2.1 0 A\n"},
      {"editions by MoveItemTo", "E A@0; Eo; Eh", [](TMkChapters &s) { s.MoveItemTo({0}, {2}); },
       "E1 o\nE2 h\nE3\n  3.1 0 A\n"},
      {"same parent", "E A@0 B@1 C@2",
       [](TMkChapters &s) {
         // The target index is the place the atom has afterwards: A ends up at index 2, behind
         // both B and C.
         s.MoveItemTo({0, 0}, {0, 2});
       },
       "E1\n  1.1 1 B\n  1.2 2 C\n  1.3 0 A\n"},
      {"into a later sibling's children: target resolved before the removal", "E A@0 B@1 [B1@2 B2@3]",
       [](TMkChapters &s) {
         // B is at index 1 when the path is read, but at index 0 once A is taken out. Looking the
         // target up after the removal would find no atom at index 1.
         s.MoveItemTo({0, 0}, {0, 1, 1});
       },
       "E1\n  1.1 1 B\n    1.1.1 2 B1\n    1.1.2 0 A\n    1.1.3 3 B2\n"},
      {"into a later edition", "E A@0 B@1; E C@2",
       [](TMkChapters &s) {
         s.MoveItemTo({0, 0}, {1, 0});
       },
       "E1\n  1.1 1 B\nE2\n  2.1 0 A\n  2.2 2 C\n"},
      {"out of a nested list to the end of the top level", "E A@0 [A1@1] B@2",
       [](TMkChapters &s) {
         // Index 2 is one past the last top-level atom, which appends. A1 changes its level and is
         // renumbered from 1.1.1 to 1.3.
         s.MoveItemTo({0, 0, 0}, {0, 2});
       },
       "E1\n  1.1 0 A\n  1.2 2 B\n  1.3 1 A1\n"},
      {"never into its own subtree", "E A@0 [A1@1 [A11@2]]",
       [](TMkChapters &s) {
         // Both targets lie below A itself, as grandchild and as child. Moving there would detach
         // the branch from the edition, so the tree stays as it was.
         s.MoveItemTo({0, 0}, {0, 0, 0, 0});
         s.MoveItemTo({0, 0}, {0, 0, 0});
       },
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n      1.1.1.1 2 A11\n"},
      {"edition onto an atom does nothing", "E A@0",
       [](TMkChapters &s) {
         s.MoveItemTo({0}, {0, 0});
       },
       "E1\n  1.1 0 A\n"},
  });
}

TEST_F(ChapterEdit, DuplicatingAndDeleting) {
  runCases({
      {"duplicate atom at end", "E A@0 [A1@1] B@2",
       [](TMkChapters &s) {
         // An index past the end appends. The copy takes the nested atoms with it, hence 1.3.1.
         s.DuplicateItem(99, {0, 0});
       },
       "E1\n  1.1 0 A\n    1.1.1 1 A1\n  1.2 2 B\n  1.3 0 A\n    1.3.1 1 A1\n"},
      {"duplicate edition first", "Eo A@0-1", [](TMkChapters &s) { s.DuplicateItem(-3, {0}); },
       "E1 o\n  1.1 0-1 A\nE2 o\n  2.1 0-1 A\n"},
      {"delete closing the gap", "E A@0 B@100 C@250 D@400",
       [](TMkChapters &s) {
         // The gap is the distance from the deleted atom to the next one, 250 - 100 = 150 s. C and
         // D both move back by it, to 100 and 250.
         EXPECT_TRUE(s.DeleteChapter(true, {0, 1}));
       },
       "E1\n  1.1 0 A\n  1.2 100 C\n  1.3 250 D\n"},
      {"delete closing the gap moves nested atoms too", "E A@100 B@250 [B1@260]",
       [](TMkChapters &s) {
         // The gap of 150 s also applies below the siblings: B goes from 250 to 100 and its child
         // from 260 to 110.
         s.DeleteChapter(true, {0, 0});
       },
       "E1\n  1.1 100 B\n    1.1.1 110 B1\n"},
      {"closing the gap is skipped in ordered editions", "Eo A@0-100 B@100-250 C@250-400",
       [](TMkChapters &s) {
         s.DeleteChapter(true, {0, 0});
       },
       "E1 o\n  1.1 100-250 B\n  1.2 250-400 C\n"},
      {"delete without closing", "E A@0 B@100 C@250",
       [](TMkChapters &s) {
         s.DeleteChapter(false, {0, 1});
       },
       "E1\n  1.1 0 A\n  1.2 250 C\n"},
      {"bad deletions", "E A@0",
       [](TMkChapters &s) {
         EXPECT_FALSE(s.DeleteChapter(true, {0, 4}));
         EXPECT_FALSE(s.DeleteChapter(true, {}));
         EXPECT_FALSE(s.DeleteEdition(2));
       },
       "E1\n  1.1 0 A\n"},
      {"delete edition", "E A@0; Eo", [](TMkChapters &s) { EXPECT_TRUE(s.DeleteEdition(0)); }, "E1 o\n"},
  });
}

TEST_F(ChapterEdit, PastingWithinOneSet) {
  runCases({
      {"copied atom after the second of four", "E A@0 B@1 C@2 D@3",
       [](TMkChapters &s) {
         // The last argument tells a cut (true) from a copy (false). A copy leaves the source atom
         // in place, so A appears twice afterwards.
         ChapterClipboard().Take(&s, {0, 0}, false);
         s.Paste(false, {0, 2});
       },
       "E1\n  1.1 0 A\n  1.2 1 B\n  1.3 0 A\n  1.4 2 C\n  1.5 3 D\n"},
      {"copied atom as a sub-chapter", "E A@0 B@1",
       [](TMkChapters &s) {
         ChapterClipboard().Take(&s, {0, 0}, false);
         s.Paste(true, {0, 1, 0});
       },
       "E1\n  1.1 0 A\n  1.2 1 B\n    1.2.1 0 A\n"},
      {"copied atom pasted into itself is a copy, not a loop", "E A@0",
       [](TMkChapters &s) {
         ChapterClipboard().Take(&s, {0, 0}, false);
         // The target lies inside the copied atom. The result has exactly one nested A, without
         // another A inside it.
         s.Paste(true, {0, 0, 0});
       },
       "E1\n  1.1 0 A\n    1.1.1 0 A\n"},
      {"cut atom moves", "E A@0 B@1 C@2",
       [](TMkChapters &s) {
         // Nothing leaves the set at the cut itself; the paste moves the atom and then empties the
         // clipboard, so that one cut cannot be pasted twice. As with MoveItemTo, index 2 is the
         // final place, behind B and C.
         ChapterClipboard().Take(&s, {0, 0}, true);
         s.Paste(false, {0, 2});
         EXPECT_TRUE(ChapterClipboard().IsEmpty());
       },
       "E1\n  1.1 1 B\n  1.2 2 C\n  1.3 0 A\n"},
      {"cut atom follows its own moves", "E A@0 B@1 C@2",
       [](TMkChapters &s) {
         ChapterClipboard().Take(&s, {0, 2}, true);
         // The clipboard has to follow the atom, not the path it was taken from: {0, 2} now holds
         // B, yet the paste must move C.
         s.MoveItem(true, false, {0, 2});  // C is now at index 1
         s.Paste(false, {0, 0});
       },
       "E1\n  1.1 2 C\n  1.2 0 A\n  1.3 1 B\n"},
      {"cut edition moves", "E A@0; Eo",
       [](TMkChapters &s) {
         ChapterClipboard().Take(&s, {0}, true);
         s.Paste(false, {1});
       },
       "E1 o\nE2\n  2.1 0 A\n"},
      {"copied edition inserted", "E A@0; Eo",
       [](TMkChapters &s) {
         ChapterClipboard().Take(&s, {1}, false);
         s.Paste(false, {0});
         EXPECT_FALSE(ChapterClipboard().IsEmpty());  // a copy can be pasted again
       },
       "E1 o\nE2\n  2.1 0 A\nE3 o\n"},
      {"empty target does nothing", "E A@0",
       [](TMkChapters &s) {
         ChapterClipboard().Take(&s, {0, 0}, true);
         // An empty path names no place at all. The cut A must still be in the set afterwards.
         s.Paste(false, {});
       },
       "E1\n  1.1 0 A\n"},
  });
}

TEST_F(ChapterEdit, PastingACutIntoAnotherSetFreesExactlyTheCutAtom) {
  auto source = buildSet("E A@0 B@1 C@2");
  auto target = buildSet("E X@0");
  ASSERT_TRUE(ChapterClipboard().Take(source.get(), {0, 1}, true));  // cut B
  // The source changes after the cut: B is no longer at the stored path.
  source->AddChapter({0, 0}, 0, 0, 0, true, false);
  // The insertion above pushed B to {0, 2}, and {0, 1} now holds A. Removing by the stored path
  // would take A from the source and leave B in both sets.
  target->Paste(false, {0, 1});
  EXPECT_EQ(dumpSet(*target).toStdString(), "E1\n  1.1 0 X\n  1.2 1 B\n");
  EXPECT_EQ(dumpSet(*source).toStdString(), "E1\n  1.1 0\n  1.2 0 A\n  1.3 2 C\n");
  EXPECT_TRUE(ChapterClipboard().IsEmpty());
}

TEST_F(ChapterEdit, PastingACutEditionIntoAnotherSet) {
  auto source = buildSet("E A@0; Eo B@0-1");
  auto target = buildSet("E X@0");
  ChapterClipboard().Take(source.get(), {1}, true);
  // The ordered edition moves from index 1 to 0, so the stored path {1} now leads to the edition
  // with A. The paste has to take the ordered one all the same.
  source->MoveItem(true, false, {1});
  target->Paste(false, {1});
  EXPECT_EQ(dumpSet(*target).toStdString(), "E1\n  1.1 0 X\nE2 o\n  2.1 0-1 B\n");
  EXPECT_EQ(dumpSet(*source).toStdString(), "E1\n  1.1 0 A\n");
}

TEST_F(ChapterEdit, PasteThatCannotLandKeepsTheCutAtom) {
  auto source = buildSet("E A@0");
  auto target = buildSet("E X@0");
  ChapterClipboard().Take(source.get(), {0, 0}, true);
  // The cut atom may leave its source only once it has a place in the target. Were it removed
  // first, A would be lost from both sets here.
  target->Paste(false, {0, 7, 0});  // no atom 7: nowhere to insert
  EXPECT_EQ(dumpSet(*source).toStdString(), "E1\n  1.1 0 A\n");
  EXPECT_EQ(dumpSet(*target).toStdString(), "E1\n  1.1 0 X\n");
}

TEST_F(ChapterEdit, ClipboardNeverOutlivesWhatItRefersTo) {
  // Deleting the cut atom (or an ancestor) empties the clipboard; a later paste does nothing.
  auto source = buildSet("E A@0 [A1@1] B@2");
  auto target = buildSet("E X@0");
  ChapterClipboard().Take(source.get(), {0, 0, 0}, true);
  // The clipboard holds A1, which goes down with its parent A. A check of the deleted atom alone
  // would miss this and leave a pointer to a destroyed atom.
  source->DeleteChapter(false, {0, 0});
  EXPECT_TRUE(ChapterClipboard().IsEmpty());
  target->Paste(false, {0, 0});
  EXPECT_EQ(dumpSet(*target).toStdString(), "E1\n  1.1 0 X\n");

  // B is the atom at {0, 0} now that A is gone. A copy refers to the atom in the set just as a cut
  // does, so deleting the edition has to empty the clipboard too.
  ChapterClipboard().Take(source.get(), {0, 0}, false);
  source->DeleteEdition(0);
  EXPECT_TRUE(ChapterClipboard().IsEmpty());

  // Deleting something else keeps it.
  auto other = buildSet("E A@0 B@1");
  ChapterClipboard().Take(other.get(), {0, 1}, false);
  other->DeleteChapter(false, {0, 0});
  // Deleting A moves B from index 1 to 0, and the clipboard still points to the very same atom.
  EXPECT_EQ(ChapterClipboard().Atom, other->Editions[0]->Chapters[0]);

  // Clearing and destroying the source set.
  other->Clear();
  EXPECT_TRUE(ChapterClipboard().IsEmpty());
  EXPECT_EQ(ChapterClipboard().Source.load(), nullptr);
  {
    // The set ends with this block while both the clipboard and the names source point to it, so
    // its destruction must reset them both.
    auto temporary = buildSet("E A@0");
    ChapterClipboard().Take(temporary.get(), {0, 0}, true);
    ChapterNamesSource() = temporary.get();
  }
  EXPECT_TRUE(ChapterClipboard().IsEmpty());
  EXPECT_EQ(ChapterClipboard().Source.load(), nullptr);
  EXPECT_EQ(ChapterNamesSource().load(), nullptr);
  target->Paste(false, {0, 0});
  EXPECT_EQ(target->Editions[0]->Chapters.Count(), 1);

  // Destroying some other set leaves both alone.
  ChapterClipboard().Take(target.get(), {0, 0}, false);
  auto unrelated = std::make_unique<TMkChapters>();
  ChapterNamesSource() = target.get();
  unrelated.reset();
  EXPECT_FALSE(ChapterClipboard().IsEmpty());
  EXPECT_EQ(ChapterNamesSource().load(), target.get());
  ChapterNamesSource() = nullptr;
}

// A pending transfer of chapter names outlives any other set being made (a load in between
// builds sets of its own); only the end of the remembered set forgets it.
TEST_F(ChapterEdit, NamesSourceSurvivesNewSets) {
  auto source = buildSet("E A@0");
  ChapterNamesSource() = source.get();
  auto loaded = buildSet("E B@0");
  { TMkChapters temporary; }
  EXPECT_EQ(ChapterNamesSource().load(), source.get());
  // Loading another set and destroying a temporary one left the remembered source usable: the atom
  // called B takes the name A from it.
  EXPECT_TRUE(loaded->CopyNamesFrom(ChapterNamesSource().load()));
  EXPECT_EQ(loaded->AtomOfPath({0, 0})->Name, "A");
  source.reset();
  EXPECT_EQ(ChapterNamesSource().load(), nullptr);
}

TEST_F(ChapterEdit, TakeRejectsBadPaths) {
  auto set = buildSet("E A@0");
  // Index 3 does not exist, an empty path names nothing, and without a set there is nothing to
  // look in. A refused Take leaves the clipboard empty.
  EXPECT_FALSE(ChapterClipboard().Take(set.get(), {0, 3}, false));
  EXPECT_FALSE(ChapterClipboard().Take(set.get(), {}, false));
  EXPECT_FALSE(ChapterClipboard().Take(nullptr, {0}, false));
  EXPECT_TRUE(ChapterClipboard().IsEmpty());
}
