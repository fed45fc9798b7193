// The item model behind a tags tab's tree. It reads the tab's tags model directly: a node's
// index path is the path of the element it shows (group, Tag, item of the Tag, nested
// SimpleTags), and every cell text is read from the element when the view asks, so the dotted
// XML index of a node is always its position and never needs renumbering. The model keeps
// only the shape of the tree (how many children each node has), so a view can hold indexes
// and expansion state; edits change shape and tags together through the structural calls,
// whose `change` step edits the tags between the model's begin and end notifications.
#pragma once

#include "model/tags/MatroskaTags.h"
#include "services/mkvtools/tags/TagsNodeKinds.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TTagsTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  enum Column : int { colXMLIndex = 0, colElement = 1, colName = 2, colValue = 3, colLanguage = 4 };
  static constexpr int ColumnCount = 5;

  // How the cells are filled: the main column (the one with the tree lines), whether the
  // element column is shown, and whether the nodes show their kind icons.
  struct TDisplay {
    int mainColumn = colXMLIndex;
    bool elementColumnShown = true;
    bool nodeIcons = true;
  };

  explicit TTagsTreeModel(QObject *parent = nullptr);
  ~TTagsTreeModel() override;

  TMkTags *Tags() const { return m_tags; }
  // Shows another tags model (or none) and rebuilds the shape from it.
  void SetTags(TMkTags *tags);
  // Rebuilds the whole shape from the tags (a model reset).
  void Rebuild();
  // Adds the nodes of the groups the tags hold past those the tree shows; returns the row of
  // the first added group (the group count when none was added).
  int AppendNewGroups();

  const TDisplay &Display() const { return m_display; }
  // Changes the cell rules; every cell is read again.
  void SetDisplay(const TDisplay &display);

  QModelIndex IndexOfPath(const TagsPath &path, int column = 0) const;
  TagsPath PathOf(const QModelIndex &index) const;
  // The node's kind, read from its depth and row (the view asks for every row it lays out).
  int KindOf(const QModelIndex &index) const;
  // The nodes with children in the groups from `firstGroup` on, parents before children: what
  // a view expands to show those groups whole.
  std::vector<QModelIndex> BranchesFrom(int firstGroup) const;
  // True when every node has as many children as its element has sub-elements.
  bool MatchesTags() const;

  // Structural edits. Each runs `change` (which edits the tags the same way) between the
  // model's begin and end notifications and then takes the new nodes' shape from the tags. An
  // empty parent path is the root (the groups). A parent found out of step with the tags
  // afterwards is rebuilt.
  void InsertNodes(const TagsPath &parent, int row, int count, const std::function<void()> &change);
  void RemoveNode(const TagsPath &path, const std::function<void()> &change);
  // Moves the node at `source` so that it stands before row `destRow` of `destParent`, both
  // counted before the move (the convention of beginMoveRows). False, without running
  // `change`, when that is no move or not possible.
  bool MoveNode(const TagsPath &source, const TagsPath &destParent, int destRow,
                const std::function<void()> &change);
  // Every cell is to be read again (texts changed, the shape did not).
  void RefreshCells();
  // The cells of one node are to be read again.
  void RefreshNode(const TagsPath &path);

  // The cell text of a node (empty for a path that finds nothing).
  QString CellText(const TagsPath &path, int column) const;
  // Whether the cell of a node at that column shows the kind icon.
  bool CellHasIcon(const TagsPath &path, int column) const;

  // Kind icons by node kind; installed by the window (none: no icons).
  static std::function<QIcon(int kind)> &IconSource();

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

signals:
  // RefreshCells ran: views repaint every row. A tree view repaints a changed range only over
  // the rows of that range, so the rows below the top level need this.
  void CellsRefreshed();

private:
  struct Node;
  Node *nodeOf(const QModelIndex &index) const;
  Node *nodeAt(const TagsPath &path) const;
  QModelIndex indexOfNode(const Node *node, int column = 0) const;
  TagsPath pathOfNode(const Node *node) const;
  int kindOfNode(const Node *node) const;
  int childCountOf(const TagsPath &path) const;
  void buildChildren(Node *node, const TagsPath &path) const;
  static void buildGroup(Node *node, const TTagsClass &group);
  static void buildSimpleTag(Node *node, const TSimpleTagClass &simpleTag);
  void buildGroups(int first);
  bool nodeMatches(const Node *node, const TagsPath &path) const;

  TMkTags *m_tags = nullptr;
  std::unique_ptr<Node> m_root;
  TDisplay m_display;
};

}  // namespace quillon
