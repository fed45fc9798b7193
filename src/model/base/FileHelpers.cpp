/*
 * Answers questions about paths and volumes, builds file names from captions, and hands documents
 * to a replaceable opener. The opener is the one piece of shared state: it lives in a
 * function-local static that is created on first use and swapped through the reference returned.
 * Failures come back as false or an empty text.
 */
#include "model/base/FileHelpers.h"

#include "model/base/ModelTexts.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace quillon {

// Whole GiB are compared, and strictly: 5.9 GiB free counts as 5, which does not satisfy a need of
// 5.
bool HasEnoughFreeBytes(uint64_t freeBytes, int32_t requiredGiB) {
  const int64_t freeGiB = static_cast<int64_t>(freeBytes / (uint64_t(1) << 30));
  return freeGiB > requiredGiB;
}

bool HasEnoughDiskSpace(const QString &path, int32_t requiredGiB) {
  // Stays 0 for an empty path or a volume that cannot be queried, so any need of 0 or more is then
  // refused.
  uint64_t freeBytes = 0;
  if (!path.isEmpty()) {
    // A target folder may not exist yet: its nearest existing parent lies on the same volume.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
      const QString parent = QFileInfo(existing).absolutePath();
      // The root is its own parent; without this test the walk could loop for ever.
      if (parent == existing)
        break;
      existing = parent;
    }
    const QStorageInfo volume(existing);
    if (volume.isValid() && volume.isReady() && volume.bytesAvailable() > 0)
      freeBytes = static_cast<uint64_t>(volume.bytesAvailable());
  }
  return HasEnoughFreeBytes(freeBytes, requiredGiB);
}

QString NotAFileReason(const QString &path) {
  // stat follows links, so the kind tested is that of the link's target. A failed stat also gives
  // an empty reason.
  struct stat status {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
    return {};
  if (S_ISDIR(status.st_mode))
    return GetMdlText(Mdl::FolderNotFile);
  if (S_ISFIFO(status.st_mode))
    return GetMdlText(Mdl::NamedPipeNotFile);
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
    return GetMdlText(Mdl::DeviceNotFile);
  if (S_ISSOCK(status.st_mode))
    return GetMdlText(Mdl::SocketNotFile);
  return GetMdlText(Mdl::NotAFile);
}

namespace {
DocumentOpener &documentOpener() {
  static DocumentOpener opener = [](const QString &path) {
    // The absolute path keeps a name starting with "-" from becoming an option.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
  };
  return opener;
}
}  // namespace

// An empty function is ignored, so the current opener stays callable.
void SetDocumentOpener(DocumentOpener opener) {
  if (opener)
    documentOpener() = std::move(opener);
}

bool OpenDocumentChecked(const QString &path) {
  try {
    // With the default opener, true means that xdg-open was started, not that the document was
    // shown.
    return documentOpener()(path);
  } catch (...) {
    return false;
  }
}

bool DesktopOpenerInstalled() {
  return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

bool HasInvalidFileNameChars(const QString &text) {
  static const QRegularExpression invalid(QStringLiteral(R"([\\\/\:\*\?\<\>\|"])"));
  return !text.isEmpty() && invalid.match(text).hasMatch();
}

// One pass per character over the whole text, so the replacement should hold none of the nine
// itself. An empty replacement removes them.
void ReplaceInvalidFileNameChars(QString &text, const QString &replacement) {
  for (const char16_t c : {u'\\', u'/', u':', u'*', u'?', u'<', u'>', u'|', u'"'})
    text.replace(QChar(c), replacement);
}

QString FileNameFromCaption(const QString &caption, const QString &extension) {
  if (caption.isEmpty())
    return {};
  QString name = caption;
  // With no separator both searches give -1, so the part starts at 0. In "dir.v1/report" it starts
  // at 7 and the point at 3 belongs to the folder, so the extension is appended.
  const qsizetype fileNamePart =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= fileNamePart) {
    // The text compared includes the point, so the extension must be passed with it; case matters.
    if (name.mid(dot) != extension)
      name = name.left(dot) + extension;
  } else {
    name += extension;
  }
  // Comes last because the separators are needed above to find the last path part.
  ReplaceInvalidFileNameChars(name, QString());
  return name;
}

}  // namespace quillon
