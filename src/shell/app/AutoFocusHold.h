// The command keys of a list or tree after the automatic focus moved into a field.
//
// With "Automatically focus input fields" on, a click on a chapter (or an added or deleted
// one) moves the focus into the field that shows it, the chapter name for instance. What the
// user types there is typed: a name that begins with a letter the list binds ("Scene": Shift+S
// saves the file, S saves it as, P plays it) must never run those commands, and no key without
// Ctrl or Alt may write a file, remove data or start a program while a field shows the text
// cursor. So the field keeps every key except the list's combinations with Ctrl or Alt, which
// no field types: until the user takes the field over (clicks into it, or types a key), such a
// key bound to a command of the list acts as that command. The standard editing keys (paste,
// copy, cut, undo, redo, select all) always stay with the field.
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
// The user took the field over by a key: every key is its own from now on.
void ReleaseAutoFocusHold(const QObject *field);
// Whether a key pressed in a held field may act as a command of the list: a combination with
// Ctrl or Alt that is no standard editing key. Every other key is the field's.
bool IsListKeyInHeldField(const QKeyEvent &key);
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
