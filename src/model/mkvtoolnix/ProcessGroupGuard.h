// Nothing a run started outlives this program. Each outside program runs in a process group
// of its own, so a stop reaches whatever it started; but a program that is killed outright
// (kill -9, a crash) stops nothing, and the kernel's parent-death signal reaches only the direct
// child, not the children of a wrapper script. A small guard process, forked from this one,
// holds the other end of a socket to it: the group of every run is announced there before the
// run's program starts, and each process of a run that is seen outside that group (a launcher
// put it in a session of its own) as it is seen; when the socket closes because this program is
// gone, however it ended, the guard ends the groups and processes that were still announced and
// goes too.
//
// The guard runs in a session of its own, so that a kill of this program's process group (a
// shell's "kill %1") does not take it along. A guard that went anyway (someone killed it) is
// noticed and replaced before the next run starts and while runs go on, and the new guard is
// told the groups of every run that still goes.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace quillon::ProcessGroupGuard {

// Makes the guard when there is none (the program does so first thing, while it is small), or when the one
// there was is gone (then the new one is told every group still announced). False when no guard could be
// made: the runs then go on as before, ended by their parent-death signal alone.
bool Prepare();

// A token for the next run; each run has its own.
std::uint64_t NextToken();

// Announces `group`, the process group of the run of `token`, before its program starts (the
// guard is made first when needed).
void Announce(std::uint64_t token, pid_t group);

// Announces `process`, which started at `startTime` (clock ticks after boot), as a process of
// the run of `token` outside its group. The guard ends it only while it is still that process.
void AnnounceProcess(std::uint64_t token, pid_t process, std::uint64_t startTime);

// The run of `token` is over (nothing of it is left, or its program never ran): the guard
// forgets its group and processes.
void Withdraw(std::uint64_t token);

// The guard's process id; 0 when there is none.
pid_t GuardProcessId();

}  // namespace quillon::ProcessGroupGuard
