/*
 * Builds a playlist's track list from its mkvmerge identification, then applies the preferred
 * languages to it. BuildPlaylistTracks fills the list in identification order with checked tracks;
 * PreselectPlaylistTracks works on that list by position, leaves index 0 alone, and may change
 * check marks and order. It therefore has to run after the first step.
 */
#include "services/disc/bd/BdTracks.h"

#include "model/language/LanguageCodes.h"
#include "services/disc/model/BlurayModel.h"

namespace quillon {

namespace {

// Shortens two long codec names, so a track reads "AVC/h.264, 1920x1080"; other codec names pass
// unchanged.
QString videoDescription(const TIdentifyTrack &track) {
  QString codec = track.Codec;
  if (codec.contains(QStringLiteral("MPEG-1/2")))
    codec = QStringLiteral("MPEG 2");
  else if (codec.contains(QStringLiteral("MPEG-4p10/AVC/h.264")))
    codec = QStringLiteral("AVC/h.264");
  return codec + QStringLiteral(", ") + track.PixelDimensions;
}

// A stream without a language is muxed as undetermined: mkvmerge refuses an empty tag.
QString languageOf(const TIdentifyTrack &track) {
  const QString language = ISO639ToBCP47Code(track.Language);
  return language.isEmpty() ? QStringLiteral("und") : language;
}

}  // namespace

bool BuildPlaylistTracks(Tmpls_Data &playlist, bool withDescriptions, const TDisc2mkvSettings &settings,
                         const std::function<bool()> &stopRequested) {
  bool firstSubtitle = true;
  for (const TIdentifyTrack &identified : playlist.Identification.Tracks) {
    if (stopRequested && stopRequested())
      return false;
    auto track = std::make_unique<TTrack_Data>();
    track->Checked = true;
    track->TrackID = QString::number(identified.ID);
    track->StreamID = identified.StreamID;
    track->FileIndex = QStringLiteral("0");
    QString description;
    if (identified.Type == QLatin1String("video")) {
      track->Kind = bdVideo;
      track->Language = QStringLiteral("en");
      description = videoDescription(identified);
    } else if (identified.Type == QLatin1String("subtitles")) {
      track->Kind = bdSubtitle;
      track->Language = languageOf(identified);
      track->SubFileKind = 0;
      // With the setting at 1 the first subtitle track gets flag 1 and the later ones 0; another
      // value goes to each subtitle track as it is.
      if (settings.PreTrackFlagDefault == 1)
        track->DefaultFlag = firstSubtitle ? 1 : 0;
      else
        track->DefaultFlag = settings.PreTrackFlagDefault;
      firstSubtitle = false;
      track->Compression = settings.PreTrackFlagCompress;
      description = identified.Codec;
    } else if (identified.Type == QLatin1String("audio")) {
      track->Kind = bdAudio;
      track->Language = languageOf(identified);
      track->Delay = QStringLiteral("0");
      track->AudioFormat = QStringLiteral("mp4");
      description = identified.Codec + QStringLiteral(", ") + QString::number(identified.AudioChannels) +
                    QStringLiteral(" xxxxx, ") + QString::number(identified.AudioSamplingFrequency);
      // The track that heads the multiplexed list is the main stream, another one with such a list
      // is the core: for the list 2, 3 track 2 gets MuxMain and track 3 MuxCore.
      if (!identified.MultiplexedTracks.isEmpty()) {
        if (identified.MultiplexedTracks.first() == track->TrackID)
          track->MuxMain = true;
        else
          track->MuxCore = true;
      }
    } else {
      // The unfinished track is freed here by its unique_ptr and never reaches the list.
      continue;
    }
    if (withDescriptions)
      track->Description = description;
    playlist.Tracks.Add(std::move(track));
  }
  return true;
}

void PreselectPlaylistTracks(Tmpls_Data &playlist, const TDisc2mkvSettings &settings) {
  const QStringList &languages = settings.PreSelectLangsIETF;
  if (!settings.UsePreSelectLangs || languages.isEmpty())
    return;
  for (int i = 1; i < playlist.Tracks.Count(); ++i) {
    TTrack_Data *track = playlist.Tracks[i];
    if (track->Kind != bdVideo)
      track->Checked = languages.contains(track->Language, Qt::CaseInsensitive);
  }
  if (!settings.OrderPreSelLangs)
    return;
  // The next match is moved to this index, and what lies between shifts back by one. With the
  // languages de, en the list video, audio en, audio de becomes video, audio de, audio en.
  int position = 1;
  for (const int kind : {int(bdAudio), int(bdSubtitle)}) {
    for (const QString &language : languages) {
      for (int i = position; i < playlist.Tracks.Count(); ++i) {
        const TTrack_Data *track = playlist.Tracks[i];
        if (track->Kind == kind && track->Language == language) {
          playlist.Tracks.Move(i, position);
          ++position;
        }
      }
    }
  }
}

}  // namespace quillon
