#include "shell/app/AutoFocusHold.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace quillon {

namespace {

const QObject *fieldKeyInProgress = nullptr;

// The one field held at a time (only one can have the focus) and the list it leaves its Ctrl
// and Alt keys to. The field shows its text cursor and selected text as any focused field
// does: what the user types goes there and replaces the text. The watcher lets the field go
// when the user clicks into it, drops something on it or the focus leaves it.
class THold : public QObject {
public:
  QPointer<QWidget> field;
  QPointer<QWidget> owner;

  void hold(QWidget *newField, QWidget *newOwner) {
    release();
    if (!newField || !newOwner || newField == newOwner)
      return;
    field = newField;
    owner = newOwner;
    field->installEventFilter(this);
  }
  void release() {
    if (field)
      field->removeEventFilter(this);
    field = nullptr;
    owner = nullptr;
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != field)
      return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::DragEnter:
      case QEvent::FocusOut:
        release();
        break;
      default:
        break;
    }
    return false;
  }
};

THold &theHold() {
  // Made on first use on the window's thread and kept to the end (no QObject is left to be
  // freed after the application object).
  static THold *hold = new THold;
  return *hold;
}

}  // namespace

void HoldFieldForCommandKeys(QWidget *field, QWidget *keyOwner) {
  if (!field || TFieldKeyScope::Handling(field))
    return;
  theHold().hold(field, keyOwner);
}

QWidget *AutoFocusKeyOwner(const QObject *field) {
  const THold &hold = theHold();
  return field && hold.field == field ? hold.owner.data() : nullptr;
}

void ReleaseAutoFocusHold(const QObject *field) {
  if (field && theHold().field == field)
    theHold().release();
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

bool IsListKeyInHeldField(const QKeyEvent &key) {
  if (IsModifierKey(key.key()) || !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  for (QKeySequence::StandardKey standard : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
                                             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
    if (key.matches(standard))
      return false;
  return true;
}

TFieldKeyScope::TFieldKeyScope(const QObject *field) : m_previous(fieldKeyInProgress) {
  fieldKeyInProgress = field;
}

TFieldKeyScope::~TFieldKeyScope() {
  fieldKeyInProgress = m_previous;
}

bool TFieldKeyScope::Handling(const QObject *field) {
  return field && fieldKeyInProgress == field;
}

}  // namespace quillon
