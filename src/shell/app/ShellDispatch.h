// Every command the shell's controls start, in one place: which routine a bar button runs for
// which editor, mouse button and modifiers; what each main-menu and tab-menu item does for
// the active editor; and where a key pressed in a page's control goes. The rows reach the
// editors only through their typed roles (EditorRoles.h) and the kit's hosts, besides the
// shell's own routines; a row whose editor lacks the role does nothing.
#pragma once

#include <QtCore/qnamespace.h>
#include <QString>

#include <optional>

class QAction;
class QKeySequence;
class QObject;

namespace quillon {

class TFrm_uvo;
class TPageControl;

// ---- Bar buttons

enum class TBarEvent { Click, MouseUp, Wheel };

struct TBarInput {
  TBarEvent event = TBarEvent::Click;
  int button = 0;  // mouse button code: 0 left, 1 right, 2 middle
  Qt::KeyboardModifiers shift = Qt::NoModifier;
  int wheelDelta = 0;  // one step: +120 or -120
  // The main window the button belongs to, whose hosts its row reaches; the dispatch fills it
  // from the button (nullptr for a button outside any main window).
  const TFrm_uvo *window = nullptr;
};

// The row of a button is the one its built page declared for it (PageCommands.h), the kit's side
// bar as much as a feature's bars, found by the button itself, and so is the window it acts in.

// Runs what the button does for that event and editor code; false when nothing ran (no row,
// or the routine is not connected).
bool DispatchBarButton(const QObject *button, const TBarInput &input, int editorCode);
// Whether the button is one of the bar buttons a built page's rows know.
bool BarButtonKnown(const QObject *button);
// Whether any of the button's events runs a connected routine for that editor code.
bool BarButtonConnected(const QObject *button, int editorCode);

// The status-bar help of a bar button for an editor code.
struct TBarHelp {
  QString text;
  bool forced = false;
};
std::optional<TBarHelp> BarButtonHelp(const QObject *button, int editorCode);

// ---- Becoming the active page

// Makes the editor, tool or page of that code the active one, as its bar button does: the
// code becomes active, the file bar takes the editor's images, its page or panel is shown,
// then the editor's own ActivateEditor routine runs. Nothing when it is already active.
void ActivateEditorPage(const TFrm_uvo *window, int code);

// ---- File bar (the chapter editors' and the tags tool's)

// Save as: the save result stays in the status bar over the next leave of a control.
void FilebarSaveAs(const TFrm_uvo *window, bool flag, int editorCode);
void FilebarSaveAs(const TFrm_uvo *window, bool flag);  // for the window's active editor
// Save by mouse button code: middle saves every tab, right saves quietly.
void FilebarSave(const TFrm_uvo *window, int button, int editorCode);
void FilebarSave(const TFrm_uvo *window, int button);  // for the window's active editor

// ---- Main menu and tab menu

// The rows of the items are the ones built menus declared for their items (MenuCommands.h), found
// by the item itself, and so is the main window whose hosts they reach.

// Runs the main-menu item, tab-menu item or action for the active editor of its window; false when nothing
// ran (no row, or the routine is not connected).
bool DispatchMenuItem(const QAction *item);
// Whether the item runs a connected routine for that editor code.
bool MenuItemConnected(const QAction *item, int editorCode);

// The commands of the editors menu, for the window's active editor.
void MenuNewTab(const TFrm_uvo *window);
void MenuClearTab(const TFrm_uvo *window);
void MenuReloadFile(const TFrm_uvo *window);
void MenuTabManagement(const TFrm_uvo *window);
void MenuSaveAll(const TFrm_uvo *window);
void MenuCloseTab(const TFrm_uvo *window);

// The tab page control of the editor of `window` (codes 1, 2, 3 and 9), nullptr for other codes
// and without a window.
TPageControl *EditorPageControl(const TFrm_uvo *window, int code);

// Tab-menu commands for the window's active editor (nothing while the window is busy).
void TabMenuNew(const TFrm_uvo *window);
void TabMenuClose(const TFrm_uvo *window);
void TabMenuCloseAllLeft(const TFrm_uvo *window);
void TabMenuCloseAllRight(const TFrm_uvo *window);
void TabMenuCloseAll(const TFrm_uvo *window);
void TabMenuClear(const TFrm_uvo *window);
void TabMenuDuplicate(const TFrm_uvo *window);
void TabMenuPlayOpenFile(const TFrm_uvo *window);
// Closes the tab at that page index of the editor of `window` (middle click on a tab).
void CloseEditorTab(const TFrm_uvo *window, int code, int pageIndex);
// The user moved a tab of the window's editor from one page index to another.
void EditorTabMoved(const TFrm_uvo *window, int code, int from, int to);

// ---- Keys

// The key handler of every control with component hotkeys of `window`: hands the key to the
// active page (the window's naming sheet first while it is open). Returns true when the control
// must not process the key any further (`key` is then 0).
bool DispatchKeyDown(const TFrm_uvo *window, QObject *sender, int &key, Qt::KeyboardModifiers shift);

// Gives the main menu items and actions their shortcuts from the hotkeys store.
void ApplyGlobalShortcuts();
// Gives the item of one global command (named as the hotkeys file names it) that shortcut; a
// name of no item changes nothing.
void ApplyGlobalShortcut(const QString &command, const QKeySequence &shortcut);

}  // namespace quillon
