// The window's side of the file import: every way of opening chapter or tags files (the open
// and folder dialogs, drops on the window, the command line, the recent files, reload, the
// clipboard) runs the load system's loaders here, hands what they read to the editors through
// their typed roles, and reports the files that could not be loaded.
#pragma once

#include "headless/import/DropTargets.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/WindowState.h"
#include "shell/window/WindowHosts.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

namespace quillon {

class TFrm_uvo;
class TLoadSystem;
class TMatroska;
struct TLoadReport;

// The file import of one window: it loads into that window's editors, reads that window's
// options, reads and sets its run state, and reaches the tools and panels its window's hosts
// serve.
// Start-up makes it among the window's pages (object "TLoadSystem"); it serves the window's
// pages the load routines (TFileImportHost) while it lives.
class TFileImport final : public QObject, public TFileImportHost {
  Q_OBJECT
public:
  TFileImport(TFrm_uvo *window, const TWindowState &state);
  ~TFileImport() override;

  // The Matroska editor the loads route Matroska chapters to (nullptr: none, and such loads
  // fail); handed over by whoever makes the editor.
  void SetMatroskaEditor(TMatroska *editor);

  // A load system set up for this window and the editor of that code (the editor active when
  // the run starts takes all of its files): the editors' load routines, the key-frame question
  // and the options of the settings.
  std::unique_ptr<TLoadSystem> MakeLoadSystem(int editor) const;

  // Runs the chapter loader on these names into the active chapter editor (1 to 4): a new tab
  // per file, or with `append` the current tab; `reloadEdition` at 0 or more reloads only that
  // edition of a Matroska source. The first file is loaded before the call returns, each
  // further one as a queued step, so that the window handles its events between two files. A
  // request that comes while a run is busy (a drop between two files) waits until that run has
  // ended. Nothing happens when the active editor takes no chapter lists.
  void RunChapterLoader(const QStringList &fileNames, bool append, int reloadEdition = -1);
  // The tags editor's loader, with the same waiting.
  void RunTagsLoader(const QStringList &fileNames, bool append);
  // True while a loader run is busy or a request waits.
  bool LoaderRunning() const;

  // The files named on the command line: "-l" and an editor's settings name choose the
  // editor; otherwise the active editor takes them (the Matroska editor when the active page is
  // no chapter editor, converter or tags editor). Each argument is a file, a folder or names
  // joined by "|"; the files of all arguments are loaded in one run. `unreadable` are names
  // given whose bytes are no valid UTF-8: they are named with the files that could not be
  // opened.
  void LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable = {});

  // The load routines the window's pages reach. With the tags editor active, the open and
  // folder dialogs are the tags editor's own; a drop is routed by the control that lay under
  // the pointer at the last drop on the window.
  void OpenFiles(bool append) override;
  void OpenDiscFolder(bool append) override;
  void DropFiles(const QStringList &fileNames) override;
  void LoadChapterFile(const QString &fileName) override;
  void ReloadChapterFile(const QString &fileName, int editionIndex) override;
  void PasteChapters(bool append) override;

signals:
  // Follows each loader request once it has been handled (also one that loaded nothing), on
  // the window's thread.
  void RunEnded();

private:
  // A loader request that waits for the run before it.
  struct TRequest {
    bool tags = false;
    QStringList names;
    bool append = false;
    int reloadEdition = -1;
    QStringList unreadable;  // names that cannot be opened by their text, for the run's message
    QStringList refused;     // report entries of names that name nothing to load, with the reason
  };
  struct TChapterRun;

  // The window's editors: their roles and the active one, whose lists and files the import takes.
  const TEditorTable &editors() const;
  bool takesChapters(int code) const;
  void run(TRequest request);
  void runNext();
  bool startChapters(TRequest request);
  void stepChapters();
  void endChapters(const TChapterRun &run, TLoadReport report);
  void runTags(const TRequest &request);
  void sayRefused(const QStringList &refused, bool tags);
  void sayFolderHoldsNothing(const QString &folder, bool tags);
  void openChapterOrTagsFiles(bool append);
  void openChapterOrTagsFolder(bool append);
  bool callTagsDialog(void (TTagsLoadHost::*dialog)(bool), bool append) const;
  void runToolRoutine(TDropTool tool, const QString &fileName);

  TFrm_uvo &m_window;
  const TWindowState m_state;
  QPointer<TMatroska> m_matroska;
  std::deque<TRequest> m_waiting;
  std::unique_ptr<TChapterRun> m_current;
  TServedHost<TFileImportHost> m_served;
};

// The warning that names files whose names are no valid UTF-8, over the window of `owner`.
void ShowUnreadableNames(const QObject *owner, const QStringList &names);

// The tool routines a drop can lead to that the file import routes.
QList<TDropTool> DropTools();
// The routines a drop on `window` can reach whose tool, role or host no page serves, by name (the
// editor code in parentheses where one name serves several pages). Empty once the window has
// started: a route to an unserved routine would drop the user's file without a word.
QStringList UnservedDropRoutines(const TFrm_uvo &window);

}  // namespace quillon
