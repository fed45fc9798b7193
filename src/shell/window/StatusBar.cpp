// The status bar with its one owner-drawn panel.
#include <QPainter>

#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

namespace quillon {

TStatusBar *BuildStatusBar(TFrm_uvo *form) {
  auto *statusBar = new TStatusBar(form);
  statusBar->setObjectName(QStringLiteral("StB_uvo"));
  form->setStatusBar(statusBar);
  QObject::connect(statusBar, &TStatusBar::drawPanel, statusBar, &DrawStatusPanel);
  return statusBar;
}

}  // namespace quillon
