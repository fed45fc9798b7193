// The processes of one run of an outside program, wherever they went. The run's process group
// holds only what stayed in it: a launcher may start the real program in a session or group of
// its own (`setsid`, `timeout`, a sandbox), and such a program may outlive the launcher. A process
// belongs to the run when
//   - it is in the run's process group,
//   - it is the run's program, or descends from a process of the run while that lives,
//   - it was seen as a process of the run before (its id and start time name it for good), or
//   - it holds a descriptor that only the run's processes inherit: the write end of the run's
//     output pipe, or the very descriptor the run was given to hold (the same open file, not
//     merely the same file; where the kernel cannot compare open files, this sign is not used).
// Only processes started since the run began can hold those descriptors, so only theirs are
// looked at.
#pragma once

#include "model/mkvtoolnix/ProcessTable.h"

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace quillon {

class TRunProcesses {
public:
  TRunProcesses() = default;
  ~TRunProcesses();
  TRunProcesses(const TRunProcesses &) = delete;
  TRunProcesses &operator=(const TRunProcesses &) = delete;

  // A run of the process group `group`, made by the process of the same id (no process of the
  // run is older). `inherited` is the descriptor the run's program was given to hold (-1: none);
  // a copy of it is kept until End.
  void Begin(pid_t group, int inherited);
  // The run's program has started as `program`; `outputPipe` is this program's end of the run's
  // output pipe.
  void ProgramStarted(pid_t program, int outputPipe);
  // This program's end of the output pipe was closed (every process of the run had closed its
  // end): the pipe's identity may belong to another pipe from now on.
  void OutputPipeClosed() { m_pipe.reset(); }
  // The run is over: nothing is looked for any more.
  void End();

  // The processes of the run that live now; nothing when the system's process list cannot be
  // read.
  std::optional<std::vector<TProcessEntry>> Live();

private:
  using TIdentity = std::pair<pid_t, std::uint64_t>;  // process id and start time
  bool holdsRunDescriptor(pid_t pid) const;

  pid_t m_group = 0;
  std::uint64_t m_since = 0;
  int m_inherited = -1;
  std::optional<std::pair<dev_t, ino_t>> m_pipe;
  std::optional<std::pair<dev_t, ino_t>> m_inheritedFile;
  std::set<TIdentity> m_known;  // seen as processes of the run
  // Started since the run began, seen to hold none of its descriptors, and there at the last look.
  std::set<TIdentity> m_checked;
};

}  // namespace quillon
