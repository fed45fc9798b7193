// The item model behind a tab tree of the Matroska chapter editor. It reads the tab's chapter
// set directly: a node's index path is the chapter path of the element it shows, and every
// cell text is read from the set when the view asks. The model keeps only the shape of the
// tree (which node has how many children), so a view can hold indexes and expansion state;
// every edit changes shape and set together through the structural calls below, whose
// `change` step edits the set between the model's begin and end notifications.
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

// The texts of the Flags and Track - Process info columns.
QString EditionFlagsText(const TEditionEntry &edition);
QString ChapterFlagsText(const TChapterAtom &atom);
QString TrackProcessInfoText(const TChapterAtom &atom);

class TChapterTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TChapterTreeModel(QObject *parent = nullptr);
  ~TChapterTreeModel() override;

  TMkChapters *Chapters() const { return m_chapters; }
  // Shows another set (or none) and rebuilds the shape from it.
  void SetChapters(TMkChapters *chapters);
  // Rebuilds the whole shape from the set (a model reset).
  void Rebuild();

  QModelIndex IndexOfPath(const ChapterPath &path, int column = 0) const;
  ChapterPath PathOf(const QModelIndex &index) const;
  static bool IsEditionIndex(const QModelIndex &index) {
    return index.isValid() && !index.parent().isValid();
  }
  // The number of nodes below a node (its subtree, the node itself not counted); of the whole
  // tree for an empty path.
  int CountBelow(const ChapterPath &path) const;
  // The nodes that have children, parents before their children, among the top-level rows from
  // `firstRow` on and below them.
  std::vector<QModelIndex> BranchesFrom(int firstRow) const;
  // True when every node has as many children as its element has chapters (or the set
  // editions); a tree out of step with its set is a fault.
  bool MatchesChapters() const;

  // Structural edits. Each runs `change` (which edits the set the same way) between the
  // model's begin and end notifications and then takes the new nodes' shape from the set.
  // An empty parent path is the root (the editions). A list found out of step with the set
  // afterwards is rebuilt.
  void InsertNodes(const ChapterPath &parent, int row, int count, const std::function<void()> &change);
  void RemoveNode(const ChapterPath &path, const std::function<void()> &change);
  // Moves the node at `source` so that it stands before row `destRow` of `destParent`, both
  // counted before the move (the convention of QAbstractItemModel::beginMoveRows). Returns
  // false, without running `change`, when that is no move or not possible.
  bool MoveNode(const ChapterPath &source, const ChapterPath &destParent, int destRow,
                const std::function<void()> &change);
  // Every cell is to be read again (texts changed, the shape did not).
  void RefreshCells();

  // The cell text of a node (empty for a path that finds nothing).
  QString CellText(const ChapterPath &path, int column) const;

  // Pictures of the shared 16-pixel image list by index; installed by the window.
  static std::function<QIcon(int)> &ImageSource();
  static const QString NodeMimeType;

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QStringList mimeTypes() const override;
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;

signals:
  // RefreshCells ran: views repaint every row. A tree view repaints a changed range only over
  // the rows of that range, so the rows below the editions need this.
  void CellsRefreshed();

private:
  struct Node;
  Node *nodeOf(const QModelIndex &index) const;
  Node *nodeAt(const ChapterPath &path) const;
  QModelIndex indexOfNode(const Node *node) const;
  ChapterPath pathOfNode(const Node *node) const;
  void buildChildren(Node *node, const ChapterPath &path) const;
  bool listMatches(const Node *node, const ChapterPath &path) const;

  TMkChapters *m_chapters = nullptr;
  std::unique_ptr<Node> m_root;
};

}  // namespace quillon
