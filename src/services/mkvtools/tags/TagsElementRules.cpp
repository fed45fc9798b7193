/*
 * Works out where an edit puts an element, from index paths, node kinds and child counts, and
 * changes nothing in the tag set. Kinds come from the path alone, so the rules also look a path up
 * in the set where a missing element matters. Add, paste and drop give a place whose row is
 * counted while a moved node is still in the tree, and TagsPathAfterMove turns such a place into
 * the final path. TagsDropPlace first asks TagsDropAllowed, so the two must keep treating the same
 * cases alike.
 */
#include "services/mkvtools/tags/TagsElementRules.h"

#include "services/mkvtools/tags/TagsNodeKinds.h"

namespace quillon {

namespace {

// {1, 0, 2} gives {1, 0}; a path of one index gives the empty path, which stands for the level of
// the groups.
TagsPath parentOf(const TagsPath &path) {
  return path.mid(0, path.size() - 1);
}

// True when `inner` is `outer` or lies inside it.
bool isWithin(const TagsPath &outer, const TagsPath &inner) {
  // An empty outer path would be a prefix of every path, so it is ruled out first; {0, 1} contains
  // {0, 1, 3} but not {0, 2}.
  return !outer.isEmpty() && inner.size() >= outer.size() && inner.mid(0, outer.size()) == outer;
}

bool isSimple(int kind) {
  return kind == tnSimpleTag || kind == tnNestedSimpleTag;
}

// A drop above, on or below T changes the order: above is refused when D stands directly
// before T, below when it stands directly after T.
bool changesOrder(const TagsPath &d, const TagsPath &t, TDropMode mode) {
  // Row numbers compare only under one parent. With D at row 2 and T at row 3, dropping above T
  // means row 3, which is where D already ends.
  const bool siblings = parentOf(d) == parentOf(t);
  if (mode == TDropMode::Above)
    return !(siblings && d.last() == t.last() - 1);
  if (mode == TDropMode::Below)
    return !(siblings && d.last() == t.last() + 1);
  return true;
}

// D is the last child of the node at `parent`.
bool isLastChildOf(const TMkTags &tags, const TagsPath &d, const TagsPath &parent) {
  // Appending such a node to the same parent would leave it where it is, so the move rules refuse
  // it.
  return parentOf(d) == parent && d.last() == TagsChildCount(tags, parent) - 1;
}

}  // namespace

int TagsChildCount(const TMkTags &tags, const TagsPath &parent) {
  if (parent.isEmpty())
    return tags.Count();
  // An element that is not found or is a Targets fails all three casts and counts 0 children.
  TMkTagsElement *element = tags.FindElement(parent);
  if (auto *group = dynamic_cast<TTagsClass *>(element))
    return group->Count();
  if (auto *tag = dynamic_cast<TTagClass *>(element))
    return tag->Count();
  if (auto *simple = dynamic_cast<TSimpleTagClass *>(element))
    return simple->Count();
  return 0;
}

// Moving {0} to row 1 of {2} gives {1, 1}, as the target group slides up once the source is gone.
// Moving {0, 1} to row 3 of {0} gives {0, 2}. The source path must not be empty.
TagsPath TagsPathAfterMove(const TagsPath &source, const TTagsPlace &place) {
  const TagsPath sourceParent = parentOf(source);
  TagsPath parent = place.parent;
  int row = place.row;
  const int level = int(sourceParent.size());
  // Taking the node out shifts its later siblings, and so the paths below them.
  if (parent.size() > level && parent.mid(0, level) == sourceParent && parent[level] > source.last())
    --parent[level];
  // A row equal to the source's own, or one past it, gives the source's old row: both places mean
  // no move.
  if (place.parent == sourceParent && row > source.last())
    --row;
  parent.append(row);
  return parent;
}

// The result is the index after the move, not a place counted before removal: down from 2 gives 3,
// not 4.
std::optional<int> TagsMoveIndex(const TMkTags &tags, const TagsPath &path, bool up, bool looping) {
  const int kind = TagsNodeKindOf(path);
  if (kind == tnNone || kind == tnTargets || !tags.FindElement(path))
    return std::nullopt;
  const int count = TagsChildCount(tags, parentOf(path));
  // Row 0 of a Tag is its Targets, so SimpleTags run from 1. With two of them the count is 3, and
  // moving up from row 1 wraps to row 2 when looping.
  const int first = kind == tnSimpleTag ? 1 : 0;
  const int last = count - 1;
  if (last - first < 1)  // no sibling to pass
    return std::nullopt;
  const int index = path.last();
  if (up) {
    if (index > first)
      return index - 1;
    return looping ? std::optional<int>(last) : std::nullopt;
  }
  if (index < last)
    return index + 1;
  return looping ? std::optional<int>(first) : std::nullopt;
}

// A duplicate is an extra node, so no row shifts beforehand and the last place equals the child
// count.
int TagsDuplicateIndex(const TMkTags &tags, const TagsPath &path, int insertType) {
  const int kind = TagsNodeKindOf(path);
  switch (insertType) {
    case 0:
      return kind == tnSimpleTag ? 1 : 0;
    case 1:
      return TagsChildCount(tags, parentOf(path));
    case 2:
      return path.last();
    default:
      return path.last() + 1;
  }
}

std::optional<TTagsAddPlan> TagsAddPlace(const TMkTags &tags, const TagsPath &focused, int position,
                                         int kind) {
  // A path that no longer finds an element is treated as no focus at all.
  const int focusedKind = focused.isEmpty() || !tags.FindElement(focused) ? tnNone : TagsNodeKindOf(focused);
  // This holds for any requested kind, so the caller must build what the plan's kind says, not
  // what it asked for.
  if (focusedKind == tnNone)
    return TTagsAddPlan{{{}, tags.Count()}, tnTags};
  const int g = focused[0];
  switch (kind) {
    case tnTags: {
      // Indexed by position: first, last, before, after. Positions 4 and 5 are clamped to 3 and so
      // mean after.
      const int rows[] = {0, tags.Count(), g, g + 1};
      return TTagsAddPlan{{{}, rows[std::clamp(position, 0, 3)]}, tnTags};
    }
    case tnTag: {
      const int count = TagsChildCount(tags, {g});
      // A focused group has no Tag to stand beside, so first and before both mean row 0, and the
      // other positions mean the end.
      if (focusedKind == tnTags)
        return TTagsAddPlan{{{g}, position == 0 || position == 2 ? 0 : count}, tnTag};
      // The focus may lie deeper; its second index is the Tag that holds it.
      const int t = focused[1];
      const int rows[] = {0, count, t, t + 1};
      return TTagsAddPlan{{{g}, rows[std::clamp(position, 0, 3)]}, tnTag};
    }
    case tnSimpleTag: {
      if (focusedKind == tnTags) {
        if (TagsChildCount(tags, {g}) == 0)
          return std::nullopt;
        // With a group focused, the SimpleTag goes to the end of the group's first Tag, whatever
        // the position.
        return TTagsAddPlan{{{g, 0}, TagsChildCount(tags, {g, 0})}, tnSimpleTag};
      }
      const TagsPath tag = focused.mid(0, 2);
      const int count = TagsChildCount(tags, tag);
      // Row 1 is the first place after the Targets, which must stay at row 0.
      if (focusedKind == tnTag)
        return TTagsAddPlan{{tag, position == 0 || position == 2 ? 1 : count}, tnSimpleTag};
      if (focusedKind == tnTargets)
        return TTagsAddPlan{{tag, position == 1 ? count : 1}, tnSimpleTag};
      if (focusedKind == tnSimpleTag) {
        const int rows[] = {1, count, focused.last(), focused.last() + 1};
        return TTagsAddPlan{{tag, rows[std::clamp(position, 0, 3)]}, tnSimpleTag};
      }
      // Beside a nested SimpleTag the new one is nested too.
      const TagsPath parent = parentOf(focused);
      // A SimpleTag has no Targets among its children, so the first place here is row 0, not 1.
      const int rows[] = {0, TagsChildCount(tags, parent), focused.last(), focused.last() + 1};
      return TTagsAddPlan{{parent, rows[std::clamp(position, 0, 3)]}, tnNestedSimpleTag};
    }
    case tnNestedSimpleTag: {
      TagsPath parent;
      if (isSimple(focusedKind)) {
        parent = focused;
      } else {
        const TagsPath tag = focusedKind == tnTags ? TagsPath{g, 0} : focused.mid(0, 2);
        if (focusedKind == tnTags && TagsChildCount(tags, {g}) == 0)
          return std::nullopt;
        const int count = TagsChildCount(tags, tag);
        // The count includes the Targets, so a Tag holding nothing else gives row 1, and the
        // plan's kind changes to a plain SimpleTag.
        if (count < 2)  // no SimpleTag to nest in: a plain one goes last
          return TTagsAddPlan{{tag, count}, tnSimpleTag};
        parent = tag;
        // Without a focused SimpleTag, the Tag's first one, at row 1, becomes the parent.
        parent.append(1);
      }
      return TTagsAddPlan{{parent, position == 4 ? 0 : TagsChildCount(tags, parent)}, tnNestedSimpleTag};
    }
    default:
      return std::nullopt;
  }
}

// The copied path may belong to another set, so only its kind is read before a move within this
// set is established. A refusal carries a message and leaves the place at its default.
TTagsPastePlan TagsPastePlace(const TMkTags &tags, const TagsPath &focused, const TagsPath &copied,
                              bool sameSet, bool cut, bool asSubElement) {
  TTagsPastePlan plan;
  const int copiedKind = TagsNodeKindOf(copied);
  const int focusedKind = focused.isEmpty() || !tags.FindElement(focused) ? tnNone : TagsNodeKindOf(focused);
  auto refuse = [&plan](Dlg message) {
    plan.message = message;
    return plan;
  };
  if (copiedKind == tnNone)
    return refuse(Dlg::InsertionElementPointNotPossible);
  if (copiedKind != tnTags && focusedKind == tnNone)
    return refuse(Dlg::NoSelectedTargetElement);
  if (copiedKind == tnTargets) {
    // Equal paths mean the same element only within one set.
    if (sameSet && copied == focused)
      return refuse(Dlg::InsertionElementPointNotPossible);
    if (focusedKind != tnTargets)
      return refuse(Dlg::TargetElementTargetsElement);
    plan.valueCopy = true;
    plan.place = {parentOf(focused), focused.last()};
    return plan;
  }
  // Only a cut within the same set can find itself where it already is.
  const bool move = sameSet && cut;
  switch (copiedKind) {
    case tnTags: {
      const int count = tags.Count();
      if (focusedKind == tnNone) {
        if (move && copied[0] == count - 1)
          return refuse(Dlg::InsertionElementPointNotPossible);
        plan.place = {{}, sameSet || cut ? count : 0};
        return plan;
      }
      const int g = focused[0];
      if (move && (copied[0] == g || copied[0] == g + 1 || copied[0] == count - 1))
        return refuse(Dlg::InsertionElementPointNotPossible);
      // A copy from another set goes to the front; everything else goes right after the focused
      // group.
      plan.place = {{}, !sameSet && !cut ? 0 : g + 1};
      return plan;
    }
    case tnTag: {
      if (focusedKind == tnTags) {
        if (move && isLastChildOf(tags, copied, focused))
          return refuse(Dlg::InsertionElementPointNotPossible);
        plan.place = {focused, TagsChildCount(tags, focused)};
        return plan;
      }
      const TagsPath tag = focused.mid(0, 2);
      // With the focus in {0, 2}, a cut {0, 3} would go to row 3, its own row, so it is refused.
      if (move && (copied == tag || (parentOf(copied) == parentOf(tag) && copied.last() == tag.last() + 1)))
        return refuse(Dlg::InsertionElementPointNotPossible);
      plan.place = {{tag[0]}, tag[1] + 1};
      return plan;
    }
    default:
      break;
  }
  // A SimpleTag or nested SimpleTag.
  switch (focusedKind) {
    case tnTag:
      if (move && isLastChildOf(tags, copied, focused))
        return refuse(Dlg::InsertionElementPointNotPossible);
      plan.place = {focused, TagsChildCount(tags, focused)};
      return plan;
    case tnTargets:
    case tnSimpleTag:
    case tnNestedSimpleTag:
      if (asSubElement) {
        if (focusedKind == tnTargets)
          return refuse(Dlg::InsertionElementPointNotPossible);
        // A node cannot become a child of itself or of something inside it.
        if (move && (isWithin(copied, focused) || isLastChildOf(tags, copied, focused)))
          return refuse(Dlg::InsertionElementPointNotPossible);
        plan.place = {focused, TagsChildCount(tags, focused)};
        return plan;
      }
      if (move && (isWithin(copied, focused) ||
                   (parentOf(copied) == parentOf(focused) && copied.last() == focused.last() + 1)))
        return refuse(Dlg::InsertionElementPointNotPossible);
      // For a focused Targets this is row 1, the first SimpleTag place.
      plan.place = {parentOf(focused), focused.last() + 1};
      return plan;
    default:
      return refuse(Dlg::InsertionElementPointNotPossible);  // a group cannot take a SimpleTag
  }
}

bool TagsDragAllowed(const TagsPath &dragged) {
  const int kind = TagsNodeKindOf(dragged);
  return kind != tnNone && kind != tnTargets;
}

bool TagsDropAllowed(const TMkTags &tags, const TagsPath &d, const TagsPath &t, TDropMode mode) {
  if (!TagsDragAllowed(d) || !tags.FindElement(d))
    return false;
  const int dKind = TagsNodeKindOf(d);
  const int groups = tags.Count();
  // Empty space stands for the end of the tree: a group goes last, a Tag to the end of the last
  // group, a SimpleTag to the end of that group's last Tag.
  if (t.isEmpty() || mode == TDropMode::Nowhere) {
    switch (dKind) {
      case tnTags:
        return d[0] != groups - 1;
      case tnTag:
        return !(d[0] == groups - 1 && d[1] == TagsChildCount(tags, {groups - 1}) - 1);
      default: {
        const int lastTag = TagsChildCount(tags, {groups - 1}) - 1;
        // If the last group has no Tags, there is nowhere to put a SimpleTag.
        return lastTag >= 0 && !isLastChildOf(tags, d, {groups - 1, lastTag});
      }
    }
  }
  if (t == d || !tags.FindElement(t))
    return false;
  const int tKind = TagsNodeKindOf(t);
  switch (dKind) {
    case tnTags:
      return tKind == tnTags && groups >= 2 && changesOrder(d, t, mode);
    case tnTag:
      if (tKind == tnTags) {
        // Above a group means first inside it, which changes nothing for the Tag already at row 0
        // there.
        if (mode == TDropMode::Above)
          return !(d[0] == t[0] && d[1] == 0);
        return !isLastChildOf(tags, d, t);
      }
      return tKind == tnTag && changesOrder(d, t, mode);
    case tnSimpleTag:
      switch (tKind) {
        case tnTag:
          if (mode == TDropMode::Above)
            return !(parentOf(d) == t && d.last() == 1);
          return !isLastChildOf(tags, d, t);
        case tnTargets:
          return !(parentOf(d) == parentOf(t) && d.last() == 1);
        case tnSimpleTag:
          return changesOrder(d, t, mode);
        case tnNestedSimpleTag:
          return !isWithin(d, t);
        default:
          return false;
      }
    default:  // nested
      switch (tKind) {
        case tnTags:
          return false;
        case tnTag:
          // A nested SimpleTag is never a direct child of a Tag, so this drop always moves it.
          return true;
        case tnTargets:
        case tnSimpleTag:
          return mode != TDropMode::On || !isLastChildOf(tags, d, t);
        default:
          if (t.size() == d.size())
            return changesOrder(d, t, mode);
          // Only a deeper target can lie inside D, so only here is D's own subtree checked.
          if (t.size() > d.size())
            return !isWithin(d, t);
          return mode != TDropMode::On || !isLastChildOf(tags, d, t);
      }
  }
}

std::optional<TTagsPlace> TagsDropPlace(const TMkTags &tags, const TagsPath &d, const TagsPath &t,
                                        TDropMode mode) {
  if (!TagsDropAllowed(tags, d, t, mode))
    return std::nullopt;
  const int dKind = TagsNodeKindOf(d);
  const int groups = tags.Count();
  if (t.isEmpty() || mode == TDropMode::Nowhere) {
    if (dKind == tnTags)
      return TTagsPlace{{}, groups};
    if (dKind == tnTag)
      return TTagsPlace{{groups - 1}, TagsChildCount(tags, {groups - 1})};
    const TagsPath tag{groups - 1, TagsChildCount(tags, {groups - 1}) - 1};
    return TTagsPlace{tag, TagsChildCount(tags, tag)};
  }
  const int tKind = TagsNodeKindOf(t);
  const TagsPath tParent = parentOf(t);
  if (dKind == tnTags) {
    if (mode == TDropMode::Above)
      return TTagsPlace{{}, t[0]};
    if (mode == TDropMode::Below)
      return TTagsPlace{{}, t[0] + 1};
    // D takes the target's position: from 3 onto 1 it goes to row 1; from 1 onto 3 to row 4, which
    // becomes 3 once D is taken out.
    return TTagsPlace{{}, t[0] < d[0] ? t[0] : t[0] + 1};
  }
  if (dKind == tnTag) {
    if (tKind == tnTags)
      return TTagsPlace{t, mode == TDropMode::Above ? 0 : TagsChildCount(tags, t)};
    if (mode == TDropMode::Above)
      return TTagsPlace{tParent, t.last()};
    if (mode == TDropMode::Below)
      return TTagsPlace{tParent, t.last() + 1};
    // Across groups nothing shifts around D, so it goes after the target Tag.
    const bool before = t[0] == d[0] && t[1] < d[1];
    return TTagsPlace{tParent, before ? t.last() : t.last() + 1};
  }
  // A SimpleTag or nested SimpleTag.
  if (tKind == tnTag)
    return TTagsPlace{t, mode == TDropMode::Above ? 1 : TagsChildCount(tags, t)};
  if (tKind == tnTargets)
    return TTagsPlace{tParent, 1};
  if (mode == TDropMode::Above)
    return TTagsPlace{tParent, t.last()};
  if (mode == TDropMode::Below)
    return TTagsPlace{tParent, t.last() + 1};
  return TTagsPlace{t, TagsChildCount(tags, t)};
}

// Must run before the deletion, as the count still includes the element. Deleting the last of
// three groups gives {1}; deleting a Tag's only SimpleTag gives its Targets at row 0.
TagsPath TagsFocusAfterDelete(const TMkTags &tags, const TagsPath &path) {
  if (path.isEmpty())
    return {};
  const TagsPath parent = parentOf(path);
  const int count = TagsChildCount(tags, parent);
  const int index = path.last();
  if (index + 1 < count)
    return path;  // the next sibling takes the place
  if (index > 0) {
    TagsPath previous = path;
    --previous.last();
    return previous;
  }
  return parent;
}

}  // namespace quillon
