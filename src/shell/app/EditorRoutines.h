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
// pretends to work. The commands of the tabbed, element and saving editors, of the disc pages
// and of the pages with long runs are roles instead (EditorRoles.h), which an editor registers
// for its code. The file import, the chapter tools and the shell's panels are typed hosts, each
// served by the one object that registers itself (LoadSystemHosts.h, ChapterToolHosts.h,
// ShellPanelHosts.h).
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
  // Every dropped name: Matroska menu (8), multi-MKV (10, which takes the first), settings (11).
  std::function<void(const QStringList &fileNames)> DropFiles;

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

  // ---- Matroska tools: menu builder (8), multi-MKV (10)
  std::function<void()> Start;
  std::function<void()> Reset;                  // the menu builder stops a running analysis
  std::function<void()> AddEdition;             // 8, 10
  std::function<void()> AddPart;                // 8 adds the file to the edition, 10 the parts
  std::function<void(bool open)> MainPlayFile;  // 8: open it (true) or create it
  std::function<void(bool analyseAgain)> Undo;  // 10
  std::function<void()> Join;                   // 10

  // ---- Chapter database menu (5)
  std::function<void()> StartUpload;
  std::function<void()> StartEdit;
  std::function<void()> ShowAccountEdit;
  std::function<void()> ShowLogs;
  std::function<void()> Logout;
};

// The slots of an editor code (0 to 11). Any other code gets a set of empty slots that is
// thrown away, so a stray code calls nothing.
TEditorRoutines &EditorRoutines(int code);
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
