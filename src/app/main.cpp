#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "model/TimeHelpers.h"
#include "shell/uvo.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  // Files and folders open with the desktop's associated program.
  quillon::SetDocumentOpener([](const QString &path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  });
  quillon::TFrm_uvo window;
  window.show();
  return QApplication::exec();
}
