#include "model/mkvtoolnix/FileWriters.h"

#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/ProcessTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <utility>

namespace quillon {

namespace {

enum class TLeaseAnswer { NoWriter, Writer, CannotTell };

// Which opens of the file a lease asks about: a read lease is refused while anybody has the file
// open for writing, a write lease while anybody has it open at all (this process included).
enum class TOpens { ForWriting, Any };

// Asks the system itself whether anybody has the file open for writing, whoever it is: a read
// lease is granted only while nobody does. It is given back at once. A writer that opens the file
// in that moment waits for the lease to be given back and tells this program by a signal; SIGURG
// is chosen for that, which is ignored unless handled. Files of other users (without the right
// to take a lease), file systems without leases and files under another's lease cannot tell.
TLeaseAnswer askByLease(const QByteArray &path, const struct stat &target,
                        TOpens opens = TOpens::ForWriting) {
  // Only the file's owner may take a lease on it, unless privileged: a user who sees no other
  // user's descriptors cannot ask about their files either.
  if (!OtherUsersDescriptorsSeen() && target.st_uid != ::geteuid())
    return TLeaseAnswer::CannotTell;
  const int file = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0)
    return TLeaseAnswer::CannotTell;
  struct stat opened {};
  TLeaseAnswer answer = TLeaseAnswer::CannotTell;
  if (::fstat(file, &opened) == 0 && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino &&
      S_ISREG(opened.st_mode) && ::fcntl(file, F_SETSIG, SIGURG) == 0) {
    if (::fcntl(file, F_SETLEASE, opens == TOpens::Any ? F_WRLCK : F_RDLCK) == 0) {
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
bool lastWriterLetGo(const QByteArray &path, const struct stat &target, TOpens opens = TOpens::ForWriting) {
  const int closes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (closes < 0)
    return false;
  bool letGo = false;
  const uint32_t watched = opens == TOpens::Any ? IN_CLOSE_WRITE | IN_CLOSE_NOWRITE : IN_CLOSE_WRITE;
  if (::inotify_add_watch(closes, path.constData(), watched) >= 0) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      // Asked after the watch is set: a close between the two is not missed.
      if ((letGo = askByLease(path, target, opens) == TLeaseAnswer::NoWriter))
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

// Whether the process runs this very program (a helper forked from it, or the user's other start
// of it, handed the same file among its arguments): it never writes the file behind this one's back.
bool runsThisProgram(pid_t pid) {
  static const std::optional<std::pair<dev_t, ino_t>> self = [] {
    struct stat program {};
    return ::stat("/proc/self/exe", &program) == 0 ? std::optional(std::pair(program.st_dev, program.st_ino))
                                                   : std::nullopt;
  }();
  struct stat program {};
  const QByteArray exe = QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/exe");
  return self && ::stat(exe.constData(), &program) == 0 && std::pair(program.st_dev, program.st_ino) == *self;
}

// The processes that hold a descriptor of the file opened for writing, as far as they can be seen
// (those of this user; all of them for the administrator).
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

// The processes that use a file, as a look at them found them: those that count, and whether
// any that do not (this process, those it was started by, readers from before the write) hold it
// open, for reading only or also for writing.
struct THolderLook {
  std::vector<TFileWriter> Counted;
  bool LeftOutHoldIt = false;
  bool LeftOutWriteIt = false;
};

// How a process uses the file: names it among its arguments, has it open, for writing too.
struct TUse {
  bool Named = false;
  bool Opened = false;
  bool Writes = false;
};

TUse useOfFile(pid_t pid, const struct stat &target, const QByteArrayList &paths) {
  TUse use;
  if (!runsThisProgram(pid)) {
    for (const QByteArray &argument : ProcessArguments(pid))
      use.Named = use.Named || paths.contains(argument);
  }
  ForEachOpenDescriptor(pid, [&](int descriptor, const struct stat &open) {
    if (open.st_dev != target.st_dev || open.st_ino != target.st_ino)
      return;
    use.Opened = true;
    if (!use.Writes) {
      // Flags that cannot be read are taken for a writer's.
      const int flags = DescriptorFlags(pid, descriptor);
      use.Writes = flags < 0 || (flags & O_ACCMODE) != O_RDONLY;
    }
  });
  return use;
}

// Whether the process was running before `runStart` (0: no start known, nothing was).
bool startedBefore(pid_t pid, std::uint64_t runStart) {
  if (runStart == 0)
    return false;
  const std::optional<TProcessEntry> process = ReadProcessEntry(pid);
  return process && process->StartTime < runStart;
}

THolderLook lookAtHolders(const struct stat &target, const QByteArrayList &paths, std::uint64_t runStart) {
  THolderLook look;
  const pid_t self = ::getpid();
  const std::vector<pid_t> starters = AncestorsOfThisProcess();
  ForEachProcessId([&](pid_t pid) {
    const bool ownOrStarter =
        pid == self || std::find(starters.begin(), starters.end(), pid) != starters.end();
    const TUse use = useOfFile(pid, target, ownOrStarter ? QByteArrayList() : paths);
    if (!use.Named && !use.Opened)
      return;
    // A writer counts whoever it is; a reader only when it may be part of the write (a launcher's
    // mkvpropedit that left the run's group looks at the file before it writes).
    if (!ownOrStarter && (use.Writes || !startedBefore(pid, runStart))) {
      look.Counted.push_back({pid, ProcessName(pid)});
      return;
    }
    look.LeftOutHoldIt = look.LeftOutHoldIt || use.Opened;
    look.LeftOutWriteIt = look.LeftOutWriteIt || use.Writes;
  });
  return look;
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
  writers.CannotTell = lease == TLeaseAnswer::CannotTell;
  writers.Named = writersByDescriptors(target);
  writers.Unseen = lease == TLeaseAnswer::Writer && writers.Named.empty() && !lastWriterLetGo(path, target);
  return writers;
}

TFileWriters FindFileHolders(const QString &file, std::uint64_t runStart) {
  TFileWriters holders;
  const QByteArray path = QFile::encodeName(file);
  struct stat target {};
  if (file.isEmpty() || ::stat(path.constData(), &target) != 0)
    return holders;
  // Not only who has it open: a program handed the file may open it a moment later.
  QByteArrayList paths{path, QFile::encodeName(QFileInfo(file).absoluteFilePath())};
  if (const QString canonical = QFileInfo(file).canonicalFilePath(); !canonical.isEmpty())
    paths << QFile::encodeName(canonical);
  const THolderLook look = lookAtHolders(target, paths, runStart);
  holders.Named = look.Counted;
  if (!holders.Named.empty() || look.LeftOutWriteIt)
    return holders;
  // The system is asked about the processes that cannot be seen: whether any has the file open
  // at all, or, while processes that do not count hold it, whether any has it open for writing.
  const TOpens opens = look.LeftOutHoldIt ? TOpens::ForWriting : TOpens::Any;
  const TLeaseAnswer lease = askByLease(path, target, opens);
  holders.CannotTell = lease == TLeaseAnswer::CannotTell;
  holders.Unseen = lease == TLeaseAnswer::Writer && !lastWriterLetGo(path, target, opens);
  return holders;
}

QString StillHeldOpen(const QString &file, std::uint64_t runStart) {
  const TFileWriters holders = FindFileHolders(file, runStart);
  if (holders.Empty())
    return {};
  return GetMdlText(Mdl::StillInUseBy).arg(QDir::toNativeSeparators(file), holders.Text());
}

QString StillOpenForWriting(const QString &file) {
  const TFileWriters writers = FindFileWriters(file);
  if (writers.Empty())
    return {};
  return GetMdlText(Mdl::StillOpenForWritingBy).arg(QDir::toNativeSeparators(file), writers.Text());
}

}  // namespace quillon
