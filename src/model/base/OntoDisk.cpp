#include "model/base/OntoDisk.h"

#include "model/base/ModelTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

struct TWatch {
  std::mutex Lock;
  std::function<void(const QString &path)> Watcher;
};

TWatch &watch() {
  static TWatch watch;
  return watch;
}

void tellWatcher(const QString &path) {
  std::function<void(const QString &)> watcher;
  {
    const std::lock_guard lock(watch().Lock);
    watcher = watch().Watcher;
  }
  if (watcher)
    watcher(path);
}

// A path opened for forcing, with what it is.
struct TOpened {
  QString Path;
  int Descriptor = -1;
  bool Folder = false;
  off_t Size = 0;
};

// Whether an error of a sync says only that there is nothing to force there.
bool nothingToForce(int error) {
  return error == EINVAL || error == EROFS;
}

}  // namespace

QString ForceOntoDisk(const QStringList &paths) {
  std::vector<TOpened> opened;
  QString problem;
  const auto failed = [&problem](const QString &path, int error) {
    if (problem.isEmpty())
      problem = GetMdlText(Mdl::CouldNotBeWrittenToDisk)
                    .arg(QDir::toNativeSeparators(path), qt_error_string(error));
  };
  for (const QString &path : paths) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
      failed(path, errno);
      if (descriptor >= 0)
        ::close(descriptor);
      continue;
    }
    opened.push_back({path, descriptor, S_ISDIR(status.st_mode), status.st_size});
  }
  // The largest file is waited for first: a file system with a journal then writes the names and
  // sizes of all of them with it, and the others find nothing left to write.
  const auto order = [](const TOpened &each) { return std::pair(each.Folder, each.Folder ? 0 : -each.Size); };
  std::stable_sort(opened.begin(), opened.end(),
                   [&order](const TOpened &a, const TOpened &b) { return order(a) < order(b); });
  // Every file's writing begins before the first is waited for: a file system that writes its
  // journal once for all of them then does.
  for (const TOpened &file : opened)
    if (!file.Folder)
      ::sync_file_range(file.Descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  for (const bool folders : {false, true}) {
    for (const TOpened &each : opened) {
      if (each.Folder != folders)
        continue;
      if ((folders ? ::fsync(each.Descriptor) : ::fdatasync(each.Descriptor)) != 0 && !nothingToForce(errno))
        failed(each.Path, errno);
      else
        tellWatcher(each.Path);
    }
  }
  for (const TOpened &each : opened) ::close(each.Descriptor);
  return problem;
}

bool MakeFolders(const QString &path, QString &errorText, QStringList &made) {
  const QFileInfo folder(path);
  if (folder.isDir())
    return true;
  if (!QFileInfo::exists(folder.absolutePath()) && folder.absolutePath() != folder.absoluteFilePath() &&
      !MakeFolders(folder.absolutePath(), errorText, made))
    return false;
  if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) {
    made << folder.absoluteFilePath();
    return true;
  }
  const int error = errno;
  if (error == EEXIST && QFileInfo(path).isDir())
    return true;  // made meanwhile by another
  errorText =
      GetMdlText(Mdl::FolderCouldNotBeMade).arg(QDir::toNativeSeparators(path), qt_error_string(error));
  return false;
}

void WatchForcingOntoDisk(std::function<void(const QString &path)> watcher) {
  const std::lock_guard lock(watch().Lock);
  watch().Watcher = std::move(watcher);
}

}  // namespace quillon
