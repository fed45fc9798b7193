// The tree of the DVD page: title sets (level 0), their titles and menus (level 1) and the
// tracks of a title or menu that was demuxed (level 2). Every node carries a record that points
// into the DVD model (TDVD2mkv) and holds what the page shows; the view reads the records
// directly. Nodes are removed and moved by the page (Multi-Edition, drag and drop), so the
// nodes form a tree of their own beside the model.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TDataTrack;
class TDVDItem;
class TIFO_Data;
class TMenu_Data;
class TTitle_Data;

// Images of the tree (indexes into the 16-pixel image list).
enum TDvdTreeImage : int {
  dtiNone = -1,
  dtiUsed = 5,
  dtiUnused = 7,
  dtiSubtitle = 11,
  dtiAudio = 57,
  dtiVideo = 58,
};

// Track kinds of a track node.
enum TDvdTrackKind : int { dtkVideo = 0, dtkAudio = 2, dtkSubPic = 4, dtkExternalSub = 5 };

struct TDVD2mkvNode {
  int CheckImage = dtiNone;
  int KindImage = dtiNone;
  TIFO_Data *IFO = nullptr;
  TTitle_Data *Title = nullptr;  // nullptr for IFO and menu nodes
  TMenu_Data *Menu = nullptr;    // nullptr for IFO and title nodes
  QString Caption;
  QString Duration;
  QString Language;
  int TrackKind = dtkVideo;
  QString TrackName;
  TDataTrack *Track = nullptr;

  TDVD2mkvNode *Parent = nullptr;
  std::vector<std::unique_ptr<TDVD2mkvNode>> Children;

  int Level() const;
  int Index() const;  // position among its siblings
  TDVD2mkvNode *Child(int index) const {
    return index >= 0 && size_t(index) < Children.size() ? Children[size_t(index)].get() : nullptr;
  }
  int ChildCount() const { return int(Children.size()); }
  // The title or menu of a level-1 or level-2 node.
  TDVDItem *Item() const;
  bool IsTitleOrMenu() const { return Level() == 1; }
  bool IsTrack() const { return Level() == 2; }
};

class TDvdTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  static constexpr int ColumnCount = 4;
  static const char *const MimeType;

  explicit TDvdTreeModel(QObject *parent = nullptr);
  ~TDvdTreeModel() override;

  // What the texts depend on besides the nodes.
  std::function<int()> Mode;                    // the DVD mode (column 3 only in mode 1)
  std::function<QIcon(int image)> Image;        // an image of the 16-pixel list
  std::function<bool(TDVD2mkvNode *)> CanDrag;  // a drag may start on the node
  // A dragged node is dropped: on (row -1) or between the rows of `parent`. True when moved.
  std::function<bool(TDVD2mkvNode *dragged, const QModelIndex &parent, int row)> DropNode;
  std::function<bool(TDVD2mkvNode *dragged, const QModelIndex &parent, int row)> CanDropNode;

  TDVD2mkvNode *Root() const { return m_root.get(); }
  TDVD2mkvNode *Node(const QModelIndex &index) const;
  QModelIndex IndexOf(const TDVD2mkvNode *node, int column = 0) const;

  void Clear();
  TDVD2mkvNode *AddNode(TDVD2mkvNode *parent, std::unique_ptr<TDVD2mkvNode> node);
  void RemoveNode(TDVD2mkvNode *node);
  // Moves a child of `parent` from one position to another (the final position).
  bool MoveNode(TDVD2mkvNode *parent, int from, int to);
  // Every text and image may have changed.
  void Repaint();
  // The texts of a cell as the view shows them.
  QString Text(const TDVD2mkvNode *node, int column) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override { return {QLatin1String(MimeType)}; }
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                       const QModelIndex &parent) const override;
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;

  // The node a drag of this model carries (nullptr for foreign data).
  TDVD2mkvNode *DraggedNode(const QMimeData *data) const;

private:
  std::unique_ptr<TDVD2mkvNode> m_root;
  QString m_headers[ColumnCount];
  mutable TDVD2mkvNode *m_dragged = nullptr;
};

// The chapter count a title or menu node shows: the program count of its chain, one less when
// the reader marks the last chapter as too short.
int DvdNodeChapterCount(const TDVD2mkvNode &node);

}  // namespace quillon
