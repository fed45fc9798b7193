#include "model/mkvtoolnix/ProcessTable.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace quillon {

namespace {

// Reads up to `size - 1` bytes of a small /proc file into `text`, terminated; the length, or -1.
ssize_t readSmallFile(const char *path, char *text, size_t size) {
  const int file = ::open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0)
    return -1;
  ssize_t length = 0;
  do {
    length = ::read(file, text, size - 1);
  } while (length < 0 && errno == EINTR);
  ::close(file);
  if (length < 0)
    return -1;
  text[length] = '\0';
  return length;
}

// "pid (name) state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
// cutime cstime priority nice threads itrealvalue starttime ...": the name may hold anything,
// but it ends at the last ')'.
bool parseStat(const char *text, TProcessEntry &entry) {
  const char *nameEnd = std::strrchr(text, ')');
  if (!nameEnd)
    return false;
  int parent = 0;
  int group = 0;
  unsigned long long start = 0;
  if (std::sscanf(nameEnd + 1,
                  " %c %d %d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                  &entry.State, &parent, &group, &start) != 4)
    return false;
  entry.Parent = parent;
  entry.Group = group;
  entry.StartTime = start;
  return true;
}

bool isProcessName(const char *name) {
  if (name[0] < '1' || name[0] > '9')
    return false;
  for (const char *c = name; *c; ++c) {
    if (*c < '0' || *c > '9')
      return false;
  }
  return true;
}

std::atomic<bool> &otherUsersDescriptorsSeen() {
  static std::atomic<bool> seen{true};
  return seen;
}

// Whether the descriptors of `pid` are left out as those of another user.
bool hiddenAsAnotherUsers(pid_t pid) {
  if (otherUsersDescriptorsSeen().load(std::memory_order_relaxed))
    return false;
  const std::optional<uid_t> owner = ProcessOwner(pid);
  return !owner || *owner != ::geteuid();
}

int pidfdOpen(pid_t pid) {
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

std::optional<TProcessEntry> ReadProcessEntry(pid_t pid) {
  if (pid <= 0)
    return std::nullopt;
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
  // The fields up to the start time fit well within this, whatever the name.
  char text[512];
  TProcessEntry entry;
  entry.Pid = pid;
  if (readSmallFile(path, text, sizeof text) <= 0 || !parseStat(text, entry))
    return std::nullopt;
  return entry;
}

bool ForEachProcessId(const std::function<void(pid_t pid)> &visit) {
  DIR *processes = ::opendir("/proc");
  if (!processes)
    return false;
  while (const dirent *entry = ::readdir(processes)) {
    if (isProcessName(entry->d_name))
      visit(pid_t(std::strtol(entry->d_name, nullptr, 10)));
  }
  ::closedir(processes);
  return true;
}

std::optional<std::vector<TProcessEntry>> ReadProcessTable() {
  std::vector<TProcessEntry> table;
  table.reserve(512);
  const bool listed = ForEachProcessId([&table](pid_t pid) {
    // One that ended meanwhile is simply not listed.
    if (const std::optional<TProcessEntry> process = ReadProcessEntry(pid))
      table.push_back(*process);
  });
  if (!listed)
    return std::nullopt;
  return table;
}

QString ProcessName(pid_t pid) {
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%d/comm", int(pid));
  char text[64];
  if (readSmallFile(path, text, sizeof text) <= 0)
    return {};
  return QString::fromUtf8(text).trimmed();
}

QByteArrayList ProcessArguments(pid_t pid) {
  QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!arguments.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    return {};
  QByteArray text = arguments.readAll();
  if (text.endsWith('\0'))
    text.chop(1);
  return text.isEmpty() ? QByteArrayList() : text.split('\0');
}

bool ForEachOpenDescriptor(pid_t pid,
                           const std::function<void(int descriptor, const struct stat &target)> &visit) {
  if (hiddenAsAnotherUsers(pid))
    return false;
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%d/fd", int(pid));
  const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return false;
  DIR *descriptors = ::fdopendir(folder);
  if (!descriptors) {
    ::close(folder);
    return false;
  }
  while (const dirent *entry = ::readdir(descriptors)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
      continue;
    struct stat target {};
    // The link is followed to what the descriptor refers to (closed meanwhile: left out).
    if (::fstatat(folder, entry->d_name, &target, 0) == 0)
      visit(int(std::strtol(entry->d_name, nullptr, 10)), target);
  }
  ::closedir(descriptors);
  return true;
}

int DescriptorFlags(pid_t pid, int descriptor) {
  if (hiddenAsAnotherUsers(pid))
    return -1;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/fdinfo/%d", int(pid), descriptor);
  char text[512];
  if (readSmallFile(path, text, sizeof text) <= 0)
    return -1;
  const char *flags = std::strstr(text, "flags:");
  if (!flags)
    return -1;
  return int(std::strtol(flags + 6, nullptr, 8));
}

std::uint64_t ProcessClockNow() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  const auto ticks = static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
  return static_cast<std::uint64_t>(now.tv_sec) * ticks +
         static_cast<std::uint64_t>(now.tv_nsec) * ticks / 1000000000u;
}

std::uint64_t ProcessClockAt(const timespec &wallClock) {
  timespec wall{};
  timespec boot{};
  ::clock_gettime(CLOCK_REALTIME, &wall);
  ::clock_gettime(CLOCK_BOOTTIME, &boot);
  const auto ns = [](const timespec &time) { return __int128(time.tv_sec) * 1000000000 + time.tv_nsec; };
  const __int128 sinceBoot = ns(wallClock) - (ns(wall) - ns(boot));
  if (sinceBoot <= 0)
    return 0;
  return static_cast<std::uint64_t>(sinceBoot * ::sysconf(_SC_CLK_TCK) / 1000000000);
}

std::vector<pid_t> AncestorsOfThisProcess() {
  std::vector<pid_t> ancestors;
  for (pid_t pid = ::getppid(); pid > 0 && ancestors.size() < 4096;) {
    ancestors.push_back(pid);
    const std::optional<TProcessEntry> process = ReadProcessEntry(pid);
    if (!process)
      break;
    pid = process->Parent;
  }
  return ancestors;
}

std::optional<uid_t> ProcessOwner(pid_t pid) {
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%d", int(pid));
  struct stat status {};
  if (::stat(path, &status) != 0)
    return std::nullopt;
  return status.st_uid;
}

void SeeOtherUsersDescriptors(bool seen) {
  otherUsersDescriptorsSeen().store(seen);
}

bool OtherUsersDescriptorsSeen() {
  return otherUsersDescriptorsSeen().load(std::memory_order_relaxed);
}

bool SignalProcess(const TProcessEntry &process, int signal) {
  const int handle = pidfdOpen(process.Pid);
  if (handle < 0) {
    if (errno != ENOSYS)
      return false;
    // A kernel without process handles: the start time is checked just before the signal.
    const std::optional<TProcessEntry> now = ReadProcessEntry(process.Pid);
    return now && now->StartTime == process.StartTime && ::kill(process.Pid, signal) == 0;
  }
  // The handle holds the process it was opened for: once that is seen to be the one meant, the
  // signal reaches no other.
  const std::optional<TProcessEntry> now = ReadProcessEntry(process.Pid);
  const bool sent = now && now->StartTime == process.StartTime &&
                    ::syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0;
  ::close(handle);
  return sent;
}

}  // namespace quillon
