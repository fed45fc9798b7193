// Reads the status-bar help a control shows as the pointer enters it, and what is left when it
// leaves.
#pragma once

#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quillon::test {

// The status bar's text after the pointer entered `control` (a left one cleared first, so that
// a control that shows nothing reads as empty).
inline QString StatusHelpOnEnter(TFrm_uvo &window, QWidget *control) {
  auto *bar = window.comp<TStatusBar>(QStringLiteral("StB_uvo"));
  if (!bar || !control)
    return QStringLiteral("(no status bar or control)");
  bar->setPanelText(QString());
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(control, &enter);
  return bar->panelText();
}

// The status bar's text after the pointer left `control`.
inline QString StatusAfterLeave(TFrm_uvo &window, QWidget *control) {
  auto *bar = window.comp<TStatusBar>(QStringLiteral("StB_uvo"));
  if (!bar || !control)
    return QStringLiteral("(no status bar or control)");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(control, &leave);
  return bar->panelText();
}

}  // namespace quillon::test
