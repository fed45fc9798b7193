/*
 * Searches a playlist's tracks and the disc's covers, builds the texts for its clips and holds the
 * Blu-ray settings. Searches return the first match in list order, or nullptr.
 */
#include "disc/model/BlurayModel.h"

namespace quillon {

TBD2mkvSettings &BD2mkvSettings() {
  static TBD2mkvSettings settings;
  return settings;
}

// TrackID is text, so the number is compared in its plain decimal form.
TTrack_Data *Tmpls_Data::FindTrackById(int id) const {
  const QString text = QString::number(id);
  for (TTrack_Data *track : Tracks)
    if (track->IsPlaylistTrack() && track->TrackID == text)
      return track;
  return nullptr;
}

TTrack_Data *Tmpls_Data::FirstCheckedVideo() const {
  for (TTrack_Data *track : Tracks)
    if (track->Checked && (track->Kind == bdVideo || track->Kind == bdVideoFile))
      return track;
  return nullptr;
}

TTrack_Data *Tmpls_Data::FirstCheckedAudio() const {
  for (TTrack_Data *track : Tracks)
    if (track->Checked && (track->Kind == bdAudio || track->Kind == bdAudioFile))
      return track;
  return nullptr;
}

bool Tmpls_Data::NoCheckedTracks(bool playlistTracksOnly) const {
  for (TTrack_Data *track : Tracks)
    if (track->Checked && (!playlistTracksOnly || track->IsPlaylistTrack()))
      return false;
  return true;
}

void Tmpls_Data::BuildM2tsText() {
  M2tsText.clear();
  if (M2tsFiles.size() == 1) {
    M2tsText = M2tsFiles.first();
    return;
  }
  if (M2tsFiles.isEmpty())
    return;
  M2tsText = QStringLiteral("\r\n") + M2tsFiles.first();
  // The first line takes eight names, as the first one is already written, and later lines take
  // seven, each starting with "+".
  for (int i = 1; i < M2tsFiles.size(); ++i) {
    M2tsText += u'+' + M2tsFiles[i];
    if (i % 7 == 0)
      M2tsText += QStringLiteral("\r\n");
  }
}

// The joined text is built once and kept, so later calls return it whatever folder they pass. The
// folder must end with its separator, as the clip name follows directly.
QString Tmpls_Data::GetM2tsPaths(const QString &streamFolder) {
  if (M2tsPaths.isEmpty()) {
    QStringList paths;
    for (const QString &clip : M2tsFiles) paths << u'"' + streamFolder + clip + QStringLiteral(".m2ts\"");
    M2tsPaths = paths.join(u'+');
  }
  return M2tsPaths;
}

bool TBD2mkv::HasSelectedCover() const {
  if (!BD2mkvSettings().UseCovers)
    return false;
  for (TCover *cover : Covers)
    if (cover->Selected)
      return true;
  return false;
}

}  // namespace quillon
