// The system's processes as /proc shows them: who each one is, who started it, which group it is
// in and what it holds open. A process id alone may name another process by the
// time it is used; with the start time beside it, it names one process for good.
#pragma once

#include <QByteArrayList>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quillon {

struct TProcessEntry {
  pid_t Pid = 0;
  pid_t Parent = 0;
  pid_t Group = 0;
  char State = 0;
  std::uint64_t StartTime = 0;  // in clock ticks after boot
  // A zombie (or a process being torn down) does nothing any more.
  bool Alive() const { return State != 0 && State != 'Z' && State != 'X'; }
};

// The process `pid` now; nothing when there is none.
std::optional<TProcessEntry> ReadProcessEntry(pid_t pid);

// Calls `visit` with the id of each process the system lists. False when its list cannot be
// read.
bool ForEachProcessId(const std::function<void(pid_t pid)> &visit);

// Every process the system lists; nothing when its list cannot be read.
std::optional<std::vector<TProcessEntry>> ReadProcessTable();

// The name of the program the process runs, as the system keeps it (at most 15 bytes); empty
// when it is gone.
QString ProcessName(pid_t pid);

// The arguments the process was started with (its program first), as the system keeps them;
// empty when it is gone or they cannot be read.
QByteArrayList ProcessArguments(pid_t pid);

// Calls `visit` with each open descriptor of `pid` and the status of what it refers to (a pipe
// or file; st_dev and st_ino tell which). False when the descriptors cannot be read (the process
// is gone or another user's).
bool ForEachOpenDescriptor(pid_t pid,
                           const std::function<void(int descriptor, const struct stat &target)> &visit);

// The flags the descriptor `descriptor` of `pid` was opened with (O_ACCMODE tells read or
// write); -1 when they cannot be read.
int DescriptorFlags(pid_t pid, int descriptor);

// The system's clock of process start times now (clock ticks after boot, as StartTime counts).
std::uint64_t ProcessClockNow();
// The same clock at a time of the wall clock (seconds since 1970); 0 for a time before the boot.
std::uint64_t ProcessClockAt(const timespec &wallClock);

// The processes this one was started by, its parent first, up to the first process of the system.
std::vector<pid_t> AncestorsOfThisProcess();

// The user the process runs as; nothing when it is gone.
std::optional<uid_t> ProcessOwner(pid_t pid);

// For tests run by the administrator: processes of other users then show no descriptors, as they
// do to a user without privileges (who sees only their arguments).
void SeeOtherUsersDescriptors(bool seen);
bool OtherUsersDescriptorsSeen();

// Sends `signal` to that very process, never to one that took its id since it ended. False when
// it is gone or may not be signalled.
bool SignalProcess(const TProcessEntry &process, int signal);

}  // namespace quillon
