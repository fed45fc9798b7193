// The nodes with children of a tree model kept as a tree of nodes (each with `children`, a
// vector of owned nodes): what a view expands to show every row below them. Leaves are passed
// over: expanding them too shows nothing more but costs the view a persistent index for each.
#pragma once

#include <QModelIndex>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quillon {

// The nodes with children among the top-level rows of `root` from `firstRow` on and below them,
// parents before their children, as `indexOf(node)` makes their indexes.
template <class Node, class IndexOf>
std::vector<QModelIndex> BranchesBelow(const Node &root, int firstRow, IndexOf indexOf) {
  std::vector<QModelIndex> branches;
  const auto collect = [&](auto &self, const Node *node) -> void {
    if (node->children.empty())
      return;
    branches.push_back(indexOf(node));
    for (const auto &child : node->children) self(self, child.get());
  };
  for (size_t row = size_t(std::max(firstRow, 0)); row < root.children.size(); ++row)
    collect(collect, root.children[row].get());
  return branches;
}

}  // namespace quillon
