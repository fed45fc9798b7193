/*
 * Keeps a process-wide table from path to the file state seen after a write, and compares that
 * with a fresh stat when asked. A file counts as the program's own only while size, modification
 * time and inode all match. One mutex guards the table, and both functions that use it hold that
 * mutex around their access.
 */
#include "model/base/OwnWrittenFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>

#include <sys/stat.h>

namespace quillon {

namespace {

struct TWrittenState {
  qint64 size = 0;
  qint64 modifiedNs = 0;
  quint64 inode = 0;
  bool operator==(const TWrittenState &other) const = default;
};

bool stateOf(const QString &path, TWrittenState &state) {
  struct stat status {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  state.size = status.st_size;
  state.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  state.inode = status.st_ino;
  return true;
}

// Links are not resolved, so a file reached by two paths has two keys.
QString keyOf(const QString &path) {
  return QFileInfo(path).absoluteFilePath();
}

std::mutex &registryLock() {
  static std::mutex lock;
  return lock;
}

QHash<QString, TWrittenState> &registry() {
  static QHash<QString, TWrittenState> written;
  return written;
}

}  // namespace

void NoteOwnWrittenFile(const QString &path) {
  TWrittenState state;
  const std::lock_guard guard(registryLock());
  // When no regular file is found, an older note is dropped, so that it can't vouch for a file put
  // there later.
  if (stateOf(path, state))
    registry().insert(keyOf(path), state);
  else
    registry().remove(keyOf(path));
}

bool IsOwnWrittenFile(const QString &path) {
  TWrittenState now;
  if (!stateOf(path, now))
    return false;
  const std::lock_guard guard(registryLock());
  const auto found = registry().constFind(keyOf(path));
  return found != registry().cend() && *found == now;
}

QStringList ForeignFiles(const QStringList &paths) {
  QStringList foreign;
  for (const QString &path : paths)
    if (QFileInfo::exists(path) && !IsOwnWrittenFile(path) && !foreign.contains(path))
      foreign << path;
  return foreign;
}

}  // namespace quillon
