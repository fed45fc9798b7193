// The tree of the Blu-ray page: playlists (level 0) and the tracks of a playlist once they are
// known (level 1), and the list of the disc's cover pictures. Every node carries a record that
// points into the Blu-ray model (TBD2mkv) and holds what the page shows; the views read the
// records directly. Nodes are added, removed and moved by the page (track editing, Multi-Edition,
// drag and drop), so the nodes form a tree of their own beside the model.
#pragma once

#include "disc/bd/BdWorker.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TBD2mkv;
class TTrack_Data;
class Tmpls_Data;

// Images of the trees (indexes into the 16-pixel image list).
enum TBdTreeImage : int {
  btiNone = -1,
  btiUsed = 5,
  btiUnused = 7,
  btiSubtitle = 11,
  btiBusy = 23,
  btiAudio = 57,
  btiVideo = 58,
};

struct TBD2mkvNode {
  int CheckImage = btiNone;
  int KindImage = btiNone;
  Tmpls_Data *Playlist = nullptr;
  QString Caption;
  QString Duration;
  QString Language;
  int TrackKind = 0;  // TBDTrackKind
  QString TrackName;
  TTrack_Data *Track = nullptr;           // track nodes
  TBD2mkvNode *ConvertNode = nullptr;     // audio track node: the node of its conversion target
  QPointer<TBD2mkvThread> ConvertWorker;  // conversion target: the worker while it converts

  TBD2mkvNode *Parent = nullptr;
  std::vector<std::unique_ptr<TBD2mkvNode>> Children;

  int Level() const;
  int Index() const;  // position among its siblings
  TBD2mkvNode *Child(int index) const {
    return index >= 0 && size_t(index) < Children.size() ? Children[size_t(index)].get() : nullptr;
  }
  int ChildCount() const { return int(Children.size()); }
  bool IsPlaylist() const { return Level() == 0; }
  bool IsTrack() const { return Level() == 1; }
};

class TBdTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  static constexpr int ColumnCount = 4;
  static const char *const MimeType;

  explicit TBdTreeModel(QObject *parent = nullptr);
  ~TBdTreeModel() override;

  // What the texts depend on besides the nodes.
  std::function<int()> Mode;                   // the Blu-ray mode (column 3 only in batch mode)
  std::function<QIcon(int image)> Image;       // an image of the 16-pixel list
  std::function<bool(TBD2mkvNode *)> CanDrag;  // a drag may start on the node
  // A dragged node is dropped on (row -1) or between the rows of `parent`. True when moved.
  std::function<bool(TBD2mkvNode *dragged, const QModelIndex &parent, int row)> DropNode;
  std::function<bool(TBD2mkvNode *dragged, const QModelIndex &parent, int row)> CanDropNode;

  TBD2mkvNode *Root() const { return m_root.get(); }
  TBD2mkvNode *Node(const QModelIndex &index) const;
  QModelIndex IndexOf(const TBD2mkvNode *node, int column = 0) const;
  // The node that shows `track` (nullptr when none does).
  TBD2mkvNode *NodeOfTrack(const TTrack_Data *track) const;
  TBD2mkvNode *NodeOfPlaylist(const Tmpls_Data *playlist) const;

  void Clear();
  TBD2mkvNode *AddNode(TBD2mkvNode *parent, std::unique_ptr<TBD2mkvNode> node);
  // Inserts at `row` of `parent` (clamped to its children).
  TBD2mkvNode *InsertNode(TBD2mkvNode *parent, int row, std::unique_ptr<TBD2mkvNode> node);
  void RemoveNode(TBD2mkvNode *node);
  // Moves a child of `parent` from one position to another (the final position).
  bool MoveNode(TBD2mkvNode *parent, int from, int to);
  // Every text and image may have changed.
  void Repaint();
  // The text of a cell as the view shows it.
  QString Text(const TBD2mkvNode *node, int column) const;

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

  TBD2mkvNode *DraggedNode(const QMimeData *data) const;

private:
  std::unique_ptr<TBD2mkvNode> m_root;
  QString m_headers[ColumnCount];
  mutable TBD2mkvNode *m_dragged = nullptr;
};

// The chapter count a playlist node shows: one less when the reader marks the last chapter as
// shorter than two seconds.
int BdPlaylistChapterCount(const Tmpls_Data &playlist);
// The playing time of a playlist as the tree shows it ("h:mm:ss.zzz").
QString BdPlaylistDuration(const Tmpls_Data &playlist);

// The cover pictures of the model, one row each: the use image and the name.
class TBdCoverModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static const char *const MimeType;
  using QAbstractTableModel::QAbstractTableModel;

  std::function<QIcon(int image)> Image;

  void SetModel(std::shared_ptr<TBD2mkv> model);
  TBD2mkv *Model() const { return m_model.get(); }
  // Flips the use of cover `row`.
  void Toggle(int row);
  // Moves cover `from` to index `to` (the model's list follows).
  bool MoveCover(int from, int to);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override { return {QLatin1String(MimeType)}; }
  QMimeData *mimeData(const QModelIndexList &indexes) const override;
  bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                    const QModelIndex &parent) override;

private:
  std::shared_ptr<TBD2mkv> m_model;
};

}  // namespace quillon
