#include "model/mkvtoolnix/ChildProcess.h"

#include "model/mkvtoolnix/ProcessGroupGuard.h"

#include <QElapsedTimer>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

namespace quillon {

namespace {
// How long one wait for output lasts before the loop looks at stop requests and time limits.
constexpr int kPollMs = 20;
constexpr int kStartTimeoutMs = 30000;
// A run asked to end gets this long before whatever is left of it is killed.
constexpr int kGraceMs = 2000;
// How long a killed run is waited for. A program stuck in a file system that no longer answers
// may take longer; it is then left to the guard (LeftRunning).
constexpr int kKilledWaitMs = 10000;
// How often the group is looked at while its end is awaited.
constexpr int kGroupPollMs = 10;

void reapHolder(pid_t holder) {
  while (::waitpid(holder, nullptr, 0) < 0 && errno == EINTR) {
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
  reapHolder(holder);
  return -1;
}

// 1 when a process of `group` still lives (a zombie writes nothing more), 0 when none does, -1
// when the system's process list cannot be read.
int groupLives(pid_t group) {
  DIR *processes = ::opendir("/proc");
  if (!processes)
    return -1;
  int lives = 0;
  while (const dirent *entry = ::readdir(processes)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
      continue;
    char path[sizeof "/proc//stat" + sizeof entry->d_name];
    std::snprintf(path, sizeof path, "/proc/%s/stat", entry->d_name);
    const int stat = ::open(path, O_RDONLY | O_CLOEXEC);
    if (stat < 0)
      continue;  // gone meanwhile
    char text[256];
    const ssize_t length = ::read(stat, text, sizeof text - 1);
    ::close(stat);
    if (length <= 0)
      continue;
    text[length] = '\0';
    // "pid (name) state ppid pgrp ...": the name may hold anything, but it ends at the last ')'.
    const char *nameEnd = std::strrchr(text, ')');
    char state = 0;
    int parent = 0;
    int processGroup = 0;
    if (nameEnd && std::sscanf(nameEnd + 1, " %c %d %d", &state, &parent, &processGroup) == 3 &&
        processGroup == group && state != 'Z' && state != 'X') {
      lives = 1;
      break;
    }
  }
  ::closedir(processes);
  return lives;
}
}  // namespace

ChildProcess::ChildProcess() {
  m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ChildProcess::~ChildProcess() {
  if (m_process.state() != QProcess::NotRunning)
    Terminate();
  else
    endWhatIsLeft();
}

void ChildProcess::prepareChild() {
  // The run's own process group, so that a stop also reaches whatever the program started
  // (a wrapper script's children would otherwise keep running, hold the pipe open and write on).
  // The program never outlives this one, not even a kill that leaves no time to stop it: the
  // kernel ends it when the thread that started it is gone (the run waits on that thread, so
  // that is the end of this process), and the guard ends the rest of its group. A parent that
  // went before the request was made is noticed by the changed parent id. The group is
  // announced to the guard before the program runs, so no child of it is ever unguarded.
  m_guardToken = ProcessGroupGuard::NextToken();
  ProcessGroupGuard::Announce(m_guardToken, m_group);
  m_process.setChildProcessModifier([parent = ::getpid(), group = m_group, inherited = m_inherited] {
    if (::setpgid(0, group) != 0)
      ::_exit(127);
    // The program gets its three channels and no other file of this one: a program left
    // running would otherwise keep pipes open that others wait on. The one exception is a
    // descriptor it is meant to hold, such as the lock that marks a write as still running.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    if (inherited >= 0)
      ::fcntl(inherited, F_SETFD, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
      ::_exit(127);
  });
}

bool ChildProcess::Start(const QString &program, const QStringList &arguments) {
  m_output.clear();
  m_errorString.clear();
  m_exitCode = -1;
  m_pid = 0;
  m_stoppedByUs = false;
  m_leftRunning = false;
  if (program.isEmpty()) {
    m_errorString = QStringLiteral("No program was given.");
    m_outcome = Outcome::FailedToStart;
    return false;
  }
  m_group = makeGroupHolder();
  if (m_group <= 0) {
    m_group = 0;
    m_errorString = QStringLiteral("No process group could be made for it.");
    m_outcome = Outcome::FailedToStart;
    return false;
  }
  prepareChild();
  m_process.setProgram(program);
  m_process.setArguments(arguments);
  m_process.start(QIODevice::ReadWrite);
  if (!m_process.waitForStarted(kStartTimeoutMs)) {
    m_errorString = m_process.errorString();
    m_outcome = Outcome::FailedToStart;
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(-1);
    }
    endWhatIsLeft();
    return false;
  }
  m_pid = m_process.processId();
  m_outcome = Outcome::Running;
  // Nothing is ever sent; a program that reads its input sees the end at once.
  m_process.closeWriteChannel();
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
  m_output += m_process.readAll();
  return m_outcome;
}

QByteArray ChildProcess::ReadOutput(int waitMs) {
  if (m_process.bytesAvailable() == 0 && m_process.state() != QProcess::NotRunning && waitMs > 0)
    m_process.waitForReadyRead(waitMs);
  return m_process.readAll();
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
  return true;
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
  m_output += m_process.readAll();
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
  m_process.waitForFinished(ended ? -1 : kPollMs);
  settleGroup(ended);
  m_outcome = Outcome::Stopped;
}

bool ChildProcess::directChildEnded() {
  return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(0);
}

bool ChildProcess::endGroup() {
  if (m_group <= 0)
    return true;  // (a signal to group 0 would reach this program's own group)
  ::kill(-m_group, SIGTERM);
  if (waitForGroupEnd(kGraceMs, false))
    return true;
  ::kill(-m_group, SIGKILL);
  return waitForGroupEnd(kKilledWaitMs, true);
}

bool ChildProcess::waitForGroupEnd(int timeoutMs, bool killed) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const int lives = groupLives(m_group);
    if (lives == 0)
      return true;
    // Without the process list only the program itself can be seen: once it has ended, what
    // it started is killed, and the group counts as ended then.
    if (lives < 0 && directChildEnded())
      return killed;
    if (timer.elapsed() >= timeoutMs)
      return false;
    // Output that comes meanwhile is kept (and a program blocked on a full pipe can go on).
    if (m_process.state() != QProcess::NotRunning)
      m_output += ReadOutput(kGroupPollMs);
    else
      QThread::msleep(kGroupPollMs);
  }
}

void ChildProcess::settleGroup(bool ended) {
  if (m_group <= 0)
    return;
  if (ended) {
    reapHolder(m_group);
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
  const bool left = groupLives(m_group) != 0;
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
  if (m_process.exitStatus() == QProcess::NormalExit && !cutOff) {
    m_outcome = Outcome::Exited;
    m_exitCode = m_process.exitCode();
  } else {
    m_outcome = Outcome::Crashed;
  }
}

QString ChildProcess::OutcomeText(const QString &programName) const {
  switch (m_outcome) {
    case Outcome::NotRun:
      return QStringLiteral("%1 was not run.").arg(programName);
    case Outcome::Running:
      return QStringLiteral("%1 is still running.").arg(programName);
    case Outcome::FailedToStart:
      return QStringLiteral("%1 could not be started: %2").arg(programName, m_errorString);
    case Outcome::Exited:
      return QStringLiteral("%1 ended with exit code %2.").arg(programName).arg(m_exitCode);
    case Outcome::Crashed:
      return QStringLiteral("%1 ended abnormally.").arg(programName);
    case Outcome::Stopped:
      return QStringLiteral("%1 was stopped.").arg(programName);
    case Outcome::TimedOut:
      return QStringLiteral("%1 did not finish in time and was stopped.").arg(programName);
  }
  return {};
}

}  // namespace quillon
