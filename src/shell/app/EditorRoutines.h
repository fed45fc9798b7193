// The routines the shell (bars, menus, tab rows, keys) calls on the editors, tools and pages.
//
// The shell never calls an editor directly: each editor, tool or page fills the slots of its
// editor code when it is made, one line per routine, for instance
//
//   TEditorRoutines &r = EditorRoutines(aeDatabase);
//   r.StartUpload = [this] { StartUpload(); };
//
// A slot left empty means the command is not connected: the bar button, menu item or key that
// would call it does nothing (and shows as disabled where the shell can tell). Nothing here
// pretends to work. The commands of the tabbed, element and saving editors, of the disc pages,
// the pages with long runs, the Matroska editor, the play buttons, the Matroska tools' bars, the
// database menu and the pages taking dropped files are roles instead (EditorRoles.h), which an
// editor registers for its code; becoming active, keys, control help and bar button states are
// the page's (TEditorPage there), which every page registers. The file import, the chapter tools
// and the shell's panels are typed hosts, each served by the one object that registers itself
// (LoadSystemHosts.h, ChapterToolHosts.h, ShellPanelHosts.h).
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
  // Becoming active, keys, control help and bar button states are the page's (TEditorPage);
  // tabs, elements, saving and reloading, the list editors' columns, the play buttons, chapter
  // lists, the Matroska editor's own commands, the duration fields, the disc pages, long runs,
  // the Matroska tools' bars, the database menu and dropped files are roles (EditorRoles.h).
  // No slot is left here.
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
