// The node tree behind the trees of the disc pages: nodes that own their children and point
// into a disc model, and the item model that shows them. The pages add, remove and move nodes
// themselves (track editing, Multi-Edition, drag and drop), so the nodes form a tree of their
// own beside the disc model; the view reads the node records directly.
//
// A page's tree derives from TDiscTreeModel<its node record> and gives the texts and images of a cell;
// everything else (indexes, rows, moves, the header texts and the drag of one node inside the
// tree) is here once.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

// The tree links of a node record; `NodeT` is the record itself.
template <class NodeT>
struct TDiscNodeBase {
  NodeT *Parent = nullptr;
  std::vector<std::unique_ptr<NodeT>> Children;

  // 0 for the top level (the invisible root is -1).
  int Level() const {
    int level = -1;
    for (const NodeT *node = Parent; node; node = node->Parent) ++level;
    return level;
  }
  // Position among its siblings.
  int Index() const {
    if (!Parent)
      return 0;
    for (size_t i = 0; i < Parent->Children.size(); ++i)
      if (Parent->Children[i].get() == this)
        return int(i);
    return -1;
  }
  NodeT *Child(int index) const {
    return index >= 0 && size_t(index) < Children.size() ? Children[size_t(index)].get() : nullptr;
  }
  int ChildCount() const { return int(Children.size()); }
};

template <class NodeT>
class TDiscTreeModel : public QAbstractItemModel {
public:
  static constexpr int ColumnCount = 4;

  // `mimeType` names the drags of this tree, so that nothing from elsewhere can be dropped.
  TDiscTreeModel(const char *mimeType, QObject *parent)
      : QAbstractItemModel(parent), m_root(new NodeT), m_mimeType(QLatin1String(mimeType)) {}

  // What the texts depend on besides the nodes.
  std::function<int()> Mode;              // the page's mode
  std::function<QIcon(int image)> Image;  // an image of the 16-pixel list
  std::function<bool(NodeT *)> CanDrag;   // a drag may start on the node
  // A dragged node is dropped: on (row -1) or between the rows of `parent`. True when moved.
  std::function<bool(NodeT *dragged, const QModelIndex &parent, int row)> DropNode;
  std::function<bool(NodeT *dragged, const QModelIndex &parent, int row)> CanDropNode;

  // Binds the drops to the page's rules, which see the node dropped on and the position:
  // 0 on the node, -1 above it, 1 below it.
  void BindDrops(std::function<bool(NodeT *dragged, NodeT *target, int position)> canDrop,
                 std::function<bool(NodeT *dragged, NodeT *target, int position)> drop) {
    CanDropNode = [this, canDrop](NodeT *dragged, const QModelIndex &parent, int row) {
      int position = 0;
      NodeT *target = DropTarget(parent, row, position);
      return canDrop(dragged, target, position);
    };
    DropNode = [this, drop](NodeT *dragged, const QModelIndex &parent, int row) {
      int position = 0;
      NodeT *target = DropTarget(parent, row, position);
      return drop(dragged, target, position);
    };
  }

  // The node a drop at (parent, row) lands on and where: Qt gives "on a node" as row -1 under
  // that node's index, "between" as a row of the parent (past the last row: below the last).
  NodeT *DropTarget(const QModelIndex &parent, int row, int &position) const {
    if (row < 0) {
      position = 0;
      return Node(parent);
    }
    const NodeT *owner = parent.isValid() ? Node(parent) : m_root.get();
    if (!owner || owner->ChildCount() == 0)
      return nullptr;
    if (row < owner->ChildCount()) {
      position = -1;
      return owner->Child(row);
    }
    position = 1;
    return owner->Child(owner->ChildCount() - 1);
  }

  NodeT *Root() const { return m_root.get(); }
  NodeT *Node(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != this)
      return nullptr;
    return static_cast<NodeT *>(index.internalPointer());
  }
  QModelIndex IndexOf(const NodeT *node, int column = 0) const {
    if (!node || node == m_root.get() || !node->Parent)
      return {};
    const int row = node->Index();
    if (row < 0)
      return {};
    return createIndex(row, column, const_cast<NodeT *>(node));
  }

  void Clear() {
    beginResetModel();
    m_root->Children.clear();
    m_dragged = nullptr;
    endResetModel();
  }
  NodeT *AddNode(NodeT *parent, std::unique_ptr<NodeT> node) {
    if (!parent)
      parent = m_root.get();
    return InsertNode(parent, parent->ChildCount(), std::move(node));
  }
  // Inserts at `row` of `parent` (clamped to its children).
  NodeT *InsertNode(NodeT *parent, int row, std::unique_ptr<NodeT> node) {
    if (!parent)
      parent = m_root.get();
    row = std::clamp(row, 0, parent->ChildCount());
    beginInsertRows(IndexOf(parent), row, row);
    node->Parent = parent;
    NodeT *added = node.get();
    parent->Children.insert(parent->Children.begin() + row, std::move(node));
    endInsertRows();
    return added;
  }
  void RemoveNode(NodeT *node) {
    if (!node || !node->Parent)
      return;
    const int row = node->Index();
    if (row < 0)
      return;
    if (m_dragged == node)
      m_dragged = nullptr;
    forgetNode(node);
    beginRemoveRows(IndexOf(node->Parent), row, row);
    node->Parent->Children.erase(node->Parent->Children.begin() + row);
    endRemoveRows();
  }
  // Moves a child of `parent` from one position to another (the final position).
  bool MoveNode(NodeT *parent, int from, int to) {
    if (!parent || from == to || from < 0 || to < 0 || from >= parent->ChildCount() ||
        to >= parent->ChildCount())
      return false;
    const QModelIndex parentIndex = IndexOf(parent);
    // Qt counts the destination before the move.
    if (!beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to))
      return false;
    auto moved = std::move(parent->Children[size_t(from)]);
    parent->Children.erase(parent->Children.begin() + from);
    parent->Children.insert(parent->Children.begin() + to, std::move(moved));
    endMoveRows();
    return true;
  }
  // Every text and image may have changed.
  void Repaint() {
    std::function<void(NodeT *)> walk = [&](NodeT *node) {
      if (node->ChildCount() == 0)
        return;
      emit dataChanged(IndexOf(node->Child(0), 0),
                       IndexOf(node->Child(node->ChildCount() - 1), ColumnCount - 1));
      for (auto &child : node->Children) walk(child.get());
    };
    walk(m_root.get());
  }

  // The text of a cell as the view shows it, and the image index of a cell (-1: none).
  virtual QString Text(const NodeT *node, int column) const = 0;
  virtual int ImageOf(const NodeT *node, int column) const = 0;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override {
    if (column < 0 || column >= ColumnCount)
      return {};
    const NodeT *owner = parent.isValid() ? Node(parent) : m_root.get();
    if (!owner)
      return {};
    NodeT *child = owner->Child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
  }
  QModelIndex parent(const QModelIndex &child) const override {
    const NodeT *node = Node(child);
    if (!node || !node->Parent || node->Parent == m_root.get())
      return {};
    return IndexOf(node->Parent);
  }
  int rowCount(const QModelIndex &parent = {}) const override {
    if (parent.isValid() && parent.column() != 0)
      return 0;
    const NodeT *owner = parent.isValid() ? Node(parent) : m_root.get();
    return owner ? owner->ChildCount() : 0;
  }
  int columnCount(const QModelIndex & = {}) const override { return ColumnCount; }
  QVariant data(const QModelIndex &index, int role) const override {
    const NodeT *node = Node(index);
    if (!node)
      return {};
    if (role == Qt::DisplayRole)
      return Text(node, index.column());
    if (role == Qt::DecorationRole) {
      const int image = ImageOf(node, index.column());
      if (image < 0 || !Image)
        return {};
      return Image(image);
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
      return m_headers[section];
    return {};
  }
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
      return false;
    m_headers[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex &index) const override {
    NodeT *node = Node(index);
    if (!node)
      return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (CanDrag && CanDrag(node))
      flags |= Qt::ItemIsDragEnabled;
    return flags;
  }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override { return {m_mimeType}; }
  QMimeData *mimeData(const QModelIndexList &indexes) const override {
    if (indexes.isEmpty())
      return nullptr;
    m_dragged = Node(indexes.first());
    auto *data = new QMimeData;
    data->setData(m_mimeType, QByteArray::number(quintptr(m_dragged)));
    return data;
  }
  bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                       const QModelIndex &parent) const override {
    NodeT *dragged = DraggedNode(data);
    if (!dragged || action != Qt::MoveAction || !CanDropNode)
      return false;
    return CanDropNode(dragged, parent, row);
  }
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override {
    if (!canDropMimeData(data, action, row, column, parent) || !DropNode)
      return false;
    NodeT *dragged = DraggedNode(data);
    m_dragged = nullptr;
    DropNode(dragged, parent, row);
    // The move is done here; the view must not remove the source row on its own.
    return false;
  }

  // The node a drag of this model carries (nullptr for foreign data).
  NodeT *DraggedNode(const QMimeData *data) const {
    if (!data || !m_dragged || !data->hasFormat(m_mimeType))
      return nullptr;
    if (data->data(m_mimeType) != QByteArray::number(quintptr(m_dragged)))
      return nullptr;
    return m_dragged;
  }

protected:
  // A node is about to be removed: whatever else points at it forgets it.
  virtual void forgetNode(NodeT *) {}

private:
  std::unique_ptr<NodeT> m_root;
  QString m_mimeType;
  QString m_headers[ColumnCount];
  mutable NodeT *m_dragged = nullptr;
};

}  // namespace quillon
