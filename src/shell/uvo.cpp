#include "shell/uvo.h"

namespace quillon {

TFrm_uvo::TFrm_uvo(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Frm_uvo"));
  setWindowTitle(QStringLiteral("Quillon"));
  resize(990, 601);
}

}  // namespace quillon
