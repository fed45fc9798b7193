// What the drop routing decides by and answers with, in its own terms: the purposes the
// window's file-taking controls serve, the tool routines and the edits a dropped name can go to.
// The window maps each to its controls and slots.
#pragma once

namespace quillon {

// What a control that takes a dropped file for a purpose of its own is there for; the window
// knows which of its controls stand for each.
enum class TDropTarget {
  MultiChapsMovie,     // the multiple-chapter generator's movie file
  NamingList,          // the chapter naming page's name list
  EditionDuration,     // the Matroska editor's edition playing time
  SegmentUID,          // the Matroska editor's chapter segment UID
  ChapterTracks,       // the Matroska editor's chapter tracks
  ThumbnailMovie,      // the multiAVCHD thumbnail generator's movie
  ConverterOutFolder,  // the converter's output folder
  BluraySource,        // the Blu-ray page's source path
  BlurayTarget,        // the Blu-ray page's target folder
  DvdSource,           // the DVD page's source path
  DvdTarget,           // the DVD page's target folder
};
// The routine of a tool or panel that takes the first dropped name.
enum class TDropTool {
  MultiChapsMovieDuration,  // the multiple-chapter generator reads the movie's playing time
  NamingNameList,           // the chapter naming page loads its name list
  EditionDuration,          // the Matroska editor sets the edition's playing time from the file
  SegmentUID,               // the Matroska editor sets the chapter's segment UID from the file
  ChapterTracks,            // the Matroska editor adds the file's tracks to the chapter
  ThumbnailMovieDuration,   // the multiAVCHD editor reads the movie's playing time
  MultiMkvFile,             // the multi-file tool takes the file
};
// The edit that gets the first dropped name.
enum class TDropEdit {
  ConverterOutFolder,
  ConverterCueAudio,
  BluraySource,
  BlurayTarget,
  DvdSource,
  DvdTarget
};

}  // namespace quillon
