// The command keys of a list or tree after the automatic focus moved into a field.
//
// With "Automatically focus input fields" on, a click on a chapter (or an added or deleted
// one) moves the focus into the field that shows it, the chapter name for instance. A key the
// user presses next is very often meant for the list (the editor's "add", "move", "delete"
// keys are plain letters), and typed into the name it would change the name without a word.
// So until the user takes the field over (clicks into it, or types a key that is no command of
// the list), a key bound to a command of the list acts as that command and is not typed. Keys
// that are the field's own (its component hotkeys, and the standard editing keys such as
// paste) stay with the field. Meanwhile the field shows no text cursor, since what the user
// types does not go there; a key that takes it over replaces what it shows.
#pragma once

class QKeyEvent;
class QObject;
class QWidget;

namespace quillon {

// The field was given the focus automatically for the element `keyOwner` shows (nullptr: the
// field keeps every key). A field that moved the focus itself, by a key of its own (stepping to
// the next element), stays as it was.
void HoldFieldForCommandKeys(QWidget *field, QWidget *keyOwner);
// The list or tree whose command keys the field still leaves to it, nullptr when none.
QWidget *AutoFocusKeyOwner(const QObject *field);
// The user took the field over by a key: its keys are its own from now on, and its text is
// selected so that what the user types replaces it.
void ReleaseAutoFocusHold(const QObject *field);
// Whether a key press belongs to the field whatever it holds: modifier keys alone (they begin
// a combination), and the standard editing keys (paste, copy, cut, undo, redo, select all).
bool IsFieldEditingKey(const QKeyEvent &key);
bool IsModifierKey(int key);

// Marks a key of the field's own being handled (its component hotkeys), during which an
// automatic focus move into the same field changes nothing.
class TFieldKeyScope {
public:
  explicit TFieldKeyScope(const QObject *field);
  ~TFieldKeyScope();
  TFieldKeyScope(const TFieldKeyScope &) = delete;
  TFieldKeyScope &operator=(const TFieldKeyScope &) = delete;
  static bool Handling(const QObject *field);

private:
  const QObject *m_previous;
};

}  // namespace quillon
