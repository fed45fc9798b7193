/*
 * Holds the DVD settings and searches a title's or menu's audio tracks, returning the first match
 * or nullptr.
 */
#include "disc/model/DvdModel.h"

namespace quillon {

TDVD2mkvSettings &DVD2mkvSettings() {
  static TDVD2mkvSettings settings;
  return settings;
}

TDataAudio *TDVDItem::FirstSelectedAudio() const {
  for (TDataTrack *track : Tracks)
    if (TDataAudio *audio = AsAudio(track); audio && audio->Selected)
      return audio;
  return nullptr;
}

// TrackID is text, so the number is compared as decimal text.
TDataAudio *TDVDItem::FindAudioByTrackID(int trackID) const {
  const QString id = QString::number(trackID);
  for (TDataTrack *track : Tracks)
    if (TDataAudio *audio = AsAudio(track); audio && audio->TrackID == id)
      return audio;
  return nullptr;
}

}  // namespace quillon
