// The in-memory picture of one opened Blu-ray source for the Blu-ray to Matroska pipeline: the
// playlists that qualify as titles, the clips each plays, the tracks of each playlist as
// mkvmerge identifies them plus the track files added by track editing, the cover pictures and,
// in Multi-Edition mode, the selected playlists with their segment map. Times are 45 kHz ticks.
//
// The records hold data only; the loading, the worker and the page fill them, and the job-file
// writers (services/disc/jobs) read them. Lookups here never fail: an index outside a list gives nullptr.
#pragma once

#include "model/base/OwnedList.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "services/disc/jobs/CuttingJoin.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

// ---- Settings of section "BD2mkv" that the model and the job files read -----------------------

// Blu-ray modes ("BDEditMode": "dem1Click", "demBatch", "demMulti").
enum TBDEditMode : int { bdMode1Click = 0, bdModeBatch = 1, bdModeMulti = 2 };

// The whole section: the keys the model and job files do not read yet are kept here too, so
// that the page finds them and no stored value is lost.
struct TBD2mkvSettings {
  int BDEditMode = bdModeBatch;  // TBDEditMode
  bool TrackEditing = false;     // tracks are edited with the track editing program
  int TrackEditTool = 0;         // 0 eac3to, 1 tsMuxeR
  bool Use_eac3to_mpls_only = false;
  bool mplsIdentify_directly = true;  // analyse all playlists at once
  int m2tsMinTimeFirst = 2;           // seconds
  int m2tsMinTimeLast = 2;            // seconds
  bool m2tsAutoIgnore = false;
  bool UseCovers = true;
  bool FileNameAsSubFolder = false;
  QString PathBD_Folder;
  QString PathTarget;
  int MinFreeSpace = 30;  // GB
  QString EmptySubFile;
};
// Set on the main thread while no Blu-ray job runs.
TBD2mkvSettings &BD2mkvSettings();

// ---- Records ------------------------------------------------------------------------------------

// Track kinds.
enum TBDTrackKind : int {
  bdVideo = 0,         // video of the playlist
  bdVideoFile = 1,     // extracted video file
  bdAudio = 2,         // audio of the playlist
  bdAudioFile = 3,     // extracted or converted audio file
  bdSubtitle = 4,      // subtitle of the playlist
  bdSubtitleFile = 5,  // forced captions made by BDSup2Sub, or a file the user added
};

// One track of a playlist or one track file.
class TTrack_Data {
public:
  bool Checked = true;  // the track is muxed
  int Kind = bdVideo;   // TBDTrackKind
  QString FileName;     // the file on disk (file tracks and extracted subtitles)
  QString Ext;          // extension of the elementary stream, without dot
  QString Description;
  QString Delay = QStringLiteral("0");   // milliseconds
  TTrack_Data *ConvertTarget = nullptr;  // the audio file receiving a conversion (not owned)
  bool MuxMain = false;
  bool MuxCore = false;
  QString CoreInfo;
  int SubFileKind = 0;                  // 0 playlist stream, 1 forced captions file, 2 file added by the user
  TIdentifyJSONContent Identification;  // of FileName (file tracks only)
  QString Language;                     // BCP 47 tag
  QString TrackID;                      // mkvmerge track id inside its input, "0" for files
  QString TrackName;
  QString FileIndex = QStringLiteral("0");  // the mkvmerge input holding the track
  QString StreamID;                         // transport stream PID, decimal
  int DefaultFlag = 0;                      // 0 no, 1 yes, 2 not set
  int Compression = 0;                      // 0 no, 1 yes, 2 not set
  bool Forced = false;
  QString Eac3toTrack;
  QString Eac3toOptions;
  QString AudioFormat;
  QString TsMuxeRCodec;
  QString TsMuxeRStreamType;

  bool IsPlaylistTrack() const { return Kind == bdVideo || Kind == bdAudio || Kind == bdSubtitle; }
  bool IsFileTrack() const { return Kind == bdVideoFile || Kind == bdAudioFile || Kind == bdSubtitleFile; }
};

// One clip of the Multi-Edition segment map. Ticks.
struct Tm2ts_Data {
  QString ClipName;
  int64_t Duration = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;  // StartTime + Duration
};

// One cover picture.
struct TCover {
  QString Path;  // full path
  QString Name;  // file name
  bool Selected = false;
};

class TBD2mkv;

// One playlist, or one angle of a multi-angle playlist.
class Tmpls_Data {
public:
  // The parsed playlist; the entries of all angles of one playlist share it.
  std::shared_ptr<TmplsParser> Parser;
  QString PlaylistNo;  // "00800"
  QString FileName;    // full path of the .mpls file
  TOwnedList<TTrack_Data> Tracks;
  QStringList M2tsFiles;  // clip names without ".m2ts", in play order after the ignore options
  QString M2tsText;
  QString VideoInfo, AudioInfo, SubtitleInfo;
  bool RemoveDupM2ts = false, IgnoreFirstM2ts = false, IgnoreLastM2ts = false;
  bool HasDupM2ts = false, FirstM2tsShort = false, LastM2tsShort = false;
  uint8_t Angle = 0;
  bool Selected = false;
  QString M2tsPaths;  // cached clip paths for eac3to and tsMuxeR
  uint8_t ConvertCount = 0;
  bool MuxAfterConvert = false;
  QString MKVFileName;                  // Matroska file name (without folder); FolderName when empty
  QString MKVExtension;                 // ".mkv", ".mka", ".mks" or empty, set by the option-file writer
  QString MKVTitle;                     // segment title
  QString OutputFile;                   // full path of the Matroska file, set by the option-file writer
  TIdentifyJSONContent Identification;  // mkvmerge's identification of the playlist
  bool Identified = false;
  QString FolderName;  // PlaylistNo, or PlaylistNo + "_A" + angle
  QString WorkFolder;  // full path of the work folder (no trailing "/")
  QString WorkFolderRun;  // the mark of the run that made WorkFolder (TWorkFolders)
  bool BatchReady = false;
  std::unique_ptr<TCutting_Join> CuttingJoin;  // made only in single and batch mode
  std::unique_ptr<TMkChapters> Chapters;
  QString EditionName;
  std::unique_ptr<TMkTags> Tags;

  TTrack_Data *GetTrack(int index) const { return Tracks.IsValidIndex(index) ? Tracks[index] : nullptr; }
  // The first playlist track (kind 0, 2 or 4) whose TrackID is the decimal text of `id`.
  TTrack_Data *FindTrackById(int id) const;
  // The first checked track of kind 0 or 1, of kind 2 or 3.
  TTrack_Data *FirstCheckedVideo() const;
  TTrack_Data *FirstCheckedAudio() const;
  // True without tracks; otherwise false as soon as a checked track (a checked playlist track
  // with `playlistTracksOnly`) is found.
  bool NoCheckedTracks(bool playlistTracksOnly) const;
  // M2tsText from M2tsFiles: one clip as it is; more as CR LF + the first name, then "+" and
  // each further name, with a CR LF after every seventh.
  void BuildM2tsText();
  // The quoted clip paths joined by "+"; built once from M2tsFiles and then kept.
  QString GetM2tsPaths(const QString &streamFolder);

  // The clip options: each stores its value and, when it changed, applies the options.
  void SetRemoveDupM2ts(bool on);
  void SetIgnoreFirstM2ts(bool on);
  void SetIgnoreLastM2ts(bool on);
  // M2tsFiles from the clip list of this entry's angle without the clips the options leave
  // out; the parser's chapter list (and total duration) follows.
  void ApplyClipOptions();
  // The ignore options from the clip facts when "m2tsAutoIgnore" is set; all clear otherwise.
  void ApplyAutoIgnore();
  // mkvmerge's identification of the playlist (shared with the other angles of the same file);
  // false with mkvmerge's error in the model's ErrorText.
  bool Identify(TBD2mkv &model);
  // VideoInfo, AudioInfo and SubtitleInfo from Identification.
  void BuildInfoTexts();
};

// The root: one opened Blu-ray source.
class TBD2mkv {
public:
  QString ErrorText;  // load and identification errors, and the last failed job-file write
  // The playlists a load could not read, each as two line breaks, its path, a line break and
  // the reason; the load goes on without them.
  QString UnreadablePlaylists;
  QString Source;
  QString TargetFolder;
  QString StreamFolder;  // the disc's STREAM folder with a trailing "/"
  TOwnedList<Tmpls_Data> Playlists;
  bool EditionsPrepared = false;
  int32_t SelectedCount = 0;                   // Multi-Edition: playlists checked on the page
  std::vector<Tmpls_Data *> EditionPlaylists;  // not owned: the selected playlists in edition order
  TOwnedList<Tm2ts_Data> SegmentMap;
  QStringList SegmentClips;  // clip names already in SegmentMap, in the order first met
  QString Eac3toListing;
  QStringList Eac3toPlaylists;
  TOwnedList<TCover> Covers;  // the largest first

  Tmpls_Data *GetPlaylist(int index) const {
    return Playlists.IsValidIndex(index) ? Playlists[index] : nullptr;
  }
  TCover *GetCover(int index) const { return Covers.IsValidIndex(index) ? Covers[index] : nullptr; }
  Tmpls_Data *GetEditionPlaylist(int index) const {
    return index >= 0 && size_t(index) < EditionPlaylists.size() ? EditionPlaylists[size_t(index)] : nullptr;
  }
  // Covers are in use ("UseCovers"), there is one, and one of them is selected.
  bool HasSelectedCover() const;

  // Scans Source: one .mpls file (taken whatever it holds), or a folder, its PLAYLIST folder or
  // the PLAYLIST folder of its BDMV folder (names in any case). Playlists too short or with too
  // few chapters are left out of a folder scan; angles become entries of their own; covers are
  // found; a folder's playlists are sorted longest first. Playlists that cannot be read are
  // named in UnreadablePlaylists; an error that ends the load is in ErrorText.
  void Load();
  // Stores eac3to's disc listing (progress back-spaces removed) and the playlists it names.
  void SetEac3toListing(const QString &text);

private:
  void scanFolder(const QString &folder);
  void addPlaylistFile(const QString &path, bool fromFolder);
  void findCovers();
  void sortPlaylists();
};

// A new playlist entry for the .mpls file: PlaylistNo from the file name; a cut-and-join plan
// in single and batch mode.
std::unique_ptr<Tmpls_Data> NewPlaylistEntry(const QString &fileName);

}  // namespace quillon
