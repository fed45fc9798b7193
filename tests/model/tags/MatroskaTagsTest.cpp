/*
 * Builds small Matroska tag models from a compact text, runs one operation on them and compares a
 * dump in the same text with the expected one. In that text S opens a source, T a Tag with its
 * type value and targets, and the dots before a SimpleTag give its depth. Elements are addressed
 * by paths of indexes that run from source to Tag to child, where child 0 of a Tag is its Targets.
 * Copy and paste go through the global TagsClipboard, which has to follow the life of the models
 * it points into, so the fixture resets the shared state around every test.
 */
#include "model/tags/MatroskaTags.h"
#include "support/MatroskaTagsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace quillon;
using quillon::test::tagsDump;
using quillon::test::tagsFrom;

namespace {

class MatroskaTagsTest : public ::testing::Test {
protected:
  // The reset runs on both sides of a test, so that the order of the tests does not matter
  // although models meet through shared state such as TagsClipboard.
  void SetUp() override { quillon::test::resetTagsModuleState(); }
  void TearDown() override { quillon::test::resetTagsModuleState(); }
};

// One Tag with three SimpleTags, the first with two nested ones.
const QString kNested = "S|T 50|. A=1|.. A1=11|.. A2=12|. B=2|. C=3";

}  // namespace

TEST_F(MatroskaTagsTest, NewElementsCarryTheirDefaults) {
  TMkTags tags;
  TTagsClass *source = tags.InsertTags(0);
  TTagClass *tag = source->InsertTag(0);
  ASSERT_NE(tag, nullptr);
  // The count includes the Targets, so a Tag without SimpleTags counts 1, and Count itself is the
  // place where the next SimpleTag can be appended.
  EXPECT_EQ(tag->Count(), 1);
  EXPECT_EQ(tag->GetTargets()->TargetTypeValue, "50");
  EXPECT_TRUE(tag->GetTargets()->TargetType.isEmpty());
  EXPECT_EQ(tag->GetItem(0), tag->GetTargets());

  // The Targets keep place 0: SimpleTags live at 1..Count-1.
  EXPECT_EQ(tag->InsertSimpleTag(0), nullptr);
  EXPECT_EQ(tag->GetSimpleTag(0), nullptr);
  // With a count of 1, place 1 is the end of the list and place 2 would leave a gap, so the insert
  // is refused and not moved to the end.
  EXPECT_EQ(tag->InsertSimpleTag(2), nullptr);
  TSimpleTagClass *simple = tag->InsertSimpleTag(1);
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(tag->GetSimpleTag(1), simple);
  EXPECT_TRUE(simple->IsString);
  EXPECT_FALSE(simple->DefaultLanguage);
  EXPECT_TRUE(simple->Name.isEmpty() && simple->Value.isEmpty() && simple->LanguageIETF.isEmpty());

  // An index outside the list gives null at every level, so callers have to check the result.
  // Nested SimpleTags and targets count from 0, as no Targets entry stands in front of them; in
  // their empty lists index 1 is already out of reach while 0 works.
  EXPECT_EQ(tags.InsertTags(5), nullptr);
  EXPECT_EQ(tags.GetTags(-1), nullptr);
  EXPECT_EQ(source->InsertTag(-1), nullptr);
  EXPECT_EQ(simple->InsertSimpleTag(1), nullptr);
  EXPECT_EQ(tag->GetTargets()->InsertTarget(1, tkEditionUID, "1"), nullptr);
  EXPECT_NE(tag->GetTargets()->InsertTarget(0, tkEditionUID, "1"), nullptr);

  // An untouched TUseTagValues takes over everything but nested SimpleTags and target UIDs. The
  // first case of CopySelectedValuesPairsByPosition depends on these defaults.
  TUseTagValues use;
  EXPECT_TRUE(use.SimTagValues->UseSimpleTags && use.SimTagValues->UseName && use.SimTagValues->UseIsString &&
              use.SimTagValues->UseValue && use.SimTagValues->UseLanguage &&
              use.SimTagValues->UseDefaultLanguage);
  EXPECT_FALSE(use.SimTagValues->UseNested);
  EXPECT_TRUE(use.TargetsValues->UseTargets && use.TargetsValues->UseTargetType &&
              use.TargetsValues->UseTargetTypeValue);
  EXPECT_FALSE(use.TargetsValues->UseTargetUIDs);
}

TEST_F(MatroskaTagsTest, WalkPathFindsEveryLevel) {
  auto tags = tagsFrom(kNested + "|S|T 30");
  TTagClass *tag = tags->GetTags(0)->GetTag(0);
  EXPECT_EQ(tags->FindElement({0}), tags->GetTags(0));
  EXPECT_EQ(tags->FindElement({0, 0}), tag);
  EXPECT_EQ(tags->FindElement({0, 0, 0}), tag->GetTargets());
  EXPECT_EQ(tags->FindElement({0, 0, 0, 5, 7}), tag->GetTargets());  // Targets end the walk
  // The third index counts the Targets as 0, so 1 is A; the fourth counts A's own children from 0,
  // so 1 is A2, the second of them.
  EXPECT_EQ(tags->FindElement({0, 0, 1, 1}), tag->GetSimpleTag(1)->GetSimpleTag(1));
  EXPECT_EQ(tags->FindElement({0, 0, 4}), nullptr);
  EXPECT_EQ(tags->FindElement({0, 0, 1, 2}), nullptr);
  EXPECT_EQ(tags->FindElement({2}), nullptr);
  EXPECT_EQ(tags->FindElement({}), nullptr);

  // The second argument says how many indexes to follow, with 0 for the whole path, and the flag
  // stops one level earlier, at the parent. So {0, 0, 1, 1} gives the Tag after two steps and A
  // when its parent is asked for, while the parent of a source is the model itself.
  EXPECT_EQ(tags->WalkPath({1, 0, 1}, 1, false), tags->GetTags(1));
  EXPECT_EQ(tags->WalkPath({0, 0, 1, 1}, 2, false), tag);
  EXPECT_EQ(tags->WalkPath({0, 0, 1, 1}, 0, true), tag->GetSimpleTag(1));
  EXPECT_EQ(tags->WalkPath({0, 0, 2}, 0, true), tag);
  EXPECT_EQ(tags->WalkPath({1}, 0, true), tags.get());

  // PathOf is the reverse of FindElement and includes the same offset for the Targets. An element
  // outside the model gives an empty path, which cannot be mistaken for a real place because
  // FindElement finds nothing there.
  EXPECT_EQ(tags->PathOf(tag->GetSimpleTag(1)->GetSimpleTag(1)), (TagsPath{0, 0, 1, 1}));
  EXPECT_EQ(tags->PathOf(tag->GetTargets()), (TagsPath{0, 0, 0}));
  EXPECT_EQ(tags->PathOf(tags->GetTags(1)->GetTag(0)), (TagsPath{1, 0}));
  TSimpleTagClass stranger;
  EXPECT_TRUE(tags->PathOf(&stranger).isEmpty());
}

// Up means towards index 0, and wrap lets an element leave one end of its list and enter at the
// other. The SimpleTags of a Tag start at 1, so with three of them, down from 3 wraps to 1 and not
// to 0, which stays with the Targets.
TEST_F(MatroskaTagsTest, MoveElementByOnePlace) {
  struct Case {
    const char *name;
    QString before;
    bool up, wrap;
    TagsPath path;
    QString after;
  };
  const QString three = "S|T 50|. A=1|. B=2|. C=3";
  // A wrap shifts the whole list and does not swap its two ends: A going up from the first place
  // turns A, B, C into B, C, A, not into C, B, A. With just two siblings, as for A1 and A2,
  // wrapping up and stepping down give the same order.
  const Case cases[] = {
      {"first SimpleTag up with wrap goes last", three, true, true, {0, 0, 1}, "S|T 50|. B=2|. C=3|. A=1"},
      {"first SimpleTag up without wrap stays", three, true, false, {0, 0, 1}, three},
      {"last SimpleTag down with wrap goes after Targets",
       three,
       false,
       true,
       {0, 0, 3},
       "S|T 50|. C=3|. A=1|. B=2"},
      {"last SimpleTag down without wrap stays", three, false, false, {0, 0, 3}, three},
      {"middle SimpleTag up", three, true, false, {0, 0, 2}, "S|T 50|. B=2|. A=1|. C=3"},
      {"middle SimpleTag down", three, false, false, {0, 0, 2}, "S|T 50|. A=1|. C=3|. B=2"},
      {"Targets never move", three, true, true, {0, 0, 0}, three},
      {"nested moves among its siblings",
       kNested,
       false,
       false,
       {0, 0, 1, 0},
       "S|T 50|. A=1|.. A2=12|.. A1=11|. B=2|. C=3"},
      {"nested wraps within its parent",
       kNested,
       true,
       true,
       {0, 0, 1, 0},
       "S|T 50|. A=1|.. A2=12|.. A1=11|. B=2|. C=3"},
      {"first source up without wrap stays", "S|T 10|S|T 20", true, false, {0}, "S|T 10|S|T 20"},
      {"first source up with wrap", "S|T 10|S|T 20|S|T 30", true, true, {0}, "S|T 20|S|T 30|S|T 10"},
      {"Tag down", "S|T 10|T 20", false, false, {0, 0}, "S|T 20|T 10"},
      {"single SimpleTag with wrap stays", "S|T 50|. A=1", true, true, {0, 0, 1}, "S|T 50|. A=1"},
      {"index beyond the list", three, true, true, {0, 0, 4}, three},
      {"empty path", three, true, true, {}, three},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(c.before);
    tags->MoveElement(c.up, c.wrap, c.path);
    // Comparing the whole model also covers the refused moves: there the expected text equals the
    // starting one, so a change anywhere else would show.
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
  }
}

// The element is taken out first and the target path is read in what is left. In the first case B
// slides to place 1 once A is out, so target {0, 0, 2} means behind B. For the same reason {0, 0,
// 3} is too far within that Tag: after the removal it holds just the Targets and B, and 2 is its
// last free place.
TEST_F(MatroskaTagsTest, MoveElementToPlacesDraggedElements) {
  struct Case {
    const char *name;
    QString before;
    // The target stands before the source, in the order in which MoveElementTo takes them.
    TagsPath target, source;
    QString after;
  };
  const QString twoTags = "S|T 10|. A=1|. B=2|T 20|. C=3";
  // The length of the target path sets the level. A SimpleTag may change its depth and takes its
  // nested ones along, but a Tag cannot be placed among SimpleTags. A target below the moved
  // element itself is refused, since the removal would take the target away too. When a place does
  // not exist, the element has to be found at its old place afterwards and must not get lost
  // between removal and insertion.
  const Case cases[] = {
      {"within a Tag", twoTags, {0, 0, 2}, {0, 0, 1}, "S|T 10|. B=2|. A=1|T 20|. C=3"},
      {"into another Tag", twoTags, {0, 1, 1}, {0, 0, 1}, "S|T 10|. B=2|T 20|. A=1|. C=3"},
      {"to the end of another Tag", twoTags, {0, 1, 2}, {0, 0, 2}, "S|T 10|. A=1|T 20|. C=3|. B=2"},
      {"a SimpleTag becomes nested", twoTags, {0, 0, 1, 0}, {0, 0, 2}, "S|T 10|. A=1|.. B=2|T 20|. C=3"},
      {"nested into a sibling of its parent",
       kNested,
       {0, 0, 2, 0},
       {0, 0, 1, 1},
       "S|T 50|. A=1|.. A1=11|. B=2|.. A2=12|. C=3"},
      // The new parent is looked up after A is taken out: {0, 0, 2} is then C, not B.
      {"new parent found after the removal",
       kNested,
       {0, 0, 2, 0},
       {0, 0, 1},
       "S|T 50|. B=2|. C=3|.. A=1|... A1=11|... A2=12"},
      // The target path counts after the removal: {0, 0, 1} is then B, A's next sibling.
      {"into the next sibling",
       kNested,
       {0, 0, 1, 0},
       {0, 0, 1},
       "S|T 50|. B=2|.. A=1|... A1=11|... A2=12|. C=3"},
      {"nested to the Tag's level",
       kNested,
       {0, 0, 1},
       {0, 0, 1, 0},
       "S|T 50|. A1=11|. A=1|.. A2=12|. B=2|. C=3"},
      {"Tag into another source", "S|T 10|T 20|S|T 30", {1, 0}, {0, 1}, "S|T 10|S|T 20|T 30"},
      {"sources reorder", "S|T 10|S|T 20|S|T 30", {2}, {0}, "S|T 20|S|T 30|S|T 10"},
      {"not into itself", kNested, {0, 0, 1, 0, 0}, {0, 0, 1}, kNested},
      {"not before the Targets", twoTags, {0, 1, 0}, {0, 0, 1}, twoTags},
      {"a Targets does not move", twoTags, {0, 1, 1}, {0, 0, 0}, twoTags},
      {"a Tag does not go into a Tag", twoTags, {0, 1, 1}, {0, 0}, twoTags},
      {"an index beyond the target list keeps the element", twoTags, {0, 1, 5}, {0, 0, 1}, twoTags},
      {"an index beyond the own list keeps the element", twoTags, {0, 0, 3}, {0, 0, 1}, twoTags},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(c.before);
    tags->MoveElementTo(c.target, c.source);
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
  }
}

TEST_F(MatroskaTagsTest, DuplicateAndDeleteElements) {
  struct Case {
    const char *name;
    QString before;
    bool duplicate;  // else delete
    // The place the copy takes among the siblings of the original. In a Tag it counts the Targets,
    // so 1 is the first SimpleTag; deletions do not use it.
    int index;
    TagsPath path;
    QString after;
    // The result expected from DeleteElement; it is not looked at when the case duplicates.
    bool deleted;
  };
  const QString twoTags = "S|T 10 - E:7|. A=1|. B=2|T 20|. C=3";
  // Nothing is taken out for a duplicate, so the index refers to the list as it stands. For A at
  // {0, 0, 1} with index 3 the copy goes in behind B and pushes C from 3 to 4, and A1 and A2 are
  // copied with it. An index past the end, such as 9, adds nothing.
  const Case cases[] = {
      {"Tag copied deep after itself",
       twoTags,
       true,
       1,
       {0, 0},
       "S|T 10 - E:7|. A=1|. B=2|T 10 - E:7|. A=1|. B=2|T 20|. C=3",
       false},
      {"SimpleTag copied first",
       twoTags,
       true,
       1,
       {0, 0, 2},
       "S|T 10 - E:7|. B=2|. A=1|. B=2|T 20|. C=3",
       false},
      {"nested copied with children",
       kNested,
       true,
       3,
       {0, 0, 1},
       "S|T 50|. A=1|.. A1=11|.. A2=12|. B=2|. A=1|.. A1=11|.. A2=12|. C=3",
       false},
      {"source copied", "S|T 10|. X=1", true, 0, {0}, "S|T 10|. X=1|S|T 10|. X=1", false},
      {"Targets are not duplicated", twoTags, true, 1, {0, 0, 0}, twoTags, false},
      {"index outside the list", twoTags, true, 9, {0, 0, 1}, twoTags, false},
      {"delete a SimpleTag", twoTags, false, 0, {0, 0, 1}, "S|T 10 - E:7|. B=2|T 20|. C=3", true},
      {"delete a nested SimpleTag",
       kNested,
       false,
       0,
       {0, 0, 1, 0},
       "S|T 50|. A=1|.. A2=12|. B=2|. C=3",
       true},
      {"delete a Tag", twoTags, false, 0, {0, 1}, "S|T 10 - E:7|. A=1|. B=2", true},
      {"delete a source", "S|T 10|S|T 20", false, 0, {0}, "S|T 20", true},
      {"a Targets is not deleted", twoTags, false, 0, {0, 0, 0}, twoTags, false},
      {"nothing at the path", twoTags, false, 0, {0, 2}, twoTags, false},
      {"empty path", twoTags, false, 0, {}, twoTags, false},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(c.before);
    if (c.duplicate)
      tags->DuplicateElement(c.index, c.path);
    else
      EXPECT_EQ(tags->DeleteElement(c.path), c.deleted) << c.name;
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
  }
}

TEST_F(MatroskaTagsTest, PasteCopiesWithinAndAcrossModels) {
  struct Case {
    const char *name;
    // Where the buffered element is found, in the other model if otherModel is set and in the
    // pasted model if not.
    TagsPath copied;
    bool otherModel;
    TagsPath target;
    QString after;
  };
  const QString start = "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3";
  // The last index of the target is the place the copy will have, and the path's length decides
  // its level: B pasted at {0, 1, 1} goes before C, at {0, 1, 1, 0} inside C. Targets are treated
  // differently because a Tag has exactly one: their data overwrites the Targets at the target, so
  // T 20 becomes T 10 - T:1 while C stays, and no other kind of target accepts them.
  const Case cases[] = {
      {"Tag after the second Tag",
       {0, 0},
       false,
       {0, 2},
       "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3|T 10 - T:1|. A=1|.. N=9|. B=2"},
      {"SimpleTag into a Tag",
       {0, 0, 2},
       false,
       {0, 1, 1},
       "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. B=2|. C=3"},
      {"SimpleTag as a nested one",
       {0, 0, 2},
       false,
       {0, 1, 1, 0},
       "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3|.. B=2"},
      {"nested to the Tag level",
       {0, 0, 1, 0},
       false,
       {0, 0, 3},
       "S|T 10 - T:1|. A=1|.. N=9|. B=2|. N=9|T 20|. C=3"},
      {"source first",
       {0},
       false,
       {0},
       "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3|S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3"},
      {"Targets data", {0, 0, 0}, false, {0, 1, 0}, "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 10 - T:1|. C=3"},
      {"Targets data onto a SimpleTag does nothing", {0, 0, 0}, false, {0, 1, 1}, start},
      {"Tag from another model",
       {0, 0},
       true,
       {0, 0},
       "S|T 40 - E:5|. Z=0|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3"},
      {"source from another model",
       {0},
       true,
       {1},
       "S|T 10 - T:1|. A=1|.. N=9|. B=2|T 20|. C=3|S|T 40 - E:5|. Z=0"},
      {"index outside the list", {0, 0, 2}, false, {0, 1, 5}, start},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(start);
    auto other = tagsFrom("S|T 40 - E:5|. Z=0");
    TMkTags *source = c.otherModel ? other.get() : tags.get();
    // The third argument marks a cut and is false here, so the paste must leave the source element
    // where it is. The model is stored beside the element, which lets one model paste from
    // another.
    TagsClipboard.Set(source, source->FindElement(c.copied), false, c.copied);
    tags->PasteElement(c.target);
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
    EXPECT_EQ(tagsDump(*other), "S|T 40 - E:5|. Z=0") << c.name;
    EXPECT_EQ(TagsClipboard.Model.load(), source) << c.name << ": a copy stays for further pastes";
    TagsClipboard.Clear();
  }
}

TEST_F(MatroskaTagsTest, PasteOfACutMovesAndEmptiesTheBuffer) {
  auto tags = tagsFrom("S|T 10|. A=1|. B=2|T 20|. C=3");
  TagsClipboard.Set(tags.get(), tags->FindElement({0, 0, 1}), true, {0, 0, 1});
  tags->PasteElement(true, {0, 1, 2});
  EXPECT_EQ(tagsDump(*tags), "S|T 10|. B=2|T 20|. C=3|. A=1");
  // A finished cut clears model, element and path together. The element now lives at its new
  // place, so a second paste has nothing to work with, whereas a copy can be pasted again.
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);
  EXPECT_EQ(TagsClipboard.Element, nullptr);
  EXPECT_TRUE(TagsClipboard.Path.isEmpty());

  // Across models the cut element leaves its own model.
  auto other = tagsFrom("S|T 30|. X=1|. Y=2");
  TagsClipboard.Set(other.get(), other->FindElement({0, 0, 2}), true, {0, 0, 2});
  tags->PasteElement({0, 0, 1});
  EXPECT_EQ(tagsDump(*tags), "S|T 10|. Y=2|. B=2|T 20|. C=3|. A=1");
  EXPECT_EQ(tagsDump(*other), "S|T 30|. X=1");
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);

  // A cut source moves within its model.
  auto sources = tagsFrom("S|T 1|S|T 2|S|T 3");
  TagsClipboard.Set(sources.get(), sources->GetTags(0), true, {0});
  // As with MoveElementTo, the place counts after the removal: with T 1 out, two sources are left
  // and {2} is the end. Counted before the removal it would put T 1 between T 2 and T 3.
  sources->PasteElement({2});
  EXPECT_EQ(tagsDump(*sources), "S|T 2|S|T 3|S|T 1");

  // A cut that cannot be placed stays where it was, and stays in the buffer.
  auto keep = tagsFrom("S|T 1|. A=1");
  // Only X is left in this model, since Y moved away above. The target names Tag 3 in a model
  // whose single Tag is 0, so the paste has no parent to insert into.
  TagsClipboard.Set(other.get(), other->FindElement({0, 0, 1}), true, {0, 0, 1});
  keep->PasteElement({0, 3, 1});
  EXPECT_EQ(tagsDump(*keep), "S|T 1|. A=1");
  EXPECT_EQ(tagsDump(*other), "S|T 30|. X=1");
  EXPECT_EQ(TagsClipboard.Model.load(), other.get());
}

TEST_F(MatroskaTagsTest, PasteNeverUsesAnElementThatIsGone) {
  auto tags = tagsFrom("S|T 10|. A=1|. B=2");
  // Deleting the copied element (or the Tag around it) empties the buffer.
  TagsClipboard.Set(tags.get(), tags->FindElement({0, 0, 2}), false, {0, 0, 2});
  // The buffer holds B but its Tag is deleted. Comparing the deleted element with the buffered one
  // is not enough: the buffer has to be emptied for anything inside the deleted part, or Element
  // would point to freed memory.
  ASSERT_TRUE(tags->DeleteElement({0, 0}));
  EXPECT_EQ(TagsClipboard.Element, nullptr);
  tags->PasteElement({0, 0});
  EXPECT_EQ(tagsDump(*tags), "S");

  // A model that goes away empties a buffer that points into it.
  auto target = tagsFrom("S|T 10|. A=1");
  {
    // The inner block ends this model's life while the buffer still refers to it; the target model
    // outlives it and then tries to paste.
    auto source = tagsFrom("S|T 20|. Z=1");
    TagsClipboard.Set(source.get(), source->FindElement({0, 0, 1}), false, {0, 0, 1});
  }
  EXPECT_EQ(TagsClipboard.Model.load(), nullptr);
  target->PasteElement({0, 0, 1});
  EXPECT_EQ(tagsDump(*target), "S|T 10|. A=1");

  // An element the model no longer holds (reloaded model) is not pasted.
  auto reloaded = tagsFrom("S|T 10|. A=1");
  TagsClipboard.Set(reloaded.get(), reloaded->FindElement({0, 0, 1}), false, {0, 0, 1});
  reloaded->ConsolidateSimpleTags(-1, 0);  // leaves it alone: still there
  reloaded->PasteElement({0, 0, 2});
  EXPECT_EQ(tagsDump(*reloaded), "S|T 10|. A=1|. A=1");
  // After the refill the model has the same address and the buffered path {0, 0, 1} leads to an
  // element again, but that one is Q and not the copied A. Model and path alone therefore cannot
  // tell that the buffered element is gone.
  reloaded->Clear();
  quillon::test::fillTags(*reloaded, "S|T 10|. Q=1");
  reloaded->PasteElement({0, 0, 2});
  EXPECT_EQ(tagsDump(*reloaded), "S|T 10|. Q=1");
}

TEST_F(MatroskaTagsTest, CloneAndAppend) {
  auto source = tagsFrom("S|T 10|. A=1|S|T 20|. B=2");
  auto clone = source->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(tagsDump(*clone), tagsDump(*source));
  // The change is made at the deepest level of the clone, so a SimpleTag shared between both
  // models would show up in the dump of the source.
  clone->GetTags(0)->GetTag(0)->GetSimpleTag(1)->Value = "changed";
  EXPECT_EQ(tagsDump(*source), "S|T 10|. A=1|S|T 20|. B=2");

  auto target = tagsFrom("S|T 90");
  // Cloning into an existing model keeps what it holds and puts the copies in front, in their own
  // order: T 10, T 20, then the old T 90. The result is the target itself.
  EXPECT_EQ(source->Clone(*target), target.get());
  EXPECT_EQ(tagsDump(*target), "S|T 10|. A=1|S|T 20|. B=2|S|T 90");
  TMkTags empty;
  // An empty model has nothing to clone and gives null in both forms, so the result needs a check
  // before use.
  EXPECT_EQ(empty.Clone(), nullptr);
  EXPECT_EQ(empty.Clone(*target), nullptr);

  auto one = tagsFrom("S|T 30|. C=3");
  auto into = tagsFrom("S|T 10|. A=1");
  // With the flag set, the Tags of a model that has a single source join a source already present,
  // so T 30 follows T 10 without a new S between them.
  into->AppendTags(*one, true);
  EXPECT_EQ(tagsDump(*into), "S|T 10|. A=1|T 30|. C=3");
  into->AppendTags(*source, true);  // two sources: appended as sources
  EXPECT_EQ(tagsDump(*into), "S|T 10|. A=1|T 30|. C=3|S|T 10|. A=1|S|T 20|. B=2");
  TMkTags fresh;
  fresh.AppendTags(*one, true);  // nothing to go into yet
  EXPECT_EQ(tagsDump(fresh), "S|T 30|. C=3");
  // Here the list being read is also the one that grows. One source becomes two and the append
  // ends, so sources added on the way are not copied again.
  fresh.AppendTags(fresh, false);
  EXPECT_EQ(tagsDump(fresh), "S|T 30|. C=3|S|T 30|. C=3");
}

TEST_F(MatroskaTagsTest, CopySelectedValuesPairsByPosition) {
  // In this notation @de is the language, * the default language flag and # a Binary value in
  // place of the = of a String.
  const QString profile = "S|T 30 ALBUM E:4|. TITLE=Profile @de *|.. SUB=s|. ARTIST#0a0b|. EXTRA=x";
  const QString tab = "S|T 50 - T:1|. N1=v1|.. n=old|T 50|. N2=v2";
  struct Case {
    const char *name;
    // Changes a fresh TUseTagValues, so a case names just the flags in which it departs from the
    // defaults.
    std::function<void(TUseTagValues &)> setUse;
    QString after;
  };
  // Tags pair with Tags and SimpleTags with SimpleTags by place, whatever their names. N1 meets
  // TITLE and takes its values, while ARTIST and EXTRA have no partner in the target and are not
  // added. The second Tag has no partner in the profile and stays as it is. The target UIDs change
  // only on request: T:1 survives the defaults and gives way to E:4 when UseTargetUIDs is on.
  const Case cases[] = {
      {"defaults", [](TUseTagValues &) {}, "S|T 30 ALBUM T:1|. TITLE=Profile @de *|.. n=old|T 50|. N2=v2"},
      {"all off",
       [](TUseTagValues &u) {
         u.SimTagValues->UseSimpleTags = false;
         u.TargetsValues->UseTargets = false;
       },
       tab},
      {"UIDs and nested too",
       [](TUseTagValues &u) {
         u.TargetsValues->UseTargetUIDs = true;
         u.SimTagValues->UseNested = true;
       },
       "S|T 30 ALBUM E:4|. TITLE=Profile @de *|.. SUB=s|T 50|. N2=v2"},
      {"names only",
       [](TUseTagValues &u) {
         u.TargetsValues->UseTargets = false;
         u.SimTagValues->UseValue = false;
         u.SimTagValues->UseLanguage = false;
         u.SimTagValues->UseDefaultLanguage = false;
       },
       "S|T 50 - T:1|. TITLE=v1|.. n=old|T 50|. N2=v2"},
  };
  for (const Case &c : cases) {
    auto target = tagsFrom(tab);
    auto source = tagsFrom(profile);
    TUseTagValues use;
    c.setUse(use);
    target->CopySelectedValues(*source, use);
    EXPECT_EQ(tagsDump(*target), c.after) << c.name;
  }
  // An empty source value is not copied.
  auto target = tagsFrom("S|T 50|. A=keep");
  // The name B is still taken over; the empty value alone is skipped, which leaves B=keep.
  target->CopySelectedValues(*tagsFrom("S|T 50|. B="), TUseTagValues());
  EXPECT_EQ(tagsDump(*target), "S|T 50|. B=keep");
}

TEST_F(MatroskaTagsTest, ApplySimpleTagValueOverItsRange) {
  const QString model = "S|T 50|. A=1|.. A1=11|. B#0b|. C=3|T 50|. D=4|S|T 50|. E=5";
  struct Case {
    const char *name;
    // The kind selects what is set: 0 the name, 1 the value, 3 the default language flag, 4 the
    // language; kind 2, the String flag, has its own test. The count matters for range 5 alone.
    int range, count, kind;
    QString text;
    // For kind 3 this is the new setting. For kind 1 it chooses which SimpleTags receive the text:
    // true reaches Strings, false Binaries, so one call does not write the same value into both.
    bool flag;
    TagsPath path;
    QString after;
  };
  // Ranges 3 and 5 go forward from the element, and nested SimpleTags count in reading order. Two
  // from A are A and A1, so B is not reached; two from B are B and C. The walk does not leave the
  // list it starts in: from A1 a count of 5 still changes A1 alone, and range 3 from A ends with
  // C, before the next Tag.
  const Case cases[] = {
      {"the element: name",
       0,
       1,
       0,
       "X",
       false,
       {0, 0, 1},
       "S|T 50|. X#1|.. A1=11|. B#0b|. C=3|T 50|. D=4|S|T 50|. E=5"},
      {"the element at a Targets path: none", 0, 1, 4, "de", false, {0, 0, 0}, model},
      {"all: values of Strings only",
       1,
       1,
       1,
       "v",
       true,
       {0, 0, 1},
       "S|T 50|. A=v|.. A1=v|. B#0b|. C=v|T 50|. D=v|S|T 50|. E=v"},
      {"all: values of Binaries only",
       1,
       1,
       1,
       "ff",
       false,
       {0, 0, 1},
       "S|T 50|. A=1|.. A1=11|. B#ff|. C=3|T 50|. D=4|S|T 50|. E=5"},
      {"from the element on, nested included",
       3,
       1,
       4,
       "fr",
       false,
       {0, 0, 1},
       "S|T 50|. A=1 @fr|.. A1=11 @fr|. B#0b @fr|. C=3 @fr|T 50|. D=4|S|T 50|. E=5"},
      {"fixed count 2 from a SimpleTag with one nested",
       5,
       2,
       3,
       "",
       true,
       {0, 0, 1},
       "S|T 50|. A=1 *|.. A1=11 *|. B#0b|. C=3|T 50|. D=4|S|T 50|. E=5"},
      {"fixed count 2 from the middle",
       5,
       2,
       3,
       "",
       true,
       {0, 0, 2},
       "S|T 50|. A=1|.. A1=11|. B#0b *|. C=3 *|T 50|. D=4|S|T 50|. E=5"},
      {"fixed count within nested ones",
       5,
       5,
       3,
       "",
       true,
       {0, 0, 1, 0},
       "S|T 50|. A=1|.. A1=11 *|. B#0b|. C=3|T 50|. D=4|S|T 50|. E=5"},
      {"fixed count 0 reaches none", 5, 0, 3, "", true, {0, 0, 1}, model},
      {"all of the source",
       6,
       1,
       4,
       "ja",
       false,
       {0, 1, 1},
       "S|T 50|. A=1 @ja|.. A1=11 @ja|. B#0b @ja|. C=3 @ja|T 50|. D=4 @ja|S|T 50|. E=5"},
      {"all of the Tag",
       7,
       1,
       4,
       "it",
       false,
       {0, 0, 3},
       "S|T 50|. A=1 @it|.. A1=11 @it|. B#0b @it|. C=3 @it|T 50|. D=4|S|T 50|. E=5"},
      {"codes 2 and 4 reach none", 2, 1, 4, "it", false, {0, 0, 1}, model},
      {"code 4 reaches none", 4, 1, 4, "it", false, {0, 0, 1}, model},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(model);
    // The call succeeds even where the range or the path reaches nothing, so the dump and not the
    // result shows whether something was changed.
    EXPECT_TRUE(tags->ApplySimpleTagValue(c.kind, c.text, c.flag, c.path, {c.range, c.count})) << c.name;
    EXPECT_TRUE(tags->ErrorText.isEmpty()) << c.name;
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
  }
}

TEST_F(MatroskaTagsTest, ApplyStringFlagSparesOfficialNames) {
  auto tags = tagsFrom("S|T 50|. TITLE=t|. MY_OWN=m|. title=x|. ACTOR=a");
  // Kind 2 with a false flag turns Strings into Binaries over the whole Tag, which range 7
  // selects. TITLE and ACTOR are skipped as official names. The match is case-sensitive, so title
  // counts as a custom name and is converted.
  EXPECT_TRUE(tags->ApplySimpleTagValue(2, "", false, {0, 0, 1}, {7, 1}));
  EXPECT_EQ(tagsDump(*tags), "S|T 50|. TITLE=t|. MY_OWN#m|. title#x|. ACTOR=a");
}

TEST_F(MatroskaTagsTest, ApplyTargetsValueOverItsRange) {
  const QString model = "S|T 50 - T:1|T 30 ALBUM|T 50 - E:2 E:3|S|T 50";
  struct Case {
    const char *name;
    // The kind selects the action: 0 sets type value and type, 1 sets the type on Targets whose
    // value equals typeValue, 2 inserts a target, 3 replaces one, 4 deletes one and 5 deletes them
    // all.
    int range, count, kind;
    QString typeValue, uid;
    // The place in the list of targets for kinds 2 to 4; the kind of UID is needed just where a
    // target is written, in 2 and 3.
    int uidKind, index;
    QString type;
    TagsPath path;
    QString after;
  };
  // Paths end in 0 because they lead to a Targets, and ranges count Tags here: a fixed count of 2
  // from the first changes two Tags, and range 3 stops at the end of the source. An index past the
  // end differs by action. An insert at 7 into two targets goes to the end as the third, while a
  // replacement at 2 has no target to replace and changes nothing.
  const Case cases[] = {
      {"the element: both values",
       0,
       1,
       0,
       "70",
       "",
       0,
       0,
       "COLLECTION",
       {0, 0, 0},
       "S|T 70 COLLECTION T:1|T 30 ALBUM|T 50 - E:2 E:3|S|T 50"},
      {"all: type where the value matches",
       1,
       1,
       1,
       "50",
       "",
       0,
       0,
       "MOVIE",
       {0, 0, 0},
       "S|T 50 MOVIE T:1|T 30 ALBUM|T 50 MOVIE E:2 E:3|S|T 50 MOVIE"},
      {"insert first",
       0,
       1,
       2,
       "",
       "9",
       tkChapterUID,
       0,
       "",
       {0, 2, 0},
       "S|T 50 - T:1|T 30 ALBUM|T 50 - C:9 E:2 E:3|S|T 50"},
      {"insert clamped to the end",
       0,
       1,
       2,
       "",
       "9",
       tkAttachmentUID,
       7,
       "",
       {0, 2, 0},
       "S|T 50 - T:1|T 30 ALBUM|T 50 - E:2 E:3 A:9|S|T 50"},
      {"replace the second",
       0,
       1,
       3,
       "",
       "8",
       tkTrackUID,
       1,
       "",
       {0, 2, 0},
       "S|T 50 - T:1|T 30 ALBUM|T 50 - E:2 T:8|S|T 50"},
      {"replace beyond the end: nothing", 0, 1, 3, "", "8", tkTrackUID, 2, "", {0, 2, 0}, model},
      {"delete the first", 0, 1, 4, "", "", 0, 0, "", {0, 2, 0}, "S|T 50 - T:1|T 30 ALBUM|T 50 - E:3|S|T 50"},
      {"delete all targets of the source",
       6,
       1,
       5,
       "",
       "",
       0,
       0,
       "",
       {0, 1, 0},
       "S|T 50|T 30 ALBUM|T 50|S|T 50"},
      {"from the Tag on",
       3,
       1,
       0,
       "10",
       "",
       0,
       0,
       "SHOT",
       {0, 1, 0},
       "S|T 50 - T:1|T 10 SHOT|T 10 SHOT E:2 E:3|S|T 50"},
      {"fixed count 1 from the first Tag",
       5,
       1,
       0,
       "10",
       "",
       0,
       0,
       "SHOT",
       {0, 0, 0},
       "S|T 10 SHOT T:1|T 30 ALBUM|T 50 - E:2 E:3|S|T 50"},
      {"fixed count 2 from the first Tag",
       5,
       2,
       0,
       "10",
       "",
       0,
       0,
       "SHOT",
       {0, 0, 0},
       "S|T 10 SHOT T:1|T 10 SHOT|T 50 - E:2 E:3|S|T 50"},
      {"code 7 reaches none", 7, 1, 5, "", "", 0, 0, "", {0, 0, 0}, model},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(model);
    EXPECT_TRUE(tags->ApplyTargetsValue(c.kind, c.typeValue, c.uid, c.uidKind, c.index, c.type, c.path,
                                        {c.range, c.count}))
        << c.name;
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
  }
}

// Creating and freeing models (a profile loaded for a moment, a worker thread's tags) used to
// reset the tool's fixed counts, so a fixed-count range silently did nothing. The reach now
// comes with each apply; models made and freed in between leave it whole.
TEST_F(MatroskaTagsTest, ModelsLeaveTheToolsActionCountsAlone) {
  // One reach serves both calls but counts different things: two SimpleTags from A, which leaves C
  // alone, and then two Tags from the first, which leaves the third and fourth at 50.
  const TTagsActionRange twoFromHere{5, 2};
  auto tags = tagsFrom("S|T 50|. A=1|. B=2|. C=3|T 50|T 50|T 50");
  { TMkTags temporary; }
  std::thread worker([] {
    auto workerTags = std::make_unique<TMkTags>();
    workerTags->InsertTags(0);
  });
  // The worker has to finish before the applies, so that its model has been created and freed by
  // then.
  worker.join();
  ASSERT_TRUE(tags->ApplySimpleTagValue(4, "de", false, {0, 0, 1}, twoFromHere));
  ASSERT_TRUE(tags->ApplyTargetsValue(0, "20", "", 0, 0, "", {0, 0, 0}, twoFromHere));
  EXPECT_EQ(tagsDump(*tags), "S|T 20|. A=1 @de|. B=2 @de|. C=3|T 20|T 50|T 50");
}

TEST_F(MatroskaTagsTest, GetTextDumpsEveryElement) {
  auto tags = tagsFrom("S|T 50 - T:123|. TITLE=Hello @en *");
  // Lines end in CR LF, and a plus sign is added for each level below the source, so the targets
  // of a Targets stand one deeper than it does.
  EXPECT_EQ(tags->GetText(),
            "Tags\r\n"
            "+Tag\r\n"
            "++Targets: TargetTypeValue=50, TargetType=\r\n"
            "+++Target: TagTrackUID=123\r\n"
            "++SimpleTag: Name=TITLE, String=Hello, LanguageIETF=en, Default=1\r\n");
  EXPECT_EQ(TMkTags().GetText(), "");

  // Empty texts still get their label, so lines of one kind keep the same fields, and the value is
  // labelled String or Binary. The last source has no Tags and still yields its own line, unlike a
  // model without sources, which gives an empty text.
  auto full = tagsFrom("S|T 30 ALBUM E:1 C:2 A:3|. A#0f|.. B=b|... C=c|S");
  EXPECT_EQ(full->GetText(),
            "Tags\r\n+Tag\r\n"
            "++Targets: TargetTypeValue=30, TargetType=ALBUM\r\n"
            "+++Target: TagEditionUID=1\r\n+++Target: TagChapterUID=2\r\n+++Target: TagAttachmentUID=3\r\n"
            "++SimpleTag: Name=A, Binary=0f, LanguageIETF=, Default=0\r\n"
            "+++SimpleTag: Name=B, String=b, LanguageIETF=, Default=0\r\n"
            "++++SimpleTag: Name=C, String=c, LanguageIETF=, Default=0\r\n"
            "Tags\r\n");
}

TEST_F(MatroskaTagsTest, EditionTitlesAndTrackDurations) {
  auto tags = tagsFrom(
      "S|T 50 - T:7|. BPS=1|. DURATION=00:01:00.000000000|. _STATISTICS_TAGS=x"
      "|T 50 - E:100|. TITLE=First|. OTHER=o|.. TITLE=nested"
      "|T 50 - T:8|. ONLY=1"
      "|S|T 50 - E:300 E:100|. TITLE=Third|T 50 - E:100|. TITLE=late|T 50 - T:7|. A=1|. DURATION=later");
  QStringList titles{"100", "200", "300"};
  // The list goes in holding UIDs and comes back with titles at the same places; 200 has no Tag
  // and stays a UID. The first title found wins: 100 keeps First although two later Tags name it
  // as well. A Tag with several targets serves each of them, so 300 gets Third from the Tag it
  // shares with 100.
  tags->GetEditionTitles(titles);
  EXPECT_EQ(titles, (QStringList{"First", "200", "Third"}));

  // A title that reads like a UID is not taken for one.
  auto tricky = tagsFrom("S|T 50 - E:1|. TITLE=2|T 50 - E:2|. TITLE=Two");
  QStringList uids{"1", "2"};
  // The first entry turns into the text 2 before the Tag for UID 2 is reached. Matching against
  // the changed list would take that title for the UID and overwrite it with Two, so entries have
  // to be matched by the UIDs they came with.
  tricky->GetEditionTitles(uids);
  EXPECT_EQ(uids, (QStringList{"2", "Two"}));

  QString duration;
  // Two Tags name track 7, and the one met first supplies the duration, not the one in the second
  // source.
  EXPECT_TRUE(tags->GetTrackDuration("7", duration));
  EXPECT_EQ(duration, "00:01:00.000000000");
  EXPECT_FALSE(tags->GetTrackDuration("8", duration));  // no second SimpleTag
  EXPECT_FALSE(tags->GetTrackDuration("9", duration));
}

TEST_F(MatroskaTagsTest, StatisticsTagsAreCopiedAsOneSource) {
  // Just the first Tag qualifies. A statistics Tag names a track and has _STATISTICS_TAGS as its
  // last SimpleTag: E:5 is an edition, track 2 has LATER behind the marker, the fourth Tag has no
  // target and track 3 has no SimpleTag. Track 4 would fit but sits in the second source, which is
  // not read.
  auto file = tagsFrom(
      "S|T 50 - T:1|. BPS=1|. _STATISTICS_TAGS=BPS"
      "|T 50 - E:5|. _STATISTICS_TAGS=x"
      "|T 50 - T:2|. _STATISTICS_TAGS=x|. LATER=1"
      "|T 50|. _STATISTICS_TAGS=x"
      "|T 50 - T:3"
      "|S|T 50 - T:4|. _STATISTICS_TAGS=x");
  auto tags = tagsFrom("S|T 50|. TITLE=t");
  tags->AddStatisticsTagsFrom(*file);
  EXPECT_EQ(tagsDump(*tags), "S|T 50|. TITLE=t|S|T 50 - T:1|. BPS=1|. _STATISTICS_TAGS=BPS");
  // Without any statistics in the file no source is added, not even an empty one, so the count
  // stays at 2.
  tags->AddStatisticsTagsFrom(*tagsFrom("S|T 50 - T:1|. TITLE=x"));
  EXPECT_EQ(tags->Count(), 2);

  auto many = std::make_unique<TMkTags>();
  TTagsClass *source = many->InsertTags(0);
  for (int i = 0; i < 300; ++i) {
    TTagClass *tag = source->InsertTag(i);
    // Distinct UIDs from 1 to 300 keep these Tags from being dropped as repeats of a track. The
    // name of the marker is enough to recognise them; its value stays empty.
    tag->GetTargets()->InsertTarget(0, tkTrackUID, QString::number(i + 1));
    tag->InsertSimpleTag(1)->Name = "_STATISTICS_TAGS";
  }
  TMkTags target;
  target.AddStatisticsTagsFrom(*many);
  ASSERT_EQ(target.Count(), 1);
  EXPECT_EQ(target.GetTags(0)->Count(), 300);
}

// A track gets one statistics Tag: none from the file for a track whose statistics the set
// holds already (in any source, its UID written with or without leading zeros), and one only
// when the file itself repeats them.
TEST_F(MatroskaTagsTest, StatisticsTagsAreNeverAddedTwiceForATrack) {
  // Track 3 appears twice, and where its statistics are added, the first with BPS=3 is taken and
  // BPS=33 is left out.
  auto file = tagsFrom(
      "S|T 50 - T:1|. BPS=1|. _STATISTICS_TAGS=BPS"
      "|T 50 - T:2|. BPS=2|. _STATISTICS_TAGS=BPS"
      "|T 50 - T:3|. BPS=3|. _STATISTICS_TAGS=BPS"
      "|T 50 - T:3|. BPS=33|. _STATISTICS_TAGS=BPS");
  const struct {
    const char *name;
    const char *set;
    const char *after;
  } cases[] = {
      {"the set holds track 1", "S|T 50|. TITLE=t|T 50 - T:1|. BPS=old|. _STATISTICS_TAGS=BPS",
       "S|T 50|. TITLE=t|T 50 - T:1|. BPS=old|. _STATISTICS_TAGS=BPS"
       "|S|T 50 - T:2|. BPS=2|. _STATISTICS_TAGS=BPS|T 50 - T:3|. BPS=3|. _STATISTICS_TAGS=BPS"},
      {"in a later source, with leading zeros", "S|T 50|. TITLE=t|S|T 50 - T:002|. _STATISTICS_TAGS=x",
       "S|T 50|. TITLE=t|S|T 50 - T:002|. _STATISTICS_TAGS=x"
       "|S|T 50 - T:1|. BPS=1|. _STATISTICS_TAGS=BPS|T 50 - T:3|. BPS=3|. _STATISTICS_TAGS=BPS"},
      {"other tags of the track are no statistics", "S|T 50 - T:1|. TITLE=t",
       "S|T 50 - T:1|. TITLE=t|S|T 50 - T:1|. BPS=1|. _STATISTICS_TAGS=BPS"
       "|T 50 - T:2|. BPS=2|. _STATISTICS_TAGS=BPS|T 50 - T:3|. BPS=3|. _STATISTICS_TAGS=BPS"},
      {"every track held",
       "S|T 50 - T:3|. _STATISTICS_TAGS=x|T 50 - T:2|. _STATISTICS_TAGS=x|T 50 - T:1|. _STATISTICS_TAGS=x",
       "S|T 50 - T:3|. _STATISTICS_TAGS=x|T 50 - T:2|. _STATISTICS_TAGS=x|T 50 - T:1|. _STATISTICS_TAGS=x"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto tags = tagsFrom(QString::fromUtf8(c.set));
    // What the set already holds is kept even when the file has other numbers, as BPS=old shows.
    // UIDs are compared by their number, so 002 holds back track 2. With every track held, no new
    // source appears.
    tags->AddStatisticsTagsFrom(*file);
    EXPECT_EQ(tagsDump(*tags), QString::fromUtf8(c.after));
  }
}

TEST_F(MatroskaTagsTest, ConsolidateMergesIntoTheFirstTag) {
  struct Case {
    const char *name;
    // Index picks one source, or every source with -1. A limit of 0 sets no bound; otherwise it is
    // counted anew in each source.
    int index, limit;
    QString after;
  };
  const QString model = "S|T 50 - E:1|. A=1|T 30|. B=2|.. B1=3|T 20|. C=4|S|T 10|. D=5|T 10|. E=6";
  // The first Tag of a source keeps its own Targets and receives the SimpleTags of the later ones,
  // whose Tags disappear along with their type values. With limit 1, B moves over and brings B1
  // with it, while C keeps its Tag T 20; in the second source E still moves, as the limit starts
  // again there.
  const Case cases[] = {
      {"all sources, no limit", -1, 0, "S|T 50 - E:1|. A=1|. B=2|.. B1=3|. C=4|S|T 10|. D=5|. E=6"},
      {"limit 1", -1, 1, "S|T 50 - E:1|. A=1|. B=2|.. B1=3|T 20|. C=4|S|T 10|. D=5|. E=6"},
      {"only the second source", 1, 0, "S|T 50 - E:1|. A=1|T 30|. B=2|.. B1=3|T 20|. C=4|S|T 10|. D=5|. E=6"},
      {"index beyond the end", 2, 0, model},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(model);
    tags->ConsolidateSimpleTags(c.index, c.limit);
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
  }
}

TEST_F(MatroskaTagsTest, UIDTextsAndOfficialNames) {
  // A valid UID has one spelling: digits alone, no sign or space, and no leading zero except for 0
  // itself. The upper bound is the largest unsigned 64-bit number, 18446744073709551615; one more
  // is refused and does not wrap round to 0.
  const std::pair<QString, bool> uids[] = {
      {"", false},
      {"0", true},
      {"01", false},
      {"1", true},
      {"18446744073709551615", true},
      {"18446744073709551616", false},
      {"12a", false},
      {"abc", false},
      {"-1", false},
      {" 1", false},
      {"+1", false},
  };
  for (const auto &[text, valid] : uids) EXPECT_EQ(IsValidUIDText(text), valid) << text.toStdString();

  for (const char *name : {"TITLE", "ACTOR", "DIRECTOR", "DATE_RECORDED", "WRITTEN_BY", "COMMENT", "ENCODER"})
    EXPECT_TRUE(IsOfficialTagName(name)) << name;
  // The name has to match exactly: lower case or a trailing space makes it unofficial, and names
  // that tools write, such as DURATION, are not in the list either.
  for (const char *name : {"", "title", "DURATION", "_STATISTICS_TAGS", "MY_TAG", "TITLE "})
    EXPECT_FALSE(IsOfficialTagName(name)) << name;
  // The cached answer follows the name asked.
  EXPECT_TRUE(IsOfficialTagNameCached("TITLE"));
  EXPECT_TRUE(IsOfficialTagNameCached("TITLE"));
  // Follows two questions about TITLE, so an answer kept without its name would wrongly come back
  // true here.
  EXPECT_FALSE(IsOfficialTagNameCached("NOT_OFFICIAL"));
  EXPECT_TRUE(IsOfficialTagNameCached("ARTIST"));
}
