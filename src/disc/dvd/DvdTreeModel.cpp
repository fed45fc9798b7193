#include "disc/dvd/DvdTreeModel.h"

#include "disc/model/DvdModel.h"
#include "headless/texts/TextCatalogue.h"

#include <QMimeData>

namespace quillon {

const char *const TDvdTreeModel::MimeType = "application/x-quillon-dvd-node";

int TDVD2mkvNode::Level() const {
  int level = -1;
  for (const TDVD2mkvNode *node = Parent; node; node = node->Parent) ++level;
  return level;
}

int TDVD2mkvNode::Index() const {
  if (!Parent)
    return 0;
  for (size_t i = 0; i < Parent->Children.size(); ++i)
    if (Parent->Children[i].get() == this)
      return int(i);
  return -1;
}

TDVDItem *TDVD2mkvNode::Item() const {
  if (Title)
    return Title;
  return Menu;
}

int DvdNodeChapterCount(const TDVD2mkvNode &node) {
  const TDVDItem *item = node.Item();
  if (!item || !item->PGC)
    return 0;
  const int count = item->PGC->ProgramCount;
  return item->PGC->RemoveLastChapter ? std::max(0, count - 1) : count;
}

TDvdTreeModel::TDvdTreeModel(QObject *parent) : QAbstractItemModel(parent), m_root(new TDVD2mkvNode) {}

TDvdTreeModel::~TDvdTreeModel() = default;

TDVD2mkvNode *TDvdTreeModel::Node(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this)
    return nullptr;
  return static_cast<TDVD2mkvNode *>(index.internalPointer());
}

QModelIndex TDvdTreeModel::IndexOf(const TDVD2mkvNode *node, int column) const {
  if (!node || node == m_root.get() || !node->Parent)
    return {};
  const int row = node->Index();
  if (row < 0)
    return {};
  return createIndex(row, column, const_cast<TDVD2mkvNode *>(node));
}

void TDvdTreeModel::Clear() {
  beginResetModel();
  m_root->Children.clear();
  m_dragged = nullptr;
  endResetModel();
}

TDVD2mkvNode *TDvdTreeModel::AddNode(TDVD2mkvNode *parent, std::unique_ptr<TDVD2mkvNode> node) {
  if (!parent)
    parent = m_root.get();
  const int row = parent->ChildCount();
  beginInsertRows(IndexOf(parent), row, row);
  node->Parent = parent;
  TDVD2mkvNode *added = node.get();
  parent->Children.push_back(std::move(node));
  endInsertRows();
  return added;
}

void TDvdTreeModel::RemoveNode(TDVD2mkvNode *node) {
  if (!node || !node->Parent)
    return;
  const int row = node->Index();
  if (row < 0)
    return;
  if (m_dragged == node)
    m_dragged = nullptr;
  beginRemoveRows(IndexOf(node->Parent), row, row);
  node->Parent->Children.erase(node->Parent->Children.begin() + row);
  endRemoveRows();
}

bool TDvdTreeModel::MoveNode(TDVD2mkvNode *parent, int from, int to) {
  if (!parent || from == to || from < 0 || to < 0 || from >= parent->ChildCount() ||
      to >= parent->ChildCount())
    return false;
  const QModelIndex parentIndex = IndexOf(parent);
  // Qt counts the destination before the move.
  if (!beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to))
    return false;
  auto node = std::move(parent->Children[size_t(from)]);
  parent->Children.erase(parent->Children.begin() + from);
  parent->Children.insert(parent->Children.begin() + to, std::move(node));
  endMoveRows();
  return true;
}

void TDvdTreeModel::Repaint() {
  std::function<void(TDVD2mkvNode *)> walk = [&](TDVD2mkvNode *node) {
    if (node->ChildCount() == 0)
      return;
    emit dataChanged(IndexOf(node->Child(0), 0),
                     IndexOf(node->Child(node->ChildCount() - 1), ColumnCount - 1));
    for (auto &child : node->Children) walk(child.get());
  };
  walk(m_root.get());
}

QString TDvdTreeModel::Text(const TDVD2mkvNode *node, int column) const {
  if (!node)
    return {};
  const int level = node->Level();
  if (level == 0)
    return column == 0 ? node->Caption : QString();
  if (level == 1) {
    if (column == 0)
      return (node->Title ? GetCmpText<240>() : GetCmpText<513>()) + u' ' + node->Caption;
    if (column == 1) {
      const int count = DvdNodeChapterCount(*node);
      QString text = QString::number(count) + u' ' + (count == 1 ? GetCmpText<17>() : GetCmpText<18>()) +
                     QStringLiteral(" - ") + node->Duration;
      if (node->Title && node->Title->Angle != 0)
        text += QStringLiteral(" (") + GetCmpText<514>() + u' ' + QString::number(node->Title->Angle) + u')';
      return text;
    }
    return {};
  }
  switch (column) {
    case 0:
      if (node->TrackKind == dtkVideo)
        return GetCmpText<549>();
      if (node->TrackKind == dtkAudio)
        return GetCmpText<550>();
      return GetCmpText<384>();
    case 1: {
      QString text =
          node->TrackName.isEmpty() ? node->Caption : node->TrackName + QStringLiteral(" - ") + node->Caption;
      if (node->TrackKind == dtkSubPic) {
        if (const TDataSubPic *sub = AsSubPic(node->Track); sub && sub->ForcedFlag)
          text += QStringLiteral(", ") + GetCmpText<533>();
      } else if (node->TrackKind == dtkExternalSub) {
        text += QStringLiteral(", ") + GetCmpText<557>();
      }
      return text;
    }
    case 2:
      return node->Language;
    default:
      return {};
  }
}

QModelIndex TDvdTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (column < 0 || column >= ColumnCount)
    return {};
  const TDVD2mkvNode *owner = parent.isValid() ? Node(parent) : m_root.get();
  if (!owner)
    return {};
  TDVD2mkvNode *child = owner->Child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TDvdTreeModel::parent(const QModelIndex &child) const {
  const TDVD2mkvNode *node = Node(child);
  if (!node || !node->Parent || node->Parent == m_root.get())
    return {};
  return IndexOf(node->Parent);
}

int TDvdTreeModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0)
    return 0;
  const TDVD2mkvNode *owner = parent.isValid() ? Node(parent) : m_root.get();
  return owner ? owner->ChildCount() : 0;
}

int TDvdTreeModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QVariant TDvdTreeModel::data(const QModelIndex &index, int role) const {
  const TDVD2mkvNode *node = Node(index);
  if (!node)
    return {};
  const int column = index.column();
  if (role == Qt::DisplayRole)
    return Text(node, column);
  if (role == Qt::DecorationRole) {
    int image = dtiNone;
    const int level = node->Level();
    if (column == 0 && level >= 1)
      image = node->CheckImage;
    else if (column == 1 && level == 2)
      image = node->KindImage;
    else if (column == 3 && level == 1 && Mode && Mode() == dvdModeBatch) {
      const TDVDItem *item = node->Item();
      if (item && item->Selected)
        image = item->ReadyForBatch ? dtiUsed : dtiUnused;
    }
    if (image == dtiNone || !Image)
      return {};
    return Image(image);
  }
  return {};
}

QVariant TDvdTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
    return m_headers[section];
  return {};
}

bool TDvdTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
    return false;
  m_headers[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

Qt::ItemFlags TDvdTreeModel::flags(const QModelIndex &index) const {
  TDVD2mkvNode *node = Node(index);
  if (!node)
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (CanDrag && CanDrag(node))
    flags |= Qt::ItemIsDragEnabled;
  flags |= Qt::ItemIsDropEnabled;
  return flags;
}

QMimeData *TDvdTreeModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty())
    return nullptr;
  m_dragged = Node(indexes.first());
  auto *data = new QMimeData;
  data->setData(QLatin1String(MimeType), QByteArray::number(quintptr(m_dragged)));
  return data;
}

TDVD2mkvNode *TDvdTreeModel::DraggedNode(const QMimeData *data) const {
  if (!data || !m_dragged || !data->hasFormat(QLatin1String(MimeType)))
    return nullptr;
  if (data->data(QLatin1String(MimeType)) != QByteArray::number(quintptr(m_dragged)))
    return nullptr;
  return m_dragged;
}

bool TDvdTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                    const QModelIndex &parent) const {
  TDVD2mkvNode *dragged = DraggedNode(data);
  if (!dragged || action != Qt::MoveAction || !CanDropNode)
    return false;
  return CanDropNode(dragged, parent, row);
}

bool TDvdTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                 const QModelIndex &parent) {
  if (!canDropMimeData(data, action, row, column, parent) || !DropNode)
    return false;
  TDVD2mkvNode *dragged = DraggedNode(data);
  m_dragged = nullptr;
  DropNode(dragged, parent, row);
  // The move is done here; the view must not remove the source row on its own.
  return false;
}

}  // namespace quillon
