/*
 * Feeds two tree views: a flat list of database entries and the nested editions and chapters of
 * the preview. The first model works on its own list, while the second reads the chapter set in
 * place and hands out indexes that point to nodes kept for each item. Such pointers hold only
 * while the set stays unchanged, so whoever changes it has to do so within a model reset. Images
 * come from a callback that may be unset, in which case none are drawn.
 */
#include "database/page/DatabaseModels.h"

#include "database/page/ChapterDB.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"

namespace quillon {

// ---- Result tree

void TMoviesModel::SetMovies(const TMovieList &movies) {
  beginResetModel();
  m_movies = movies;
  endResetModel();
}

// Replaces one row and announces only its cells, so the view keeps its selection and scroll
// position, unlike after the reset in SetMovies. A row outside the list is ignored.
void TMoviesModel::UpdateMovie(int row, const TMovieData &movie) {
  if (row < 0 || row >= m_movies.size())
    return;
  m_movies[row] = movie;
  emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// An entry has no children, so a valid parent reports 0 rows; this keeps the tree flat.
int TMoviesModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_movies.size());
}

int TMoviesModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// Text of one cell. Column 2 falls through to the empty default because data() shows it as a check
// box with a tooltip.
QString TMoviesModel::CellText(const TMovieData &m, int column) {
  switch (column) {
    case 0:
      return TChapterDB::DiscName(m.Disc);
    case 1:
      return m.Episode.isEmpty() ? m.Title : m.Title + QStringLiteral(" / ") + m.Episode;
    case 3:
      return m.LangIETF;
    case 4:
      return m.Duration;
    case 5:
      return m.Chapters;
    case 6:
      return m.Editions;
    case 7:
      return m.FPS;
    case 8:
      return m.Uploader;
    case 9:
      return m.Notes;
    case 10:
      return m.Downloads;
    case 11:
      // ID 512 with CGID 7 reads "512-7"; without a CGID just "512".
      return m.CGID.isEmpty() ? m.ID : m.ID + QLatin1Char('-') + m.CGID;
    default:
      return {};
  }
}

QVariant TMoviesModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_movies.size())
    return {};
  const TMovieData &m = m_movies.at(index.row());
  if (role == Qt::DisplayRole)
    return CellText(m, index.column());
  if (role == Qt::ToolTipRole && index.column() == 2)
    return m.ChapNaming ? GetCmpText(Cmp::ChapterNames) : QString();
  if (role == Qt::CheckStateRole && index.column() == 2)
    return m.ChapNaming ? Qt::Checked : Qt::Unchecked;
  return {};
}

// Gives -1 for a column without an image, such as 7, and for one out of range. The table needs one
// value per column, in column order.
int TMoviesModel::HeaderImageIndex(int column) {
  static const int images[ColumnCount] = {51, 11, 11, 27, 10, 13, 60, -1, 110, 32, 112, 9};
  return column >= 0 && column < ColumnCount ? images[column] : -1;
}

QVariant TMoviesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DecorationRole) {
    const int image = HeaderImageIndex(section);
    return Images && image >= 0 ? QVariant(Images(image)) : QVariant();
  }
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  switch (section) {
    case 0:
      return GetCmpText(Cmp::DiscType);
    case 1:
      return GetCmpText(Cmp::Title) + QStringLiteral(" / ") + GetCmpText(Cmp::Episode);
    // Columns 2 and 3 have no heading text and are told apart by their images.
    case 3:
      return QString();
    case 4:
      return GetCmpText(Cmp::Duration);
    case 7:
      return QStringLiteral("FPS");
    case 8:
      return GetCmpText(Cmp::User);
    case 9:
      return GetCmpText(Cmp::Notes);
    case 11:
      return QStringLiteral("ID");
    case 5:
      return QStringLiteral("#");
    case 6:
      return QStringLiteral("Ed.");
    case 10:
      return QStringLiteral("DL");
    default:
      return QString();
  }
}

// ---- Chapter preview

QString TPreviewModel::EditionFlags(bool isDefault, bool hidden, bool ordered) {
  QStringList flags;
  if (isDefault)
    flags << GetCmpText(Cmp::Default);
  if (hidden)
    flags << GetCmpText(Cmp::Hidden2);
  if (ordered)
    flags << GetCmpText(Cmp::Ordered);
  return flags.join(QStringLiteral(", "));
}

// The first flag is reversed compared with EditionFlags: an enabled chapter is the normal case and
// adds nothing, so an enabled, visible one gives an empty text.
QString TPreviewModel::AtomFlags(bool enabled, bool hidden) {
  QStringList flags;
  if (!enabled)
    flags << GetCmpText(Cmp::Disabled);
  if (hidden)
    flags << GetCmpText(Cmp::Hidden2);
  return flags.join(QStringLiteral(", "));
}

// Returns the same node for the same item each time, as Qt compares indexes by their pointer. Each
// node is allocated separately, so its address survives the growth of m_nodes. For a known item
// the other arguments are ignored: parent and row stay as first recorded.
const TPreviewModel::TNode *TPreviewModel::nodeFor(void *item, bool edition, const TNode *parent,
                                                   int row) const {
  if (const TNode *node = m_nodeOf.value(item))
    return node;
  m_nodes.push_back(std::make_unique<TNode>(TNode{item, edition, parent, row}));
  m_nodeOf.insert(item, m_nodes.back().get());
  return m_nodes.back().get();
}

// Creates nodes on demand as the view asks for rows. A row beyond the list finds no item and gives
// an invalid index.
QModelIndex TPreviewModel::index(int row, int column, const QModelIndex &parent) const {
  if (!m_chapters || row < 0 || column < 0 || column >= 5)
    return {};
  if (!parent.isValid()) {
    TEditionEntry *edition = m_chapters->GetEdition(row);
    return edition ? createIndex(row, column, const_cast<TNode *>(nodeFor(edition, true, nullptr, row)))
                   : QModelIndex();
  }
  const auto *node = static_cast<const TNode *>(parent.internalPointer());
  // The item is an untyped pointer, so the edition flag has to decide the cast, here and in
  // rowCount and data.
  const TOwnedList<TChapterAtom> &atoms = node->edition ? static_cast<TEditionEntry *>(node->item)->Chapters
                                                        : static_cast<TChapterAtom *>(node->item)->Chapters;
  TChapterAtom *atom = atoms.Get(row);
  return atom ? createIndex(row, column, const_cast<TNode *>(nodeFor(atom, false, node, row)))
              : QModelIndex();
}

QModelIndex TPreviewModel::parent(const QModelIndex &child) const {
  if (!child.isValid())
    return {};
  const auto *node = static_cast<const TNode *>(child.internalPointer());
  if (!node->parent)
    return {};
  // Uses column 0, because rowCount reports children under that column alone.
  return createIndex(node->parent->row, 0, const_cast<TNode *>(node->parent));
}

int TPreviewModel::rowCount(const QModelIndex &parent) const {
  if (!m_chapters)
    return 0;
  if (!parent.isValid())
    return m_chapters->Count();
  if (parent.column() != 0)
    return 0;
  const auto *node = static_cast<const TNode *>(parent.internalPointer());
  return node->edition ? static_cast<TEditionEntry *>(node->item)->Chapters.Count()
                       : static_cast<TChapterAtom *>(node->item)->Chapters.Count();
}

int TPreviewModel::columnCount(const QModelIndex &) const {
  return 5;
}

QVariant TPreviewModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return {};
  const auto *node = static_cast<const TNode *>(index.internalPointer());
  // Editions and chapters carry their images in the number and name columns.
  if (role == Qt::DecorationRole)
    return Images && index.column() <= 1 ? QVariant(Images(node->edition ? 60 : 13)) : QVariant();
  if (role != Qt::DisplayRole)
    return {};
  if (node->edition) {
    const auto *edition = static_cast<const TEditionEntry *>(node->item);
    switch (index.column()) {
      case 0:
        return edition->NumberText;
      case 1:
        return edition->GetName(GetCmpText(Cmp::EditionEntry));
      case 4:
        return EditionFlags(edition->EditionFlagDefault, edition->EditionFlagHidden,
                            edition->EditionFlagOrdered);
      default:
        return {};
    }
  }
  const auto *atom = static_cast<const TChapterAtom *>(node->item);
  switch (index.column()) {
    case 0:
      return atom->NumberText;
    // A chapter may have several names: "Intro" and "Vorspann" give "Intro / Vorspann".
    case 1: {
      QStringList names;
      for (int i = 0; i < atom->Displays.Count(); ++i) names << atom->GetDisplay(i)->ChapterString;
      return names.join(QStringLiteral(" / "));
    }
    case 2:
      return atom->StartText;
    case 3:
      return atom->EndText;
    case 4:
      return AtomFlags(atom->ChapterFlagEnabled, atom->ChapterFlagHidden);
    default:
      return {};
  }
}

int TPreviewModel::HeaderImageIndex(int column) {
  static const int images[] = {9, 11, 10, 10, 31};
  return column >= 0 && column < 5 ? images[column] : -1;
}

QVariant TPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DecorationRole) {
    const int image = HeaderImageIndex(section);
    return Images && image >= 0 ? QVariant(Images(image)) : QVariant();
  }
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  // In column order, matching the cases in data(); the range check below keeps other sections out
  // of the table.
  static const Cmp texts[] = {Cmp::XmlIndex, Cmp::Name, Cmp::StartTime, Cmp::EndTime, Cmp::Flags};
  return section >= 0 && section < 5 ? GetCmpText(texts[section]) : QVariant();
}

}  // namespace quillon
