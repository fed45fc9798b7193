// The routines the shell (bars, menus, tab rows, keys) calls on the editors, tools and pages.
//
// The shell never calls an editor directly: each editor, tool or page fills the slots of its
// editor code when it is made, one line per routine, for instance
//
//   TEditorRoutines &r = EditorRoutines(aeMatroska);
//   r.VideoPlay = [this] { VideoPlay(); };
//
// A slot left empty means the command is not connected: the bar button, menu item or key that
// would call it does nothing (and shows as disabled where the shell can tell). Nothing here
// pretends to work. The commands of the tabbed, element and saving editors, of the Matroska
// tools' bars, of the database menu and of the pages taking dropped files are roles instead
// (EditorRoles.h), which an editor registers for its code.
//
// Tabs are addressed by their page index, the position of the tab in its tab row as the user
// sees it.
#pragma once

#include <QtCore/qnamespace.h>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QDomDocument;
class QObject;

namespace quillon {

class TMatroska_Parser;
class TSimpleChaps;
class TMkChapters;
class TMkTags;
struct TChapNamingValues;

// Positions of a new element: 0 first, 1 last, 2 before, 3 after the focused element; for
// sub-elements also 4 first and 5 last sub-element.
enum ElementPosition : int {
  epFirst = 0,
  epLast = 1,
  epBefore = 2,
  epAfter = 3,
  epFirstSub = 4,
  epLastSub = 5,
};

// Kinds of element that the element role's AddElementAt makes (EditorRoles.h): chapter editors 0 edition, 1
// chapter; the tags tool 2 Tags, 3 Tag, 5 SimpleTag, 6 sub-SimpleTag.
enum ElementKind : int {
  ekEdition = 0,
  ekChapter = 1,
  ekTags = 2,
  ekTag = 3,
  ekSimpleTag = 5,
  ekSubSimpleTag = 6,
};

// The slots of one editor code (see EditorCode in AppCore.h). Which codes use which slot is
// said at each group; a code that has no such command leaves the slot empty.
struct TEditorRoutines {
  // ---- Becoming the active page (every code). The shell first makes the code active
  // (SetActiveEditor), gives the file bar the editor's images and shows the editor's page or
  // panel; then it calls this slot for what the editor does itself (showing its current tab,
  // the database's remembered login, ...). Not called when the code was already active.
  std::function<void()> ActivateEditor;

  // ---- Tabs beside the tabbed-editor role (EditorRoles.h).
  // The tab at that index is being left (Matroska: remember the focus of its side trees; tags:
  // the selected target UID). Called before the tabbed role's ShowTabPage, not while Busy.
  std::function<void(int pageIndex)> StoreTabFocus;
  // The header menu of the tab lists: every column back to its start layout, and one column
  // shown or hidden in every tab.
  std::function<void()> ResetColumns;
  std::function<void(int column)> ToggleColumn;
  std::function<void()> ReloadFile;  // also the converter (4)
  std::function<void()> VideoPlay;   // Matroska, tags, menu (8), multi-MKV (10)

  // ---- Chapter lists (the element commands are the element-editor role's, EditorRoles.h)
  std::function<void(bool copy)> TransferChapterNames;  // Matroska: copy or apply chapter names
  std::function<void()> CreateTagsFromChapters;         // Matroska
  // The chapter list commands are the list-target and converter roles' (EditorRoles.h). Matroska
  // gives display languages to a range.
  std::function<void(const QStringList &languages, int range, int count, bool allTabs)>
      SetDisplayLanguagesOfRange;

  // ---- A file dropped on a control of the page that takes one (the first dropped name)
  std::function<void(const QString &fileName)> SetDurationFromFile;    // Matroska edition, multiAVCHD movie
  std::function<void(const QString &fileName)> SetSegmentUIDFromFile;  // Matroska
  std::function<void(const QString &fileName)> AddChapterTracksFromFile;  // Matroska
  // Every dropped name goes to the files-drop role (EditorRoles.h) of the menu builder (8),
  // multi-MKV (10) and settings (11).
  std::function<bool()> HasParsedDisc;  // disc pages (6, 7): a disc is parsed on the page
  // Disc pages (6, 7): a disc chosen elsewhere (folder, title-set or playlist file) goes into the
  // source field and, on a page without a parsed disc, is opened. False when the page cannot
  // take it (not set up, empty name).
  std::function<bool(const QString &source)> OpenDiscSource;

  // ---- Saving beside the saving-editor role (EditorRoles.h): the Matroska editor's last folder
  // after files were loaded.
  std::function<void(const QString &folder)> SetLastFolder;

  // ---- Keys and help (every code with controls). HandleHotKey gets a key pressed in one of
  // the page's controls (Qt key value, modifiers); it returns whether it handled the key and
  // sets `key` to 0 when the control must not process it any further.
  std::function<bool(QObject *sender, int &key, Qt::KeyboardModifiers shift)> HandleHotKey;
  // Shows the status-bar help of a control of the page that got the focus or the pointer.
  std::function<void(QObject *control)> ShowComponentHelp;
  // Whether a connected bar button of the page can act in the page's present state (a page
  // without such states leaves it empty: every connected button is enabled).
  std::function<bool(const QString &button)> ButtonEnabled;

  // ---- The Matroska tools' bar buttons (menu builder 8, multi-MKV 10) are roles (EditorRoles.h).

  // ---- Disc pages: Blu-ray (6), DVD (7)
  std::function<void()> CreateMKV;
  std::function<void()> RunBatch;
  std::function<void()> UserExit;
  std::function<void()> PlayOpen;
  std::function<void()> MultiEdition;  // Blu-ray: prepare the editions; DVD: demux them
  std::function<void()> Cutting;
  std::function<void(const QString &fileName, bool empty)> AddSubtitleFile;  // empty name: ask
  std::function<void()> AddEmptySubtitle;
  std::function<void(int button)> TitleProfiles;  // mouse button code 0 left, 1 right, 2 middle

  // ---- Long work (Blu-ray 6, DVD 7, menu builder 8, multi-MKV 10): every run of the page ends
  // as the page's own stop ends it (a half-written output goes, an earlier one comes back), and
  // the call returns once the page's workers have ended. The main window calls it on closing.
  std::function<void()> StopRuns;

  // ---- The chapter database menu (5) is a role (EditorRoles.h).
};

// The file import (one object for every chapter editor and the tags tool).
struct TLoadSystemRoutines {
  // Shows the open dialog of the active editor (see PrepareOpenDialog) and loads the chosen
  // files: into a new tab, or into the current tab with `append`.
  std::function<void(bool append)> OpenFiles;
  // The same with the folder dialog, loading the chapter sources of a disc or folder.
  std::function<void(bool append)> OpenDiscFolder;
  // Files dropped on the window.
  std::function<void(const QStringList &fileNames)> DropFiles;
  // One file into a new tab of the active chapter editor, or of the tags tool.
  std::function<void(const QString &fileName)> LoadChapterFile;
  std::function<void(const QString &fileName)> LoadTagsFile;
  // Loads a file again, appending to the current tab of the active chapter editor; for a
  // Matroska source only the edition of that index.
  std::function<void(const QString &fileName, int editionIndex)> ReloadChapterFile;
  // Chapter text from the system clipboard: into the current tab (`append`) or a new one.
  std::function<void(bool append)> PasteChapters;
  // The tags loader: the files into new tabs of the tags tool, or with `append` into its
  // current tab; the files not loaded are reported together.
  std::function<void(const QStringList &fileNames, bool append)> LoadTagsFiles;
  // The tags of a Matroska file loaded into the Matroska chapter editor go into a new tags tab
  // as well ("LoadTagsToo"): the tags a reader found, or the tags XML mkvextract wrote (an error
  // text, empty on success).
  std::function<bool(TMatroska_Parser &reader, bool append)> LoadTagsFromMatroska;
  std::function<QString(const QString &fileName, bool append, const QDomDocument *document)> LoadTagsXML;
};

// The chapter tools whose sheets open beside the chapter editors 1-4 (the shell shows the
// sheet; the tool fills it, applies it and closes it).
struct TChapterToolRoutines {
  // Multiple-chapter generator (sheet 1)
  std::function<void(int editor)> MultiChapsShowPage;  // learns the editor and fills the page
  std::function<void()> MultiChapsClosePage;
  std::function<void(bool exit)> MultiChapsExecute;
  // Chapter naming (sheet 2): ShowPage also empties the working name list.
  std::function<void(int editor)> ChapNamingShowPage;
  std::function<void()> ChapNamingClosePage;
  std::function<void(bool save, bool leave, bool tabManagement, bool silent)> ChapNamingExecute;
  std::function<bool(QObject *sender, int &key, Qt::KeyboardModifiers shift)> ChapNamingHotKeyDown;
  // Time edit (sheet 3)
  std::function<void(int editor)> TimeEditShowPage;
  std::function<void()> TimeEditClosePage;
  std::function<void()> TimeEditApplyMoveCut;
  // Chapter splitting (sheet 4): ShowPage makes the panel object on first use.
  std::function<void(int editor)> SplitChapsShowPage;
  std::function<void()> SplitChapsClosePanel;
  std::function<void(bool closeAfter)> SplitChapsSplit;
  // Files dropped on the tool sheets: the movie duration of the multiple-chapter page, the name
  // list of the naming page.
  std::function<void(const QString &fileName)> MultiChapsSetMovieDurationFromFile;
  std::function<void(const QString &fileName)> ChapNamingLoadNameList;
};

// Panels and pages of the rest of the shell.
struct TShellPanelRoutines {
  std::function<void()> ShowTabManagement;
  std::function<void()> ShowSettingsPage;
  std::function<void(int sheet)> ShowSettingsSheet;
  // The auxiliary window's frame-rate files and disc lists panels; `append` hands their chapter
  // lists to the current tab instead of a new one.
  std::function<void(bool append)> ShowFrameFiles;
  std::function<void(bool append)> ShowDiscFiles;
  // The disc lists panel with the Blu-ray playlists and DVD title-set files of a load run (each
  // list sorted); it lets the user choose the titles to load.
  std::function<void(const QStringList &playlists, const QStringList &titleSets, bool append)> OpenDiscLists;
  // The favourites panel for one category (1 to 11); true when the user chose a text, which the
  // favourites store then holds (ChosenText, Append).
  std::function<bool(int category)> ShowFavorites;
  // The file import's entry point after a load batch that left frame-based files waiting in
  // SourceFPS(): the frame-files panel lists them anew and loads them at once (its direct-load
  // option) or lets the user choose their frame rate. `append` is the batch's append flag.
  // (ShowFrameFiles is the feature bar's: it shows the list the panel holds.)
  std::function<void(bool append)> ShowNewFrameFiles;
};

// The slots of an editor code (0 to 11). Any other code gets a set of empty slots that is
// thrown away, so a stray code calls nothing.
TEditorRoutines &EditorRoutines(int code);
TLoadSystemRoutines &LoadSystemRoutines();
TChapterToolRoutines &ChapterToolRoutines();
TShellPanelRoutines &ShellPanelRoutines();
// Ends the runs of every page (StopRuns of each editor code) and waits for their workers.
void StopAllRuns();
// Empties every slot and forgets every registered role (for tests).
void ResetEditorRoutines();

// Calls a slot when it is filled; returns whether it was.
template <class Slot, class... Args>
bool CallRoutine(const Slot &slot, Args &&...args) {
  if (!slot)
    return false;
  slot(std::forward<Args>(args)...);
  return true;
}

}  // namespace quillon
