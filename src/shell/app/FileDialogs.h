// The open, save and folder dialogs each main window keeps, prepared for one purpose at a time
// and shown for the window of their `owner` (the window, or a page or control in it; the
// program's main window for an owner in none, see StatusWindowOf); the recent-files list with
// its menu; and the Matroska-file commands of the main menu that remove chapters, tags or
// statistics tags, or add statistics tags, with mkvpropedit.
#pragma once

#include <QString>
#include <QStringList>

#include "model/chapters/ChapterFormatTable.h"

class QObject;

namespace quillon {

class TFrm_uvo;

// Turns a filter of "description|patterns|description|patterns" pairs (patterns separated by
// ";") into Qt's form. Every pattern also matches its upper- and lower-case spelling, since
// disc folders and files may come in either case on Linux.
QString ToQtFilter(const QString &pipeFilter);

// What the open dialog is prepared for: its title, filter and whether it takes several files.
// The values are those the program has always used for them.
enum class TOpenPurpose {
  ChapterSources = 0,
  NameList = 1,
  WavFile = 2,
  MatroskaFile = 3,
  MatroskaFilesToJoin = 4,  // several Matroska files
  MultiMkvSource = 5,       // one Matroska file (no subtitle-only files)
  PlayingTimeSource = 6,    // a file with a playing time
  TagsSources = 7,
  // Matroska files to remove chapters, tags or statistics tags from, or to add statistics tags to.
  RemoveChapters = 8,
  RemoveTags = 9,
  RemoveStatisticsTags = 10,
  AddStatisticsTags = 11,
  IfoFile = 12,
  SubtitleFile = 13,
  DummySubtitle = 14,
  MplsFile = 15,
  DgIndexFile = 16,  // a DGIndexNV index
  MatroskaChapterXml = 17,
};
void PrepareOpenDialog(const QObject *owner, TOpenPurpose purpose, const QString &startFolder);
// The save dialog for one kind of file (TSaveDialogKind, shared with the chapter-format table):
// a kind without a row of its own keeps title and filter.
void PrepareSaveDialog(const QObject *owner, TSaveDialogKind kind, const QString &startFolder,
                       const QString &proposedName);
// What the folder dialog is prepared for (its title).
enum class TFolderPurpose {
  AlternativeOutputFolder = 0,
  DiscSources = 1,
  TagsSources = 2,
  MkvToolNixFolder = 3,
  PgcDemuxFolder = 4,
  BdSup2SubFolder = 5,
  OtherFolder = 6,  // no title of its own: the last one stays
  DvdFolder = 7,
  OutputFolder = 8,
  TagsProfilesFolder = 9,
  BlurayFolder = 10,
  Eac3toFolder = 11,
  TsMuxeRFolder = 12,
  DgIndexFolder = 13,
  DownloadFolder = 14,
};
void PrepareFolderDialog(const QObject *owner, TFolderPurpose purpose, const QString &startFolder);

// Shows the prepared dialog; the chosen names (empty when cancelled).
QStringList ExecuteOpenDialog(const QObject *owner);
QString ExecuteSaveDialog(const QObject *owner);
QString ExecuteFolderDialog(const QObject *owner);

// ---- Recent files (RecentFiles in AppCore.h; ten entries, most recent first)
void UpdateRecentFilesMenu();
void AddRecentFile(const QString &fileName);
// Opens the file in the window whose recent-files menu was used: in its active chapter editor or
// its tags editor. A file that is gone leaves the list.
void OpenRecentFile(const QString &fileName, const TFrm_uvo *window);

// ---- Matroska files of the main menu
// Removes chapters (chapters) or tags, or only the track statistics tags (statistics), from
// the Matroska files the user chooses (the dialog starts in the folder of the editor of `window`). The run
// goes off the window's thread like a save (status line, Stop, one run at a time, each file put back when its
// write fails); the result is reported once it has ended.
void RemoveFromMatroskaFiles(const TFrm_uvo *window, bool chapters, bool statistics);
// Adds track statistics tags to the Matroska files the user chooses, as the removal runs;
// failures are reported.
void AddStatisticsTags(const TFrm_uvo *window);

}  // namespace quillon
