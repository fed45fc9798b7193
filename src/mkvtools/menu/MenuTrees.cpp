#include "mkvtools/menu/MenuTrees.h"

#include "mkvtools/menu/MatroskaLinking.h"

#include <QMimeData>

#include <algorithm>

namespace quillon {

namespace {
const QString kSourceMime = QStringLiteral("application/x-quillon-menu-source-row");
}

// ---- Source files -------------------------------------------------------------------------------

void TMenuSourceModel::SetLinking(TMatroskaLinking *linking) {
  beginResetModel();
  m_linking = linking;
  endResetModel();
}

void TMenuSourceModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void TMenuSourceModel::SetHeaders(const QStringList &headers) {
  m_headers = headers;
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

QModelIndex TMenuSourceModel::index(int row, int column, const QModelIndex &parent) const {
  if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column > 1)
    return {};
  return createIndex(row, column);
}

int TMenuSourceModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() || !m_linking ? 0 : m_linking->Files.Count();
}

QVariant TMenuSourceModel::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole || !m_linking)
    return {};
  const TMKFileData *file = m_linking->GetFileData(index.row());
  if (!file)
    return {};
  return index.column() == 0 ? QVariant(QString::number(index.row() + 1)) : QVariant(file->Name);
}

QVariant TMenuSourceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
    return m_headers[section];
  return {};
}

Qt::ItemFlags TMenuSourceModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TMenuSourceModel::mimeTypes() const {
  return {kSourceMime};
}

QMimeData *TMenuSourceModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty())
    return nullptr;
  auto *data = new QMimeData;
  data->setData(kSourceMime, QByteArray::number(indexes.first().row()));
  return data;
}

int TMenuSourceModel::DraggedRow(const QMimeData *data) {
  if (!data || !data->hasFormat(kSourceMime))
    return -1;
  bool ok = false;
  const int row = data->data(kSourceMime).toInt(&ok);
  return ok ? row : -1;
}

bool TMenuSourceModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                       const QModelIndex &parent) const {
  const int source = DraggedRow(data);
  if (!m_linking || source < 0 || source >= rowCount())
    return false;
  // Onto a node: that place; between nodes: the row; never where the file already is.
  const int target = parent.isValid() ? parent.row() : row;
  if (target < 0)
    return false;
  if (parent.isValid())
    return target != source;
  return target != source && target != source + 1;
}

bool TMenuSourceModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent) {
  if (!canDropMimeData(data, action, row, column, parent))
    return false;
  const int source = DraggedRow(data);
  int to = parent.isValid() ? parent.row() : (row > source ? row - 1 : row);
  to = std::clamp(to, 0, rowCount() - 1);
  m_linking->MoveFile(source, to);
  Refresh();
  if (Moved)
    Moved(to);
  return false;  // the move is done: the view must not remove the dragged row
}

// ---- Menu ---------------------------------------------------------------------------------------

void TMenuTreeModel::SetLinking(TMatroskaLinking *linking) {
  beginResetModel();
  m_linking = linking;
  endResetModel();
}

void TMenuTreeModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void TMenuTreeModel::SetHeaders(const QStringList &headers) {
  m_headers = headers;
  emit headerDataChanged(Qt::Horizontal, 0, 3);
}

TMenuEdition *TMenuTreeModel::EditionOf(const QModelIndex &index) const {
  if (!m_linking || !index.isValid())
    return nullptr;
  const int edition = index.internalId() == 0 ? index.row() : int(index.internalId()) - 1;
  return m_linking->GetMenuEdition(edition);
}

TMenuFile *TMenuTreeModel::EntryOf(const QModelIndex &index) const {
  if (!index.isValid() || index.internalId() == 0)
    return nullptr;
  TMenuEdition *edition = EditionOf(index);
  return edition ? edition->Get(index.row()) : nullptr;
}

QModelIndex TMenuTreeModel::EditionIndex(int edition) const {
  return index(edition, 0);
}

QModelIndex TMenuTreeModel::EntryIndex(int edition, int entry) const {
  return index(entry, 0, EditionIndex(edition));
}

QModelIndex TMenuTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column < 0 || column > 3 || row >= rowCount(parent))
    return {};
  if (!parent.isValid())
    return createIndex(row, column, quintptr(0));
  return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex TMenuTreeModel::parent(const QModelIndex &child) const {
  if (!child.isValid() || child.internalId() == 0)
    return {};
  return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int TMenuTreeModel::rowCount(const QModelIndex &parent) const {
  if (!m_linking)
    return 0;
  if (!parent.isValid())
    return m_linking->MenuEditions.Count();
  if (parent.internalId() != 0 || parent.column() != 0)
    return 0;
  const TMenuEdition *edition = m_linking->GetMenuEdition(parent.row());
  return edition ? edition->Count() : 0;
}

QVariant TMenuTreeModel::data(const QModelIndex &index, int role) const {
  const TMenuEdition *edition = EditionOf(index);
  if (!edition)
    return {};
  const int k = index.internalId() == 0 ? index.row() : int(index.internalId()) - 1;
  const TMenuFile *entry = EntryOf(index);
  if (role == Qt::DecorationRole && index.column() == 2 && !entry && k == m_linking->DefaultEditionIndex)
    return DefaultImage;
  if (role != Qt::DisplayRole)
    return {};
  if (!entry) {
    switch (index.column()) {
      case 0:
        return QString::number(k + 1);
      case 1:
        return edition->Name;
      default:
        return {};
    }
  }
  const TMKFileData *file = entry->FileData;
  switch (index.column()) {
    case 0:
      return QStringLiteral("%1.%2").arg(k + 1).arg(index.row() + 1);
    case 1:
      return file ? file->Name : QString();
    case 2:
    case 3:
      if (file && entry->EditionIndex >= 0 && entry->EditionIndex < int(file->EditionInfo.size())) {
        const TEditionInfo &info = file->EditionInfo[size_t(entry->EditionIndex)];
        return index.column() == 2 ? info.Number : info.ChapterCount;
      }
      return {};
    default:
      return {};
  }
}

QVariant TMenuTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
    return m_headers[section];
  return {};
}

Qt::ItemFlags TMenuTreeModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
}

QStringList TMenuTreeModel::mimeTypes() const {
  return {kSourceMime};
}

bool TMenuTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                     const QModelIndex &) const {
  return m_linking && TMenuSourceModel::DraggedRow(data) >= 0;
}

bool TMenuTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent) {
  if (!canDropMimeData(data, action, row, column, parent))
    return false;
  if (SourceDropped)
    SourceDropped(TMenuSourceModel::DraggedRow(data), parent);
  return false;
}

}  // namespace quillon
