/*
 * Keeps at most one Qt translator installed and swaps it when the language changes: the old one
 * goes first, then the first folder with a loadable file supplies the new one.
 */
#include "headless/texts/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace quillon {

namespace {

std::unique_ptr<QTranslator> &installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

}  // namespace

QStringList ToolkitTranslationFolders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

QString InstallToolkitTranslation(const QString &language) {
  if (!QCoreApplication::instance())
    return {};
  std::unique_ptr<QTranslator> &current = installed();
  if (current) {
    // Qt holds only a plain pointer, so the translator is unregistered before it is destroyed.
    QCoreApplication::removeTranslator(current.get());
    current.reset();
  }
  if (language.isEmpty() || language == QLatin1String("en"))
    return {};
  const QString name = QStringLiteral("qtbase_") + language;
  for (const QString &folder : ToolkitTranslationFolders()) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
      continue;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    // The local pointer is empty after the move, so the path is read through the stored one.
    return current->filePath();
  }
  return {};
}

}  // namespace quillon
