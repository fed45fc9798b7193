/*
 * Finds the playlists of a Blu-ray source and keeps, for each one, which clips, tracks and angle
 * are in use. Load picks the folder, and addPlaylistFile parses each file, filters it and adds one
 * entry per angle; the stream folder, the covers and the sorting follow in that order. Entries of
 * one file share its parser, and their clip list is rebuilt from it when a clip option changes.
 * Identify is a separate step that hands its result to the other angles. When only the playlists
 * from the eac3to listing are wanted, SetEac3toListing has to come before Load.
 */
#include "services/disc/model/BlurayModel.h"

#include "headless/texts/TextCatalogue.h"
#include "model/disc/DiscFolders.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/tools/DiscToolProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace quillon {

namespace {

constexpr int64_t kTicksPerSecond = 45000;

QString folderOf(const QString &path) {
  return QFileInfo(path).absolutePath();
}

// The STREAM folder beside the PLAYLIST folder that holds the playlist, found in any case.
QString streamFolderOf(const QString &playlistPath) {
  // For /disc/BDMV/PLAYLIST/00800.mpls this gives /disc/BDMV/STREAM/; a playlist in a folder of
  // another name gives that folder itself. The result ends in a slash, because clip names are
  // appended to it directly.
  const QString folder = folderOf(playlistPath);
  if (QFileInfo(folder).fileName().compare(QStringLiteral("PLAYLIST"), Qt::CaseInsensitive) == 0) {
    const QString bdmv = folderOf(folder);
    const QString stream = FindChildNoCase(bdmv, QStringLiteral("STREAM"), QDir::Dirs);
    return (stream.isEmpty() ? bdmv + QStringLiteral("/STREAM") : stream) + u'/';
  }
  return folder + u'/';
}

}  // namespace

// The number is the first five characters of the file name. CuttingJoin stays null outside batch
// mode, so users have to test it first.
std::unique_ptr<Tmpls_Data> NewPlaylistEntry(const QString &fileName) {
  auto entry = std::make_unique<Tmpls_Data>();
  entry->FileName = fileName;
  entry->PlaylistNo = QFileInfo(fileName).fileName().left(5);
  if (BD2mkvSettings().BDEditMode == bdModeBatch)
    entry->CuttingJoin = std::make_unique<TCutting_Join>();
  return entry;
}

// One object for the whole program, made on the first call. Callers get a reference, so a change
// is seen everywhere at once.
TBD2mkvSettings &BD2mkvSettings() {
  static TBD2mkvSettings settings;
  return settings;
}

// The ID is compared as decimal text, so a TrackID of "01" would not match 1. File tracks are
// passed over even if their TrackID is equal.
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

// An empty track list also counts as having none checked.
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
  for (int i = 1; i < M2tsFiles.size(); ++i) {
    M2tsText += u'+' + M2tsFiles[i];
    // Breaks the line after the clips at index 7, 14 and so on, so the first line holds eight
    // names and later ones seven. With exactly eight clips the text ends in a line break.
    if (i % 7 == 0)
      M2tsText += QStringLiteral("\r\n");
  }
}

QString Tmpls_Data::GetM2tsPaths(const QString &streamFolder) {
  // The text is built once and kept, so a different streamFolder has no effect until
  // ApplyClipOptions empties it.
  if (M2tsPaths.isEmpty()) {
    QStringList paths;
    for (const QString &clip : M2tsFiles) paths << u'"' + streamFolder + clip + QStringLiteral(".m2ts\"");
    M2tsPaths = paths.join(u'+');
  }
  return M2tsPaths;
}

void Tmpls_Data::SetRemoveDupM2ts(bool on) {
  if (RemoveDupM2ts == on)
    return;
  RemoveDupM2ts = on;
  ApplyClipOptions();
}

void Tmpls_Data::SetIgnoreFirstM2ts(bool on) {
  if (IgnoreFirstM2ts == on)
    return;
  IgnoreFirstM2ts = on;
  ApplyClipOptions();
}

void Tmpls_Data::SetIgnoreLastM2ts(bool on) {
  if (IgnoreLastM2ts == on)
    return;
  IgnoreLastM2ts = on;
  ApplyClipOptions();
}

// Starts again from the parser's full list, so options can be switched on and off in any order.
// Removal runs from the back to the front, which keeps the lower indices valid as original play
// item numbers. For clips A B B C with all three options on, 3, then 2, then 0 are removed; B is
// left and removed reads "0", "2", "3".
void Tmpls_Data::ApplyClipOptions() {
  if (!Parser)
    return;
  // Angles 0 and 1 use the main path; angle 2 is entry 0 of the parser's further angles.
  const QStringList *angleClips = Angle >= 2 ? Parser->GetAngleClips(Angle - 2) : nullptr;
  M2tsFiles = angleClips ? *angleClips : Parser->MainClips;
  int n = Parser->PlayItemCount;
  QStringList removed;
  auto removeClip = [&](int index) {
    if (index >= 0 && index < M2tsFiles.size())
      M2tsFiles.removeAt(index);
  };
  if (IgnoreLastM2ts && n > 0) {
    --n;
    removed.prepend(QString::number(n));
    removeClip(n);
  }
  if (n > 1 && RemoveDupM2ts) {
    for (int j = std::min(n, int(M2tsFiles.size())) - 1; j >= 1; --j) {
      // A clip is dropped when the same name occurs earlier, so the first occurrence stays.
      if (M2tsFiles.indexOf(M2tsFiles[j]) < j) {
        --n;
        removed.prepend(QString::number(j));
        removeClip(j);
      }
    }
  }
  if (n > 1 && IgnoreFirstM2ts) {
    --n;
    removed.prepend(QStringLiteral("0"));
    removeClip(0);
  }
  BuildM2tsText();
  // The cached paths would still name the clips just left out.
  M2tsPaths.clear();
  Parser->BuildChapterListIgnoring(&removed);
}

void Tmpls_Data::ApplyAutoIgnore() {
  // The members are set directly and not through the setters, so that the clip list and chapters
  // are rebuilt once and not up to three times.
  IgnoreFirstM2ts = IgnoreLastM2ts = RemoveDupM2ts = false;
  if (BD2mkvSettings().m2tsAutoIgnore && (FirstM2tsShort || LastM2tsShort || HasDupM2ts)) {
    IgnoreFirstM2ts = FirstM2tsShort;
    IgnoreLastM2ts = LastM2tsShort;
    RemoveDupM2ts = HasDupM2ts;
    ApplyClipOptions();
  }
}

bool Tmpls_Data::Identify(TBD2mkv &model) {
  TMTX mtx;
  if (!mtx.Identify(FileName)) {
    model.ErrorText = !mtx.ErrorText.isEmpty()
                          ? mtx.ErrorText
                          : GetDlgText(Dlg::MkvmergeCouldNotIdentify).arg(QDir::toNativeSeparators(FileName));
    return false;
  }
  Identification = mtx.Identification;
  Identified = true;
  BuildInfoTexts();
  // Angles of one file share the same identification, so it is copied to the other entries and
  // need not be run again. Angle 0 marks a file without further angles.
  if (Angle != 0) {
    for (Tmpls_Data *other : model.Playlists) {
      if (other == this || other->FileName != FileName || other->Angle == Angle)
        continue;
      other->Identification = Identification;
      other->VideoInfo = VideoInfo;
      other->AudioInfo = AudioInfo;
      other->SubtitleInfo = SubtitleInfo;
      other->Identified = true;
    }
  }
  return true;
}

void Tmpls_Data::BuildInfoTexts() {
  VideoInfo.clear();
  AudioInfo.clear();
  SubtitleInfo.clear();
  const QString lineStart = QStringLiteral("\r\n- ");
  for (const TIdentifyTrack &track : Identification.Tracks) {
    if (track.Type == QLatin1String("video")) {
      VideoInfo += lineStart + track.Codec + QStringLiteral(", ") + track.PixelDimensions;
      const QString avc = QStringLiteral("MPEG-4p10/AVC/h.264");
      const QString mpeg = QStringLiteral("MPEG-1/2");
      // The search covers the whole text, but lines already shortened no longer contain the long
      // name, so the hit is in the line just added.
      if (const qsizetype at = VideoInfo.indexOf(avc); at >= 0)
        VideoInfo.replace(at, avc.size(), QStringLiteral("AVC/h.264"));
      else if (const qsizetype at2 = VideoInfo.indexOf(mpeg); at2 >= 0)
        VideoInfo.replace(at2, mpeg.size(), QStringLiteral("MPEG 2"));
    } else if (track.Type == QLatin1String("subtitles")) {
      SubtitleInfo += lineStart + track.Language + QStringLiteral(", ") + track.Codec;
    } else if (track.Type == QLatin1String("audio")) {
      AudioInfo += lineStart + track.Language + QStringLiteral(", ") + track.Codec + QStringLiteral(", ") +
                   QString::number(track.AudioChannels) + QStringLiteral(" xxxxx, ") +
                   QString::number(track.AudioSamplingFrequency);
    }
  }
}

// A source that is neither file nor folder leaves the list as it was and sets no error. Exceptions
// end here and become ErrorText.
void TBD2mkv::Load() {
  ErrorText.clear();
  UnreadablePlaylists.clear();
  try {
    const QFileInfo source(Source);
    bool fromFolder = false;
    if (source.isFile()) {
      addPlaylistFile(source.absoluteFilePath(), false);
    } else if (source.isDir()) {
      fromFolder = true;
      // Accepts the BDMV folder, then the disc's root folder, and otherwise searches the given
      // folder itself.
      QString folder = FindChildNoCase(Source, QStringLiteral("PLAYLIST"), QDir::Dirs);
      if (folder.isEmpty())
        folder = FindPathNoCase(Source, {QStringLiteral("BDMV"), QStringLiteral("PLAYLIST")});
      scanFolder(folder.isEmpty() ? source.absoluteFilePath() : folder);
    }
    if (Playlists.IsEmpty())
      return;
    // Has to precede findCovers, which starts from StreamFolder.
    StreamFolder = streamFolderOf(Playlists[0]->FileName);
    if (BD2mkvSettings().UseCovers)
      findCovers();
    // Playlists from the eac3to listing keep the order of that listing.
    if (fromFolder && !BD2mkvSettings().Use_eac3to_mpls_only)
      sortPlaylists();
  } catch (const std::exception &e) {
    ErrorText = QString::fromUtf8(e.what());
  } catch (...) {
    ErrorText = GetDlgText(Dlg::UnknownErrorReadingBluray);
  }
}

void TBD2mkv::scanFolder(const QString &folder) {
  if (BD2mkvSettings().Use_eac3to_mpls_only) {
    for (const QString &number : Eac3toPlaylists) {
      const QString name = number + QStringLiteral(".mpls");
      const QString found = FindChildNoCase(folder, name, QDir::Files);
      // A listed playlist that is not found is passed on under its expected path, not silently
      // dropped.
      addPlaylistFile(found.isEmpty() ? folder + u'/' + name : found, true);
    }
    return;
  }
  QDir dir(folder);
  dir.setNameFilters({QStringLiteral("*.mpls")});
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  for (const QString &name : dir.entryList()) addPlaylistFile(dir.filePath(name), true);
}

void TBD2mkv::addPlaylistFile(const QString &path, bool fromFolder) {
  auto entry = NewPlaylistEntry(path);
  auto parser = std::make_shared<TmplsParser>(path);
  // A file that cannot be parsed is only noted, and the scan goes on with the next one.
  if (!parser->ParseAll()) {
    UnreadablePlaylists += QStringLiteral("\r\n\r\n") + path + QStringLiteral("\r\n") + parser->ErrorText;
    return;
  }
  const TBD2mkvSettings &bd = BD2mkvSettings();
  // The limits for chapters and length apply to a folder scan; a playlist chosen as a single file
  // or named by eac3to is kept whatever its length.
  if (fromFolder && !bd.Use_eac3to_mpls_only) {
    const TDisc2mkvSettings &disc = Disc2mkvSettings();
    const int stub = parser->RemoveLastChapter ? 1 : 0;
    const int64_t total = parser->TotalTicks;
    // A last chapter marked for removal does not count: five chapters are then taken as four. The
    // widening to 64 bits is needed because 47722 seconds times 45000 already exceeds a 32-bit
    // int.
    if (parser->ChapterCount - stub < disc.MinChapterCount || total <= 0 ||
        int64_t(disc.MinPlayDuration) * kTicksPerSecond > total)
      return;
  }
  entry->Parser = parser;
  entry->M2tsFiles = parser->MainClips;
  entry->BuildM2tsText();
  // With a single play item the three flags keep their defaults, so its only clip is not marked as
  // short.
  if (parser->PlayItemCount > 1 && !parser->PlayItems.empty()) {
    entry->FirstM2tsShort =
        int64_t(bd.m2tsMinTimeFirst) * kTicksPerSecond > parser->PlayItems.front().Duration;
    entry->LastM2tsShort = int64_t(bd.m2tsMinTimeLast) * kTicksPerSecond > parser->PlayItems.back().Duration;
    // Sorting a copy puts equal names side by side and leaves the play order of M2tsFiles alone.
    QStringList sorted = entry->M2tsFiles;
    sorted.sort();
    for (int i = 1; i < sorted.size(); ++i)
      if (sorted[i] == sorted[i - 1])
        entry->HasDupM2ts = true;
  }
  const int angles = parser->MaxAngles;
  // Taken before the entry is moved into the list, since the unique_ptr is empty afterwards.
  Tmpls_Data *first = entry.get();
  if (angles < 2) {
    first->Angle = 0;
    first->FolderName = first->PlaylistNo;
  } else {
    first->Angle = 1;
    first->FolderName = first->PlaylistNo + QStringLiteral("_A1");
  }
  Playlists.Add(std::move(entry));
  first->ApplyAutoIgnore();
  for (int k = 2; k <= angles; ++k) {
    auto angle = NewPlaylistEntry(path);
    angle->Parser = parser;
    angle->Angle = uint8_t(k);
    angle->FolderName = angle->PlaylistNo + QStringLiteral("_A") + QString::number(k);
    if (const QStringList *clips = parser->GetAngleClips(k - 2))
      angle->M2tsFiles = *clips;
    angle->BuildM2tsText();
    // Taken over from the first angle, not worked out from this angle's own clips.
    angle->FirstM2tsShort = first->FirstM2tsShort;
    angle->LastM2tsShort = first->LastM2tsShort;
    angle->HasDupM2ts = first->HasDupM2ts;
    Tmpls_Data *added = Playlists.Add(std::move(angle));
    added->ApplyAutoIgnore();
  }
}

void TBD2mkv::findCovers() {
  // The closing slash has to go first; with it, folderOf would return the STREAM folder itself and
  // not its parent.
  const QString bdmv = folderOf(StreamFolder.chopped(1));
  const QString folder = FindPathNoCase(bdmv, {QStringLiteral("META"), QStringLiteral("DL")});
  if (folder.isEmpty())
    return;
  QDir dir(folder);
  dir.setNameFilters({QStringLiteral("*.jpg")});
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  int largest = -1;
  qint64 largestSize = -1;
  for (const QFileInfo &file : dir.entryInfoList()) {
    auto cover = std::make_unique<TCover>();
    cover->Path = file.absoluteFilePath();
    cover->Name = file.fileName();
    // Only a larger file replaces the choice, so among equal sizes the first by name wins. Count()
    // is the index this cover gets when it is added below.
    if (file.size() > largestSize) {
      largestSize = file.size();
      largest = Covers.Count();
    }
    Covers.Add(std::move(cover));
  }
  // 0 is already in front and -1 means that no image was found.
  if (largest > 0)
    Covers.Move(largest, 0);
  if (!Covers.IsEmpty())
    Covers[0]->Selected = true;
}

void TBD2mkv::sortPlaylists() {
  // Longest first; equal lengths by playlist number, then angle, then the order they came in.
  std::vector<std::unique_ptr<Tmpls_Data>> entries;
  while (!Playlists.IsEmpty()) entries.push_back(Playlists.Extract(0));
  // The list owns its entries, so they are taken out, sorted and put back. An entry without a
  // parser counts as length 0 and goes last.
  std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
    const int64_t da = a->Parser ? a->Parser->TotalTicks : 0;
    const int64_t db = b->Parser ? b->Parser->TotalTicks : 0;
    if (da != db)
      return da > db;
    if (a->PlaylistNo != b->PlaylistNo)
      return a->PlaylistNo < b->PlaylistNo;
    return a->Angle < b->Angle;
  });
  for (auto &entry : entries) Playlists.Add(std::move(entry));
}

void TBD2mkv::SetEac3toListing(const QString &text) {
  Eac3toListing.clear();
  Eac3toPlaylists.clear();
  if (text.isEmpty())
    return;
  Eac3toListing = RemoveBackspaceRuns(text);
  static const QRegularExpression playlist(QStringLiteral("(\\d{5})\\.mpls"));
  for (auto it = playlist.globalMatch(Eac3toListing); it.hasNext();) {
    const QString number = it.next().captured(1);
    // Each number is kept once, in the order first met, which is the order in which scanFolder
    // adds the playlists.
    if (!Eac3toPlaylists.contains(number))
      Eac3toPlaylists << number;
  }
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
