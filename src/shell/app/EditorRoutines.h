// What the shell (bars, menus, tab rows, keys) calls on the editors, tools and pages is typed:
// the commands of each editor code are roles (EditorRoles.h) an editor registers for its code in
// its window's editor table, becoming active, keys, control help and bar button states are its
// page's (TEditorPage there), and the file import, the chapter tools and the shell's panels are
// typed hosts, each served to its window by the one object that serves it (LoadSystemHosts.h,
// ChapterToolHosts.h, ShellPanelHosts.h). A code without a role does not have the command: the
// bar button, menu item or key that would call it does nothing and shows as disabled where the
// shell can tell. This header holds what they share: element positions and kinds.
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

namespace quillon {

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

}  // namespace quillon
