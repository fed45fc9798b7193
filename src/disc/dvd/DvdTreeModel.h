// The tree of the DVD page: title sets (level 0), their titles and menus (level 1) and the
// tracks of a title or menu that was demuxed (level 2). Every node carries a record that points
// into the DVD model (TDVD2mkv) and holds what the page shows.
#pragma once

#include "disc/common/DiscTreeModelBase.h"

#include <QString>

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

struct TDVD2mkvNode : TDiscNodeBase<TDVD2mkvNode> {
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

  // The title or menu of a level-1 or level-2 node.
  TDVDItem *Item() const;
  bool IsTitleOrMenu() const { return Level() == 1; }
  bool IsTrack() const { return Level() == 2; }
};

class TDvdTreeModel : public TDiscTreeModel<TDVD2mkvNode> {
  Q_OBJECT
public:
  static const char *const MimeType;

  explicit TDvdTreeModel(QObject *parent = nullptr);
  ~TDvdTreeModel() override;

  QString Text(const TDVD2mkvNode *node, int column) const override;
  int ImageOf(const TDVD2mkvNode *node, int column) const override;
};

// The chapter count a title or menu node shows: the program count of its chain, one less when
// the reader marks the last chapter as too short.
int DvdNodeChapterCount(const TDVD2mkvNode &node);

}  // namespace quillon
