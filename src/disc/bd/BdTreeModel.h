// The tree of the Blu-ray page: playlists (level 0) and the tracks of a playlist once they are
// known (level 1), and the list of the disc's cover pictures. Every node carries a record that
// points into the Blu-ray model (TBD2mkv) and holds what the page shows.
#pragma once

#include "services/disc/bd/BdWorker.h"

#include "disc/common/DiscTreeModelBase.h"

#include <QAbstractTableModel>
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

struct TBD2mkvNode : TDiscNodeBase<TBD2mkvNode> {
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

  bool IsPlaylist() const { return Level() == 0; }
  bool IsTrack() const { return Level() == 1; }
};

class TBdTreeModel : public TDiscTreeModel<TBD2mkvNode> {
  Q_OBJECT
public:
  static const char *const MimeType;

  explicit TBdTreeModel(QObject *parent = nullptr);
  ~TBdTreeModel() override;

  // The node that shows `track` (nullptr when none does).
  TBD2mkvNode *NodeOfTrack(const TTrack_Data *track) const;
  TBD2mkvNode *NodeOfPlaylist(const Tmpls_Data *playlist) const;

  QString Text(const TBD2mkvNode *node, int column) const override;
  int ImageOf(const TBD2mkvNode *node, int column) const override;

protected:
  void forgetNode(TBD2mkvNode *node) override;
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
