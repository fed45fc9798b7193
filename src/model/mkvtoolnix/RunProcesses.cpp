#include "model/mkvtoolnix/RunProcesses.h"

#include <fcntl.h>
#include <linux/kcmp.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <unordered_map>

namespace quillon {

namespace {
std::optional<std::pair<dev_t, ino_t>> identityOf(int descriptor) {
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
    return std::nullopt;
  return std::make_pair(status.st_dev, status.st_ino);
}

bool sameIdentity(const std::optional<std::pair<dev_t, ino_t>> &identity, const struct stat &target) {
  return identity && identity->first == target.st_dev && identity->second == target.st_ino;
}
}  // namespace

TRunProcesses::~TRunProcesses() {
  End();
}

void TRunProcesses::Begin(pid_t group, int inherited) {
  End();
  m_group = group;
  const std::optional<TProcessEntry> holder = ReadProcessEntry(group);
  m_since = holder ? holder->StartTime : 0;
  if (inherited >= 0)
    m_inherited = ::fcntl(inherited, F_DUPFD_CLOEXEC, 3);
  m_inheritedFile = identityOf(m_inherited);
}

void TRunProcesses::ProgramStarted(pid_t program, int outputPipe) {
  if (const std::optional<TProcessEntry> started = ReadProcessEntry(program))
    m_known.insert({started->Pid, started->StartTime});
  m_pipe = identityOf(outputPipe);
}

void TRunProcesses::End() {
  if (m_inherited >= 0)
    ::close(m_inherited);
  m_inherited = -1;
  m_inheritedFile.reset();
  m_pipe.reset();
  m_group = 0;
  m_known.clear();
  m_checked.clear();
}

// Whether `pid` holds the write end of the run's output pipe or the descriptor the run was given.
// This program's own copies, and those of a process it forks that has not yet replaced itself
// with another program, are closed on exec: they do not count, only descriptors a program
// inherited do.
bool TRunProcesses::holdsRunDescriptor(pid_t pid) const {
  bool holds = false;
  ForEachOpenDescriptor(pid, [&](int descriptor, const struct stat &target) {
    const bool pipe = sameIdentity(m_pipe, target);
    if (holds || (!pipe && !sameIdentity(m_inheritedFile, target)))
      return;
    const int flags = DescriptorFlags(pid, descriptor);
    if (flags < 0 || (flags & O_CLOEXEC))
      return;
    if (pipe)
      holds = (flags & O_ACCMODE) != O_RDONLY;
    else  // the same open file, not another opening of that file
      holds = ::syscall(SYS_kcmp, ::getpid(), pid, KCMP_FILE, m_inherited, descriptor) == 0;
  });
  return holds;
}

std::optional<std::vector<TProcessEntry>> TRunProcesses::Live() {
  if (m_group <= 0)
    return std::vector<TProcessEntry>{};
  std::optional<std::vector<TProcessEntry>> table = ReadProcessTable();
  if (!table)
    return std::nullopt;
  const pid_t self = ::getpid();
  std::vector<bool> member(table->size(), false);
  std::vector<size_t> found;
  std::unordered_multimap<pid_t, size_t> byParent;
  // Only the checked processes still there are kept: the set does not grow with every process
  // the system starts during a long run.
  std::set<TIdentity> checked;
  for (size_t i = 0; i < table->size(); ++i) {
    const TProcessEntry &process = (*table)[i];
    if (process.Pid == self)
      continue;
    byParent.emplace(process.Parent, i);
    const TIdentity identity{process.Pid, process.StartTime};
    bool belongs = process.Group == m_group || m_known.count(identity) > 0;
    if (!belongs && process.Alive() && process.StartTime >= m_since && (m_pipe || m_inheritedFile)) {
      // What a process holds it inherited when it was made: looked at once.
      belongs = m_checked.count(identity) == 0 && holdsRunDescriptor(process.Pid);
      if (!belongs)
        checked.insert(identity);
    }
    if (belongs) {
      member[i] = true;
      found.push_back(i);
    }
  }
  m_checked.swap(checked);
  // Whatever descends from a process of the run is of the run, in whatever session or group.
  for (size_t next = 0; next < found.size(); ++next) {
    const auto [first, last] = byParent.equal_range((*table)[found[next]].Pid);
    for (auto child = first; child != last; ++child) {
      if (!member[child->second]) {
        member[child->second] = true;
        found.push_back(child->second);
      }
    }
  }
  std::vector<TProcessEntry> live;
  for (const size_t i : found) {
    const TProcessEntry &process = (*table)[i];
    // Known from now on, also once its parent is gone and it is no longer found through it.
    m_known.insert({process.Pid, process.StartTime});
    if (process.Alive())
      live.push_back(process);
  }
  return live;
}

}  // namespace quillon
