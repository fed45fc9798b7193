#include "model/mkvtoolnix/ChildProcess.h"

#include "model/mkvtoolnix/ProcessGroupGuard.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>
#include <csignal>
#include <utility>

namespace quillon {

namespace {
// How long one wait for output lasts before the loop looks at stop requests and time limits.
constexpr int kPollMs = 20;
constexpr int kStartTimeoutMs = 30000;
// A program asked to end gets this long before it is killed.
constexpr int kGraceMs = 2000;
}  // namespace

ChildProcess::ChildProcess() {
  m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ChildProcess::~ChildProcess() {
  if (m_process.state() != QProcess::NotRunning)
    Terminate();
  withdrawGroup();
}

void ChildProcess::prepareChild() {
  // Its own process group, so that a stop also reaches whatever the program started
  // (a wrapper script's children would otherwise keep running and hold the pipe open).
  // The program never outlives this one, not even a kill that leaves no time to stop it: the
  // kernel ends it when the thread that started it is gone (the run waits on that thread, so
  // that is the end of this process), and the guard ends the rest of its group. A parent that
  // went before the request was made is noticed by the changed parent id. The group is
  // announced to the guard before the program runs, so no child of it is ever unguarded.
  m_guardToken = ProcessGroupGuard::NextToken();
  m_process.setChildProcessModifier([parent = ::getpid(), socket = ProcessGroupGuard::Prepare(),
                                     token = m_guardToken, inherited = m_inherited] {
    ::setpgid(0, 0);
    // The program gets its three channels and no other file of this one: a program left
    // running would otherwise keep pipes open that others wait on. The one exception is a
    // descriptor it is meant to hold, such as the lock that marks a write as still running.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    if (inherited >= 0)
      ::fcntl(inherited, F_SETFD, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
      ::_exit(127);
    ProcessGroupGuard::AnnounceFromChild(socket, token);
  });
}

void ChildProcess::withdrawGroup() {
  ProcessGroupGuard::Withdraw(std::exchange(m_guardToken, 0));
}

bool ChildProcess::Start(const QString &program, const QStringList &arguments) {
  m_output.clear();
  m_errorString.clear();
  m_exitCode = -1;
  m_pid = 0;
  m_stoppedByUs = false;
  if (program.isEmpty()) {
    m_errorString = QStringLiteral("No program was given.");
    m_outcome = Outcome::FailedToStart;
    return false;
  }
  withdrawGroup();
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
    withdrawGroup();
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
  if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(0)) {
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
  if (m_process.state() == QProcess::NotRunning) {
    if (m_outcome == Outcome::Running)
      noteEnd();
    return;
  }
  m_stoppedByUs = true;
  killGroup();
  // Reaping here is what keeps a zombie from staying behind.
  m_process.waitForFinished(-1);
  withdrawGroup();
  m_outcome = Outcome::Stopped;
}

void ChildProcess::killGroup() {
  // The group id is the program's own id (set in the child before it ran); the program has
  // not been reaped yet, so the id cannot belong to anyone else.
  const pid_t group = static_cast<pid_t>(m_pid);
  if (group > 0)
    ::kill(-group, SIGTERM);
  m_process.terminate();
  if (m_process.waitForFinished(kGraceMs))
    return;
  if (group > 0)
    ::kill(-group, SIGKILL);
  m_process.kill();
}

void ChildProcess::noteEnd() {
  withdrawGroup();
  if (m_stoppedByUs)
    return;
  if (m_process.exitStatus() == QProcess::NormalExit) {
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
