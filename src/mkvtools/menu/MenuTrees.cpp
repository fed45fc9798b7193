/*
 * Presents the analysis as two item models and turns drags between and inside their views into
 * changes of its lists. Data is read from the shared TMatroskaLinking on each request, so after a
 * list changes the model is reset rather than updated row by row. A drag carries only row numbers
 * as text; the drop checks them against the current lists, changes the analysis, resets the model
 * and then tells the page the new place through a callback. Source files dropped on the menu are
 * passed to the page, which decides what to add.
 */
#include "mkvtools/menu/MenuTrees.h"

#include "services/mkvtools/menu/MatroskaLinking.h"

#include <QMimeData>

#include <algorithm>

namespace quillon {

namespace {
// Two formats tell the kinds of drag apart: the source tree accepts its own rows only, while the
// menu tree accepts both. They need distinct names, as the menu tree chooses its action by which
// format is present.
const QString kSourceMime = QStringLiteral("application/x-quillon-menu-source-row");
const QString kMenuMime = QStringLiteral("application/x-quillon-menu-node");

// The dragged menu node: its menu edition and, for an entry, its index (-1 for an edition).
std::optional<std::pair<int, int>> draggedNode(const QMimeData *data) {
  if (!data || !data->hasFormat(kMenuMime))
    return std::nullopt;
  // The payload is "edition,entry", counted from 0: "2,0" is the first entry of the third menu
  // edition and "2,-1" is that edition itself. Only the form is checked here; PlanMove checks the
  // numbers against the current lists.
  const QList<QByteArray> parts = data->data(kMenuMime).split(',');
  if (parts.size() != 2)
    return std::nullopt;
  bool editionOk = false;
  bool entryOk = false;
  const int edition = parts[0].toInt(&editionOk);
  const int entry = parts[1].toInt(&entryOk);
  if (!editionOk || !entryOk)
    return std::nullopt;
  return std::make_pair(edition, entry);
}
}  // namespace

// ---- Source files -------------------------------------------------------------------------------

void TMenuSourceModel::SetLinking(TMatroskaLinking *linking) {
  // The pointer changes between the two reset calls so that views give up their indexes of the old
  // analysis first. The model does not own the analysis, so it must be given another one, or null,
  // before the old one is destroyed.
  beginResetModel();
  m_linking = linking;
  endResetModel();
}

// A full reset suits any change to the list, but attached views lose their selection and current
// row by it.
void TMenuSourceModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void TMenuSourceModel::SetHeaders(const QStringList &headers) {
  m_headers = headers;
  emit headerDataChanged(Qt::Horizontal, 0, 1);
}

QModelIndex TMenuSourceModel::index(int row, int column, const QModelIndex &parent) const {
  // The list is flat: a valid parent is a file row, and file rows have no children.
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

bool TMenuSourceModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
    return false;
  m_headers[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

QVariant TMenuSourceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
    return m_headers[section];
  return {};
}

Qt::ItemFlags TMenuSourceModel::flags(const QModelIndex &index) const {
  // A drop between two rows arrives with the invalid root index as its parent, so the root has to
  // accept drops too, not just the rows.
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
  // Only the first index travels. The cells of one row share that row number, and with several
  // rows selected a single file is moved.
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
  // Dropped onto a row, the file takes that row's place. Between rows, two gaps would leave it
  // where it is: for source 2 these are row 2, just above it, and row 3, just below it.
  if (parent.isValid())
    return target != source;
  return target != source && target != source + 1;
}

bool TMenuSourceModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent) {
  if (!canDropMimeData(data, action, row, column, parent))
    return false;
  const int source = DraggedRow(data);
  // A gap is counted with the dragged file still in the list, and taking it out moves the later
  // rows up by one. File 1 dropped at row 4 therefore ends at 3, while file 4 dropped at row 1
  // ends at 1.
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
  // Undoes the numbering set in index(): an id of 0 marks a menu edition, whose row is its own
  // index, and any other id is the owning edition's index plus one.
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
  // The row count is 0 below an entry or below a column other than the first, so this check also
  // keeps the tree at two levels.
  if (row < 0 || column < 0 || column > 3 || row >= rowCount(parent))
    return {};
  if (!parent.isValid())
    return createIndex(row, column, quintptr(0));
  // An entry stores its edition's row plus one, because 0 is taken by the edition nodes. The
  // second entry of the third menu edition gets row 1 and id 3, and parent() leads from id 3 back
  // to row 2.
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
  // Children hang on the first column only, the usual convention of Qt item models, and entries
  // have none.
  if (parent.internalId() != 0 || parent.column() != 0)
    return 0;
  const TMenuEdition *edition = m_linking->GetMenuEdition(parent.row());
  return edition ? edition->Count() : 0;
}

QVariant TMenuTreeModel::data(const QModelIndex &index, int role) const {
  const TMenuEdition *edition = EditionOf(index);
  // EditionOf gives null without an analysis, so past this point m_linking can be used without
  // another check.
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
      // An entry's EditionIndex need not name an edition of its file. When it is out of range, or
      // the entry has no file data, both columns stay empty.
      if (file && entry->EditionIndex >= 0 && entry->EditionIndex < int(file->EditionInfo.size())) {
        const TEditionInfo &info = file->EditionInfo[size_t(entry->EditionIndex)];
        return index.column() == 2 ? info.Number : info.ChapterCount;
      }
      return {};
    default:
      return {};
  }
}

bool TMenuTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
    return false;
  m_headers[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

QVariant TMenuTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
    return m_headers[section];
  return {};
}

Qt::ItemFlags TMenuTreeModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  // Only a node with a sibling can be moved.
  const TMenuEdition *edition = EditionOf(index);
  const bool hasSibling =
      index.internalId() == 0 ? m_linking->MenuEditions.Count() > 1 : edition && edition->Count() > 1;
  if (hasSibling)
    flags |= Qt::ItemIsDragEnabled;
  return flags;
}

QStringList TMenuTreeModel::mimeTypes() const {
  return {kSourceMime, kMenuMime};
}

QMimeData *TMenuTreeModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty() || !indexes.first().isValid())
    return nullptr;
  const QModelIndex node = indexes.first();
  const bool entry = node.internalId() != 0;
  auto *data = new QMimeData;
  data->setData(kMenuMime,
                entry ? QByteArray::number(int(node.internalId()) - 1) + ',' + QByteArray::number(node.row())
                      : QByteArray::number(node.row()) + ",-1");
  return data;
}

// Both the check during a drag and the drop itself use this plan, so what the view offers and what
// is carried out follow the same rules. It changes nothing; the result holds the final index,
// already corrected for the removal of the dragged node.
std::optional<TMenuTreeModel::TMenuMove> TMenuTreeModel::PlanMove(const QMimeData *data, int row,
                                                                  const QModelIndex &parent) const {
  const auto dragged = draggedNode(data);
  if (!m_linking || !dragged)
    return std::nullopt;
  const auto [edition, entry] = *dragged;
  const TMenuEdition *menu = m_linking->GetMenuEdition(edition);
  if (!menu)
    return std::nullopt;
  TMenuMove move;
  move.edition = edition;
  // Among siblings: between rows (row >= 0 under the common parent) or onto a sibling node.
  auto amongSiblings = [&move](int from, int count, int row, int onto) -> std::optional<TMenuMove> {
    int to;
    // With four siblings and from = 1, gap 4 lies below the last one and gives to = 3, and gap 3
    // gives 2. Gaps 1 and 2 both give 1, the present place, and are refused below. Neither a gap
    // nor a node, as on the empty area, is refused too.
    if (onto >= 0)
      to = onto;
    else if (row >= 0 && row <= count)
      to = row > from ? row - 1 : row;
    else
      return std::nullopt;
    if (to == from || to < 0 || to >= count)
      return std::nullopt;
    move.from = from;
    move.to = to;
    return move;
  };
  if (entry < 0) {
    // Of the negative entry numbers only -1 stands for a menu edition; others are refused, as is a
    // move when there is no second edition.
    if (entry != -1 || m_linking->MenuEditions.Count() < 2)
      return std::nullopt;
    if (!parent.isValid())
      return amongSiblings(edition, m_linking->MenuEditions.Count(), row, -1);
    if (parent.internalId() != 0 || row >= 0)
      return std::nullopt;  // never onto or among entries
    return amongSiblings(edition, m_linking->MenuEditions.Count(), -1, parent.row());
  }
  move.isEntry = true;
  const int count = menu->Count();
  if (entry >= count || count < 2)
    return std::nullopt;
  // The gap above an edition node belongs to the root, not to the edition, so it is reported as
  // that edition's row without a parent. Entry 2 of edition 1 dropped at root row 1 becomes entry
  // 0 of edition 1.
  if (!parent.isValid()) {
    // Just above its own menu edition node: to the front.
    if (row != edition || entry == 0)
      return std::nullopt;
    move.from = entry;
    move.to = 0;
    return move;
  }
  if (parent.internalId() == 0) {
    if (parent.row() != edition)
      return std::nullopt;
    // A negative row means the drop is on the node itself rather than in a gap between its
    // entries.
    if (row < 0) {
      // Onto its own menu edition node: to the end.
      if (entry == count - 1)
        return std::nullopt;
      move.from = entry;
      move.to = count - 1;
      return move;
    }
    return amongSiblings(entry, count, row, -1);
  }
  // Onto another entry of the same menu edition.
  if (int(parent.internalId()) - 1 != edition || row >= 0)
    return std::nullopt;
  return amongSiblings(entry, count, -1, parent.row());
}

bool TMenuTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                     const QModelIndex &parent) const {
  if (!m_linking)
    return false;
  // A source file is accepted at any place, even on no node, since the page receives the target
  // and chooses what to do with it.
  if (TMenuSourceModel::DraggedRow(data) >= 0)
    return true;
  return PlanMove(data, row, parent).has_value();
}

bool TMenuTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent) {
  if (!canDropMimeData(data, action, row, column, parent))
    return false;
  const int sourceRow = TMenuSourceModel::DraggedRow(data);
  if (sourceRow >= 0) {
    if (SourceDropped)
      SourceDropped(sourceRow, parent);
    // False here as well, so that the source view keeps the row of a file that was only added to
    // the menu.
    return false;
  }
  // The plan is sure to have a value: canDropMimeData accepted the drop, and the source drags it
  // accepts without a plan have been dealt with above.
  const TMenuMove move = *PlanMove(data, row, parent);
  if (move.isEntry) {
    m_linking->GetMenuEdition(move.edition)->Move(move.from, move.to);
  } else {
    // The default stays with its menu edition.
    const TMenuEdition *defaultEdition = m_linking->GetMenuEdition(m_linking->DefaultEditionIndex);
    m_linking->MenuEditions.Move(move.from, move.to);
    // The default is remembered as an object because the move shifts indexes. With default 0 and
    // edition 0 moved to 2, the lookup gives 2; with edition 2 moved to 0 instead, it gives 1.
    if (defaultEdition)
      m_linking->DefaultEditionIndex = m_linking->MenuEditions.IndexOf(defaultEdition);
  }
  // The reset makes the view's indexes stale, including the drop's parent, so Moved comes
  // afterwards and gets plain numbers from which new indexes can be built.
  Refresh();
  if (Moved)
    Moved(move.isEntry ? move.edition : move.to, move.isEntry ? move.to : -1);
  return false;  // the move is done: the view must not remove the dragged row
}

}  // namespace quillon
