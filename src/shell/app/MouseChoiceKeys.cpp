#include "shell/app/MouseChoiceKeys.h"

#include "shell/window/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>

namespace quillon {

namespace {

const char *const kGuardProperty = "quillonMouseChoiceGuard";

bool isKeyboardMove(int key) {
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

// A focus the user moved with the keyboard, or a command moved: the list's keys are its own.
bool isKeyboardFocus(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

bool sameRow(const QModelIndex &a, const QModelIndex &b) {
  return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

// The state of one guarded view. It watches the view's focus and the mouse on its viewport;
// the keys are judged by the one filter of the application (below), which sees them before any
// filter or handler of the view that runs the list's commands.
class TMouseChoice : public QObject {
public:
  TMouseChoice(QAbstractItemView *view, TRowFieldFocus focusField)
      : QObject(view), m_view(view), m_viewport(view->viewport()), m_focusField(std::move(focusField)) {
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
  }

  void setFocusField(TRowFieldFocus focusField) { m_focusField = std::move(focusField); }

  // Whether the key press in the view is taken here: typed into the row's field, or dropped.
  bool takeKey(QKeyEvent &key) {
    if (!m_chosen || !autoFocusOn())
      return false;
    if (isKeyboardMove(key.key())) {
      m_chosen = false;
      return false;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false;
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint())
      return false;
    // Only the row the mouse chose has its field take the text: a press beside the rows or on
    // the expand mark of another row chose none.
    QWidget *field =
        m_focusField && sameRow(m_pressedRow, m_view->currentIndex()) ? m_focusField(true) : nullptr;
    QWidget *target = QApplication::focusWidget();
    if (field && target && target != m_view) {
      QKeyEvent typed(key.type(), key.key(), key.modifiers(), text, key.isAutoRepeat(), key.count());
      QCoreApplication::sendEvent(target, &typed);
      return true;
    }
    // A row without a field: a space still takes it (a disc title), no letter runs a command.
    return text != QLatin1String(" ");
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == m_view && event->type() == QEvent::FocusIn) {
      if (isKeyboardFocus(static_cast<QFocusEvent *>(event)->reason()))
        m_chosen = false;
    } else if (watched == m_viewport) {  // compared only: it may be going with the view
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
          m_chosen = true;
          m_pressedRow = m_view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
          break;
        case QEvent::MouseButtonRelease:
          focusChosenField();
          break;
        default:
          break;
      }
    }
    return false;
  }

private:
  bool autoFocusOn() const { return WindowStateOf(m_view).Options.autoFocusValues; }

  // The press chose the current row but left the keyboard with the view (the row was current
  // already, or this ends a double-click): its field takes the keyboard now, as after a click
  // on another row.
  void focusChosenField() {
    if (!m_chosen || !m_focusField || !autoFocusOn() || QApplication::focusWidget() != m_view)
      return;
    if (sameRow(m_pressedRow, m_view->currentIndex()))
      m_focusField(false);
  }

  QAbstractItemView *m_view;
  const QObject *m_viewport;
  TRowFieldFocus m_focusField;
  bool m_chosen = false;  // the mouse chose the row, and no key moved since
  QPersistentModelIndex m_pressedRow;
};

// Sees every key press before the receiver's own filters, among them the window's hotkeys.
class TMouseChoiceKeys : public QObject {
protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    auto *guard = static_cast<TMouseChoice *>(watched->property(kGuardProperty).value<QObject *>());
    return guard && guard->takeKey(*static_cast<QKeyEvent *>(event));
  }
};

void watchKeysOnce() {
  static QPointer<TMouseChoiceKeys> keys;
  if (keys || !qApp)
    return;
  keys = new TMouseChoiceKeys;
  keys->setParent(qApp);
  qApp->installEventFilter(keys);
}

}  // namespace

void GuardTypingAfterMouseChoice(QAbstractItemView *view, TRowFieldFocus focusField) {
  if (!view)
    return;
  watchKeysOnce();
  // A view is guarded once: where its keys are routed and where its page knows its rows' field.
  if (auto *guard = static_cast<TMouseChoice *>(view->property(kGuardProperty).value<QObject *>())) {
    if (focusField)
      guard->setFocusField(std::move(focusField));
    return;
  }
  auto *guard = new TMouseChoice(view, std::move(focusField));
  view->setProperty(kGuardProperty, QVariant::fromValue<QObject *>(guard));
}

}  // namespace quillon
