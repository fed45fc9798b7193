// Binds the declared help rows of the pages to the status bar.
#include "shell/window/PageHelp.h"

#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QEvent>

namespace quillon {

namespace {

// Watches one control (and a labelled edit's edit and label) for the events that show and clear
// its help.
class TDeclaredHelpFilter : public QObject {
public:
  // The control becomes the filter's parent, so the filter is deleted with it, and entered() can
  // rely on parent() being a QWidget.
  TDeclaredHelpFilter(QWidget *control, std::function<QString()> text, bool forced, THelpLeave leave)
      : QObject(control), m_text(std::move(text)), m_forced(forced), m_leave(leave) {}

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::FocusIn:
        entered();
        break;
      case QEvent::Leave:
      case QEvent::FocusOut:
        left();
        break;
      default:
        break;
    }
    // Lets the event through in every case: the control still needs it for its own focus and hover
    // handling.
    return false;
  }

private:
  void entered() const {
    if (m_leave == THelpLeave::DropKeptResult)
      WindowStateOf(static_cast<const QWidget *>(parent())).Run.KeepStatusOnce = false;
    // The text is asked for on each entry, so it can follow the current language and page state;
    // an empty one leaves the displayed status as it was.
    if (const QString shown = m_text(); !shown.isEmpty())
      ShowStatusHelp(this, shown, m_forced);
  }
  void left() const {
    switch (m_leave) {
      case THelpLeave::Clear:
        ShowStatus(this, clBtnFace, QString(), false);
        break;
      case THelpLeave::KeepResult:
      case THelpLeave::DropKeptResult:
        ClearStatusOnLeave(this);
        break;
      case THelpLeave::Stay:
        break;
    }
  }

  const std::function<QString()> m_text;
  const bool m_forced;
  const THelpLeave m_leave;
};

}  // namespace

void BindDeclaredHelp(QWidget *control, std::function<QString()> text, bool forced, THelpLeave leave) {
  if (!control)
    return;
  // One filter serves the control and, for a labelled edit, its two parts, so moving between them
  // runs the leave and enter steps again. A second call for the same control adds another filter
  // and does not replace the first.
  auto *filter = new TDeclaredHelpFilter(control, std::move(text), forced, leave);
  control->installEventFilter(filter);
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control)) {
    labeled->edit()->installEventFilter(filter);
    labeled->editLabel()->installEventFilter(filter);
  }
}

}  // namespace quillon
