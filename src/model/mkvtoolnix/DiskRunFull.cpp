#include "model/mkvtoolnix/DiskRunFull.h"

#include "model/base/ModelTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace quillon {

namespace {
// Below this much room no write of elements or clusters fits: the tools write in pieces of up
// to this size, and one that did not fit is what failed.
constexpr qint64 kLeastRoom = 64 * 1024;

QStorageInfo diskOf(const QString &file) {
  return QStorageInfo(QFileInfo(file).absolutePath());
}
}  // namespace

bool DiskRanFull(const QString &file, qint64 growth) {
  const QStorageInfo disk = diskOf(file);
  return disk.isValid() && disk.isReady() && disk.bytesAvailable() < std::max<qint64>(growth, 0) + kLeastRoom;
}

QString DiskFullText(const QString &file) {
  const QStorageInfo disk = diskOf(file);
  return GetMdlText(Mdl::DiskFullWhileWriting)
      .arg(QDir::toNativeSeparators(file))
      .arg(disk.bytesAvailable())
      .arg(QDir::toNativeSeparators(disk.rootPath()));
}

}  // namespace quillon
