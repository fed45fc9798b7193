// Element operations of the Matroska editor through the editor: each case is (set, focused
// node, operation) -> the set's shape and the focused node; the tree stays in step with the set.
#include "editors/EditorTestSupport.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/TagsFromEditions.h"
#include "model/tags/MatroskaTags.h"
#include "shell/app/AppCore.h"
#include "support/OpenedTagSets.h"

#include <QTest>

#include <functional>

namespace quillon::test {
namespace {

// Checks the editor's element operations by running them on small chapter sets written as text and
// comparing the outcome, again as text. Most tests hand a table of cases to one runner, which
// rebuilds the tab for each case, sets the focus, runs the operation and compares shape and focus.
// The other tests call the editor or click its buttons directly, and look at what a shape does not
// show: UIDs, start times, panel captions and the tags built from editions. In this set B has two
// children and the second edition holds one chapter, so nesting, wrapping and single-child cases
// can share it.
constexpr char kSet[] = "E A@0 B@10 [B1@11 B2@12] C@20; E D@0";

struct OpCase {
  const char *label;
  const char *set;
  // Zero-based indexes from the top: the edition first, then one chapter index for each level. In
  // kSet {1} is the second edition and {0, 1, 1} is B2. An empty path means that nothing is
  // focused.
  ChapterPath focus;
  std::function<void(TMatroska &)> operation;
  // Editions are separated by " | ", siblings by a space, and children stand in brackets after
  // their parent. An edition without chapters still keeps its separator, as in "A B[B1 B2] C | ".
  const char *shape;
  ChapterPath focusAfter;
};

class MatroskaElementOps : public MatroskaEditorTest {
protected:
  // The cases of one test share a single editor, so tabs, clipboard and looping are reset before
  // each one. An operation that changes another option has to restore it itself.
  void runCases(const std::vector<OpCase> &cases) {
    for (const OpCase &c : cases) {
      SCOPED_TRACE(c.label);
      editor().CloseTabs(true, true);
      // Without this a chapter copied or cut by an earlier case could still be pasted in the next
      // one.
      ChapterClipboard().Clear();
      WindowOptions().Looping = true;
      TMatroskaTab *tab = tabWith(QString::fromLatin1(c.set));
      tab->FocusPath(c.focus);
      c.operation(editor());
      EXPECT_EQ(currentShape(), c.shape);
      // Fetched again instead of using tab, because an operation may open another tab and make it
      // current, as generating without append does.
      TMatroskaTab *current = editor().CurrentTab();
      // A failure here returns from runCases only: the remaining cases are skipped, but the
      // calling test goes on after its runCases call.
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(current->FocusedPath(), c.focusAfter);
      EXPECT_TRUE(tabsInStep());
    }
  }
};

// The first argument of AddElement is the place relative to the focus: 0 first and 1 last among
// the siblings, 2 before, 3 after, 4 first child, 5 last child. The second is 1 for a chapter and
// 0 for an edition. A new chapter is named by its position: added after A at {0, 0} it lands on
// {0, 1} and becomes "Chapter 02". Deleting keeps the index while a next sibling moves into it,
// and otherwise steps back by one.
TEST_F(MatroskaElementOps, AddMoveDuplicateDelete) {
  runCases({
      {"chapter after",
       kSet,
       {0, 0},
       [](TMatroska &m) { m.AddElement(3, 1); },
       "A Chapter 02 B[B1 B2] C | D",
       {0, 1}},
      {"chapter before",
       kSet,
       {0, 1},
       [](TMatroska &m) { m.AddElement(2, 1); },
       "A Chapter 02 B[B1 B2] C | D",
       {0, 1}},
      {"chapter first among siblings",
       kSet,
       {0, 1, 1},
       [](TMatroska &m) { m.AddElement(0, 1); },
       "A B[Chapter 01 B1 B2] C | D",
       {0, 1, 0}},
      {"first sub-chapter",
       kSet,
       {0, 1},
       [](TMatroska &m) { m.AddElement(4, 1); },
       "A B[Chapter 01 B1 B2] C | D",
       {0, 1, 0}},
      {"last sub-chapter of a chapter without children",
       kSet,
       {0, 2},
       [](TMatroska &m) { m.AddElement(5, 1); },
       "A B[B1 B2] C[Chapter 01] | D",
       {0, 2, 0}},
      {"sub positions on an edition add top-level chapters (first)",
       kSet,
       {1},
       [](TMatroska &m) { m.AddElement(4, 1); },
       "A B[B1 B2] C | Chapter 01 D",
       {1, 0}},
      {"sub positions on an edition add top-level chapters (last)",
       kSet,
       {1},
       [](TMatroska &m) { m.AddElement(5, 1); },
       "A B[B1 B2] C | D Chapter 02",
       {1, 1}},
      {"edition after, with its first chapter; the edition keeps the focus",
       kSet,
       {0, 1, 0},
       [](TMatroska &m) { m.AddElement(3, 0); },
       "A B[B1 B2] C | Chapter 01 | D",
       {1}},
      {"an edition at a sub position adds nothing",
       kSet,
       {0},
       [](TMatroska &m) { m.AddElement(4, 0); },
       "A B[B1 B2] C | D",
       {0}},
      {"move the first up wraps to the end",
       kSet,
       {0, 0},
       [](TMatroska &m) { m.MoveElement(true); },
       "B[B1 B2] C A | D",
       {0, 2}},
      {"move the last down wraps to the front",
       kSet,
       {0, 2},
       [](TMatroska &m) { m.MoveElement(false); },
       "C A B[B1 B2] | D",
       {0, 0}},
      {"without looping the first stays",
       kSet,
       {0, 0},
       [](TMatroska &m) {
         // Needs no restoring, since runCases switches looping on again before the next case.
         WindowOptions().Looping = false;
         m.MoveElement(true);
       },
       "A B[B1 B2] C | D",
       {0, 0}},
      {"move nested down",
       kSet,
       {0, 1, 0},
       [](TMatroska &m) { m.MoveElement(false); },
       "A B[B2 B1] C | D",
       {0, 1, 1}},
      {"a single child never moves",
       kSet,
       {1, 0},
       [](TMatroska &m) { m.MoveElement(true); },
       "A B[B1 B2] C | D",
       {1, 0}},
      {"move an edition down",
       kSet,
       {0},
       [](TMatroska &m) { m.MoveElement(false); },
       "D | A B[B1 B2] C",
       {1}},
      {"duplicate a chapter right after it",
       kSet,
       {0, 1},
       [](TMatroska &m) { m.DuplicateElement(); },
       "A B[B1 B2] B[B1 B2] C | D",
       {0, 2}},
      {"duplicate an edition to the end",
       kSet,
       {0},
       [](TMatroska &m) { m.DuplicateElement(); },
       "A B[B1 B2] C | D | A B[B1 B2] C",
       {2}},
      {"duplicate a chapter first",
       kSet,
       {0, 2},
       [](TMatroska &m) {
         // 0 places the copy first among the siblings, so C at {0, 2} gets its copy at {0, 0}.
         MatroskaOptions().DuplicateInsertTypeChapter = 0;
         m.DuplicateElement();
         // runCases does not reset this option, so without this line later duplicates would also
         // go to the front.
         MatroskaOptions().DuplicateInsertTypeChapter = 3;
       },
       "C A B[B1 B2] C | D",
       {0, 0}},
      {"delete focuses the next sibling",
       kSet,
       {0, 1},
       [](TMatroska &m) { m.DeleteElement(); },
       "A C | D",
       {0, 1}},
      {"delete the last focuses the previous",
       kSet,
       {0, 2},
       [](TMatroska &m) { m.DeleteElement(); },
       "A B[B1 B2] | D",
       {0, 1}},
      {"delete the only chapter focuses its edition",
       kSet,
       {1, 0},
       [](TMatroska &m) { m.DeleteElement(); },
       "A B[B1 B2] C | ",
       {1}},
      {"delete an edition", kSet, {0}, [](TMatroska &m) { m.DeleteElement(); }, "D", {0}},
      {"delete the last edition leaves nothing focused",
       "E A@0",
       {0},
       [](TMatroska &m) { m.DeleteElement(); },
       "",
       {}},
  });
}

// CopyElement(true) cuts and CopyElement(false) copies; PasteElement(true) pastes as the last
// child of the focused chapter and PasteElement(false) right after the focused element. A cut
// element stays in the set until it is pasted, so paths used between the two calls still count it.
TEST_F(MatroskaElementOps, CopyCutAndPasteInOneTab) {
  runCases({
      {"copy pasted after the focused chapter",
       kSet,
       {0, 2},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 0});
         m.CopyElement(false);
         m.CurrentTab()->FocusPath({0, 2});
         m.PasteElement(false);
       },
       "A B[B1 B2] C A | D",
       {0, 3}},
      {"cut pasted as last sub-chapter",
       kSet,
       {0, 2},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 0});
         m.CopyElement(true);
         m.CurrentTab()->FocusPath({0, 2});
         // A leaves the first place, which moves C from {0, 2} to {0, 1}; the pasted chapter is
         // therefore found at {0, 1, 0}.
         m.PasteElement(true);
       },
       "B[B1 B2] C[A] | D",
       {0, 1, 0}},
      {"cut chapter into a later sibling's children",
       kSet,
       {0, 1, 1},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 0});
         m.CopyElement(true);
         m.CurrentTab()->FocusPath({0, 1, 1});
         // The target B2 is at {0, 1, 1} when the paste starts. Taking A out moves B to index 0,
         // so A ends as its third child at {0, 0, 2} and not at {0, 1, 2}.
         m.PasteElement(false);
       },
       "B[B1 B2 A] C | D",
       {0, 0, 2}},
      {"a cut chapter is not pasted into itself",
       kSet,
       {0, 1, 0},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 1});
         m.CopyElement(true);
         m.CurrentTab()->FocusPath({0, 1, 0});
         // B1 lies inside the cut B, so moving B there would take the target away with it. Both
         // the set and the focus must stay as they were.
         m.PasteElement(false);
       },
       "A B[B1 B2] C | D",
       {0, 1, 0}},
      {"a cut chapter already in place stays",
       kSet,
       {0, 0},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 1});
         m.CopyElement(true);
         m.CurrentTab()->FocusPath({0, 0});
         // B already follows A. The focus staying on {0, 0} shows that nothing was moved, since a
         // paste that does its work focuses the pasted element.
         m.PasteElement(false);
       },
       "A B[B1 B2] C | D",
       {0, 0}},
      {"a copied chapter into its own subtree",
       kSet,
       {0, 1, 1},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 1});
         m.CopyElement(false);
         m.CurrentTab()->FocusPath({0, 1, 1});
         // The copy holds B as it was before the paste, with B1 and B2 only; it must not contain
         // itself.
         m.PasteElement(false);
       },
       "A B[B1 B2 B[B1 B2]] C | D",
       {0, 1, 2}},
      {"a cut edition after the focused one",
       kSet,
       {1, 0},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0});
         m.CopyElement(true);
         m.CurrentTab()->FocusPath({1, 0});
         // The focus is on a chapter, but an edition can only go beside editions, so it is placed
         // after the one that holds D. With the first edition taken out, D's edition becomes {0}
         // and the pasted one {1}.
         m.PasteElement(false);
       },
       "D | A B[B1 B2] C",
       {1}},
      {"a copied edition, pasted twice",
       kSet,
       {1},
       [](TMatroska &m) {
         m.CopyElement(false);
         m.PasteElement(false);
         // The copy can be pasted again, and this paste goes after the edition the previous one
         // added and focused, which leads from {2} to {3}.
         m.PasteElement(false);
       },
       "A B[B1 B2] C | D | D | D",
       {3}},
      {"a chapter with nothing focused goes into a new last edition",
       "E A@0",
       {0},
       [](TMatroska &m) {
         m.CurrentTab()->FocusPath({0, 0});
         m.CopyElement(false);
         m.CurrentTab()->FocusPath({});
         // A chapter cannot stand outside an edition, so without a focus a new edition is made for
         // it at the end.
         m.PasteElement(false);
       },
       "A | A",
       {1, 0}},
  });
}

// Of the arguments, the first is the number of chapters, the second appends to the current set,
// the third is the interval, the fifth nests, the sixth makes a new edition, the ninth deletes
// what is there and the last is the number the names start with.
TEST_F(MatroskaElementOps, GenerateChapters) {
  // Sixty seconds in nanoseconds.
  const int64_t minute = 60'000'000'000;
  runCases({
      {"nested into the focused chapter",
       kSet,
       {0, 2},
       [minute](TMatroska &m) {
         m.GenerateChapters(3, true, minute, 0, true, false, false, false, false, 1);
       },
       "A B[B1 B2] C[Chapter 01 Chapter 02 Chapter 03] | D",
       {0, 2}},
      {"before the focused chapter",
       kSet,
       {0, 1},
       [minute](TMatroska &m) {
         // Names count from 2 here. B keeps the focus, and the two chapters put before it move it
         // from {0, 1} to {0, 3}.
         m.GenerateChapters(2, true, minute, 0, false, false, false, false, false, 2);
       },
       "A Chapter 02 Chapter 03 B[B1 B2] C | D",
       {0, 3}},
      {"into a new edition",
       kSet,
       {0, 1},
       [minute](TMatroska &m) {
         m.GenerateChapters(2, true, minute, 0, false, true, false, false, false, 1);
       },
       "A B[B1 B2] C | D | Chapter 01 Chapter 02",
       {2}},
      {"deleting the existing chapters",
       kSet,
       {0, 1},
       [minute](TMatroska &m) {
         // Deletes the chapters of the whole set, not just those of the focused edition: D is gone
         // as well.
         m.GenerateChapters(3, true, minute, 0, false, false, false, false, true, 1);
       },
       "Chapter 01 Chapter 02 Chapter 03",
       {0}},
      {"without append into a new tab",
       kSet,
       {0, 1},
       [minute](TMatroska &m) {
         m.GenerateChapters(3, false, minute, 0, false, false, false, false, false, 1);
       },
       "Chapter 01 Chapter 02 Chapter 03",
       {0}},
  });
  // runCases closed all tabs before its last case, so these two are the case's own tab and the one
  // opened for the generated chapters.
  EXPECT_EQ(editor().TabCount(), 2);
  // Start times are printed in seconds, so the interval of 60'000'000'000 ns gives 0, 60 and 120.
  EXPECT_EQ(currentSet().toStdString(),
            "E1\n  1.1 0 Chapter 01\n  1.2 60 Chapter 02\n  1.3 120 Chapter 03\n");
}

TEST_F(MatroskaElementOps, TheControlBarReachesTheEditor) {
  // The asserts leave only this lambda, so the test continues after a failed click. A disabled
  // button would ignore the click, and the check names it here instead of leaving a wrong shape to
  // explain later.
  auto click = [&](const char *name, Qt::MouseButton button = Qt::LeftButton) {
    auto *control = window().comp<TSpeedButton>(QLatin1String(name));
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(control->isEnabled()) << name;
    QTest::mouseClick(control, button);
  };
  click("SpB_qN_CtrlBa_XML_new");
  EXPECT_EQ(currentShape(), "Chapter 01");
  click("SpB_qN_CtrlBa_XML_Chap_addLast");
  // Each added chapter takes the focus, so this one goes into the Chapter 02 just added.
  click("SpB_qN_CtrlBa_XML_Chap_addSubFirst");
  EXPECT_EQ(currentShape(), "Chapter 01 Chapter 02[Chapter 01]");
  // The focused chapter is an only child, so the move changes nothing and the nested Chapter 01 is
  // what gets copied next.
  click("SpB_qN_CtrlBa_XML_up");
  click("SpB_qN_CtrlBa_XML_Copy");  // left: copy
  editor().CurrentTab()->FocusPath({0, 0});
  click("SpB_qN_CtrlBa_XML_Copy", Qt::RightButton);  // right: paste
  EXPECT_EQ(currentShape(), "Chapter 01 Chapter 01 Chapter 02[Chapter 01]");
  click("SpB_qN_CtrlBa_XML_Duplicate");
  // Removes the copy made by the click before, so the next shape differs only by the new first
  // edition.
  click("SpB_qN_CtrlBa_XML_del");
  click("SpB_qN_CtrlBa_XML_Edition_addFirst");
  EXPECT_EQ(currentShape(), "Chapter 01 | Chapter 01 Chapter 01 Chapter 02[Chapter 01]");
  EXPECT_TRUE(tabsInStep());
}

TEST_F(MatroskaElementOps, AddingAChapterWithoutATabMakesOne) {
  // With no tab open, the call makes the tab, an edition and the chapter in it, and returns the
  // path of the chapter.
  const ChapterPath added = editor().AddElement(1, 1);
  EXPECT_EQ(added, (ChapterPath{0, 0}));
  EXPECT_EQ(editor().TabCount(), 1);
  EXPECT_EQ(currentShape(), "Chapter 01");
  EXPECT_EQ(editor().CurrentTab()->FocusedPath(), added);
  // The path of an edition has a single index. The new edition comes with its own first chapter,
  // hence the second "Chapter 01" in the shape.
  EXPECT_TRUE(editor().AddElement(0, 0).size() == 1);
  EXPECT_EQ(currentShape(), "Chapter 01 | Chapter 01");
}

TEST_F(MatroskaElementOps, DuplicatedChaptersGetNewUIDs) {
  TMatroskaTab *tab = tabWith(QString::fromLatin1(kSet));
  tab->FocusPath({0, 1});
  editor().DuplicateElement();
  const TMkChapters &set = *tab->Chapters;
  EXPECT_NE(set.AtomOfPath({0, 1})->ChapterUID, set.AtomOfPath({0, 2})->ChapterUID);
  // The children of the copy need new UIDs too, not just the duplicated chapter itself.
  EXPECT_NE(set.AtomOfPath({0, 1, 1})->ChapterUID, set.AtomOfPath({0, 2, 1})->ChapterUID);
  // Other values are carried over: the copy of B2 still starts at 12 seconds.
  EXPECT_EQ(set.AtomOfPath({0, 2, 1})->StartNs, sec(12));
}

TEST_F(MatroskaElementOps, FocusShowsTheElementInThePanels) {
  TMatroskaTab *tab = tabWith(QString::fromLatin1(kSet));
  tab->FocusPath({0, 1, 0});
  EXPECT_EQ(tab->FocusedChapter, tab->Chapters->AtomOfPath({0, 1, 0}));
  EXPECT_EQ(tab->FocusedEdition, nullptr);
  auto *settings = window().comp<TPageControl>(QStringLiteral("PgC_ChapSettings"));
  auto *sheet = window().comp<QWidget>(QStringLiteral("TaS_ChapSet_Matroska"));
  // The caption counts from one, so path {0, 1, 0} reads 1.2.1.
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Chapter 1.2.1");
  // isHidden looks at the widget's own state, while isVisible would also need the window to be
  // shown, which this test does not do.
  EXPECT_FALSE(window().comp<QWidget>(QStringLiteral("PgC_ChapSet_Matroska_Chapter"))->isHidden());
  EXPECT_TRUE(window().comp<QWidget>(QStringLiteral("Pan_ChapSet_Matroska_Edition"))->isHidden());

  // After a move the panels show the element with its new number.
  tab->FocusPath({0, 1});
  editor().MoveElement(false);
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Chapter 1.3");
  tab->FocusPath({1});
  EXPECT_EQ(settings->tabText(settings->indexOf(sheet)).toStdString(), "Edition entry 2");
  EXPECT_EQ(tab->FocusedEdition, tab->Chapters->GetEdition(1));
}

TEST_F(MatroskaElementOps, TagsFromEditionsTargetEachEdition) {
  TMatroskaTab *tab = tabWith(QStringLiteral("E A@0; E B@0"));
  // Only the second edition gets a name, so both sources of a title are covered: the first one
  // falls back to its numbered entry text.
  tab->Chapters->GetEdition(1)->AddDisplay(QStringLiteral("Director's cut"), QStringLiteral("en"));
  // Has to exist before the tags are created, since it collects the sets handed over through the
  // shared hosts.
  OpenedTagSets tagsEditor(window().SharedHosts());
  editor().CreateTagsFromChapters();
  ASSERT_EQ(tagsEditor.All().size(), 1u);
  EXPECT_TRUE(tagsEditor.All().front().shown);
  const TMkTags *received = tagsEditor.All().front().set.get();
  ASSERT_NE(received, nullptr);
  ASSERT_EQ(received->Count(), 1);
  const TTagsClass *group = received->GetTags(0);
  ASSERT_EQ(group->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TTagClass *tag = group->GetTag(i);
    EXPECT_EQ(tag->GetTargets()->TargetTypeValue.toStdString(), "50");
    EXPECT_EQ(tag->GetTargets()->TargetType.toStdString(), "EPISODE");
    ASSERT_EQ(tag->GetTargets()->Count(), 1);
    EXPECT_EQ(tag->GetTargets()->GetTarget(0)->Kind, tkEditionUID);
    // The UID ties each tag to its edition, with the tags in the order of the editions.
    EXPECT_EQ(tag->GetTargets()->GetTarget(0)->UID, tab->Chapters->GetEdition(i)->EditionUID);
    EXPECT_EQ(tag->GetSimpleTag(1)->Name.toStdString(), "TITLE");
    // The title stays "und" even for the edition whose name was added with "en".
    EXPECT_EQ(tag->GetSimpleTag(1)->LanguageIETF.toStdString(), "und");
  }
  EXPECT_EQ(group->GetTag(0)->GetSimpleTag(1)->Value.toStdString(), "Edition entry 1");
  EXPECT_EQ(group->GetTag(1)->GetSimpleTag(1)->Value.toStdString(), "Director's cut");

  // Without the option values the tags take the fixed ones; a binary value holds the name's
  // bytes as hex digits.
  TTagsFromChaptersOptions options;
  options.autoTargetsValues = false;
  options.autoSimTagStrOrBin = false;
  TMkTags tags;
  // Called directly with its own options and an empty set, so the editor's settings play no part.
  AddTagsFromEditions(*tab->Chapters, options, tags);
  EXPECT_TRUE(tags.GetTags(0)->GetTag(0)->GetTargets()->TargetType.isEmpty());
  EXPECT_FALSE(tags.GetTags(0)->GetTag(0)->GetSimpleTag(1)->IsString);
  // Two hex digits for each byte: the 14 characters give 28 digits, beginning with 446972 for
  // "Dir".
  EXPECT_EQ(tags.GetTags(0)->GetTag(1)->GetSimpleTag(1)->Value.toStdString(),
            QByteArray("Director's cut").toHex().toStdString());
}

}  // namespace
}  // namespace quillon::test
