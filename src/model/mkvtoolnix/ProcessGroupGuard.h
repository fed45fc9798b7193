// Nothing a run started outlives this program. Each outside program runs in a process group
// of its own, so a stop reaches whatever it started; but a program that is killed outright
// (kill -9, a crash) stops nothing, and the kernel's parent-death signal reaches only the direct
// child, not the children of a wrapper script. A small guard process, forked from this one,
// holds the other end of a socket to it: every starting program announces its group there
// before it runs, and when the socket closes because this program is gone, however it ended,
// the guard ends the groups that were still announced and goes too.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace quillon::ProcessGroupGuard {

// Makes the guard when there is none (or the one there was is gone) and returns the socket a
// starting program announces its group on; -1 when no guard could be made (the program then
// runs as before, ended by its parent-death signal alone).
int Prepare();

// In the child just after fork, before it runs the program: announces the child's own process
// group under `token`. Uses only async-signal-safe calls.
void AnnounceFromChild(int socket, std::uint64_t token);

// A token for the next start; each start has its own, so that a start that failed before the
// program ran can still be withdrawn.
std::uint64_t NextToken();

// The run of `token` is over (its program ended and was reaped, or never ran): the guard
// forgets its group.
void Withdraw(std::uint64_t token);

// The guard's process id; 0 when there is none.
pid_t GuardProcessId();

}  // namespace quillon::ProcessGroupGuard
