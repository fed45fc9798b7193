/*
 * Tries a name as given first and lists the folder only when that fails; a path is found by
 * repeating this one folder at a time.
 */
#include "model/disc/DiscFolders.h"

#include <QFileInfo>

namespace quillon {

QString FindChildNoCase(const QString &folder, const QString &name, QDir::Filters filters) {
  if (folder.isEmpty() || name.isEmpty())
    return {};
  const QDir dir(folder);
  if (QFileInfo(dir.filePath(name)).exists()) {
    const QFileInfo exact(dir.filePath(name));
    if (((filters & QDir::Dirs) && exact.isDir()) || ((filters & QDir::Files) && exact.isFile()))
      return exact.filePath();
  }
  // Also reached when the exact name exists but is of the wrong kind. The first match in name
  // order wins.
  const QStringList entries =
      dir.entryList(filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString &entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0)
      return dir.filePath(entry);
  return {};
}

QString FindPathNoCase(const QString &folder, const QStringList &names) {
  QString path = folder;
  for (const QString &name : names) {
    path = FindChildNoCase(path, name, QDir::Dirs);
    if (path.isEmpty())
      return {};
  }
  return path;
}

}  // namespace quillon
