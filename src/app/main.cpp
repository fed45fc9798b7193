#include <QApplication>

#include "shell/uvo.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  quillon::TFrm_uvo window;
  window.show();
  return QApplication::exec();
}
