#include "model/mkvtoolnix/FileWriters.h"

#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/ProcessTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace quillon {

namespace {

enum class TLeaseAnswer { NoWriter, Writer, CannotTell };

// Asks the system itself whether anybody has the file open for writing, whoever it is: a read
// lease is granted only while nobody does. It is given back at once. A writer that opens the file
// in that moment waits for the lease to be given back and tells this program by a signal; SIGURG
// is chosen for that, which is ignored unless handled. Files of other users (without the right
// to take a lease), file systems without leases and files under another's lease cannot tell.
TLeaseAnswer askByLease(const QByteArray &path, const struct stat &target) {
  const int file = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0)
    return TLeaseAnswer::CannotTell;
  struct stat opened {};
  TLeaseAnswer answer = TLeaseAnswer::CannotTell;
  if (::fstat(file, &opened) == 0 && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino &&
      S_ISREG(opened.st_mode) && ::fcntl(file, F_SETSIG, SIGURG) == 0) {
    if (::fcntl(file, F_SETLEASE, F_RDLCK) == 0) {
      ::fcntl(file, F_SETLEASE, F_UNLCK);
      answer = TLeaseAnswer::NoWriter;
    } else if (errno == EAGAIN) {
      answer = TLeaseAnswer::Writer;
    }
  }
  ::close(file);
  return answer;
}

// How long a write access that no process is seen to hold is waited for to go.
constexpr int kLetGoMs = 1000;

// A program that was just seen to end can still hold the file for a moment: the system lets go
// of an ended program's files on its way out, and may do so after the program is already listed
// as ended. So a writer that no process is seen to be is asked about again each time a writer of
// the file closes it, for a moment, before it counts. True when none is left.
bool lastWriterLetGo(const QByteArray &path, const struct stat &target) {
  const int closes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (closes < 0)
    return false;
  bool letGo = false;
  if (::inotify_add_watch(closes, path.constData(), IN_CLOSE_WRITE) >= 0) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      // Asked after the watch is set: a close between the two is not missed.
      if ((letGo = askByLease(path, target) == TLeaseAnswer::NoWriter))
        break;
      const qint64 left = kLetGoMs - waited.elapsed();
      if (left <= 0)
        break;
      pollfd closed{closes, POLLIN, 0};
      if (::poll(&closed, 1, static_cast<int>(left)) > 0) {
        char events[4096];
        while (::read(closes, events, sizeof events) > 0) {
        }
      }
    }
  }
  ::close(closes);
  return letGo;
}

// The processes that hold a descriptor of the file opened for writing, as far as they can be
// seen (those of this user; all of them for the administrator).
std::vector<TFileWriter> writersByDescriptors(const struct stat &target) {
  std::vector<TFileWriter> writers;
  ForEachProcessId([&](pid_t pid) {
    bool writes = false;
    ForEachOpenDescriptor(pid, [&](int descriptor, const struct stat &open) {
      if (writes || open.st_dev != target.st_dev || open.st_ino != target.st_ino)
        return;
      const int flags = DescriptorFlags(pid, descriptor);
      writes = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
    });
    if (writes)
      writers.push_back({pid, ProcessName(pid)});
  });
  return writers;
}

}  // namespace

QString TFileWriters::Text() const {
  QStringList names;
  for (const TFileWriter &writer : Named)
    names << GetMdlText(Mdl::ProgramWithProcessId)
                 .arg(writer.Name.isEmpty() ? QStringLiteral("?") : writer.Name)
                 .arg(writer.Pid);
  if (Unseen)
    names << GetMdlText(Mdl::ProgramNotSeenFromHere);
  return names.join(QStringLiteral(", "));
}

TFileWriters FindFileWriters(const QString &file) {
  TFileWriters writers;
  const QByteArray path = QFile::encodeName(file);
  struct stat target {};
  if (file.isEmpty() || ::stat(path.constData(), &target) != 0)
    return writers;
  // The lease answers at once on most files; the process list is read only to name the writers,
  // or when the lease cannot tell.
  const TLeaseAnswer lease = askByLease(path, target);
  if (lease == TLeaseAnswer::NoWriter)
    return writers;
  writers.Named = writersByDescriptors(target);
  writers.Unseen = lease == TLeaseAnswer::Writer && writers.Named.empty() && !lastWriterLetGo(path, target);
  return writers;
}

QString StillOpenForWriting(const QString &file) {
  const TFileWriters writers = FindFileWriters(file);
  if (writers.Empty())
    return {};
  return GetMdlText(Mdl::StillOpenForWritingBy).arg(QDir::toNativeSeparators(file), writers.Text());
}

}  // namespace quillon
