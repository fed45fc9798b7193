// The shared open, save and folder dialogs of the main window, prepared for one purpose at a
// time; the recent-files list with its menu; and the Matroska-file commands of the main menu
// that remove chapters, tags or statistics tags, or add statistics tags, with mkvpropedit.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// Turns a filter of "description|patterns|description|patterns" pairs (patterns separated by
// ";") into Qt's form. Every pattern also matches its upper- and lower-case spelling, since
// disc folders and files may come in either case on Linux.
QString ToQtFilter(const QString &pipeFilter);

// Purpose codes of the open dialog: 0 chapter sources, 1 name list, 2 WAV file, 3 and 5 one
// Matroska file, 4 several Matroska files, 6 a file with a playing time, 7 tags sources, 8 to 11
// Matroska files to remove chapters, tags, statistics tags or to add statistics tags, 12 IFO,
// 13 subtitle, 14 dummy subtitle, 15 mpls, 16 DGIndexNV index, 17 Matroska chapter XML.
void PrepareOpenDialog(int purpose, const QString &startFolder);
// Format codes of the save dialog: 0 Matroska chapters, 1 OGG/OGM, 2 multiAVCHD, 3 to 13 the
// converter's formats (5 unused), 8 Matroska tags. Any other code keeps title and filter.
void PrepareSaveDialog(int format, const QString &startFolder, const QString &proposedName);
// Purpose codes of the folder dialog (titles only), 0 to 14.
void PrepareFolderDialog(int purpose, const QString &startFolder);

// Shows the prepared dialog; the chosen names (empty when cancelled).
QStringList ExecuteOpenDialog();
QString ExecuteSaveDialog();
QString ExecuteFolderDialog();

// ---- Recent files (RecentFiles in AppCore.h; ten entries, most recent first)
void UpdateRecentFilesMenu();
void AddRecentFile(const QString &fileName);
void OpenRecentFile(const QString &fileName);

// ---- Matroska files of the main menu
// Removes chapters (chapters) or tags, or only the track statistics tags (statistics), from
// the Matroska files the user chooses. The run goes off the window's thread like a save (status
// line, Stop, one run at a time, each file put back when its write fails); the result is
// reported once it has ended.
void RemoveFromMatroskaFiles(bool chapters, bool statistics);
// Adds track statistics tags to the Matroska files the user chooses, as the removal runs;
// failures are reported.
void AddStatisticsTags();

}  // namespace quillon
