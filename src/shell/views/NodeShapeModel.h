// The part of an editor's tree model that keeps only the shape of the tree: which node has how
// many children. The cells are read from the editor's own set when a view asks, by the node's
// index path (the positions of the element and its parents), so the model never copies a text.
// Every edit changes shape and set together through the structural calls below, whose `change`
// step edits the set between the model's begin and end notifications; a list found out of step
// with the set afterwards is rebuilt.
//
// `Path` is the editor's path type (a sequence of int rows). A subclass says how many children
// the set gives the node at a path, and the columns; it may build a node's children faster than
// by looking every node up by its path.
#pragma once

#include "shell/views/TreeBranches.h"
#include "shell/views/TreeNodeIds.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace quillon {

template <class Path>
class TNodeShapeModel : public QAbstractItemModel {
public:
  explicit TNodeShapeModel(QObject *parent = nullptr)
      : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {}

  // Rebuilds the whole shape from the set (a model reset).
  void Rebuild() {
    beginResetModel();
    buildRoot();
    endResetModel();
  }

  QModelIndex IndexOfPath(const Path &path, int column = 0) const {
    if (path.empty())
      return {};
    return indexOfNode(nodeAt(path), column);
  }
  Path PathOf(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != this)
      return {};
    return pathOfNode(nodeOf(index));
  }
  // The number of nodes below a node (its subtree, the node itself not counted); of the whole
  // tree for an empty path.
  int CountBelow(const Path &path) const {
    const Node *start = nodeAt(path);
    if (!start)
      return 0;
    int count = 0;
    const auto walk = [&](auto &self, const Node *node) -> void {
      for (const auto &child : node->children) {
        ++count;
        self(self, child.get());
      }
    };
    walk(walk, start);
    return count;
  }
  // The nodes that have children, parents before their children, among the top-level rows from
  // `firstRow` on and below them: what a view expands to show those rows whole.
  std::vector<QModelIndex> BranchesFrom(int firstRow) const {
    return BranchesBelow(*m_root, firstRow, [this](const Node *node) { return indexOfNode(node); });
  }

  // Structural edits. Each runs `change` (which edits the set the same way) between the
  // model's begin and end notifications and then takes the new nodes' shape from the set. An
  // empty parent path is the root. A row outside the parent's list only runs `change` and
  // rebuilds the whole shape.
  void InsertNodes(const Path &parentPath, int row, int count, const std::function<void()> &change) {
    Node *parentNode = nodeAt(parentPath);
    if (!parentNode || count <= 0 || row < 0 || row > int(parentNode->children.size())) {
      if (change)
        change();
      Rebuild();
      return;
    }
    beginInsertRows(indexOfNode(parentNode), row, row + count - 1);
    if (change)
      change();
    Path childPath = parentPath;
    childPath.push_back(0);
    std::vector<std::unique_ptr<Node>> added;
    added.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      auto child = std::make_unique<Node>();
      childPath.back() = row + i;
      buildChildren(child.get(), childPath);
      added.push_back(std::move(child));
    }
    parentNode->children.insert(parentNode->children.begin() + row, std::make_move_iterator(added.begin()),
                                std::make_move_iterator(added.end()));
    parentNode->renumberFrom(size_t(row));
    endInsertRows();
    if (!shapeMatches(parentNode, parentPath))
      Rebuild();
  }
  void RemoveNode(const Path &path, const std::function<void()> &change) {
    Node *node = nodeAt(path);
    if (path.empty() || !node) {
      if (change)
        change();
      Rebuild();
      return;
    }
    Node *parentNode = node->parent;
    const int row = node->row;
    const Path parentPath(path.begin(), path.end() - 1);
    beginRemoveRows(indexOfNode(parentNode), row, row);
    if (change)
      change();
    parentNode->children.erase(parentNode->children.begin() + row);
    parentNode->renumberFrom(size_t(row));
    endRemoveRows();
    if (!shapeMatches(parentNode, parentPath))
      Rebuild();
  }
  // Moves the node at `source` so that it stands before row `destRow` of `destParent`, both
  // counted before the move (the convention of QAbstractItemModel::beginMoveRows). Returns
  // false, without running `change`, when that is no move or not possible (a row outside the
  // list, a place in the node's own subtree).
  bool MoveNode(const Path &source, const Path &destParent, int destRow,
                const std::function<void()> &change) {
    Node *node = nodeAt(source);
    Node *target = nodeAt(destParent);
    if (source.empty() || !node || !target)
      return false;
    // A node never goes into its own subtree.
    for (const Node *up = target; up; up = up->parent) {
      if (up == node)
        return false;
    }
    Node *from = node->parent;
    const int row = node->row;
    if (destRow < 0 || destRow > int(target->children.size()))
      return false;
    if (from == target && (destRow == row || destRow == row + 1))
      return false;
    if (!beginMoveRows(indexOfNode(from), row, row, indexOfNode(target), destRow))
      return false;
    if (change)
      change();
    std::unique_ptr<Node> moved = std::move(from->children[size_t(row)]);
    from->children.erase(from->children.begin() + row);
    const int finalRow = (from == target && destRow > row) ? destRow - 1 : destRow;
    target->children.insert(target->children.begin() + finalRow, std::move(moved));
    from->renumberFrom(0);
    if (target != from)
      target->renumberFrom(0);
    endMoveRows();
    if (!shapeMatches(from, pathOfNode(from)) || !shapeMatches(target, pathOfNode(target)))
      Rebuild();
    return true;
  }

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override {
    if (column < 0 || column >= columnCount() || (parent.isValid() && parent.column() != 0))
      return {};
    const Node *node = nodeOf(parent);
    if (row < 0 || size_t(row) >= node->children.size())
      return {};
    return createIndex(row, column, NodeId(node->children[size_t(row)].get()));
  }
  QModelIndex parent(const QModelIndex &child) const override {
    if (!child.isValid())
      return {};
    return indexOfNode(nodeOf(child)->parent);
  }
  int rowCount(const QModelIndex &parent = {}) const override {
    if (parent.isValid() && parent.column() != 0)
      return 0;
    return int(nodeOf(parent)->children.size());
  }

protected:
  // One node of the shape. `row` is kept up to date by every edit of its parent, so that
  // finding a node's parent index costs nothing even with thousands of siblings.
  struct Node {
    Node *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;

    void renumberFrom(size_t first) {
      for (size_t i = first; i < children.size(); ++i) {
        children[i]->row = int(i);
        children[i]->parent = this;
      }
    }
    // A new last child.
    Node *addChild() {
      auto child = std::make_unique<Node>();
      child->parent = this;
      child->row = int(children.size());
      return children.emplace_back(std::move(child)).get();
    }
  };

  // The number of children the set gives the node at a path; -1 for a bad path.
  virtual int childCountAt(const Path &path) const = 0;
  // The node's children (and theirs) as the set holds them below `path`.
  virtual void buildChildren(Node *node, const Path &path) const {
    node->children.clear();
    const int count = childCountAt(path);
    if (count <= 0)
      return;
    node->children.reserve(size_t(count));
    Path childPath = path;
    childPath.push_back(0);
    for (int i = 0; i < count; ++i) {
      childPath.back() = i;
      buildChildren(node->addChild(), childPath);
    }
  }
  // The whole shape anew (inside the reset of Rebuild).
  virtual void buildRoot() { buildChildren(m_root.get(), {}); }
  // Whether the node at `path` still fits the set after an edit; by default its child count.
  virtual bool shapeMatches(const Node *node, const Path &path) const {
    return int(node->children.size()) == std::max(childCountAt(path), 0);
  }

  Node *root() const { return m_root.get(); }
  Node *nodeOf(const QModelIndex &index) const {
    return index.isValid() ? NodeOfId<Node>(index.internalId()) : m_root.get();
  }
  Node *nodeAt(const Path &path) const {
    Node *node = m_root.get();
    for (const auto row : path) {
      if (row < 0 || size_t(row) >= node->children.size())
        return nullptr;
      node = node->children[size_t(row)].get();
    }
    return node;
  }
  QModelIndex indexOfNode(const Node *node, int column = 0) const {
    if (!node || node == m_root.get())
      return {};
    return createIndex(node->row, column, NodeId(node));
  }
  Path pathOfNode(const Node *node) const {
    Path path;
    for (; node && node != m_root.get(); node = node->parent) path.push_back(node->row);
    std::reverse(path.begin(), path.end());
    return path;
  }
  // The depth of a node below the root (a top-level node is 1).
  int depthOf(const Node *node) const {
    int depth = 0;
    for (const Node *at = node; at && at != m_root.get(); at = at->parent) ++depth;
    return depth;
  }

private:
  std::unique_ptr<Node> m_root;
};

}  // namespace quillon
