/*
 * Builds the texts and images of the Blu-ray tree and its cover list at each call, from the node
 * fields, the records behind them and the text catalogue. The tree answers by level: playlist rows
 * combine caption, angle, chapter count and duration, track rows depend on the track kind. The
 * cover list is flat and reads the shared TBD2mkv directly. A drag stores the cover's row number
 * as mime data, dropMimeData turns the drop place into a target index, and MoveCover changes the
 * model's own list.
 */
#include "disc/bd/BdTreeModel.h"

#include "headless/texts/TextCatalogue.h"
#include "model/time/DiscClocks.h"
#include "model/time/TimeTexts.h"
#include "services/disc/bd/BdWorker.h"
#include "services/disc/model/BlurayModel.h"

#include <QMimeData>

namespace quillon {

const char *const TBdTreeModel::MimeType = "application/x-quillon-bd-node";
const char *const TBdCoverModel::MimeType = "application/x-quillon-bd-cover";

// An unparsed playlist counts 0. With RemoveLastChapter set, 12 chapters show as 11; the lower
// bound keeps an empty list at 0 instead of -1.
int BdPlaylistChapterCount(const Tmpls_Data &playlist) {
  if (!playlist.Parser)
    return 0;
  const int count = int(playlist.Parser->Chapters.size());
  return playlist.Parser->RemoveLastChapter ? std::max(0, count - 1) : count;
}

QString BdPlaylistDuration(const Tmpls_Data &playlist) {
  if (!playlist.Parser)
    return {};
  return NsToTime(TimeFormat::Millis, Ticks45kToNs(playlist.Parser->TotalTicks));
}

TBdTreeModel::TBdTreeModel(QObject *parent) : TDiscTreeModel(MimeType, parent) {}

TBdTreeModel::~TBdTreeModel() = default;

// The null check matters: without it, a null argument would match the first level 1 node that has
// no Track.
TBD2mkvNode *TBdTreeModel::NodeOfTrack(const TTrack_Data *track) const {
  if (!track)
    return nullptr;
  for (const auto &playlist : Root()->Children)
    for (const auto &node : playlist->Children)
      if (node->Track == track)
        return node.get();
  return nullptr;
}

TBD2mkvNode *TBdTreeModel::NodeOfPlaylist(const Tmpls_Data *playlist) const {
  for (const auto &node : Root()->Children)
    if (node->Playlist == playlist)
      return node.get();
  return nullptr;
}

// Drops the ConvertNode links that lead to the node, so that no audio track is left pointing at it
// once it is gone.
void TBdTreeModel::forgetNode(TBD2mkvNode *node) {
  for (const auto &playlist : Root()->Children)
    for (const auto &track : playlist->Children)
      if (track->ConvertNode == node)
        track->ConvertNode = nullptr;
}

QString TBdTreeModel::Text(const TBD2mkvNode *node, int column) const {
  if (!node)
    return {};
  if (node->IsPlaylist()) {
    const Tmpls_Data *playlist = node->Playlist;
    if (column == 0) {
      QString text = node->Caption;
      if (playlist && playlist->Angle != 0)
        text +=
            QStringLiteral(" (") + GetCmpText(Cmp::Angle) + u' ' + QString::number(playlist->Angle) + u')';
      return text;
    }
    if (column == 1 && playlist) {
      const int count = BdPlaylistChapterCount(*playlist);
      return QString::number(count) + u' ' +
             (count == 1 ? GetCmpText(Cmp::Chapter) : GetCmpText(Cmp::Chapters)) + QStringLiteral(" - ") +
             node->Duration;
    }
    return {};
  }
  const int kind = node->TrackKind;
  switch (column) {
    case 0:
      if (kind == bdVideo || kind == bdVideoFile)
        return GetCmpText(Cmp::Video);
      if (kind == bdAudio || kind == bdAudioFile)
        return GetCmpText(Cmp::Audio);
      return GetCmpText(Cmp::Subtitle);
    case 1: {
      QString text =
          node->TrackName.isEmpty() ? node->Caption : node->TrackName + QStringLiteral(" - ") + node->Caption;
      // Audio captions hold the placeholder "xxxxx" where the word for channels belongs. Filling
      // it in here, on a copy, lets the text follow the current language while the node stays
      // unchanged.
      if (kind == bdAudio || kind == bdAudioFile)
        text.replace(QStringLiteral("xxxxx"), GetCmpText(Cmp::Channels));
      if (kind == bdSubtitleFile)
        text +=
            QStringLiteral(", ") + (node->Track && node->Track->SubFileKind == 1 ? GetCmpText(Cmp::Forced)
                                                                                 : GetCmpText(Cmp::External));
      else if (kind == bdVideoFile || kind == bdAudioFile)
        text += QStringLiteral(", ") + GetCmpText(Cmp::External);
      else if (kind == bdAudio && node->Track && node->Track->MuxCore)
        text += QStringLiteral(", ") + GetCmpText(Cmp::Embedded);
      return text;
    }
    case 2:
      return node->Language;
    default:
      return {};
  }
}

int TBdTreeModel::ImageOf(const TBD2mkvNode *node, int column) const {
  if (column == 0)
    return node->CheckImage;
  if (column == 1 && node->IsTrack())
    return node->KindImage;
  // The batch column shows an image in batch mode alone, and Mode may be unset. A selected
  // playlist shows whether it is ready for the batch; a track shows busy while its ConvertWorker
  // exists, and the QPointer turns null by itself when the worker is deleted.
  if (column == 3 && Mode && Mode() == bdModeBatch) {
    if (node->IsPlaylist() && node->Playlist && node->Playlist->Selected)
      return node->Playlist->BatchReady ? btiUsed : btiUnused;
    if (node->IsTrack() && node->ConvertWorker)
      return btiBusy;
  }
  return btiNone;
}

// ---- Covers -------------------------------------------------------------------------------------

void TBdCoverModel::SetModel(std::shared_ptr<TBD2mkv> model) {
  // The reset makes views drop their indexes and ask for all rows again; a null model is allowed
  // and gives 0 rows.
  beginResetModel();
  m_model = std::move(model);
  endResetModel();
}

void TBdCoverModel::Toggle(int row) {
  TCover *cover = m_model ? m_model->GetCover(row) : nullptr;
  if (!cover)
    return;
  cover->Selected = !cover->Selected;
  emit dataChanged(index(row, 0), index(row, 1));
}

bool TBdCoverModel::MoveCover(int from, int to) {
  if (!m_model || from == to || !m_model->Covers.IsValidIndex(from) || !m_model->Covers.IsValidIndex(to))
    return false;
  // Qt wants the row in front of which the moved row lands, counted before the move. Moving cover
  // 1 down to index 3 therefore passes 4, while moving 3 up to 1 passes 1.
  if (!beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
    return false;
  m_model->Covers.Move(from, to);
  endMoveRows();
  return true;
}

int TBdCoverModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() || !m_model ? 0 : m_model->Covers.Count();
}

int TBdCoverModel::columnCount(const QModelIndex &) const {
  return 2;
}

QVariant TBdCoverModel::data(const QModelIndex &index, int role) const {
  const TCover *cover = m_model ? m_model->GetCover(index.row()) : nullptr;
  if (!cover)
    return {};
  if (role == Qt::DisplayRole && index.column() == 1)
    return cover->Name;
  if (role == Qt::DecorationRole && index.column() == 0 && Image)
    return Image(cover->Selected ? btiUsed : btiUnused);
  return {};
}

QVariant TBdCoverModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return section == 1 ? GetCmpText(Cmp::CoverFiles) : QString();
  return {};
}

Qt::ItemFlags TBdCoverModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QMimeData *TBdCoverModel::mimeData(const QModelIndexList &indexes) const {
  if (indexes.isEmpty())
    return nullptr;
  auto *data = new QMimeData;
  data->setData(QLatin1String(MimeType), QByteArray::number(indexes.first().row()));
  return data;
}

bool TBdCoverModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                 const QModelIndex &parent) {
  if (!data || action != Qt::MoveAction || !data->hasFormat(QLatin1String(MimeType)) || !m_model)
    return false;
  bool ok = false;
  const int from = data->data(QLatin1String(MimeType)).toInt(&ok);
  if (!ok)
    return false;
  // For a drop between rows, cover 1 dropped in the gap before row 4 gets index 3, because its own
  // removal shifts the later rows up by one.
  const int last = m_model->Covers.Count() - 1;
  // On a node: its index; between rows: the row counted before the move; empty space: the last.
  int to = parent.isValid() ? parent.row() : row < 0 ? last : (row > from ? row - 1 : row);
  // With no covers, last is -1; the inner maximum keeps the upper bound from falling below the
  // lower one, which std::clamp does not allow.
  to = std::clamp(to, 0, std::max(last, 0));
  MoveCover(from, to);
  // The move is already done. Returning true would let the view accept the drop as a move and then
  // remove the dragged row itself.
  return false;
}

}  // namespace quillon
