// The options of the DVD and Blu-ray to Matroska pages (sections "DVD2mkv" and "BD2mkv" of the
// settings file). They live for the whole program; each page takes them over when it is set up
// (a later step of the same section) and keeps them current while the user changes them.
#pragma once

#include <QString>

namespace quillon {

struct TDVD2mkvSettings {
  bool VobDemux = true;             // demultiplex VOB to VOB
  bool UsePDMAudioDelays = true;    // use the audio delays PgcDemux reports
  int DVD2mkvMode = 1;              // 0 one click, 1 single and batch, 2 multi-edition
  int IgnoreLastVobID_Time = 1001;  // ms, 0 to 65535
  bool UseMenuPGCs = true;
  bool FileNameAsSubFolder = false;  // output in a subfolder named after the file
  // Dummy VobSub index and its ".sub" twin; empty until set (then the data folder's one).
  QString DummySubFile;
  QString DummySubFileSub;
  QString PathDVD_IFO;  // last title-set file or folder
  QString PathTarget;
  int MinFreeSpace = 8;  // GB
  QString EmptySubFile;  // empty subtitle file; the dummy index unless set
};

struct TBD2mkvSettings {
  int BDEditMode = 1;         // 0 one click, 1 single and batch, 2 multi-edition
  bool TrackEditing = false;  // tracks are edited with the track editing program
  int TrackEditTool = 0;      // 0 eac3to, 1 tsMuxeR
  bool Use_eac3to_mpls_only = false;
  bool mplsIdentify_directly = true;  // analyse all playlists at once
  int m2tsMinTimeFirst = 2;           // minimum duration of the first and last clip
  int m2tsMinTimeLast = 2;
  bool m2tsAutoIgnore = false;
  bool UseCovers = true;  // attach the disc's cover files
  bool FileNameAsSubFolder = false;
  QString PathBD_Folder;
  QString PathTarget;
  int MinFreeSpace = 30;  // GB
  QString EmptySubFile;
};

TDVD2mkvSettings &DVD2mkvSettings();
TBD2mkvSettings &BD2mkvSettings();

// The dummy subtitle index in the data folder ("DVD/dummy.idx").
QString DefaultDummySubFile();
// Stores the dummy subtitle index and derives its ".sub" file.
void SetDummySubFile(const QString &indexFile);

// Add sections DVD2mkv and BD2mkv to the settings file's registry.
void RegisterDiscPipelineSettings();

}  // namespace quillon
