/*
 * Presents a chapter list as a flat table without storing rows of its own. The list's hooks are
 * turned into the matching begin and end calls of the Qt model, and a cell text is made on request
 * by applying the column's function to the chapter of the row. Views learn of changes through
 * those hooks, so a begin hook has to run before the list changes and its end hook afterwards. A
 * drag carries a private MIME type with the row number, and moving the chapter is left to whoever
 * handles the drop.
 */
#include "editors/lists/ChapterListModel.h"

#include <QMimeData>

namespace quillon {

TChapterListModel::TChapterListModel(TChapterList &list, std::vector<TChapterListColumn> columns,
                                     QObject *parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(std::move(columns)) {
  TChapterListHooks &hooks = m_list.Hooks;
  hooks.beginInsert = [this](int first, int last) { beginInsertRows({}, first, last); };
  hooks.endInsert = [this] { endInsertRows(); };
  hooks.beginRemove = [this](int first, int last) { beginRemoveRows({}, first, last); };
  hooks.endRemove = [this] { endRemoveRows(); };
  // Qt counts the destination in the rows as they stand before the move: to put row 1 below row 3,
  // pass 4. It accepts neither row nor row + 1, which would move nothing.
  hooks.beginMove = [this](int row, int destination) { beginMoveRows({}, row, row, {}, destination); };
  hooks.endMove = [this] { endMoveRows(); };
  hooks.beginReset = [this] { beginResetModel(); };
  hooks.endReset = [this] { endResetModel(); };
  // Both bounds are inclusive, and the full width of the table is reported because a chapter's
  // change may show in more than one column.
  hooks.changed = [this](int first, int last) {
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole});
  };
}

TChapterListModel::~TChapterListModel() {
  // The hooks capture this, so they must be gone before the model is, as the list may live on.
  m_list.Hooks = {};
}

void TChapterListModel::SetColumnIcon(int column, const QIcon &icon) {
  if (column < 0 || column >= columnCount())
    return;
  m_columns[size_t(column)].Icon = icon;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

int TChapterListModel::rowCount(const QModelIndex &parent) const {
  // A valid parent is a chapter row, and rows have no children in a flat list.
  return parent.isValid() ? 0 : m_list.Count();
}

int TChapterListModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TChapterListModel::data(const QModelIndex &index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.column() >= columnCount())
    return {};
  const TChapData *chapter = m_list.At(index.row());
  const auto &text = m_columns[size_t(index.column())].Text;
  // A row without a chapter or a column without a text function gives an empty cell.
  return chapter && text ? QVariant(text(*chapter)) : QVariant();
}

QVariant TChapterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
    return {};
  if (role == Qt::DisplayRole)
    return m_columns[size_t(section)].Caption ? m_columns[size_t(section)].Caption() : QString();
  if (role == Qt::DecorationRole && !m_columns[size_t(section)].Icon.isNull())
    return m_columns[size_t(section)].Icon;
  return {};
}

Qt::ItemFlags TChapterListModel::flags(const QModelIndex &index) const {
  // The invalid index stands for the free area below the rows, which must take drops too.
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
         Qt::ItemNeverHasChildren;
}

Qt::DropActions TChapterListModel::supportedDropActions() const {
  return Qt::MoveAction;
}

Qt::DropActions TChapterListModel::supportedDragActions() const {
  return Qt::MoveAction;
}

QString TChapterListModel::ChapterMimeType() {
  return QStringLiteral("application/x-quillon-chapter-row");
}

QStringList TChapterListModel::mimeTypes() const {
  return {ChapterMimeType()};
}

QMimeData *TChapterListModel::mimeData(const QModelIndexList &indexes) const {
  auto *data = new QMimeData;
  // The first index is enough, since a drag concerns one row; -1 marks an empty selection.
  const int row = indexes.isEmpty() ? -1 : indexes.first().row();
  data->setData(ChapterMimeType(), QByteArray::number(row));
  return data;
}

}  // namespace quillon
