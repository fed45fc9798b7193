/*
 * Turns a drop, given as source path, target path and pointer position, into a destination, or
 * into nothing when the element would stay where it is. Tab-tree places count rows while the moved
 * node is still in its list; PathAfterMove and SetTargetOfMove convert such a place into the two
 * path forms needed afterwards. The flat and process lists skip that step and return final indices
 * directly, except that a command entering another process gets an insertion index. Nothing here
 * changes the chapter set.
 */
#include "services/editors/matroska/TreeDropRules.h"

#include <algorithm>

namespace quillon {

namespace {

ChapterPath parentOf(const ChapterPath &path) {
  return path.empty() ? path : ChapterPath(path.begin(), path.end() - 1);
}

// True when `inner` lies strictly inside the subtree of `outer`.
bool liesInside(const ChapterPath &inner, const ChapterPath &outer) {
  // The size test makes the relation strict and keeps std::equal from reading past the end of the
  // shorter path.
  return inner.size() > outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// Children of the root are the editions, of a one-index path the edition's chapters, of a longer
// path the sub-chapters. A path that leads to no node counts 0.
int childCount(const TMkChapters &set, const ChapterPath &path) {
  if (path.empty())
    return set.Count();
  if (path.size() == 1) {
    const TEditionEntry *edition = set.GetEdition(path[0]);
    return edition ? edition->Chapters.Count() : 0;
  }
  const TChapterAtom *atom = set.AtomOfPath(path);
  return atom ? atom->Chapters.Count() : 0;
}

// Needs a non-empty path, as does after(); TabTreeDropPlace handles an empty target before it
// calls either.
TTreePlace before(const ChapterPath &node) {
  return {parentOf(node), node.back()};
}

TTreePlace after(const ChapterPath &node) {
  return {parentOf(node), node.back() + 1};
}

}  // namespace

bool TabTreeDropAllowed(bool sameTree, const ChapterPath &source, const ChapterPath &target) {
  if (!sameTree || source.empty())
    return false;
  if (source.size() == 1)
    return target.size() <= 1;
  // A node over itself passes here, because liesInside is strict; TabTreeDropPlace then returns
  // nothing for it.
  return !liesInside(target, source);
}

std::optional<TTreePlace> TabTreeDropPlace(const TMkChapters &set, const ChapterPath &source,
                                           const ChapterPath &target, TDropMode mode) {
  if (source.empty() || source == target)
    return std::nullopt;
  if (mode == TDropMode::Nowhere || target.empty()) {
    const int editions = set.Count();
    if (editions == 0)
      return std::nullopt;
    if (source.size() == 1) {
      // Empty space sends an edition behind the last one, unless it is the last one already.
      if (editions > 1 && source[0] != editions - 1)
        return TTreePlace{{}, editions};
      return std::nullopt;
    }
    // A chapter dropped on empty space becomes the last top-level chapter of the last edition.
    const ChapterPath last{editions - 1};
    const int count = childCount(set, last);
    if (parentOf(source) == last && source.back() == count - 1)
      return std::nullopt;
    return TTreePlace{last, count};
  }

  if (source.size() == 1) {
    if (target.size() != 1)
      return std::nullopt;
    const int s = source[0], t = target[0];
    switch (mode) {
      case TDropMode::Above:
        if (s + 1 == t)
          return std::nullopt;
        return before(target);
      case TDropMode::On:
        // The moved edition takes the target's position, so the side depends on the direction.
        // Edition 0 on edition 2 gives row 3, which is index 2 once the source is taken out;
        // edition 2 on edition 0 gives row 0.
        return t < s ? before(target) : after(target);
      case TDropMode::Below:
        if (s == t + 1)
          return std::nullopt;
        return after(target);
      default:
        return std::nullopt;
    }
  }

  if (liesInside(target, source))
    return std::nullopt;
  const bool sameParent = parentOf(source) == parentOf(target);
  if (target.size() >= 2) {
    switch (mode) {
      case TDropMode::Above:
        // The source already stands directly before the target, so the drop would change nothing.
        if (sameParent && source.back() + 1 == target.back())
          return std::nullopt;
        return before(target);
      case TDropMode::On: {
        // Dropping on a chapter appends to its sub-chapters; a source that is already the last of
        // them stays put.
        const int count = childCount(set, target);
        if (parentOf(source) == target && source.back() == count - 1)
          return std::nullopt;
        return TTreePlace{target, count};
      }
      case TDropMode::Below:
        if (sameParent && source.back() == target.back() + 1)
          return std::nullopt;
        return after(target);
      default:
        return std::nullopt;
    }
  }

  // A chapter over an edition: it becomes a top-level chapter of that edition.
  const bool topLevelOfTarget = source.size() == 2 && source[0] == target[0];
  if (mode == TDropMode::Above) {
    if (topLevelOfTarget && source[1] == 0)
      return std::nullopt;
    return TTreePlace{target, 0};
  }
  // On and Below both append to the edition, since a chapter cannot stand beside an edition.
  const int count = childCount(set, target);
  if (topLevelOfTarget && source[1] == count - 1)
    return std::nullopt;
  return TTreePlace{target, count};
}

ChapterPath PathAfterMove(const ChapterPath &source, const TTreePlace &place) {
  ChapterPath parent = place.parent;
  const ChapterPath sourceParent = parentOf(source);
  int row = place.row;
  if (sourceParent == parent) {
    // Taking the source out closes the gap before the destination: {0,1} moved to row 3 under {0}
    // ends as {0,2}. When the destination is inside a later sibling, the parent path shifts
    // instead: {0,1} moved to row 0 under {0,3} ends as {0,2,0}.
    if (source.back() < row)
      --row;
  } else if (liesInside(parent, sourceParent) && parent[sourceParent.size()] > source.back()) {
    // The target list lies below a later sibling of the moved node, which moves up by one.
    --parent[sourceParent.size()];
  }
  parent.push_back(row);
  return parent;
}

ChapterPath SetTargetOfMove(const ChapterPath &source, const TTreePlace &place) {
  ChapterPath target = place.parent;
  int row = place.row;
  // Only the row is corrected here, never the parent: {0,1} moved to row 0 under {0,3} gives
  // {0,3,0}, where PathAfterMove gives {0,2,0}.
  if (parentOf(source) == place.parent && source.back() < row)
    --row;
  target.push_back(row);
  return target;
}

std::optional<int> FlatListDropIndex(int source, int target, TDropMode mode, int count) {
  if (source < 0 || source >= count)
    return std::nullopt;
  // Handled before the target is checked, so callers may pass -1 as the target for empty space.
  if (mode == TDropMode::Nowhere) {
    if (count > 1 && source != count - 1)
      return count - 1;
    return std::nullopt;
  }
  if (target < 0 || target >= count || target == source)
    return std::nullopt;
  switch (mode) {
    case TDropMode::Above:
      if (source + 1 == target)
        return std::nullopt;
      // A source above the target leaves a gap that pulls the target up by one: entry 1 dropped
      // above entry 4 ends at 3, while entry 4 dropped above entry 1 ends at 1.
      return source < target ? target - 1 : target;
    case TDropMode::On:
      return target;
    case TDropMode::Below:
      if (source == target + 1)
        return std::nullopt;
      return target < source ? target + 1 : target;
    default:
      return std::nullopt;
  }
}

bool ProcessListDropAllowed(bool sameList, const std::vector<int> &source, const std::vector<int> &target) {
  if (!sameList || source.empty())
    return false;
  if (source.size() == 1)
    return target.size() <= 1;
  return true;
}

std::optional<TProcessMove> ProcessListDrop(const std::vector<int> &commandCounts,
                                            const std::vector<int> &source, const std::vector<int> &target,
                                            TDropMode mode) {
  const int processes = int(commandCounts.size());
  auto validProcess = [&](int p) { return p >= 0 && p < processes; };
  // The process index must be proved valid before the next check uses it to look up a command
  // count.
  if (source.empty() || source.size() > 2 || !validProcess(source[0]) || source == target)
    return std::nullopt;
  if (source.size() == 2 && (source[1] < 0 || source[1] >= commandCounts[size_t(source[0])]))
    return std::nullopt;
  const bool emptySpace = mode == TDropMode::Nowhere || target.empty();
  if (!emptySpace && (target.size() > 2 || !validProcess(target[0])))
    return std::nullopt;

  if (source.size() == 1) {
    if (!emptySpace && target.size() != 1)
      return std::nullopt;
    // Processes among themselves behave as a flat list, so the same index rules apply.
    const std::optional<int> index = FlatListDropIndex(source[0], emptySpace ? -1 : target[0],
                                                       emptySpace ? TDropMode::Nowhere : mode, processes);
    if (!index)
      return std::nullopt;
    return TProcessMove{source, {*index}};
  }

  const int p = source[0], c = source[1];
  // As the last command of process q.
  auto lastOf = [&](int q) -> std::optional<TProcessMove> {
    const int count = commandCounts[size_t(q)];
    // Within its own process the command is counted already, so the last final index is count - 1;
    // in another process it is added at count. With three commands that is 2 or 3.
    if (q == p)
      return c == count - 1 ? std::nullopt
                            : std::optional<TProcessMove>(TProcessMove{source, {q, count - 1}});
    return TProcessMove{source, {q, count}};
  };
  if (emptySpace)
    return lastOf(processes - 1);

  if (target.size() == 1) {
    const int q = target[0];
    // Above a process header means its first command; On and Below both mean its last.
    if (mode == TDropMode::Above) {
      if (q == p && c == 0)
        return std::nullopt;
      return TProcessMove{source, {q, 0}};
    }
    return lastOf(q);
  }

  const int q = target[0], t = target[1];
  if (t < 0 || t >= commandCounts[size_t(q)])
    return std::nullopt;
  // The source is not in this list, so no index shifts and the row can be used as an insertion
  // index.
  if (q != p) {
    // Into another process: before T, or after T below it.
    return TProcessMove{source, {q, mode == TDropMode::Below ? t + 1 : t}};
  }
  const std::optional<int> index = FlatListDropIndex(c, t, mode, commandCounts[size_t(q)]);
  if (!index)
    return std::nullopt;
  return TProcessMove{source, {q, *index}};
}

}  // namespace quillon
