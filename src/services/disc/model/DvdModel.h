// The in-memory picture of one DVD for the DVD to Matroska pipeline: its title sets, the titles
// (one per program chain and angle) and menus of each, and, once demuxed, the video, audio and
// subpicture tracks of a title or menu with everything mkvmerge needs, its chapters and, for a
// Multi-Edition title, its tags and the VobID segment map.
//
// A model is loaded from a DVD folder, a VIDEO_TS folder or one title-set file (TDVD2mkv's
// loading constructor); the DVD worker (disc/dvd) fills in the tracks, and the job-file writers
// (services/disc/jobs) read them. Lookups here never fail: an index outside a list gives nullptr.
#pragma once

#include "model/base/OwnedList.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/disc/DvdIfo.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "services/disc/jobs/CuttingJoin.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

// ---- Settings of section "DVD2mkv" that the model and the job files read ----------------------

// DVD modes ("DVD2mkvMode": "dem1Click", "demBatch", "demMulti").
enum TDVD2mkvMode : int { dvdMode1Click = 0, dvdModeBatch = 1, dvdModeMulti = 2 };

// The whole section: the keys the model and job files do not read yet are kept here too, so
// that the page finds them and no stored value is lost.
struct TDVD2mkvSettings {
  bool VobDemux = true;             // titles are muxed from the demuxed VOB, not from stream files
  bool UsePDMAudioDelays = true;    // use the audio delays PgcDemux reports
  int DVD2mkvMode = dvdModeBatch;   // TDVD2mkvMode
  int IgnoreLastVobID_Time = 1001;  // ms, 0 to 65535
  bool UseMenuPGCs = true;
  bool FileNameAsSubFolder = false;  // output in a subfolder named after the file
  // Dummy VobSub index and its ".sub" twin; empty until set (then the data folder's one, see
  // disc/DiscPageSettingsSections.h).
  QString DummySubFile;
  QString DummySubFileSub;
  QString PathDVD_IFO;  // last title-set file or folder
  QString PathTarget;
  int MinFreeSpace = 8;  // GB
  QString EmptySubFile;  // empty subtitle file; the dummy index unless set
};
// Set on the main thread while no DVD job runs.
TDVD2mkvSettings &DVD2mkvSettings();
// Stores the dummy subtitle index and derives its ".sub" file.
void SetDummySubFile(const QString &indexFile);

// ---- Tracks -------------------------------------------------------------------------------------

// What every track of a title or menu has. The three kinds below add their own fields.
class TDataTrack {
public:
  virtual ~TDataTrack() = default;

  QString LanguageName;
  QString FileName;                     // the file mkvmerge reads the track from
  TIdentifyJSONContent Identification;  // mkvmerge's identification of FileName
  QString LanguageCode;                 // language for mkvmerge
  QString TrackID;                      // decimal mkvmerge track id inside FileName
  QString TrackName;                    // track name for mkvmerge
  QString FileIndex;  // decimal number of the mkvmerge input holding the track (VOB path only)

protected:
  TDataTrack() = default;
};

class TDataVideo final : public TDataTrack {
public:
  QString Format;       // "MPEG-2" or "MPEG-1"
  QString Standard;     // "PAL" or "NTSC"
  QString Resolution;   // "720x576", ...
  QString AspectRatio;  // "4:3" or "16:9"
  QString FilmMode;     // "camera" or "film" (PAL only)
};

class TDataAudio final : public TDataTrack {
public:
  bool Selected = false;  // the track is muxed
  QString StreamID;       // as PgcDemux reports it, e.g. "0x80"
  QString CodeExtension;
  QString Format;  // "AC3", "Mepg 1", "Mepg 2", "LPCM", "DTS" or "SDDS"
  QString Quantization;
  QString Channels;
  QString SampleRate;
  QString Delay;  // milliseconds, "0" for none
};

class TDataSubPic final : public TDataTrack {
public:
  // PairLead values.
  enum { PairNone = 0, PairForcedHalf = 1, PairUserFile = 2 };

  bool Selected = false;
  int32_t PairLead = PairNone;
  QString StreamID;  // e.g. "0x20"
  QString IdxLanguage;
  bool ForcedOnly = false;
  QString CodeExtension;
  QString BaseName;  // "Subpictures_20"
  QString SupFile;
  int32_t DefaultFlag = 0;  // 0 "no", 1 "yes", 2 not passed to mkvmerge
  bool ForcedFlag = false;
  int32_t Compression = 0;  // 0 "none", 1 "zlib", 2 not passed to mkvmerge
};

inline TDataVideo *AsVideo(TDataTrack *track) {
  return dynamic_cast<TDataVideo *>(track);
}
inline TDataAudio *AsAudio(TDataTrack *track) {
  return dynamic_cast<TDataAudio *>(track);
}
inline TDataSubPic *AsSubPic(TDataTrack *track) {
  return dynamic_cast<TDataSubPic *>(track);
}
inline const TDataVideo *AsVideo(const TDataTrack *track) {
  return dynamic_cast<const TDataVideo *>(track);
}
inline const TDataAudio *AsAudio(const TDataTrack *track) {
  return dynamic_cast<const TDataAudio *>(track);
}
inline const TDataSubPic *AsSubPic(const TDataTrack *track) {
  return dynamic_cast<const TDataSubPic *>(track);
}

// ---- Titles and menus ---------------------------------------------------------------------------

// What a title and a menu share: the tracks and the job files of one Matroska file.
class TDVDItem {
public:
  virtual ~TDVDItem() = default;

  // The tracks in mux order: one TDataVideo first, then audio, then subpictures.
  TOwnedList<TDataTrack> Tracks;
  const TPGCTable *PGC = nullptr;       // the program chain played (owned by the IFO reader)
  const QStringList *VobIDs = nullptr;  // the VobIDs played (owned by the IFO reader)
  QString VobIDText;                    // VobIDs joined with ","
  bool Selected = false;
  bool ReadyForBatch = false;
  QString FileName;                       // Matroska file name without extension; IDName when empty
  QString OutputFile;                     // full path of the Matroska file, set by the option-file writer
  QString SegmentTitle;                   // segment title for mkvmerge
  QString IDName;                         // fixed identifier, also the name of the work sub-folder
  QString WorkFolder;                     // receives the demuxed streams and the job files (no trailing "/")
  QString WorkFolderRun;                  // the mark of the run that made WorkFolder (TWorkFolders)
  std::unique_ptr<TMkChapters> Chapters;  // written to "chapters.xml"

  // The track at an index, nullptr outside the list.
  TDataTrack *GetTrack(int index) const { return Tracks.IsValidIndex(index) ? Tracks[index] : nullptr; }
  // The first track, when it is the video track.
  TDataVideo *VideoTrack() const { return Tracks.IsEmpty() ? nullptr : AsVideo(Tracks.First()); }
  // The first selected audio track, nullptr without one.
  TDataAudio *FirstSelectedAudio() const;
  // The first audio track whose TrackID is the decimal text of `trackID`.
  TDataAudio *FindAudioByTrackID(int trackID) const;
  // The caption of the chapters file in an editor tab: the file name, else "chapters.xml".
  QString ChaptersCaption() const;

protected:
  TDVDItem() = default;
};

class TTitle_Data final : public TDVDItem {
public:
  int32_t TitleNumber = 0;                 // 1-based number of the program chain in the title set
  uint8_t Angle = 0;                       // 0 without angles, else the angle number
  std::unique_ptr<TCutting_Join> CutJoin;  // made only in single and batch mode
  // Multi-Edition main title: one title per further VobID segment, with parallel track lists.
  TOwnedList<TTitle_Data> SegmentTitles;
  QString EditionName;
  std::unique_ptr<TMkTags> Tags;  // written to "tags.xml" for a Multi-Edition title
  QString SourceFiles;

  TTitle_Data *GetSegmentTitle(int index) const {
    return SegmentTitles.IsValidIndex(index) ? SegmentTitles[index] : nullptr;
  }
  // The source video files for the key-frame indexer: the video track's file, with "VobDemux"
  // quoted and followed by the further VOB files mkvmerge found (each quoted, comma-separated).
  // Worked out once and kept in SourceFiles.
  QString GetSourceFiles();
  // Moves a track from one index to another, here and in every segment title, so that the
  // segment titles' track lists stay parallel. False for an index outside the list.
  bool MoveTrack(int from, int to);
};

class TMenu_Data final : public TDVDItem {
public:
  uint8_t LanguageUnit = 0;  // 1-based
  int32_t MenuNumber = 0;    // 1-based inside its language unit
  QString MenuIndex;         // running number over all language units
};

// One segment of the Multi-Edition segment map. Times in nanoseconds.
struct TDataVobID {
  QString VobID;
  QString TitleNumber;
  QString Angle;
  int64_t Duration = 0;
  int64_t StartTime = 0;  // on the main edition's time line
  int64_t EndTime = 0;    // StartTime + Duration
  const TPGCTable *PGC = nullptr;
};

// One title set.
class TIFO_Data final : public TIFOvtsParser {
public:
  explicit TIFO_Data(const QString &fileName) : TIFOvtsParser(fileName) {}

  // Lists the titles (program chains long enough and with enough chapters, one title per angle)
  // and the menus (menu program chains with a playing time) of the parsed title set.
  void CollectTitlesAndMenus();

  TOwnedList<TTitle_Data> Titles;
  TOwnedList<TMenu_Data> Menus;
  bool SegmentsDemuxed = false;
  int32_t SelectedCount = 0;  // titles checked in Multi-Edition mode
  TTitle_Data *MainTitle = nullptr;
  std::vector<TTitle_Data *> SelectedTitles;  // not owned: the checked titles in Titles order
  TOwnedList<TDataVobID> VobIDSegments;
  QString VobIDText;
  bool SamePGC = false;  // the first two selected titles are angles of one program chain
  QStringList CommonAudioIDs;
  QStringList CommonSubPicIDs;

  TTitle_Data *GetTitle(int index) const { return Titles.IsValidIndex(index) ? Titles[index] : nullptr; }
  TMenu_Data *GetMenu(int index) const { return Menus.IsValidIndex(index) ? Menus[index] : nullptr; }
  TTitle_Data *GetSelectedTitle(int index) const {
    return index >= 0 && size_t(index) < SelectedTitles.size() ? SelectedTitles[size_t(index)] : nullptr;
  }
  TDataVobID *GetVobIDSegment(int index) const {
    return VobIDSegments.IsValidIndex(index) ? VobIDSegments[index] : nullptr;
  }

  // ---- Multi-Edition
  // SelectedTitles := the checked titles in Titles order (SelectedCount follows), with the
  // playing time of every VobID of their program chains worked out.
  void CollectSelectedTitles();
  // The segment map: the main title's VobIDs, then every VobID a further selected title adds,
  // one after the other on one time line. Sets MainTitle (with an empty SegmentTitles list),
  // SamePGC, VobIDSegments and VobIDText. Nothing without a selected title.
  void BuildSegmentMap();
  // The stream ids every segment can offer: from the main title's demuxed tracks, or (before
  // the demux) the ids of the main title's program chain that every further selected title's
  // program chain also lists.
  void BuildCommonAudioIDs(bool fromTracks);
  void BuildCommonSubPicIDs(bool fromTracks);
};

// The root: one DVD.
class TDVD2mkv {
public:
  TDVD2mkv() = default;
  // Loads the title sets found at the path (FindIFOs). An empty IFOs list means no title-set
  // file was found; ErrorText then or otherwise names the files that could not be read.
  explicit TDVD2mkv(const QString &dvdPath);
  TDVD2mkv(const TDVD2mkv &) = delete;
  TDVD2mkv &operator=(const TDVD2mkv &) = delete;

  QString ErrorText;  // read errors, and the message of the last failed job-file write
  QString DVDPath;
  QString TargetFolder;
  TOwnedList<TIFO_Data> IFOs;

  TIFO_Data *GetIFO(int index) const { return IFOs.IsValidIndex(index) ? IFOs[index] : nullptr; }

  // DVDPath is a title-set file: that file. A folder: its "VIDEO_TS" folder (any case) when it
  // has one, else the folder itself. Anything else: nothing, without an error.
  void FindIFOs();
  // Every "*_0.IFO" file of the folder (any case), in name order.
  void LoadFolder(const QString &folder);
  // One title-set file; a file that cannot be read is named with the reason in ErrorText
  // (each entry introduced by two line breaks) and left out.
  void LoadIFO(const QString &fileName);
};

}  // namespace quillon
