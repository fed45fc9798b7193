#include "model/mkvtoolnix/ChildProcess.h"

#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/ProcessGroupGuard.h"
#include "model/mkvtoolnix/ProcessTable.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace quillon {

namespace {
// How long one wait for output lasts before the loop looks at stop requests and time limits.
constexpr int kPollMs = 20;
// A run asked to end gets this long before whatever is left of it is killed.
constexpr int kGraceMs = 2000;
// How long a killed run is waited for. A program stuck in a file system that no longer answers
// may take longer; it is then left to the guard (LeftRunning).
constexpr int kKilledWaitMs = 10000;
// How often the run's processes are looked at while their end is awaited.
constexpr int kGroupPollMs = 10;
// How often a running run is looked at for processes outside its group, for the guard (and so
// that they are known as the run's once the process that started them is gone): soon after the
// start, then less and less often, since a long run has long settled what it started.
constexpr int kFirstWatchMs = 200;
constexpr int kLongestWatchMs = 3200;
// Processes outside its group one run announces to the guard at most, which guards a limited
// number for all runs together.
constexpr size_t kGuardedOutsideGroup = 64;

void reapChild(pid_t child) {
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// The run's process group is made by a child of its own that ends at once and stays unreaped
// until nothing of the run is left: as long as it is an unreaped zombie, its process id, and so
// the group's id, belongs to no other process. A signal to the group then never reaches a
// stranger, however late it comes and whenever the run's own program was reaped (after that, a
// group id that is the program's own could be given to a new process and its group). -1 when no
// group could be made.
pid_t makeGroupHolder() {
  const pid_t holder = ::vfork();
  if (holder == 0) {
    ::setpgid(0, 0);
    ::_exit(0);
  }
  if (holder < 0)
    return -1;
  // vfork returns once the holder has ended; WNOWAIT leaves it unreaped.
  siginfo_t info{};
  while (::waitid(P_PID, id_t(holder), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  if (::getpgid(holder) == holder)
    return holder;
  reapChild(holder);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess() {
  if (m_outcome == Outcome::Running)
    Terminate();
  else
    endWhatIsLeft();
  // A program that did not end even when killed is left to the guard; it is not waited for.
  if (m_child > 0 && !reapDirectChild(false))
    ::kill(m_child, SIGKILL);
  if (m_childPidfd >= 0)
    ::close(m_childPidfd);
  if (m_outputPipe >= 0)
    ::close(m_outputPipe);
}

void ChildProcess::announceGroup() {
  // The group is announced to the guard before the program runs, so no child of it is ever
  // unguarded.
  m_guardToken = ProcessGroupGuard::NextToken();
  ProcessGroupGuard::Announce(m_guardToken, m_group);
}

namespace {
// What the new process needs, made before it exists: between vfork and exec it shares this
// program's memory while the starting thread waits, so it allocates nothing and makes only
// system calls.
struct TChildSetup {
  const char *path;
  char *const *arguments;
  char *const *environment;
  pid_t parent;
  pid_t group;
  int input;
  int output;
  int inherited;
  sigset_t signalMask;           // the starting thread's own, which the program gets
  volatile int errorNumber = 0;  // set by the new process when it cannot become the program
};

[[noreturn]] void becomeProgram(TChildSetup &setup) {
  // Handlers of this program mean nothing in the new one; until exec they would run on memory
  // it shares with this one. Signals this program ignores stay ignored, as an exec keeps them,
  // except the broken pipe, which a program is to see as usual.
  struct sigaction action {};
  for (int signal = 1; signal < NSIG; ++signal) {
    if (::sigaction(signal, nullptr, &action) != 0)
      continue;
    if (action.sa_handler == SIG_DFL || (action.sa_handler == SIG_IGN && signal != SIGPIPE))
      continue;
    action.sa_handler = SIG_DFL;
    action.sa_flags = 0;
    ::sigaction(signal, &action, nullptr);
  }
  // The run's own process group, so that a stop also reaches whatever the program started
  // (a wrapper script's children would otherwise keep running, hold the pipe open and write on).
  if (::setpgid(0, setup.group) != 0 || ::dup2(setup.input, 0) < 0 || ::dup2(setup.output, 1) < 0 ||
      ::dup2(setup.output, 2) < 0) {
    setup.errorNumber = errno;
    ::_exit(127);
  }
  // The program gets its three channels and no other file of this one: a program left running
  // would otherwise keep pipes open that others wait on. The one exception is a descriptor it
  // is meant to hold, such as the lock that marks a write as still running.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  if (setup.inherited >= 0)
    ::fcntl(setup.inherited, F_SETFD, 0);
  // The program never outlives this one, not even a kill that leaves no time to stop it: the
  // kernel ends it when the thread that started it is gone (the run waits on that thread, so
  // that is the end of this process), and the guard ends the rest of its group. A parent that
  // went before the request was made is noticed by the changed parent id.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != setup.parent) {
    setup.errorNumber = ESRCH;
    ::_exit(127);
  }
  ::sigprocmask(SIG_SETMASK, &setup.signalMask, nullptr);
  ::execve(setup.path, setup.arguments, setup.environment);
  setup.errorNumber = errno;
  ::_exit(127);
}

std::vector<char *> pointersTo(std::vector<QByteArray> &texts) {
  std::vector<char *> pointers;
  pointers.reserve(texts.size() + 1);
  for (QByteArray &text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

QString systemError(int number) {
  return QString::fromLocal8Bit(std::strerror(number));
}
}  // namespace

// Started by vfork, not fork: a fork copies the page tables of this whole program (tens of
// milliseconds for a large one), which every save into a Matroska file would wait for.
bool ChildProcess::spawn(const QString &program, const QStringList &arguments) {
  const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
  if (path.isEmpty()) {
    m_errorString = QStringLiteral("%1: %2").arg(program, systemError(ENOENT));
    return false;
  }
  std::vector<QByteArray> argumentBytes{QFile::encodeName(path)};
  for (const QString &argument : arguments) argumentBytes.push_back(QFile::encodeName(argument));
  std::vector<char *> argumentPointers = pointersTo(argumentBytes);
  std::vector<QByteArray> environmentBytes;
  std::vector<char *> environmentPointers;
  if (m_environment) {
    for (const QString &entry : *m_environment) environmentBytes.push_back(entry.toLocal8Bit());
    environmentPointers = pointersTo(environmentBytes);
  }

  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    m_errorString = systemError(errno);
    return false;
  }
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0) {
    m_errorString = systemError(errno);
    ::close(output[0]);
    ::close(output[1]);
    return false;
  }
  TChildSetup setup{argumentPointers.front(),
                    argumentPointers.data(),
                    m_environment ? environmentPointers.data() : environ,
                    ::getpid(),
                    m_group,
                    input,
                    output[1],
                    m_inherited,
                    {}};
  // No handler of this program may run in the new process before it has reset them all.
  sigset_t all;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &setup.signalMask);
  const pid_t child = ::vfork();
  if (child == 0)
    becomeProgram(setup);
  const int forkError = errno;
  ::pthread_sigmask(SIG_SETMASK, &setup.signalMask, nullptr);
  ::close(input);
  ::close(output[1]);
  if (child < 0 || setup.errorNumber != 0) {
    ::close(output[0]);
    if (child > 0)
      reapChild(child);
    m_errorString = systemError(child < 0 ? forkError : setup.errorNumber);
    return false;
  }
  m_child = child;
  // The program is an unreaped child now, so the pidfd is surely its own.
  m_childPidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  m_outputPipe = output[0];
  ::fcntl(m_outputPipe, F_SETFL, O_NONBLOCK);
  return true;
}

bool ChildProcess::Start(const QString &program, const QStringList &arguments) {
  m_output.clear();
  m_errorString.clear();
  m_exitCode = -1;
  m_pid = 0;
  m_stoppedByUs = false;
  m_leftRunning = false;
  m_normalExit = false;
  if (program.isEmpty()) {
    m_errorString = GetMdlText(Mdl::NoProgramGiven);
    m_outcome = Outcome::FailedToStart;
    return false;
  }
  m_group = makeGroupHolder();
  if (m_group <= 0) {
    m_group = 0;
    m_errorString = GetMdlText(Mdl::NoProcessGroup);
    m_outcome = Outcome::FailedToStart;
    return false;
  }
  m_run.Begin(m_group, m_inherited);
  announceGroup();
  if (!spawn(program, arguments)) {
    m_outcome = Outcome::FailedToStart;
    endWhatIsLeft();
    return false;
  }
  m_run.ProgramStarted(m_child, m_outputPipe);
  m_announced.clear();
  m_lastWatch.start();
  m_watchMs = kFirstWatchMs;
  m_pid = m_child;
  m_outcome = Outcome::Running;
  return true;
}

ChildProcess::Outcome ChildProcess::RunToEnd(const QString &program, const QStringList &arguments) {
  if (!Start(program, arguments))
    return m_outcome;
  QElapsedTimer timer;
  timer.start();
  while (Running()) {
    m_output += ReadOutput(kPollMs);
    if (StopRequested()) {
      Terminate();
    } else if (m_timeLimitMs > 0 && timer.elapsed() >= m_timeLimitMs) {
      Terminate();
      m_outcome = Outcome::TimedOut;
    }
  }
  m_output += drainOutput();
  return m_outcome;
}

QByteArray ChildProcess::drainOutput() {
  QByteArray bytes;
  // A bounded number of reads: a program that writes without pause still leaves the caller
  // time to look at stop requests.
  for (int reads = 0; m_outputPipe >= 0 && reads < 64; ++reads) {
    char buffer[65536];
    const ssize_t got = ::read(m_outputPipe, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, got);
      continue;
    }
    if (got < 0 && errno == EINTR)
      continue;
    if (got == 0) {  // every process of the run that held the pipe has closed it
      ::close(m_outputPipe);
      m_outputPipe = -1;
      m_run.OutputPipeClosed();
    }
    break;
  }
  return bytes;
}

QByteArray ChildProcess::ReadOutput(int waitMs) {
  QByteArray bytes = drainOutput();
  if (!bytes.isEmpty() || waitMs <= 0 || (m_child <= 0 && m_outputPipe < 0))
    return bytes;
  pollfd ends[2];
  nfds_t count = 0;
  if (m_outputPipe >= 0)
    ends[count++] = {m_outputPipe, POLLIN, 0};
  if (m_childPidfd >= 0)
    ends[count++] = {m_childPidfd, POLLIN, 0};
  ::poll(ends, count, waitMs);
  // A program that ended is reaped at once, so that a wait for output does not return at once
  // again and again.
  reapDirectChild(false);
  return drainOutput();
}

bool ChildProcess::reapDirectChild(bool block) {
  if (m_child <= 0)
    return true;
  siginfo_t info{};
  while (::waitid(P_PID, id_t(m_child), &info, WEXITED | (block ? 0 : WNOHANG)) != 0) {
    if (errno == EINTR)
      continue;
    info = {};  // no such child any more: counted as ended, and not as ended well
    info.si_pid = m_child;
    info.si_code = CLD_KILLED;
    break;
  }
  if (info.si_pid == 0)
    return false;  // still runs
  m_normalExit = info.si_code == CLD_EXITED;
  m_exitCode = m_normalExit ? info.si_status : -1;
  m_child = 0;
  if (m_childPidfd >= 0)
    ::close(m_childPidfd);
  m_childPidfd = -1;
  return true;
}

bool ChildProcess::waitForDirectChild(int timeoutMs) {
  if (timeoutMs < 0)
    return reapDirectChild(true);
  if (reapDirectChild(false))
    return true;
  if (m_childPidfd >= 0) {
    pollfd end{m_childPidfd, POLLIN, 0};
    ::poll(&end, 1, timeoutMs);
  } else {
    QThread::msleep(static_cast<unsigned long>(timeoutMs));
  }
  return reapDirectChild(false);
}

bool ChildProcess::Running() {
  if (m_outcome != Outcome::Running)
    return false;
  // A guard that went while the run goes is replaced now, not only at the next start.
  ProcessGroupGuard::Prepare();
  if (directChildEnded()) {
    noteEnd();
    return false;
  }
  if (m_lastWatch.elapsed() >= m_watchMs) {
    m_watchMs = std::min(2 * m_watchMs, kLongestWatchMs);
    Watch();
  }
  return true;
}

void ChildProcess::Watch() {
  m_lastWatch.start();
  if (m_outcome == Outcome::Running)
    runProcesses();
}

std::optional<std::vector<TProcessEntry>> ChildProcess::runProcesses() {
  std::optional<std::vector<TProcessEntry>> live = m_run.Live();
  if (live) {
    for (const TProcessEntry &process : *live) {
      // The guard ends the run's group with this program, and these one by one.
      if (process.Group != m_group && m_guardToken != 0 && m_announced.size() < kGuardedOutsideGroup &&
          m_announced.insert({process.Pid, process.StartTime}).second)
        ProcessGroupGuard::AnnounceProcess(m_guardToken, process.Pid, process.StartTime);
    }
  }
  return live;
}

bool ChildProcess::WaitForEnd(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (Running()) {
    if (StopRequested()) {
      Terminate();
      break;
    }
    if (timeoutMs >= 0 && timer.elapsed() >= timeoutMs)
      return false;
    m_output += ReadOutput(kPollMs);
  }
  m_output += drainOutput();
  return true;
}

void ChildProcess::Terminate() {
  if (m_outcome != Outcome::Running)
    return;
  if (directChildEnded()) {
    noteEnd();
    return;
  }
  m_stoppedByUs = true;
  const bool ended = endGroup();
  // Reaping here is what keeps a zombie from staying behind; a program that did not even end
  // when killed is not waited for without end.
  waitForDirectChild(ended ? -1 : kPollMs);
  settleGroup(ended);
  m_outcome = Outcome::Stopped;
}

bool ChildProcess::directChildEnded() {
  return reapDirectChild(false);
}

bool ChildProcess::endGroup() {
  if (m_group <= 0)
    return true;  // (a signal to group 0 would reach this program's own group)
  if (signalRunAndWait(SIGTERM, kGraceMs))
    return true;
  return signalRunAndWait(SIGKILL, kKilledWaitMs);
}

// Sends `signal` to the run's group, and to each process of the run outside it as it is found,
// and waits until nothing of the run lives; false when something still did after timeoutMs.
bool ChildProcess::signalRunAndWait(int signal, int timeoutMs) {
  // Looked for before the signal: a process that went to a session of its own and holds nothing
  // of the run is linked to it only through its parent, and the signal may end that parent.
  runProcesses();
  ::kill(-m_group, signal);
  std::set<std::pair<pid_t, std::uint64_t>> signalled;
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const std::optional<std::vector<TProcessEntry>> live = runProcesses();
    if (live && live->empty())
      return true;
    // Without the process list only the program itself can be seen: once it has ended, what
    // it started is killed, and the run counts as ended then.
    if (!live && directChildEnded())
      return signal == SIGKILL;
    if (live) {
      for (const TProcessEntry &process : *live) {
        // A process that went to a session or group of its own (setsid, a sandbox) is reached
        // one by one: a signal to the group misses it.
        if (process.Group != m_group && signalled.insert({process.Pid, process.StartTime}).second)
          SignalProcess(process, signal);
      }
    }
    if (timer.elapsed() >= timeoutMs)
      return false;
    keepOutputUntilNextLook();
  }
}

// Output that comes until the next look is kept (and a program blocked on a full pipe can go
// on). The looks are paced by time: output that keeps coming does not make them run back to
// back.
void ChildProcess::keepOutputUntilNextLook() {
  if (m_child <= 0 && m_outputPipe < 0) {
    QThread::msleep(kGroupPollMs);
    return;
  }
  QElapsedTimer pause;
  pause.start();
  while (pause.elapsed() < kGroupPollMs && (m_child > 0 || m_outputPipe >= 0))
    m_output += ReadOutput(static_cast<int>(kGroupPollMs - pause.elapsed()));
}

void ChildProcess::settleGroup(bool ended) {
  if (m_group <= 0)
    return;
  m_run.End();
  if (ended) {
    reapChild(m_group);
    ProcessGroupGuard::Withdraw(std::exchange(m_guardToken, 0));
  } else {
    // The holder stays unreaped, so that the group's id stays the run's, and the group stays
    // announced: the guard ends it when this program ends.
    m_leftRunning = true;
    m_guardToken = 0;
  }
  m_group = 0;
}

bool ChildProcess::endWhatIsLeft() {
  if (m_group <= 0)
    return false;
  const std::optional<std::vector<TProcessEntry>> live = runProcesses();
  const bool left = !live || !live->empty();
  settleGroup(!left || endGroup());
  return left;
}

void ChildProcess::noteEnd() {
  // What the program left running is ended as a stop ends it. The run did not end well then,
  // whatever the program said: what it left was still at work (a launcher that did not wait
  // for the program it started), and the end cut that work off.
  const bool cutOff = endWhatIsLeft();
  if (m_stoppedByUs)
    return;
  if (m_normalExit && !cutOff) {
    m_outcome = Outcome::Exited;
  } else {
    m_outcome = Outcome::Crashed;
  }
}

QString ChildProcess::OutcomeText(const QString &programName) const {
  switch (m_outcome) {
    case Outcome::NotRun:
      return GetMdlText(Mdl::ProgramWasNotRun).arg(programName);
    case Outcome::Running:
      return GetMdlText(Mdl::ProgramStillRunning).arg(programName);
    case Outcome::FailedToStart:
      return GetMdlText(Mdl::ProgramCouldNotBeStarted).arg(programName, m_errorString);
    case Outcome::Exited:
      return GetMdlText(Mdl::ProgramEndedWithExitCode).arg(programName).arg(m_exitCode);
    case Outcome::Crashed:
      return GetMdlText(Mdl::ProgramEndedAbnormally).arg(programName);
    case Outcome::Stopped:
      return GetMdlText(Mdl::ProgramWasStopped).arg(programName);
    case Outcome::TimedOut:
      return GetMdlText(Mdl::ProgramTimedOut).arg(programName);
  }
  return {};
}

}  // namespace quillon
