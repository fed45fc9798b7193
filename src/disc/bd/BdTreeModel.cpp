#include "disc/bd/BdTreeModel.h"

#include "disc/bd/BdWorker.h"
#include "disc/model/BlurayModel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/time/DiscClocks.h"
#include "model/time/TimeTexts.h"

#include <QMimeData>

namespace quillon {

const char *const TBdTreeModel::MimeType = "application/x-quillon-bd-node";
const char *const TBdCoverModel::MimeType = "application/x-quillon-bd-cover";

int TBD2mkvNode::Level() const {
  int level = -1;
  for (const TBD2mkvNode *node = Parent; node; node = node->Parent) ++level;
  return level;
}

int TBD2mkvNode::Index() const {
  if (!Parent)
    return 0;
  for (size_t i = 0; i < Parent->Children.size(); ++i)
    if (Parent->Children[i].get() == this)
      return int(i);
  return -1;
}

int BdPlaylistChapterCount(const Tmpls_Data &playlist) {
  if (!playlist.Parser)
    return 0;
  const int count = int(playlist.Parser->Chapters.size());
  return playlist.Parser->RemoveLastChapter ? std::max(0, count - 1) : count;
}

QString BdPlaylistDuration(const Tmpls_Data &playlist) {
  if (!playlist.Parser)
    return {};
  return NsToTime(TimeFormat::Millis, Ticks45kToNs(playlist.Parser->TotalTicks));
}

TBdTreeModel::TBdTreeModel(QObject *parent) : QAbstractItemModel(parent), m_root(new TBD2mkvNode) {}

TBdTreeModel::~TBdTreeModel() = default;

TBD2mkvNode *TBdTreeModel::Node(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this)
    return nullptr;
  return static_cast<TBD2mkvNode *>(index.internalPointer());
}

QModelIndex TBdTreeModel::IndexOf(const TBD2mkvNode *node, int column) const {
  if (!node || node == m_root.get() || !node->Parent)
    return {};
  const int row = node->Index();
  if (row < 0)
    return {};
  return createIndex(row, column, const_cast<TBD2mkvNode *>(node));
}

TBD2mkvNode *TBdTreeModel::NodeOfTrack(const TTrack_Data *track) const {
  if (!track)
    return nullptr;
  for (const auto &playlist : m_root->Children)
    for (const auto &node : playlist->Children)
      if (node->Track == track)
        return node.get();
  return nullptr;
}

TBD2mkvNode *TBdTreeModel::NodeOfPlaylist(const Tmpls_Data *playlist) const {
  for (const auto &node : m_root->Children)
    if (node->Playlist == playlist)
      return node.get();
  return nullptr;
}

void TBdTreeModel::Clear() {
  beginResetModel();
  m_root->Children.clear();
  m_dragged = nullptr;
  endResetModel();
}

TBD2mkvNode *TBdTreeModel::AddNode(TBD2mkvNode *parent, std::unique_ptr<TBD2mkvNode> node) {
  if (!parent)
    parent = m_root.get();
  return InsertNode(parent, parent->ChildCount(), std::move(node));
}

TBD2mkvNode *TBdTreeModel::InsertNode(TBD2mkvNode *parent, int row, std::unique_ptr<TBD2mkvNode> node) {
  if (!parent)
    parent = m_root.get();
  row = std::clamp(row, 0, parent->ChildCount());
  beginInsertRows(IndexOf(parent), row, row);
  node->Parent = parent;
  TBD2mkvNode *added = node.get();
  parent->Children.insert(parent->Children.begin() + row, std::move(node));
  endInsertRows();
  return added;
}

void TBdTreeModel::RemoveNode(TBD2mkvNode *node) {
  if (!node || !node->Parent)
    return;
  const int row = node->Index();
  if (row < 0)
    return;
  if (m_dragged == node)
    m_dragged = nullptr;
  // Whatever pointed at the node forgets it.
  for (const auto &playlist : m_root->Children)
    for (const auto &track : playlist->Children)
      if (track->ConvertNode == node)
        track->ConvertNode = nullptr;
  beginRemoveRows(IndexOf(node->Parent), row, row);
  node->Parent->Children.erase(node->Parent->Children.begin() + row);
  endRemoveRows();
}

bool TBdTreeModel::MoveNode(TBD2mkvNode *parent, int from, int to) {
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

void TBdTreeModel::Repaint() {
  std::function<void(TBD2mkvNode *)> walk = [&](TBD2mkvNode *node) {
    if (node->ChildCount() == 0)
      return;
    emit dataChanged(IndexOf(node->Child(0), 0),
                     IndexOf(node->Child(node->ChildCount() - 1), ColumnCount - 1));
    for (auto &child : node->Children) walk(child.get());
  };
  walk(m_root.get());
}

QString TBdTreeModel::Text(const TBD2mkvNode *node, int column) const {
  if (!node)
    return {};
  if (node->IsPlaylist()) {
    const Tmpls_Data *playlist = node->Playlist;
    if (column == 0) {
      QString text = node->Caption;
      if (playlist && playlist->Angle != 0)
        text += QStringLiteral(" (") + GetCmpText<514>() + u' ' + QString::number(playlist->Angle) + u')';
      return text;
    }
    if (column == 1 && playlist) {
      const int count = BdPlaylistChapterCount(*playlist);
      return QString::number(count) + u' ' + (count == 1 ? GetCmpText<17>() : GetCmpText<18>()) +
             QStringLiteral(" - ") + node->Duration;
    }
    return {};
  }
  const int kind = node->TrackKind;
  switch (column) {
    case 0:
      if (kind == bdVideo || kind == bdVideoFile)
        return GetCmpText<549>();
      if (kind == bdAudio || kind == bdAudioFile)
        return GetCmpText<550>();
      return GetCmpText<384>();
    case 1: {
      QString text =
          node->TrackName.isEmpty() ? node->Caption : node->TrackName + QStringLiteral(" - ") + node->Caption;
      if (kind == bdAudio || kind == bdAudioFile)
        text.replace(QStringLiteral("xxxxx"), GetCmpText<519>());
      if (kind == bdSubtitleFile)
        text += QStringLiteral(", ") +
                (node->Track && node->Track->SubFileKind == 1 ? GetCmpText<533>() : GetCmpText<557>());
      else if (kind == bdVideoFile || kind == bdAudioFile)
        text += QStringLiteral(", ") + GetCmpText<557>();
      else if (kind == bdAudio && node->Track && node->Track->MuxCore)
        text += QStringLiteral(", ") + GetCmpText<652>();
      return text;
    }
    case 2:
      return node->Language;
    default:
      return {};
  }
}

QModelIndex TBdTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (column < 0 || column >= ColumnCount)
    return {};
  const TBD2mkvNode *owner = parent.isValid() ? Node(parent) : m_root.get();
  if (!owner)
    return {};
  TBD2mkvNode *child = owner->Child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TBdTreeModel::parent(const QModelIndex &child) const {
  const TBD2mkvNode *node = Node(child);
  if (!node || !node->Parent || node->Parent == m_root.get())
    return {};
  return IndexOf(node->Parent);
}

int TBdTreeModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0)
    return 0;
  const TBD2mkvNode *owner = parent.isValid() ? Node(parent) : m_root.get();
  return owner ? owner->ChildCount() : 0;
}

int TBdTreeModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QVariant TBdTreeModel::data(const QModelIndex &index, int role) const {
  const TBD2mkvNode *node = Node(index);
  if (!node)
    return {};
  const int column = index.column();
  if (role == Qt::DisplayRole)
    return Text(node, column);
  if (role == Qt::DecorationRole) {
    int image = btiNone;
    if (column == 0)
      image = node->CheckImage;
    else if (column == 1 && node->IsTrack())
      image = node->KindImage;
    else if (column == 3 && Mode && Mode() == bdModeBatch) {
      if (node->IsPlaylist() && node->Playlist && node->Playlist->Selected)
        image = node->Playlist->BatchReady ? btiUsed : btiUnused;
      else if (node->IsTrack() && node->ConvertWorker)
        image = btiBusy;
    }
    if (image == btiNone || !Image)
      return {};
    return Image(image);
  }
  return {};
}

QVariant TBdTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
    return m_headers[section];
  return {};
}

bool TBdTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
    return false;
  m_headers[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

Qt::ItemFlags TBdTreeModel::flags(const QModelIndex &index) const {
  TBD2mkvNode *node = Node(index);
  if (!node)
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  if (CanDrag && CanDrag(node))
    flags |= Qt::ItemIsDragEnabled;
  return flags;
}

QMimeData *TBdTreeModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty())
    return nullptr;
  m_dragged = Node(indexes.first());
  auto *data = new QMimeData;
  data->setData(QLatin1String(MimeType), QByteArray::number(quintptr(m_dragged)));
  return data;
}

TBD2mkvNode *TBdTreeModel::DraggedNode(const QMimeData *data) const {
  if (!data || !m_dragged || !data->hasFormat(QLatin1String(MimeType)))
    return nullptr;
  if (data->data(QLatin1String(MimeType)) != QByteArray::number(quintptr(m_dragged)))
    return nullptr;
  return m_dragged;
}

bool TBdTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                   const QModelIndex &parent) const {
  TBD2mkvNode *dragged = DraggedNode(data);
  if (!dragged || action != Qt::MoveAction || !CanDropNode)
    return false;
  return CanDropNode(dragged, parent, row);
}

bool TBdTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                const QModelIndex &parent) {
  if (!canDropMimeData(data, action, row, column, parent) || !DropNode)
    return false;
  TBD2mkvNode *dragged = DraggedNode(data);
  m_dragged = nullptr;
  DropNode(dragged, parent, row);
  // The move is done here; the view must not remove the source row on its own.
  return false;
}

// ---- Covers -------------------------------------------------------------------------------------

void TBdCoverModel::SetModel(std::shared_ptr<TBD2mkv> model) {
  beginResetModel();
  m_model = std::move(model);
  endResetModel();
}

void TBdCoverModel::Toggle(int row) {
  TCover *cover = m_model ? m_model->GetCover(row) : nullptr;
  if (!cover)
    return;
  cover->Selected = !cover->Selected;
  emit dataChanged(index(row, 0), index(row, 1));
}

bool TBdCoverModel::MoveCover(int from, int to) {
  if (!m_model || from == to || !m_model->Covers.IsValidIndex(from) || !m_model->Covers.IsValidIndex(to))
    return false;
  if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
    return false;
  m_model->Covers.Move(from, to);
  endMoveRows();
  return true;
}

int TBdCoverModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() || !m_model ? 0 : m_model->Covers.Count();
}

int TBdCoverModel::columnCount(const QModelIndex &) const {
  return 2;
}

QVariant TBdCoverModel::data(const QModelIndex &index, int role) const {
  const TCover *cover = m_model ? m_model->GetCover(index.row()) : nullptr;
  if (!cover)
    return {};
  if (role == Qt::DisplayRole && index.column() == 1)
    return cover->Name;
  if (role == Qt::DecorationRole && index.column() == 0 && Image)
    return Image(cover->Selected ? btiUsed : btiUnused);
  return {};
}

QVariant TBdCoverModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return section == 1 ? GetCmpText<898>() : QString();
  return {};
}

Qt::ItemFlags TBdCoverModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QMimeData *TBdCoverModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty())
    return nullptr;
  auto *data = new QMimeData;
  data->setData(QLatin1String(MimeType), QByteArray::number(indexes.first().row()));
  return data;
}

bool TBdCoverModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                 const QModelIndex &parent) {
  if (!data || action != Qt::MoveAction || !data->hasFormat(QLatin1String(MimeType)) || !m_model)
    return false;
  bool ok = false;
  const int from = data->data(QLatin1String(MimeType)).toInt(&ok);
  if (!ok)
    return false;
  const int last = m_model->Covers.Count() - 1;
  // On a node: its index; between rows: the row counted before the move; empty space: the last.
  int to = parent.isValid() ? parent.row() : row < 0 ? last : (row > from ? row - 1 : row);
  to = std::clamp(to, 0, std::max(last, 0));
  MoveCover(from, to);
  return false;
}

}  // namespace quillon
