// Small DVD and Blu-ray models for the job-file tests: titles, menus and playlists with tracks
// and identifications made in the test, as the disc pages and workers would leave them.
#pragma once

#include "services/disc/DiscTestSupport.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/model/DvdModel.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace quillon::test {

// One identified track: its type ("video", "audio", "subtitles") and codec.
struct IdTrack {
  QString type;
  QString codec;
  // "und" is the ISO 639 code for an undetermined language.
  QString language = QStringLiteral("und");
};

// Makes an identification as if a file with these tracks had been read. Video and audio tracks
// also get fixed sizes, sound values and stream IDs; other types keep only type, codec, language
// and numbering.
inline TIdentifyJSONContent identificationOf(const QString &fileName, int containerType,
                                             const QList<IdTrack> &tracks,
                                             const QStringList &otherFiles = {}) {
  TIdentifyJSONContent id;
  id.FileName = fileName;
  id.Container.ContainerType = containerType;
  id.Container.IsProvidingTimestamps = true;
  id.Container.OtherFiles = otherFiles;
  int number = 1;
  for (const IdTrack &spec : tracks) {
    TIdentifyTrack track;
    track.Type = spec.type;
    track.Codec = spec.codec;
    track.Language = spec.language;
    // Taken before the track is appended, so IDs count from 0 and equal the index, while Number
    // counts from 1.
    track.ID = int(id.Tracks.size());
    track.Number = number++;
    if (spec.type == QLatin1String("video")) {
      track.PixelDimensions = QStringLiteral("720x576");
      track.DisplayDimensions = QStringLiteral("1024x576");
      track.StreamID = QStringLiteral("224");
    } else if (spec.type == QLatin1String("audio")) {
      track.AudioChannels = 6;
      track.AudioSamplingFrequency = 48000;
      track.AudioBitsPerSample = 16;
      track.StreamID = QStringLiteral("189");
      // number has already moved on to the next track here: an audio track in first place gets
      // 129, one behind a video track 130. Several audio tracks in one file thus have different
      // sub-stream IDs.
      track.SubStreamID = QString::number(127 + number);
    }
    id.Tracks.push_back(track);
  }
  return id;
}

// ---- DVD --------------------------------------------------------------------------------------

inline TDataVideo *addVideo(TDVDItem &item, const QString &file, const TIdentifyJSONContent &id) {
  // The caller passes the identification, as a video file may hold more than one track; the audio
  // and subtitle helpers below make their own.
  auto video = std::make_unique<TDataVideo>();
  video->FileName = file;
  video->Identification = id;
  video->LanguageCode = QStringLiteral("en");
  video->TrackID = QStringLiteral("0");
  // The item takes ownership. The cast is valid because the object was created as this type just
  // above, and the pointer lets a test change the track afterwards.
  return static_cast<TDataVideo *>(item.Tracks.Add(std::move(video)));
}

inline TDataAudio *addAudio(TDVDItem &item, const QString &file, const QString &trackID,
                            const QString &language, bool selected = true) {
  auto audio = std::make_unique<TDataAudio>();
  audio->FileName = file;
  // The identified track keeps the language "und"; the language passed in goes only into
  // LanguageCode, so the two can be told apart.
  audio->Identification = identificationOf(file, 3, {{"audio", "AC-3"}});
  audio->LanguageCode = language;
  audio->TrackID = trackID;
  audio->Selected = selected;
  audio->Format = QStringLiteral("AC3");
  audio->Delay = QStringLiteral("0");
  return static_cast<TDataAudio *>(item.Tracks.Add(std::move(audio)));
}

inline TDataSubPic *addSub(TDVDItem &item, const QString &file, const QString &language,
                           bool selected = true) {
  auto sub = std::make_unique<TDataSubPic>();
  sub->FileName = file;
  // One VobSub track per file, hence the fixed track ID 0 below.
  sub->Identification = identificationOf(file, 23, {{"subtitles", "VobSub"}});
  sub->LanguageCode = language;
  sub->TrackID = QStringLiteral("0");
  sub->Selected = selected;
  return static_cast<TDataSubPic *>(item.Tracks.Add(std::move(sub)));
}

// ---- Blu-ray ----------------------------------------------------------------------------------

inline TTrack_Data *addBdTrack(Tmpls_Data &playlist, int kind, const QString &trackID,
                               const QString &language, const QString &ext, bool checked = true) {
  // A track made here has neither file name nor identification; addBdFile below adds both.
  auto track = std::make_unique<TTrack_Data>();
  track->Kind = kind;
  track->TrackID = trackID;
  track->Language = language;
  track->Ext = ext;
  track->Checked = checked;
  track->DefaultFlag = 2;
  track->Compression = 2;
  return playlist.Tracks.Add(std::move(track));
}

inline TTrack_Data *addBdFile(Tmpls_Data &playlist, int kind, const QString &file, const QString &language,
                              const QString &ext, const QList<IdTrack> &tracks, bool checked = true) {
  // The track ID is always 0 here, even when several tracks are identified in the file.
  TTrack_Data *track = addBdTrack(playlist, kind, QStringLiteral("0"), language, ext, checked);
  track->FileName = file;
  track->Identification = identificationOf(file, 17, tracks);
  return track;
}

// ---- Files ------------------------------------------------------------------------------------

inline QStringList readOptionFile(const QString &path) {
  // A file that cannot be opened gives one entry with its path, so a failed comparison shows what
  // was absent, and a test expecting an empty list does not pass by mistake. Content that is not
  // JSON, or an entry that is not a string, throws.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {QStringLiteral("<missing %1>").arg(path)};
  QStringList items;
  for (const auto &item : nlohmann::ordered_json::parse(file.readAll().toStdString()))
    items << QString::fromStdString(item.get<std::string>());
  return items;
}

// The ordered type keeps the keys as they stand in the file, so their order can be checked as
// well. A file that cannot be opened gives a JSON null.
inline nlohmann::ordered_json readJsonFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return nullptr;
  return nlohmann::ordered_json::parse(file.readAll().toStdString());
}

}  // namespace quillon::test
