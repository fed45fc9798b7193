// Where the structural edits of the tags editor put an element: adding, moving, duplicating,
// pasting, dragging and deleting. The rules only read index paths and the shape of the tag set,
// so they are decided (and tested) without any view; the editor then makes the same change in
// the tree and, through the tags model's path operations, in the tag set.
#pragma once

#include "headless/texts/TextNames.h"
#include "model/tags/MatroskaTags.h"
#include "services/editors/matroska/TreeDropRules.h"

#include <optional>

namespace quillon {

// A place in a tags tree: before row `row` among the children of the node at `parent` (empty:
// the groups), counted before a moved node is taken out. Rows of a Tag count its Targets as 0.
struct TTagsPlace {
  TagsPath parent;
  int row = 0;
  bool operator==(const TTagsPlace &) const = default;
};

// The number of children of the node at `parent` (empty: the groups; a Targets has none).
int TagsChildCount(const TMkTags &tags, const TagsPath &parent);
// The path the node at `source` has once it was moved to `place` (the target path of
// TMkTags::MoveElementTo and TMkTags::PasteElement).
TagsPath TagsPathAfterMove(const TagsPath &source, const TTagsPlace &place);

// The final index of the element at `path` moved one place up or down; with `looping` the ends
// wrap around. Nothing when it cannot move (a Targets, or no sibling to pass).
std::optional<int> TagsMoveIndex(const TMkTags &tags, const TagsPath &path, bool up, bool looping);

// Where a duplicate of the element at `path` goes: insert type 0 first, 1 last, 2 before,
// 3 after the element (a SimpleTag's first place is right after the Targets).
int TagsDuplicateIndex(const TMkTags &tags, const TagsPath &path, int insertType);

// A new element: where it goes and what it is (2 group, 3 Tag, 5 SimpleTag, 6 nested).
struct TTagsAddPlan {
  TTagsPlace place;
  int kind = 0;
};
// Position 0 first, 1 last, 2 before, 3 after the focused element, 4 first and 5 last child;
// kind 2, 3, 5 or 6. Without a focused element a group goes last. Nothing where the kind
// cannot go (a SimpleTag into a group without Tags).
std::optional<TTagsAddPlan> TagsAddPlace(const TMkTags &tags, const TagsPath &focused, int position,
                                         int kind);

// A paste: the copied element at `copied` (its current path in its own set) onto the focused
// element of `tags`.
struct TTagsPastePlan {
  std::optional<Dlg> message;  // why it cannot be placed; nothing when it is placed
  bool valueCopy = false;      // Targets: the values are copied onto the focused Targets
  TTagsPlace place;            // where the node goes (before a same-set move takes it out)
};
TTagsPastePlan TagsPastePlace(const TMkTags &tags, const TagsPath &focused, const TagsPath &copied,
                              bool sameSet, bool cut, bool asSubElement);

// Drag and drop within one tree: whether the dragged node D may be dropped relative to T
// (empty: empty space below the nodes), and where it then goes.
bool TagsDragAllowed(const TagsPath &dragged);
bool TagsDropAllowed(const TMkTags &tags, const TagsPath &dragged, const TagsPath &target, TDropMode mode);
std::optional<TTagsPlace> TagsDropPlace(const TMkTags &tags, const TagsPath &dragged, const TagsPath &target,
                                        TDropMode mode);

// The node to focus once the element at `path` is deleted, as a path after the deletion (next
// sibling, else previous sibling, else the parent; a group without siblings leaves none).
TagsPath TagsFocusAfterDelete(const TMkTags &tags, const TagsPath &path);

}  // namespace quillon
