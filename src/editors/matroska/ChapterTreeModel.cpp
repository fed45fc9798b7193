/*
 * Maps a Matroska chapter set onto a tree whose index paths are chapter paths: the first number
 * picks an edition, the following ones the nested chapters. The shape is built from the set's
 * lists and kept as nodes by the base class, while texts are looked up in the set by path whenever
 * a cell is asked for. The set and the shape therefore have to change together, which
 * MatchesChapters can verify. A change of texts alone needs RefreshCells, and another set needs
 * SetChapters, which rebuilds the shape.
 */
#include "editors/matroska/ChapterTreeModel.h"

#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/TextCatalogue.h"

#include <QMimeData>

#include <algorithm>

namespace quillon {

namespace {

// The chapters below the element a path addresses: an edition's top-level atoms or an
// atom's nested ones; nullptr for the root (the editions) and for a bad path.
const TOwnedList<TChapterAtom> *childAtoms(const TMkChapters *set, const ChapterPath &path) {
  // The root is excluded because its children are editions, which are of another type than the
  // atoms returned here.
  if (!set || path.empty())
    return nullptr;
  if (path.size() == 1) {
    const TEditionEntry *edition = set->GetEdition(path[0]);
    return edition ? &edition->Chapters : nullptr;
  }
  // Two or more numbers address an atom: {0, 2} is the third chapter of the first edition, and its
  // nested chapters are returned.
  const TChapterAtom *atom = set->AtomOfPath(path);
  return atom ? &atom->Chapters : nullptr;
}

// The number of children the set gives the node at a path; -1 for a bad path.
int childCount(const TMkChapters *set, const ChapterPath &path) {
  // No set still has a valid, empty root, hence 0 there; any other path cannot exist without a set
  // and gives -1. An existing chapter without nested ones gives 0, so the two cases stay apart.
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
  // The flag is reported when it is off, unlike the others, so an ordinary enabled and visible
  // chapter has an empty cell.
  if (!atom.ChapterFlagEnabled)
    appendWord(text, GetCmpText(Cmp::Disabled));
  if (atom.ChapterFlagHidden)
    appendWord(text, GetCmpText(Cmp::Hidden2));
  return text;
}

// Gives counts, not contents: two tracks and one process become two labelled numbers, 2 and 1,
// parted by a semicolon. A kind without entries is left out, together with the separator.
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

TChapterTreeModel::TChapterTreeModel(QObject *parent) : TNodeShapeModel(parent) {}

TChapterTreeModel::~TChapterTreeModel() = default;

std::function<QIcon(int)> &TChapterTreeModel::ImageSource() {
  // One function is shared by all tree models. It is empty until installed, so callers test it
  // before use.
  static std::function<QIcon(int)> source;
  return source;
}

void TChapterTreeModel::SetChapters(TMkChapters *chapters) {
  // The set is borrowed: the model keeps the pointer and deletes nothing, so the set has to stay
  // alive until another one or nullptr is set here.
  m_chapters = chapters;
  Rebuild();
}

int TChapterTreeModel::childCountAt(const ChapterPath &path) const {
  return childCount(m_chapters, path);
}

void TChapterTreeModel::buildChildren(Node *node, const ChapterPath &path) const {
  // The children of the root are editions, which the atom walk below cannot follow, so the base
  // class builds them.
  if (path.empty()) {
    TNodeShapeModel::buildChildren(node, path);
    return;
  }
  // Below an edition or a chapter the shape follows the atom lists themselves, without looking
  // every node up by its path again.
  node->children.clear();
  // A lambda cannot name itself, so it is handed in as self for the recursion into nested
  // chapters.
  const auto followAtoms = [](auto &self, Node *parent, const TOwnedList<TChapterAtom> &atoms) -> void {
    parent->children.reserve(size_t(atoms.Count()));
    for (const TChapterAtom *atom : atoms) {
      Node *child = parent->addChild();
      if (!atom->Chapters.IsEmpty())
        self(self, child, atom->Chapters);
    }
  };
  // A path that finds nothing leaves the node without children, as they were cleared above.
  if (const TOwnedList<TChapterAtom> *atoms = childAtoms(m_chapters, path))
    followAtoms(followAtoms, node, *atoms);
}

bool TChapterTreeModel::MatchesChapters() const {
  // One path object serves the whole walk: a slot is added for the children, overwritten with the
  // row of the current child and removed at the end. A mismatch returns without removing it, which
  // does no harm because the entire walk then stops.
  auto walk = [&](auto &self, const Node *node, ChapterPath &path) -> bool {
    if (!shapeMatches(node, path))
      return false;
    path.push_back(0);
    for (const auto &child : node->children) {
      path.back() = child->row;
      // The back link is compared as well, since paths are found by climbing from a node to its
      // parents.
      if (child->parent != node || !self(self, child.get(), path))
        return false;
    }
    path.pop_back();
    return true;
  };
  ChapterPath path;
  return walk(walk, root(), path);
}

void TChapterTreeModel::RefreshCells() {
  const int rows = rowCount();
  // Without rows index(0, 0) would be invalid and there is no range to report.
  if (rows > 0)
    emit dataChanged(index(0, 0), index(rows - 1, MatroskaColumnCount - 1));
  emit CellsRefreshed();
}

QString TChapterTreeModel::CellText(const ChapterPath &path, int column) const {
  if (!m_chapters || path.empty())
    return {};
  // The edition is fetched for chapter paths too, because its ordered flag decides below whether
  // an end time is shown.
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
    // Outside an ordered edition an end time is hidden unless the option allows it, though the
    // chapter may hold one. The panel enables its end field by the same condition.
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
    // Read by section number, like the images below, so both arrays must follow the order of the
    // column constants.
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
