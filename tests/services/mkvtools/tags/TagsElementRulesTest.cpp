// Where the tags editor's structural edits put elements: tables over tag sets written in the
// compact test form, applied through the tags model's path operations.
#include "services/mkvtools/tags/TagsElementRules.h"
#include "support/MatroskaTagsTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

// Two groups; the first with two Tags (the first with a nested SimpleTag), the second with one.
const QString kSet = "S|T 50|. A=1|.. A1=11|. B=2|T 40|. C=3|S|T 30|. D=4";

// Writes a place as its parent path and row, such as "[0,1]@1"; an empty parent, as in "[]@2", is
// the level of the groups. A path counts from 0 through group, Tag, child of the Tag and nested
// SimpleTags. The Targets takes child row 0 of its Tag, so in kSet {0,0,0} is the Targets 50,
// {0,0,1} is A, {0,0,2} is B and {0,0,1,0} is A1, which has no Targets before it.
QString placeText(const TTagsPlace &place) {
  QStringList parent;
  for (int i : place.parent) parent << QString::number(i);
  return QStringLiteral("[%1]@%2").arg(parent.join(u','), QString::number(place.row));
}

// Why a paste is refused, in short.
QString refusal(Dlg message) {
  switch (message) {
    case Dlg::NoSelectedTargetElement:
      return QStringLiteral("no target");
    case Dlg::TargetElementTargetsElement:
      return QStringLiteral("not onto Targets");
    case Dlg::InsertionElementPointNotPossible:
      return QStringLiteral("not possible");
    default:
      // No table row expects this text, so a refusal with an unforeseen message fails its case
      // instead of passing for one of the three above.
      return QStringLiteral("other message");
  }
}

// Checks the decision alone: nothing is pasted here. The level of the copied element and that of
// the focused one decide together whether the result is a sibling place, a child place, a copied
// value or a refusal.
TEST(TagsElementRulesTest, PastePlacesByLevel) {
  struct Case {
    const char *name;
    TagsPath focused, copied;
    // Equal paths mean the same element only with sameSet: a group cut from {0} of another tab may
    // go after the focused {0}, while a cut onto its own group in one set is refused.
    bool sameSet, cut, asSub;
    QString expected;  // a place, "value", or why the paste is refused
  };
  // A cut that would leave the element where it stands is refused, a copy to the same spot is not.
  // Tag {0,1} cut onto group {0} would go last, where it already is; A1 pasted as sub-element of A
  // is "not possible" when cut but lands at "[0,0,1]@1" when copied.
  const Case cases[] = {
      // Groups.
      {"group copied in its set, nothing focused: last", {}, {0}, true, false, false, "[]@2"},
      {"group from another tab, nothing focused: first", {}, {0}, false, false, false, "[]@0"},
      {"group from another tab, a node focused: first", {1, 0}, {0}, false, false, false, "[]@0"},
      {"group copied in its set: after the focused node's group", {0, 1, 1}, {1}, true, false, false, "[]@1"},
      {"group cut from another tab: after the focused group", {0}, {0}, false, true, false, "[]@1"},
      {"group cut onto its own group", {0, 0}, {0}, true, true, false, "not possible"},
      {"group cut directly after the focused group", {0}, {1}, true, true, false, "not possible"},
      // Tags.
      {"Tag without a focused node", {}, {0, 0}, true, false, false, "no target"},
      {"Tag onto a group: its last Tag", {1}, {0, 0}, true, false, false, "[1]@1"},
      {"Tag onto a Tag: after it", {0, 0}, {1, 0}, false, false, false, "[0]@1"},
      {"Tag onto a SimpleTag: after its Tag", {0, 0, 1, 0}, {1, 0}, true, false, false, "[0]@1"},
      {"Tag cut onto itself", {0, 1}, {0, 1}, true, true, false, "not possible"},
      {"Tag cut directly after the focused Tag", {0, 0}, {0, 1}, true, true, false, "not possible"},
      {"Tag cut to the end of its group", {0}, {0, 1}, true, true, false, "not possible"},
      // SimpleTags.
      {"SimpleTag onto a group", {0}, {0, 0, 1}, true, false, false, "not possible"},
      {"SimpleTag onto a Tag: its last child", {1, 0}, {0, 0, 1}, true, false, false, "[1,0]@2"},
      {"SimpleTag onto a Targets: after it", {0, 1, 0}, {0, 0, 2}, true, false, false, "[0,1]@1"},
      {"SimpleTag onto a SimpleTag: after it", {0, 0, 1}, {1, 0, 1}, false, false, false, "[0,0]@2"},
      {"SimpleTag as sub-element: last child", {0, 0, 1}, {1, 0, 1}, false, false, true, "[0,0,1]@1"},
      {"sub-element onto a Targets", {0, 0, 0}, {1, 0, 1}, false, false, true, "not possible"},
      {"SimpleTag cut into itself", {0, 0, 1, 0}, {0, 0, 1}, true, true, false, "not possible"},
      {"SimpleTag cut directly after the focused one",
       {0, 0, 1},
       {0, 0, 2},
       true,
       true,
       false,
       "not possible"},
      {"nested cut as sub-element to where it is", {0, 0, 1}, {0, 0, 1, 0}, true, true, true, "not possible"},
      {"nested copied as sub-element to where it is",
       {0, 0, 1},
       {0, 0, 1, 0},
       true,
       false,
       true,
       "[0,0,1]@1"},
      // Targets data.
      {"Targets onto a Targets", {1, 0, 0}, {0, 0, 0}, true, false, false, "value"},
      {"Targets onto itself", {0, 0, 0}, {0, 0, 0}, true, false, false, "not possible"},
      {"Targets onto a SimpleTag", {0, 0, 1}, {0, 0, 0}, true, false, false, "not onto Targets"},
  };
  // All the rows share one set, so their expected numbers hold only while TagsPastePlace leaves it
  // unchanged. The cut and paste test below does change its set and builds a new one for each
  // case.
  const auto tags = tagsFrom(kSet);
  for (const Case &c : cases) {
    const TTagsPastePlan plan = TagsPastePlace(*tags, c.focused, c.copied, c.sameSet, c.cut, c.asSub);
    // The order matters: a refusal is looked at first and a value copy second, because the place
    // says where to insert only when neither applies.
    const QString got = plan.message     ? refusal(*plan.message)
                        : plan.valueCopy ? QStringLiteral("value")
                                         : placeText(plan.place);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// A cut pasted within its set: the place, the path after the move and the model's move agree.
TEST(TagsElementRulesTest, CutAndPasteMovesThroughTheModel) {
  struct Case {
    const char *name;
    TagsPath focused, copied;
    bool asSub;
    // The whole set after the move in the compact form, so an element lost, doubled or moved by
    // mistake shows up as well as a wrong target.
    QString after;
  };
  const Case cases[] = {
      {"SimpleTag after a SimpleTag of another Tag",
       {0, 1, 1},
       {0, 0, 1},
       false,
       "S|T 50|. B=2|T 40|. C=3|. A=1|.. A1=11|S|T 30|. D=4"},
      {"SimpleTag into its next sibling",
       {0, 0, 2},
       {0, 0, 1},
       true,
       "S|T 50|. B=2|.. A=1|... A1=11|T 40|. C=3|S|T 30|. D=4"},
      {"group after a later group",
       {1, 0},
       {0},
       false,
       "S|T 30|. D=4|S|T 50|. A=1|.. A1=11|. B=2|T 40|. C=3"},
      {"Tag into another group", {1}, {0, 0}, false, "S|T 40|. C=3|S|T 30|. D=4|T 50|. A=1|.. A1=11|. B=2"},
  };
  for (const Case &c : cases) {
    auto tags = tagsFrom(kSet);
    const TTagsPastePlan plan = TagsPastePlace(*tags, c.focused, c.copied, true, true, c.asSub);
    // A refused plan has no place to paste at, so this ends the whole test, not just the case.
    ASSERT_FALSE(plan.message) << c.name;
    // The paste takes its element from this shared buffer, so the buffer must be filled first,
    // with the element looked up while its path still fits the set.
    TagsClipboard.Set(tags.get(), tags->FindElement(c.copied), true, c.copied);
    // Taking the element out can shift the rows behind it, hence the conversion from planned place
    // to final path. In the second case B moves from row 2 to row 1 once A has left, so A ends up
    // at {0,0,1,0}, inside B.
    tags->PasteElement(c.asSub, TagsPathAfterMove(c.copied, plan.place));
    EXPECT_EQ(tagsDump(*tags), c.after) << c.name;
    EXPECT_EQ(TagsClipboard.Model.load(), nullptr) << c.name << ": a placed cut empties the buffer";
  }
}

TEST(TagsElementRulesTest, MovesStopOrWrapAtTheEnds) {
  struct Case {
    const char *name;
    TagsPath path;
    bool up, looping;
    // The row the element has after the move, not an insertion row: Tag {0,0} moved down gives 1,
    // though it then stands behind the Tag that was at row 1.
    int expected;  // -1: no move
  };
  // Wrapping stays within the siblings and never passes the Targets at row 0, so the last
  // SimpleTag of a Tag wraps to row 1. An element without other siblings to pass has no move even
  // when looping.
  const Case cases[] = {
      {"first SimpleTag up", {0, 0, 1}, true, false, -1},
      {"first SimpleTag up, looping: last child", {0, 0, 1}, true, true, 2},
      {"last SimpleTag down, looping: right after the Targets", {0, 0, 2}, false, true, 1},
      {"last SimpleTag down", {0, 0, 2}, false, false, -1},
      {"SimpleTag alone in its Tag", {0, 1, 1}, false, true, -1},
      {"a Targets never moves", {0, 0, 0}, false, true, -1},
      {"nested alone", {0, 0, 1, 0}, true, true, -1},
      {"first group up, looping: last", {0}, true, true, 1},
      {"last group down", {1}, false, false, -1},
      {"Tag down", {0, 0}, false, false, 1},
      {"last Tag down, looping: first", {0, 1}, false, true, 0},
  };
  const auto tags = tagsFrom(kSet);
  for (const Case &c : cases)
    EXPECT_EQ(TagsMoveIndex(*tags, c.path, c.up, c.looping).value_or(-1), c.expected) << c.name;
}

TEST(TagsElementRulesTest, AddAndDuplicatePlaces) {
  struct AddCase {
    const char *name;
    TagsPath focused;
    // In this table kind 2 is a group, 3 a Tag, 5 a SimpleTag and 6 a nested SimpleTag.
    int position, kind;
    QString expected;  // place and kind, or "-"
  };
  // The kind that comes back may differ from the one asked for: without a focus a request for 5
  // yields a group (k2), and beside the nested A1 it yields a nested SimpleTag (k6). Rows count
  // the Targets: the first Tag holds Targets, A and B in rows 0 to 2, so a new last child gets row
  // 3.
  const AddCase adds[] = {
      {"anything without focus: a group last", {}, 1, 5, "[]@2 k2"},
      {"group before the focused one's group", {1, 0, 1}, 2, 2, "[]@1 k2"},
      {"Tag first of a focused group", {0}, 2, 3, "[0]@0 k3"},
      {"Tag after the Tag of a SimpleTag", {0, 0, 1, 0}, 3, 3, "[0]@1 k3"},
      {"SimpleTag onto a group: last of its first Tag", {0}, 0, 5, "[0,0]@3 k5"},
      {"SimpleTag first of a Tag: after the Targets", {0, 1}, 0, 5, "[0,1]@1 k5"},
      {"SimpleTag after a Targets", {0, 0, 0}, 3, 5, "[0,0]@1 k5"},
      {"SimpleTag beside a nested one is nested", {0, 0, 1, 0}, 3, 5, "[0,0,1]@1 k6"},
      {"nested under a Tag's first SimpleTag", {0, 1}, 5, 6, "[0,1,1]@0 k6"},
      {"nested first child of the focused one", {0, 0, 1}, 4, 6, "[0,0,1]@0 k6"},
  };
  const auto tags = tagsFrom(kSet);
  for (const AddCase &c : adds) {
    const auto plan = TagsAddPlace(*tags, c.focused, c.position, c.kind);
    EXPECT_EQ(plan ? placeText(plan->place) + QStringLiteral(" k%1").arg(plan->kind) : QStringLiteral("-"),
              c.expected)
        << c.name;
  }
  // A Tag without SimpleTags gets a plain one where a nested one was asked for.
  const auto bare = tagsFrom("S|T 50");
  const auto plan = TagsAddPlace(*bare, {0, 0, 0}, 5, 6);
  ASSERT_TRUE(plan);
  EXPECT_EQ(placeText(plan->place) + QStringLiteral(" k%1").arg(plan->kind), "[0,0]@1 k5");

  // Duplicates by insert type: first (a SimpleTag right after the Targets), last, before, after.
  EXPECT_EQ(TagsDuplicateIndex(*tags, {0, 0, 2}, 0), 1);
  // Last is one past the present children: Targets, A and B fill rows 0 to 2.
  EXPECT_EQ(TagsDuplicateIndex(*tags, {0, 0, 1}, 1), 3);
  // Groups have no Targets ahead of them, so first is row 0 here, not 1.
  EXPECT_EQ(TagsDuplicateIndex(*tags, {1}, 0), 0);
  // Before takes the element's own row and pushes it down; after, in the next check, takes the row
  // behind it.
  EXPECT_EQ(TagsDuplicateIndex(*tags, {0, 1}, 2), 1);
  EXPECT_EQ(TagsDuplicateIndex(*tags, {0, 1}, 3), 2);
}

TEST(TagsElementRulesTest, DragRules) {
  using M = TDropMode;
  struct Case {
    const char *name;
    TagsPath dragged, target;
    M mode;
    QString expected;  // the place, or "-" when refused
  };
  // Rows count the dragged element as still in its old place: group 0 dropped on group 1 gives row
  // 2 in a set of two groups. On a sibling group or Tag the drop goes past it in the direction of
  // the drag, so Tag {0,1} on {0,0} gives row 0; on a SimpleTag it nests instead. A drop that
  // changes nothing is refused like a forbidden one.
  const Case cases[] = {
      {"group to empty space", {0}, {}, M::Nowhere, "[]@2"},
      {"last group to empty space", {1}, {}, M::Nowhere, "-"},
      {"group on a later group", {0}, {1}, M::On, "[]@2"},
      {"group above its next group changes nothing", {0}, {1}, M::Above, "-"},
      {"group onto a Tag", {0}, {1, 0}, M::On, "-"},
      {"Tag above its own group's first Tag place", {0, 0}, {0}, M::Above, "-"},
      {"Tag on another group: its last Tag", {0, 0}, {1}, M::On, "[1]@1"},
      {"Tag on an earlier Tag of its group", {0, 1}, {0, 0}, M::On, "[0]@0"},
      {"Tag onto a SimpleTag", {0, 1}, {0, 0, 1}, M::On, "-"},
      {"SimpleTag above a Tag: its first SimpleTag", {1, 0, 1}, {0, 1}, M::Above, "[0,1]@1"},
      {"first SimpleTag above its own Tag", {0, 0, 1}, {0, 0}, M::Above, "-"},
      {"SimpleTag onto a Targets", {0, 0, 2}, {0, 0, 0}, M::On, "[0,0]@1"},
      {"first SimpleTag onto its own Targets", {0, 0, 1}, {0, 0, 0}, M::On, "-"},
      {"SimpleTag below its previous sibling", {0, 0, 2}, {0, 0, 1}, M::Below, "-"},
      {"SimpleTag on its next sibling: its last child", {0, 0, 1}, {0, 0, 2}, M::On, "[0,0,2]@0"},
      {"SimpleTag into its own nested one", {0, 0, 1}, {0, 0, 1, 0}, M::On, "-"},
      {"SimpleTag onto a group", {0, 0, 1}, {0}, M::On, "-"},
      {"SimpleTag to empty space", {0, 0, 1}, {}, M::Nowhere, "[1,0]@2"},
      {"last SimpleTag of the last Tag to empty space", {1, 0, 1}, {}, M::Nowhere, "-"},
      {"nested onto a Tag", {0, 0, 1, 0}, {1, 0}, M::On, "[1,0]@2"},
      {"nested on its own parent", {0, 0, 1, 0}, {0, 0, 1}, M::On, "-"},
      {"nested below its own parent", {0, 0, 1, 0}, {0, 0, 1}, M::Below, "[0,0]@2"},
      {"a Targets is never dragged", {0, 0, 0}, {1, 0}, M::On, "-"},
      {"onto itself", {0, 1}, {0, 1}, M::On, "-"},
  };
  const auto tags = tagsFrom(kSet);
  for (const Case &c : cases) {
    const auto place = TagsDropPlace(*tags, c.dragged, c.target, c.mode);
    EXPECT_EQ(place ? placeText(*place) : QStringLiteral("-"), c.expected) << c.name;
    // The yes-or-no answer must match the place for every row, or a drop could be shown as allowed
    // and then do nothing.
    EXPECT_EQ(TagsDropAllowed(*tags, c.dragged, c.target, c.mode), place.has_value()) << c.name;
  }
}

// The path is worked out from the set before the deletion but is meant for the set after it.
// Deleting A at {0,0,1} therefore returns the same path, which is B's once B has moved up.
TEST(TagsElementRulesTest, FocusAfterDelete) {
  const auto tags = tagsFrom(kSet);
  EXPECT_EQ(TagsFocusAfterDelete(*tags, {0, 0, 1}), (TagsPath{0, 0, 1})) << "the next sibling moves up";
  EXPECT_EQ(TagsFocusAfterDelete(*tags, {0, 0, 2}), (TagsPath{0, 0, 1})) << "else the previous sibling";
  EXPECT_EQ(TagsFocusAfterDelete(*tags, {0, 1, 1}), (TagsPath{0, 1, 0})) << "the Targets before it";
  EXPECT_EQ(TagsFocusAfterDelete(*tags, {0, 0, 1, 0}), (TagsPath{0, 0, 1})) << "else the parent";
  EXPECT_EQ(TagsFocusAfterDelete(*tags, {1}), (TagsPath{0})) << "the last group: the previous one";
  // With the only group gone nothing is left to focus, which the empty path stands for.
  EXPECT_TRUE(TagsFocusAfterDelete(*tagsFrom("S|T 50"), {0}).isEmpty());
}

}  // namespace
}  // namespace quillon::test
