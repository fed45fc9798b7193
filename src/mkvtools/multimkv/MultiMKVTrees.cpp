#include "mkvtools/multimkv/MultiMKVTrees.h"

#include "services/mkvtools/multimkv/MultiMKV.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

namespace quillon {

// ---- Payloads ---------------------------------------------------------------------------------

QList<int> DraggedPartRows(const QMimeData *data) {
  QList<int> rows;
  if (!data || !data->hasFormat(QLatin1String(kMultiMKVPartsMime)))
    return rows;
  QByteArray bytes = data->data(QLatin1String(kMultiMKVPartsMime));
  QDataStream stream(&bytes, QIODevice::ReadOnly);
  stream >> rows;
  return stream.status() == QDataStream::Ok ? rows : QList<int>();
}

bool DraggedEditionNode(const QMimeData *data, int &edition, int &part) {
  if (!data || !data->hasFormat(QLatin1String(kMultiMKVEditionsMime)))
    return false;
  QByteArray bytes = data->data(QLatin1String(kMultiMKVEditionsMime));
  QDataStream stream(&bytes, QIODevice::ReadOnly);
  qint32 e = -1, p = -1;
  stream >> e >> p;
  if (stream.status() != QDataStream::Ok || e < 0)
    return false;
  edition = e;
  part = p;
  return true;
}

// ---- Parts ------------------------------------------------------------------------------------

TMultiMKVPartsModel::TMultiMKVPartsModel(QObject *parent) : QAbstractItemModel(parent) {}

void TMultiMKVPartsModel::SetSource(TMultiMKV *model) {
  beginResetModel();
  m_model = model;
  endResetModel();
}

void TMultiMKVPartsModel::Refresh() {
  if (rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TMultiMKVPartsModel::SetHeaders(const QStringList &headers) {
  m_headers = headers;
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QModelIndex TMultiMKVPartsModel::index(int row, int column, const QModelIndex &parent) const {
  if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
    return {};
  return createIndex(row, column);
}

QModelIndex TMultiMKVPartsModel::parent(const QModelIndex &) const {
  return {};
}

int TMultiMKVPartsModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() || !m_model ? 0 : m_model->PartCount();
}

int TMultiMKVPartsModel::columnCount(const QModelIndex &) const {
  return 3;
}

QVariant TMultiMKVPartsModel::data(const QModelIndex &index, int role) const {
  const TSegmentPart *part = m_model && index.isValid() ? m_model->GetPart(index.row()) : nullptr;
  if (!part || role != Qt::DisplayRole)
    return {};
  switch (index.column()) {
    case 0:
      return index.row() + 1;
    case 1:
      return part->Name;
    default:
      return part->StartText + QStringLiteral(" - ") + part->EndText;
  }
}

bool TMultiMKVPartsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
    return false;
  m_headers[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

QVariant TMultiMKVPartsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return m_headers.value(section);
  return {};
}

Qt::ItemFlags TMultiMKVPartsModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList TMultiMKVPartsModel::mimeTypes() const {
  return {QLatin1String(kMultiMKVPartsMime)};
}

QMimeData *TMultiMKVPartsModel::mimeData(const QModelIndexList &indexes) const {
  QList<int> rows;
  for (const QModelIndex &index : indexes)
    if (index.isValid() && !rows.contains(index.row()))
      rows.append(index.row());
  std::sort(rows.begin(), rows.end());
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << rows;
  auto *data = new QMimeData;
  data->setData(QLatin1String(kMultiMKVPartsMime), bytes);
  return data;
}

// ---- Editions ---------------------------------------------------------------------------------

TMultiMKVEditionsModel::TMultiMKVEditionsModel(QObject *parent) : QAbstractItemModel(parent) {}

void TMultiMKVEditionsModel::SetSource(TMultiMKV *model) {
  beginResetModel();
  m_model = model;
  endResetModel();
}

void TMultiMKVEditionsModel::SetHeaders(const QStringList &headers) {
  m_headers = headers;
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

TMultiEdition *TMultiMKVEditionsModel::EditionOf(const QModelIndex &index) const {
  if (!m_model || !index.isValid())
    return nullptr;
  return m_model->GetEdition(index.internalId() == 0 ? index.row() : int(index.internalId()) - 1);
}

TSegmentPart *TMultiMKVEditionsModel::PartOf(const QModelIndex &index) const {
  if (!index.isValid() || index.internalId() == 0)
    return nullptr;
  const TMultiEdition *edition = EditionOf(index);
  return edition ? edition->GetPart(index.row()) : nullptr;
}

QModelIndex TMultiMKVEditionsModel::EditionIndex(int edition, int column) const {
  return index(edition, column);
}

QModelIndex TMultiMKVEditionsModel::PartIndex(int edition, int part, int column) const {
  return index(part, column, EditionIndex(edition));
}

void TMultiMKVEditionsModel::BeginInsertEdition(int edition) {
  beginInsertRows({}, edition, edition);
}

void TMultiMKVEditionsModel::EndInsert() {
  endInsertRows();
}

void TMultiMKVEditionsModel::BeginInsertParts(int edition, int first, int last) {
  beginInsertRows(EditionIndex(edition), first, last);
}

void TMultiMKVEditionsModel::BeginRemoveEdition(int edition) {
  beginRemoveRows({}, edition, edition);
}

void TMultiMKVEditionsModel::BeginRemovePart(int edition, int part) {
  beginRemoveRows(EditionIndex(edition), part, part);
}

void TMultiMKVEditionsModel::EndRemove() {
  endRemoveRows();
}

void TMultiMKVEditionsModel::BeginMoveEdition(int from, int to) {
  // Qt counts the destination before the move.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
}

void TMultiMKVEditionsModel::BeginMovePart(int edition, int from, int to) {
  const QModelIndex parent = EditionIndex(edition);
  beginMoveRows(parent, from, from, parent, to > from ? to + 1 : to);
}

void TMultiMKVEditionsModel::EndMove() {
  endMoveRows();
}

void TMultiMKVEditionsModel::Refresh() {
  const int editions = rowCount();
  if (editions == 0)
    return;
  emit dataChanged(index(0, 0), index(editions - 1, 1));
  for (int e = 0; e < editions; ++e) {
    const int parts = rowCount(EditionIndex(e));
    if (parts > 0)
      emit dataChanged(PartIndex(e, 0), PartIndex(e, parts - 1, 1));
  }
}

QModelIndex TMultiMKVEditionsModel::index(int row, int column, const QModelIndex &parent) const {
  if (!m_model || row < 0 || column < 0 || column >= columnCount())
    return {};
  if (!parent.isValid())
    return row < m_model->EditionCount() ? createIndex(row, column, quintptr(0)) : QModelIndex();
  if (parent.internalId() != 0)
    return {};
  const TMultiEdition *edition = m_model->GetEdition(parent.row());
  if (!edition || row >= edition->Count())
    return {};
  return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex TMultiMKVEditionsModel::parent(const QModelIndex &child) const {
  if (!child.isValid() || child.internalId() == 0)
    return {};
  return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int TMultiMKVEditionsModel::rowCount(const QModelIndex &parent) const {
  if (!m_model)
    return 0;
  if (!parent.isValid())
    return m_model->EditionCount();
  if (parent.internalId() != 0 || parent.column() != 0)
    return 0;
  const TMultiEdition *edition = m_model->GetEdition(parent.row());
  return edition ? edition->Count() : 0;
}

int TMultiMKVEditionsModel::columnCount(const QModelIndex &) const {
  return 2;
}

QVariant TMultiMKVEditionsModel::data(const QModelIndex &index, int role) const {
  const TMultiEdition *edition = EditionOf(index);
  if (!edition)
    return {};
  if (IsEditionNode(index)) {
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      return index.column() == 0 ? QVariant(index.row() + 1) : QVariant(edition->Name);
    if (role == Qt::CheckStateRole && index.column() == 1 && m_model->SplitMode)
      return edition->Selected ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  const TSegmentPart *part = PartOf(index);
  if (!part || role != Qt::DisplayRole)
    return {};
  if (index.column() == 0)
    return QString::number(index.parent().row() + 1) + QLatin1Char('.') + QString::number(index.row() + 1);
  return part->Name;
}

bool TMultiMKVEditionsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  TMultiEdition *edition = EditionOf(index);
  if (!edition || !IsEditionNode(index) || role != Qt::CheckStateRole || !m_model->SplitMode)
    return false;
  edition->Selected = value.toInt() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

bool TMultiMKVEditionsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
    return false;
  m_headers[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

QVariant TMultiMKVEditionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return m_headers.value(section);
  return {};
}

Qt::ItemFlags TMultiMKVEditionsModel::flags(const QModelIndex &index) const {
  if (!m_model)
    return Qt::NoItemFlags;
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  const TMultiEdition *edition = EditionOf(index);
  if (IsEditionNode(index)) {
    if (m_model->EditionCount() > 1 && !m_model->SplitMode)
      flags |= Qt::ItemIsDragEnabled;
    if (m_model->SplitMode && index.column() == 1)
      flags |= Qt::ItemIsUserCheckable;
  } else if (edition && edition->Count() > 1 && !m_model->SplitMode) {
    flags |= Qt::ItemIsDragEnabled;
  }
  return flags;
}

QStringList TMultiMKVEditionsModel::mimeTypes() const {
  return {QLatin1String(kMultiMKVPartsMime), QLatin1String(kMultiMKVEditionsMime)};
}

QMimeData *TMultiMKVEditionsModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty() || !indexes.first().isValid())
    return nullptr;
  const QModelIndex node = indexes.first();
  const qint32 edition = IsEditionNode(node) ? node.row() : node.parent().row();
  const qint32 part = IsEditionNode(node) ? -1 : node.row();
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << edition << part;
  auto *data = new QMimeData;
  data->setData(QLatin1String(kMultiMKVEditionsMime), bytes);
  return data;
}

bool TMultiMKVEditionsModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                             const QModelIndex &parent) const {
  return CanDrop && CanDrop(data, row, parent);
}

bool TMultiMKVEditionsModel::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                          const QModelIndex &parent) {
  return Drop && CanDrop && CanDrop(data, row, parent) && Drop(data, row, parent);
}

}  // namespace quillon
