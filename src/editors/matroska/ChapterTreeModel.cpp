#include "editors/matroska/ChapterTreeModel.h"

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/views/TreeBranches.h"

#include <QMimeData>

#include <algorithm>

namespace quillon {

struct TChapterTreeModel::Node {
  Node *parent = nullptr;
  int row = 0;
  std::vector<std::unique_ptr<Node>> children;

  void renumberFrom(size_t first) {
    for (size_t i = first; i < children.size(); ++i) {
      children[i]->row = int(i);
      children[i]->parent = this;
    }
  }
};

namespace {

// The chapters below the element a path addresses: an edition's top-level atoms or an
// atom's nested ones; nullptr for the root (the editions) and for a bad path.
const TOwnedList<TChapterAtom> *childAtoms(const TMkChapters *set, const ChapterPath &path) {
  if (!set || path.empty())
    return nullptr;
  if (path.size() == 1) {
    const TEditionEntry *edition = set->GetEdition(path[0]);
    return edition ? &edition->Chapters : nullptr;
  }
  const TChapterAtom *atom = set->AtomOfPath(path);
  return atom ? &atom->Chapters : nullptr;
}

// The number of children the set gives the node at a path; -1 for a bad path.
int childCount(const TMkChapters *set, const ChapterPath &path) {
  if (!set)
    return path.empty() ? 0 : -1;
  if (path.empty())
    return set->Count();
  const TOwnedList<TChapterAtom> *atoms = childAtoms(set, path);
  return atoms ? atoms->Count() : -1;
}

void appendWord(QString &text, const QString &word) {
  if (!text.isEmpty())
    text += QStringLiteral(", ");
  text += word;
}

}  // namespace

const QString TChapterTreeModel::NodeMimeType = QStringLiteral("application/x-quillon-chapter-node");

QString EditionFlagsText(const TEditionEntry &edition) {
  QString text;
  if (edition.EditionFlagDefault)
    appendWord(text, GetCmpText(Cmp::Default));
  if (edition.EditionFlagHidden)
    appendWord(text, GetCmpText(Cmp::Hidden2));
  if (edition.EditionFlagOrdered)
    appendWord(text, GetCmpText(Cmp::Ordered));
  return text;
}

QString ChapterFlagsText(const TChapterAtom &atom) {
  QString text;
  if (!atom.ChapterFlagEnabled)
    appendWord(text, GetCmpText(Cmp::Disabled));
  if (atom.ChapterFlagHidden)
    appendWord(text, GetCmpText(Cmp::Hidden2));
  return text;
}

QString TrackProcessInfoText(const TChapterAtom &atom) {
  QString text;
  if (!atom.Tracks.IsEmpty())
    text = GetCmpText(Cmp::Tracks) + QStringLiteral(": ") + QString::number(atom.Tracks.Count());
  if (!atom.Processes.IsEmpty()) {
    if (!text.isEmpty())
      text += QStringLiteral("; ");
    text += GetCmpText(Cmp::Processes) + QStringLiteral(": ") + QString::number(atom.Processes.Count());
  }
  return text;
}

TChapterTreeModel::TChapterTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {}

TChapterTreeModel::~TChapterTreeModel() = default;

std::function<QIcon(int)> &TChapterTreeModel::ImageSource() {
  static std::function<QIcon(int)> source;
  return source;
}

void TChapterTreeModel::SetChapters(TMkChapters *chapters) {
  m_chapters = chapters;
  Rebuild();
}

void TChapterTreeModel::buildChildren(Node *node, const ChapterPath &path) const {
  node->children.clear();
  if (!path.empty()) {
    // Below an edition or a chapter the shape follows the atom lists themselves, without looking
    // every node up by its path again.
    const auto followAtoms = [](auto &self, Node *parent, const TOwnedList<TChapterAtom> &atoms) -> void {
      parent->children.reserve(size_t(atoms.Count()));
      for (const TChapterAtom *atom : atoms) {
        auto child = std::make_unique<Node>();
        child->parent = parent;
        child->row = int(parent->children.size());
        if (!atom->Chapters.IsEmpty())
          self(self, child.get(), atom->Chapters);
        parent->children.push_back(std::move(child));
      }
    };
    if (const TOwnedList<TChapterAtom> *atoms = childAtoms(m_chapters, path))
      followAtoms(followAtoms, node, *atoms);
    return;
  }
  const int count = childCount(m_chapters, path);
  if (count <= 0)
    return;  // nearly every chapter: no path to copy
  node->children.reserve(size_t(count));
  ChapterPath childPath = path;
  childPath.push_back(0);
  for (int i = 0; i < count; ++i) {
    auto child = std::make_unique<Node>();
    child->parent = node;
    child->row = i;
    childPath.back() = i;
    buildChildren(child.get(), childPath);
    node->children.push_back(std::move(child));
  }
}

void TChapterTreeModel::Rebuild() {
  beginResetModel();
  buildChildren(m_root.get(), {});
  endResetModel();
}

TChapterTreeModel::Node *TChapterTreeModel::nodeOf(const QModelIndex &index) const {
  return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

TChapterTreeModel::Node *TChapterTreeModel::nodeAt(const ChapterPath &path) const {
  Node *node = m_root.get();
  for (int32_t row : path) {
    if (row < 0 || size_t(row) >= node->children.size())
      return nullptr;
    node = node->children[size_t(row)].get();
  }
  return node;
}

QModelIndex TChapterTreeModel::indexOfNode(const Node *node) const {
  if (!node || node == m_root.get())
    return {};
  return createIndex(node->row, 0, const_cast<Node *>(node));
}

ChapterPath TChapterTreeModel::pathOfNode(const Node *node) const {
  ChapterPath path;
  for (; node && node != m_root.get(); node = node->parent) path.push_back(node->row);
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<QModelIndex> TChapterTreeModel::BranchesFrom(int firstRow) const {
  return BranchesBelow(*m_root, firstRow, [this](const Node *node) { return indexOfNode(node); });
}

QModelIndex TChapterTreeModel::IndexOfPath(const ChapterPath &path, int column) const {
  if (path.empty())
    return {};
  const Node *node = nodeAt(path);
  if (!node)
    return {};
  return createIndex(node->row, column, const_cast<Node *>(node));
}

ChapterPath TChapterTreeModel::PathOf(const QModelIndex &index) const {
  if (!index.isValid() || index.model() != this)
    return {};
  return pathOfNode(nodeOf(index));
}

int TChapterTreeModel::CountBelow(const ChapterPath &path) const {
  const Node *start = nodeAt(path);
  if (!start)
    return 0;
  int count = 0;
  auto walk = [&](auto &self, const Node *node) -> void {
    for (const auto &child : node->children) {
      ++count;
      self(self, child.get());
    }
  };
  walk(walk, start);
  return count;
}

bool TChapterTreeModel::listMatches(const Node *node, const ChapterPath &path) const {
  return int(node->children.size()) == std::max(childCount(m_chapters, path), 0);
}

bool TChapterTreeModel::MatchesChapters() const {
  auto walk = [&](auto &self, const Node *node, ChapterPath &path) -> bool {
    if (!listMatches(node, path))
      return false;
    path.push_back(0);
    for (const auto &child : node->children) {
      path.back() = child->row;
      if (child->parent != node || !self(self, child.get(), path))
        return false;
    }
    path.pop_back();
    return true;
  };
  ChapterPath path;
  return walk(walk, m_root.get(), path);
}

void TChapterTreeModel::InsertNodes(const ChapterPath &parentPath, int row, int count,
                                    const std::function<void()> &change) {
  Node *parentNode = nodeAt(parentPath);
  if (!parentNode || count <= 0) {
    if (change)
      change();
    Rebuild();
    return;
  }
  row = std::clamp(row, 0, int(parentNode->children.size()));
  beginInsertRows(indexOfNode(parentNode), row, row + count - 1);
  if (change)
    change();
  ChapterPath childPath = parentPath;
  childPath.push_back(0);
  std::vector<std::unique_ptr<Node>> added;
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
  if (!listMatches(parentNode, parentPath))
    Rebuild();
}

void TChapterTreeModel::RemoveNode(const ChapterPath &path, const std::function<void()> &change) {
  Node *node = nodeAt(path);
  if (path.empty() || !node) {
    if (change)
      change();
    Rebuild();
    return;
  }
  Node *parentNode = node->parent;
  const int row = node->row;
  const ChapterPath parentPath(path.begin(), path.end() - 1);
  beginRemoveRows(indexOfNode(parentNode), row, row);
  if (change)
    change();
  parentNode->children.erase(parentNode->children.begin() + row);
  parentNode->renumberFrom(size_t(row));
  endRemoveRows();
  if (!listMatches(parentNode, parentPath))
    Rebuild();
}

bool TChapterTreeModel::MoveNode(const ChapterPath &source, const ChapterPath &destParent, int destRow,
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
  destRow = std::clamp(destRow, 0, int(target->children.size()));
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
  if (!listMatches(from, pathOfNode(from)) || !listMatches(target, pathOfNode(target)))
    Rebuild();
  return true;
}

void TChapterTreeModel::RefreshCells() {
  const int rows = rowCount();
  if (rows > 0)
    emit dataChanged(index(0, 0), index(rows - 1, MatroskaColumnCount - 1));
  emit CellsRefreshed();
}

QString TChapterTreeModel::CellText(const ChapterPath &path, int column) const {
  if (!m_chapters || path.empty())
    return {};
  const TEditionEntry *edition = m_chapters->GetEdition(path[0]);
  if (!edition)
    return {};
  if (path.size() == 1) {
    switch (column) {
      case mcXMLIndex:
        return edition->NumberText;
      case mcName:
        return edition->GetName(GetCmpText(Cmp::EditionEntry));
      case mcTimeEnd:
        return edition->DurationText;
      case mcFlags:
        return EditionFlagsText(*edition);
      case mcComment:
        return edition->Comment;
      default:
        return {};
    }
  }
  const TChapterAtom *atom = m_chapters->AtomOfPath(path);
  if (!atom)
    return {};
  switch (column) {
    case mcXMLIndex:
      return atom->NumberText;
    case mcName:
      return atom->Name;
    case mcTimeStart:
      return atom->StartText;
    case mcTimeEnd:
      return edition->EditionFlagOrdered || MatroskaOptions().AllowNonOrderedEditionOptions ? atom->EndText
                                                                                            : QString();
    case mcFlags:
      return ChapterFlagsText(*atom);
    case mcTrkProcInfo:
      return TrackProcessInfoText(*atom);
    case mcComment:
      return atom->Comment;
    default:
      return {};
  }
}

QModelIndex TChapterTreeModel::index(int row, int column, const QModelIndex &parent) const {
  if (column < 0 || column >= MatroskaColumnCount || (parent.isValid() && parent.column() != 0))
    return {};
  const Node *node = nodeOf(parent);
  if (row < 0 || size_t(row) >= node->children.size())
    return {};
  return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex TChapterTreeModel::parent(const QModelIndex &child) const {
  if (!child.isValid())
    return {};
  return indexOfNode(nodeOf(child)->parent);
}

int TChapterTreeModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0)
    return 0;
  return int(nodeOf(parent)->children.size());
}

int TChapterTreeModel::columnCount(const QModelIndex &) const {
  return MatroskaColumnCount;
}

QVariant TChapterTreeModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  if (role == Qt::DisplayRole)
    return CellText(pathOfNode(nodeOf(index)), index.column());
  if (role == Qt::DecorationRole && (index.column() == mcXMLIndex || index.column() == mcName) &&
      MatroskaOptions().useNodeIcons && ImageSource())
    return ImageSource()(index.parent().isValid() ? 13 : 60);
  return {};
}

QVariant TChapterTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= MatroskaColumnCount)
    return {};
  if (role == Qt::DisplayRole) {
    static const Cmp captions[MatroskaColumnCount] = {Cmp::XmlIndex, Cmp::Name,  Cmp::StartTime,
                                                      Cmp::EndTime,  Cmp::Flags, Cmp::TrackProcessInfo,
                                                      Cmp::Comment};
    return GetCmpText(captions[section]);
  }
  if (role == Qt::DecorationRole && ImageSource()) {
    static const int images[MatroskaColumnCount] = {9, 11, 10, 10, 31, 32, 33};
    return ImageSource()(images[section]);
  }
  return {};
}

Qt::ItemFlags TChapterTreeModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList TChapterTreeModel::mimeTypes() const {
  return {NodeMimeType};
}

QMimeData *TChapterTreeModel::mimeData(const QModelIndexList &) const {
  // The drag only marks that a node of a tab tree travels; which node it is, is known to the
  // editor (the dragged node), so nothing else is carried.
  auto *data = new QMimeData;
  data->setData(NodeMimeType, QByteArray());
  return data;
}

Qt::DropActions TChapterTreeModel::supportedDropActions() const {
  return Qt::MoveAction;
}

Qt::DropActions TChapterTreeModel::supportedDragActions() const {
  return Qt::MoveAction;
}

}  // namespace quillon
