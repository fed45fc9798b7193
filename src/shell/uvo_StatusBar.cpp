// The status bar with its one owner-drawn panel.
#include "shell/uvo.h"

namespace quillon {

TStatusBar *BuildStatusBar(TFrm_uvo *form) {
  auto *statusBar = new TStatusBar(form);
  statusBar->setObjectName(QStringLiteral("StB_uvo"));
  form->setStatusBar(statusBar);
  return statusBar;
}

}  // namespace quillon
