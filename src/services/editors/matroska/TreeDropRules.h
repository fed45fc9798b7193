// Where a drag and drop moves an element in the Matroska editor's trees and lists: the tab
// tree of editions and chapters, the three flat panel lists and the two-level process list.
// The rules only look at paths and at the shape of the set, so they are decided and tested
// without any view.
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include <optional>
#include <vector>

namespace quillon {

// Where the pointer was released relative to the target node.
enum class TDropMode { Above, On, Below, Nowhere };

// A place in a tree: before row `row` among the children of the node at `parent` (an empty
// parent is the root), counted before the moved node is taken out.
struct TTreePlace {
  ChapterPath parent;
  int row = 0;
  bool operator==(const TTreePlace &) const = default;
};

// Whether the tab tree accepts the dragged node S over target T (T empty: empty space). Only
// drops from the same tree count; a chapter goes anywhere but into its own subtree, an edition
// only onto an edition or empty space.
bool TabTreeDropAllowed(bool sameTree, const ChapterPath &source, const ChapterPath &target);

// The place the dropped node S goes to, or nothing when the drop moves nothing.
std::optional<TTreePlace> TabTreeDropPlace(const TMkChapters &set, const ChapterPath &source,
                                           const ChapterPath &target, TDropMode mode);

// The path the node at `source` has after it moved to `place`.
ChapterPath PathAfterMove(const ChapterPath &source, const TTreePlace &place);
// The target path TMkChapters::MoveItemTo takes for that move: the parent as it is before the
// move, and the final index within the same list or the insertion index in another list.
ChapterPath SetTargetOfMove(const ChapterPath &source, const TTreePlace &place);

// A flat panel list (displays, tracks): the final index of entry `source` dropped relative to
// entry `target` (ignored for empty space) in a list of `count` entries; nothing when the drop
// moves nothing.
std::optional<int> FlatListDropIndex(int source, int target, TDropMode mode, int count);

// The process list: processes {p} at the root, commands {p, c} below them. Whether the drag
// may end over T (empty: empty space): a process only over a process or empty space, a command
// anywhere.
bool ProcessListDropAllowed(bool sameList, const std::vector<int> &source, const std::vector<int> &target);

// The move a process-list drop makes, in the form TChapterAtom::MoveProcessItem takes (a final
// index within the same list, an insertion index in another process); `target` is also the
// path the moved entry has afterwards.
struct TProcessMove {
  std::vector<int> source;
  std::vector<int> target;
};
// `commandCounts` holds the number of commands of each process.
std::optional<TProcessMove> ProcessListDrop(const std::vector<int> &commandCounts,
                                            const std::vector<int> &source, const std::vector<int> &target,
                                            TDropMode mode);

}  // namespace quillon
