// The window's side of the file import: every way of opening chapter or tags files (the open
// and folder dialogs, drops on the window, the command line, the recent files, reload, the
// clipboard) runs the load system's loaders here, hands what they read to the editors through
// their typed roles, and reports the files that could not be loaded.
#pragma once

#include "headless/import/DropTargets.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillon {

class TFrm_uvo;
class TLoadSystem;
class TMatroska;

// A load system set up for the window and the editor of that code (the editor active when the
// run starts takes all of its files): the editors' load routines, the key-frame question and the
// options of the settings.
std::unique_ptr<TLoadSystem> MakeWindowLoadSystem(int editor);

// Runs the chapter loader on these names into the active chapter editor (1 to 4): a new tab per
// file, or with `append` the current tab; `reloadEdition` at 0 or more reloads only that
// edition of a Matroska source. The first file is loaded before the call returns, each further
// one as a queued step, so that the window handles its events between two files. A request
// that comes while a run is busy (a drop between two files) waits until that run has ended.
// Nothing happens when the active editor takes no chapter lists.
void RunChapterLoader(const QStringList &fileNames, bool append, int reloadEdition = -1);
// The tags editor's loader, with the same waiting.
void RunTagsLoader(const QStringList &fileNames, bool append);
// True while a loader run is busy or a request waits.
bool LoaderRunning();

// RunEnded follows each loader request once it has been handled (also one that loaded
// nothing), on the window's thread.
class TLoaderRuns : public QObject {
  Q_OBJECT
signals:
  void RunEnded();
};
TLoaderRuns &LoaderRuns();

// The entry points. A drop is routed by the control under the pointer (nullptr: none).
void DropFiles(const QStringList &fileNames, QObject *dropTarget = nullptr);
void OpenFiles(bool append);
void OpenDiscFolder(bool append);
void LoadChapterFile(const QString &fileName);
void ReloadChapterFile(const QString &fileName, int editionIndex);
void PasteChaptersFromClipboard(bool append);
// The files named on the command line: "-l" and an editor's settings name choose the editor;
// otherwise the active editor takes them (the Matroska editor when the active page is no
// chapter editor, converter or tags editor). Each argument is a file, a folder or names joined
// by "|"; the files of all arguments are loaded in one run. `unreadable` are names given whose
// bytes are no valid UTF-8: they are named with the files that could not be opened.
void LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable = {});
// The warning that names files whose names are no valid UTF-8.
void ShowUnreadableNames(const QStringList &names);

// The tool routines a drop can lead to that this file routes.
QList<TDropTool> DropTools();
// The routines a drop on `window` can reach whose tool, role or host no page serves, by name (the
// editor code in parentheses where one name serves several pages). Empty once the window has
// started: a route to an unserved routine would drop the user's file without a word.
QStringList UnservedDropRoutines(const TFrm_uvo &window);

// Start-up serves the pages of `window` the load system's routines (object "TLoadSystem"), for
// the files dropped on it; the object lives as long as the window.
void CreateFileImport(TFrm_uvo &window);
// The Matroska editor the loads route Matroska chapters to (nullptr: none, and such loads fail);
// handed over by whoever makes the editor.
void SetFileImportMatroskaEditor(TMatroska *editor);

}  // namespace quillon
