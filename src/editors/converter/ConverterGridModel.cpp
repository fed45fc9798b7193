/*
 * Serves the converted chapters to a Qt table view straight from the converter's Target list,
 * fetching the entry anew for each cell and writing edited names and performers back through
 * SetEntryText. Of the list itself it keeps just the row count, taken in Refill(), so Refill() has
 * to follow whenever the number of entries changes. The other refresh methods announce changed
 * cells within the known rows.
 */
#include "editors/converter/ConverterGridModel.h"

#include "services/editors/converter/ConverterCore.h"

#include <algorithm>

namespace quillon {

TConverterGridModel::TConverterGridModel(TConverterCore &converter, QObject *parent)
    : QAbstractTableModel(parent), m_converter(converter) {}

void TConverterGridModel::SetCaptions(const QStringList &captions) {
  // value() gives an empty caption where the list is shorter than three.
  for (int i = 0; i < 3; ++i) m_captions[i] = captions.value(i);
  emit headerDataChanged(Qt::Horizontal, 0, 2);
}

void TConverterGridModel::Refill() {
  beginResetModel();
  m_rows = m_converter.Target.Count();
  endResetModel();
}

void TConverterGridModel::RefreshTimes() {
  if (m_rows > 0)
    emit dataChanged(index(0, 0), index(m_rows - 1, 0));
}

void TConverterGridModel::RefreshRows(int first, int last) {
  first = std::max(first, 0);
  // Clamped to the known rows: with 5 rows, -1 to 9 becomes 0 to 4. An empty grid gives last = -1
  // and sends nothing.
  last = std::min(last, m_rows - 1);
  if (first <= last)
    emit dataChanged(index(first, 0), index(last, 2));
}

int TConverterGridModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : m_rows;
}

int TConverterGridModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant TConverterGridModel::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole)
    return {};
  const TChapterData *entry = m_converter.Target.GetChapter(index.row());
  // Target may already have changed while the view still paints by the old row count, so both are
  // tested.
  if (!entry || index.row() >= m_rows)
    return {};
  switch (index.column()) {
    case 0:
      return entry->StartText;
    case 1:
      return entry->Name;
    case 2:
      return entry->Performer;
    default:
      return {};
  }
}

bool TConverterGridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  // Column 0 shows the computed time and takes no edits.
  if (role != Qt::EditRole || index.column() < 1 || index.row() >= m_rows)
    return false;
  m_converter.SetEntryText(index.row(), index.column(), value.toString());
  emit dataChanged(index, index);
  return true;
}

QVariant TConverterGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return section + 1;
  return m_captions.value(section);
}

Qt::ItemFlags TConverterGridModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() >= 1)
    flags |= Qt::ItemIsEditable;
  return flags;
}

}  // namespace quillon
