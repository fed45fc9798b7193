// Keys typed right after the mouse chose a row of a list whose single keys are commands.
//
// With "Automatically focus input fields" on, a click on a row gives the keyboard to the row's
// field (a chapter's name), and the user types the name at once. Not every way of choosing a
// row with the mouse leaves the keyboard there: the second click of a double-click, a click on
// a row's expand mark or beside the rows and a right click leave it with the list, and a row
// may have no field to type into (a Tag, a disc title). What the user types then is still meant
// as text, never as the list's single-key commands ("Edelweiss": E adds a chapter, D duplicates
// it). So after a mouse choice, until the user presses Escape or moves with the keyboard, a key
// that types a character goes to the field of the current row, or does nothing for a row
// without one. A release of the mouse over the current row gives its field the keyboard at once.
//
// Every list and tree whose keys reach commands is guarded where its keys are routed: the main
// window guards each list among its hotkey components (the Matroska menu's source files and
// menu editions, the multi-file lists, the disc title trees, the tags profiles), the auxiliary
// window each list of its panels (frame-based files, disc playlists and titles, favourites,
// segment linking), and a view that handles its keys itself guards itself (the editors' trees
// and lists with their fields, the tab manager, the disc title profiles).
#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

namespace quillon {

// Gives the keyboard to the field of the view's current row, as a click on the row does, and
// returns the field that has it now, nullptr when the row has none. `typing`: a character is
// about to be typed into it, so a field that typing makes (a nameless chapter's name) is made.
using TRowFieldFocus = std::function<QWidget *(bool typing)>;

// Guards the view's keys as above; without `focusField` its rows have no field to type into.
// Only while "Automatically focus input fields" is on: otherwise a click leaves every key to the
// list, as the user expects then. A view guarded already stays guarded once; a `focusField`
// given later becomes its rows' field.
void GuardTypingAfterMouseChoice(QAbstractItemView *view, TRowFieldFocus focusField = {});

}  // namespace quillon
