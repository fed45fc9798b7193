// The item model behind a tags tab's tree. It reads the tab's tags model directly: a node's
// index path is the path of the element it shows (group, Tag, item of the Tag, nested
// SimpleTags), and every cell text is read from the element when the view asks, so the dotted
// XML index of a node is always its position and never needs renumbering. The shape and its
// structural edits are the node shape model's.
#pragma once

#include "model/tags/MatroskaTags.h"
#include "services/mkvtools/tags/TagsNodeKinds.h"

#include "shell/views/NodeShapeModel.h"

#include <QIcon>

#include <functional>

namespace quillon {

class TTagsTreeModel : public TNodeShapeModel<TagsPath> {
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
  // Adds the nodes of the groups the tags hold past those the tree shows; returns the row of
  // the first added group (the group count when none was added).
  int AppendNewGroups();

  const TDisplay &Display() const { return m_display; }
  // Changes the cell rules; every cell is read again.
  void SetDisplay(const TDisplay &display);

  // The node's kind, read from its depth and row (the view asks for every row it lays out).
  int KindOf(const QModelIndex &index) const;
  // True when every node has as many children as its element has sub-elements.
  bool MatchesTags() const;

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
  int childCountAt(const TagsPath &path) const override;
  void buildRoot() override;
  // The whole subtree below the node, not only its own list.
  bool shapeMatches(const Node *node, const TagsPath &path) const override;
  int kindOfNode(const Node *node) const;
  static void buildGroup(Node *node, const TTagsClass &group);
  static void buildSimpleTag(Node *node, const TSimpleTagClass &simpleTag);
  void buildGroups(int first);

  TMkTags *m_tags = nullptr;
  TDisplay m_display;
};

}  // namespace quillon
