/*
 * Presents one edition's or chapter's entries to Qt views straight from the model objects, without
 * keeping a copy. The kind, fixed at construction, decides which list is read and how many columns
 * there are; the Show methods swap the element inside a model reset. Nodes travel as paths of one
 * or two numbers: an index is turned into a path by PathOf, and CellText looks that path up in the
 * element and checks its bounds. The element pointers are bare, so another element or none must be
 * shown before the current one is destroyed.
 */
#include "editors/matroska/PanelListModels.h"

#include "editors/matroska/ChapterTreeModel.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"

#include <QMimeData>

namespace quillon {

namespace {

// Internal ids: 0 for a root entry, p + 1 for a command of process p.
constexpr quintptr kRootId = 0;

}  // namespace

// Quoting keeps an entry that holds a separator readable as one entry. Inner quotes are doubled
// first and the outer pair is added after, so a"b becomes "a""b", while de and en-US simply give
// de,en-US.
QString LanguagesCommaText(const QStringList &languages) {
  QStringList entries;
  for (const QString &language : languages) {
    if (language.contains(u',') || language.contains(u' ') || language.contains(u'"')) {
      QString quoted = language;
      quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      entries << u'"' + quoted + u'"';
    } else {
      entries << language;
    }
  }
  return entries.join(u',');
}

TPanelListModel::TPanelListModel(TPanelListKind kind, QObject *parent)
    : QAbstractItemModel(parent), m_kind(kind) {}

// The edition and the chapter exclude each other: setting one clears the other, and both change
// between begin and end of the reset, so that views never read a half-changed state.
void TPanelListModel::ShowEdition(TEditionEntry *edition) {
  beginResetModel();
  m_edition = edition;
  m_chapter = nullptr;
  endResetModel();
}

void TPanelListModel::ShowChapter(TChapterAtom *chapter) {
  beginResetModel();
  m_edition = nullptr;
  m_chapter = chapter;
  endResetModel();
}

void TPanelListModel::ShowNothing() {
  beginResetModel();
  m_edition = nullptr;
  m_chapter = nullptr;
  endResetModel();
}

// Nothing is cached here, so an empty reset is enough to make the views ask for counts and texts
// again. The reset also invalidates the indexes and drops the views' selection; a caller that
// wants to keep its place has to take a path before and look it up afterwards.
void TPanelListModel::Reload() {
  beginResetModel();
  endResetModel();
}

// An index of another model gives an empty path, because its internal id would mean something else
// here. A command's id is its process row plus one: id 3 with row 1 gives the path {2, 1}.
std::vector<int> TPanelListModel::PathOf(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this)
    return {};
  if (index.internalId() == kRootId)
    return {index.row()};
  return {int(index.internalId() - 1), index.row()};
}

// The parent is looked up in column 0 whatever column is asked for, since rowCount gives children
// only to that column. A path that no longer exists gives an invalid index through the range
// checks of index().
QModelIndex TPanelListModel::IndexOfPath(const std::vector<int> &path, int column) const {
  if (path.empty() || path.size() > 2)
    return {};
  const QModelIndex root = index(path[0], column);
  if (path.size() == 1)
    return root;
  return index(path[1], column, index(path[0], 0));
}

// Each process before the node counts as one plus its commands. With processes of 2 and 1
// commands, the command {1, 0} starts from 1 + 2 = 3 and lies at 3 + 1 + 0 = 4. Lists without
// children simply give the row.
int TPanelListModel::AbsoluteIndex(const QModelIndex &node) const {
  const std::vector<int> path = PathOf(node);
  if (path.empty())
    return -1;
  int position = 0;
  for (int p = 0; p < path[0]; ++p) position += 1 + rowCount(index(p, 0));
  return path.size() == 1 ? position : position + 1 + path[1];
}

// Undoes AbsoluteIndex by using up the position entry by entry. With 2 and 1 commands, position 4
// loses 1 for the first process and 2 for its commands, then 1 for the second process, and the 0
// left over is that process's first command. A position past the end gives an invalid index.
QModelIndex TPanelListModel::IndexAtAbsolute(int position) const {
  if (position < 0)
    return {};
  for (int p = 0; p < rowCount(); ++p) {
    const QModelIndex entry = index(p, 0);
    if (position == 0)
      return entry;
    --position;
    const int children = rowCount(entry);
    if (position < children)
      return index(position, 0, entry);
    position -= children;
  }
  return {};
}

std::vector<int> TPanelListModel::CommandCounts() const {
  std::vector<int> counts;
  if (m_kind == TPanelListKind::Processes && m_chapter) {
    for (const TChapterProcess *process : m_chapter->Processes) counts.push_back(process->Commands.Count());
  }
  return counts;
}

// Rows are checked against the element's list on every call, so a path kept from before a deletion
// gives an empty text rather than a read out of range.
QString TPanelListModel::CellText(const std::vector<int> &path, int column) const {
  if (path.empty())
    return {};
  const int row = path[0];
  switch (m_kind) {
    case TPanelListKind::EditionDisplays: {
      if (!m_edition || !m_edition->Displays.IsValidIndex(row))
        return {};
      const TEditionDisplay *display = m_edition->Displays[row];
      return column == 0   ? display->EditionString
             : column == 1 ? LanguagesCommaText(display->LanguagesIETF)
                           : QString();
    }
    case TPanelListKind::ChapterNames: {
      if (!m_chapter || !m_chapter->Displays.IsValidIndex(row))
        return {};
      const TChapterDisplay *display = m_chapter->Displays[row];
      if (column == 0)
        return display->ChapterString;
      // A chapter name without languages shows eng, the default language of Matroska. The edition
      // displays above have no such fallback and show an empty cell.
      if (column == 1)
        return display->LanguagesIETF.isEmpty() ? QStringLiteral("eng")
                                                : LanguagesCommaText(display->LanguagesIETF);
      return {};
    }
    case TPanelListKind::ChapterTracks: {
      if (!m_chapter || !m_chapter->Tracks.IsValidIndex(row))
        return {};
      const TChapterTrackNumber *track = m_chapter->Tracks[row];
      return column == 0 ? track->ChapterTrackNumber : column == 1 ? track->Comment : QString();
    }
    case TPanelListKind::Processes: {
      if (!m_chapter || !m_chapter->Processes.IsValidIndex(row))
        return {};
      const TChapterProcess *process = m_chapter->Processes[row];
      // The path's length tells a process from a command; both use the same four columns, with the
      // codec ID of the one standing where the other has its time.
      if (path.size() == 1) {
        switch (column) {
          case 0:
            return GetCmpText(Cmp::Process);
          case 1:
            return process->ChapterProcessCodecID;
          case 2:
            return process->ChapterProcessPrivate;
          case 3:
            return process->Comment;
          default:
            return {};
        }
      }
      if (!process->Commands.IsValidIndex(path[1]))
        return {};
      const TChapterProcessCommand *command = process->Commands[path[1]];
      switch (column) {
        case 0:
          return GetCmpText(Cmp::Command);
        case 1:
          return command->ChapterProcessTime;
        case 2:
          return command->ChapterProcessData;
        case 3:
          return command->Comment;
        default:
          return {};
      }
    }
  }
  return {};
}

// Only a root entry of the process list can be a parent. The parent's row goes into the child's
// internal id, plus one so that a command of process 0 is not taken for a root entry.
QModelIndex TPanelListModel::index(int row, int column, const QModelIndex &parent) const {
  if (column < 0 || column >= columnCount() || row < 0)
    return {};
  if (!parent.isValid())
    return row < rowCount() ? createIndex(row, column, kRootId) : QModelIndex();
  if (m_kind != TPanelListKind::Processes || parent.internalId() != kRootId || row >= rowCount(parent))
    return {};
  return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex TPanelListModel::parent(const QModelIndex &child) const {
  if (!child.isValid() || child.internalId() == kRootId)
    return {};
  return createIndex(int(child.internalId() - 1), 0, kRootId);
}

// Qt asks for children by parent index. Commands, which have a non-zero internal id, and cells
// outside column 0 have none, which ends the tree at two levels.
int TPanelListModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid()) {
    if (m_kind != TPanelListKind::Processes || parent.internalId() != kRootId || parent.column() != 0 ||
        !m_chapter || !m_chapter->Processes.IsValidIndex(parent.row()))
      return 0;
    return m_chapter->Processes[parent.row()]->Commands.Count();
  }
  switch (m_kind) {
    case TPanelListKind::EditionDisplays:
      return m_edition ? m_edition->Displays.Count() : 0;
    case TPanelListKind::ChapterNames:
      return m_chapter ? m_chapter->Displays.Count() : 0;
    case TPanelListKind::ChapterTracks:
      return m_chapter ? m_chapter->Tracks.Count() : 0;
    case TPanelListKind::Processes:
      return m_chapter ? m_chapter->Processes.Count() : 0;
  }
  return 0;
}

int TPanelListModel::columnCount(const QModelIndex &) const {
  return m_kind == TPanelListKind::Processes ? 4 : 2;
}

QVariant TPanelListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  if (role == Qt::DisplayRole)
    return CellText(PathOf(index), index.column());
  if (role == Qt::DecorationRole && m_kind == TPanelListKind::Processes && index.column() == 1 &&
      MatroskaOptions().useNodeIcons && TChapterTreeModel::ImageSource()) {
    const std::vector<int> path = PathOf(index);
    const QString text = CellText(path, 1);
    // -1 stands for no icon, because 0 is a usable image index. The same text leads to different
    // images at the two levels: "1" is image 40 on a process and 42 on a command.
    int image = -1;
    if (path.size() == 1)
      image = text == u"1" ? 40 : text == u"0" ? 0 : -1;
    else
      image = text == u"0" ? 43 : text == u"1" ? 42 : text == u"2" ? 41 : -1;
    if (image >= 0)
      return TChapterTreeModel::ImageSource()(image);
  }
  return {};
}

QVariant TPanelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
    return {};
  if (role == Qt::DisplayRole) {
    switch (m_kind) {
      case TPanelListKind::EditionDisplays:
      case TPanelListKind::ChapterNames:
        return section == 0 ? GetCmpText(Cmp::Name) : GetCmpText(Cmp::Languages);
      case TPanelListKind::ChapterTracks:
        return section == 0 ? GetCmpText(Cmp::Track) + QStringLiteral(" UID") : GetCmpText(Cmp::Comment);
      case TPanelListKind::Processes:
        switch (section) {
          case 0:
            return GetCmpText(Cmp::Process) + u'/' + GetCmpText(Cmp::Command);
          case 1:
            return QStringLiteral("CodecID / Time");
          case 2:
            return QStringLiteral("Data");
          default:
            return GetCmpText(Cmp::Comment);
        }
    }
  }
  if (role == Qt::DecorationRole && TChapterTreeModel::ImageSource()) {
    // The rows of these tables are indexed by section without a further check; the test against
    // columnCount() above keeps that in range, so a new column needs a new entry here.
    static const int flat[2][2] = {{11, 27}, {9, 33}};
    static const int processes[4] = {30, -1, 29, 33};
    int image = -1;
    switch (m_kind) {
      case TPanelListKind::EditionDisplays:
      case TPanelListKind::ChapterNames:
        image = flat[0][section];
        break;
      case TPanelListKind::ChapterTracks:
        image = flat[1][section];
        break;
      case TPanelListKind::Processes:
        image = processes[section];
        break;
    }
    if (image >= 0)
      return TChapterTreeModel::ImageSource()(image);
  }
  return {};
}

// The invalid index stands for the area outside the rows; it accepts drops too, so that something
// can be dropped beside the entries and not only on one.
Qt::ItemFlags TPanelListModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TPanelListModel::mimeTypes() const {
  return {TChapterTreeModel::NodeMimeType};
}

// The data carries only the format name with an empty payload, not the dragged rows. The format is
// what lets a drop target recognise the drag.
QMimeData *TPanelListModel::mimeData(const QModelIndexList &) const {
  auto *data = new QMimeData;
  data->setData(TChapterTreeModel::NodeMimeType, QByteArray());
  return data;
}

Qt::DropActions TPanelListModel::supportedDropActions() const {
  return Qt::MoveAction;
}

}  // namespace quillon
