// The kinds of the nodes of a tags tree and the texts that name them. A node's kind follows
// from its index path alone, so the editing rules and the tree model read it the same way.
#pragma once

#include "model/tags/MatroskaTags.h"

#include <QString>

namespace quillon {

// Node kinds, by what the node shows.
enum TTagsNodeKind : int {
  tnNone = 0,
  tnTags = 2,             // a tags group (one source of the model)
  tnTag = 3,              // a Tag
  tnTargets = 4,          // the Targets of a Tag (always its first child)
  tnSimpleTag = 5,        // a SimpleTag of a Tag
  tnNestedSimpleTag = 6,  // a SimpleTag inside a SimpleTag
};

// The kind of the node at a path (by its depth and place).
int TagsNodeKindOf(const TagsPath &path);
// The same for a node `depth` levels below the top that is child `row` of its parent.
int TagsNodeKindAt(int depth, int row);
// "1.2.1" for the path {0, 1, 0}; empty for an empty path.
QString XMLIndexText(const TagsPath &path);
// The path of a dotted XML index (each number minus one); empty text or a bad number gives an
// empty path.
TagsPath ParseIndexPath(const QString &xmlIndex);
// "Tags", "Tag", "Targets" or "SimpleTag" (also for nested SimpleTags).
QString TagsElementName(int kind);
// "TagTrackUID", "TagEditionUID", "TagChapterUID" or "TagAttachmentUID".
QString TargetKindText(int kind);

}  // namespace quillon
