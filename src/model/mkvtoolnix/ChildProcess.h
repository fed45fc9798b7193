// One run of an outside program with its standard output and standard error merged into one
// pipe. The pipe is drained while the program runs, so a program that writes a lot never
// blocks. The program and whatever it starts form the run's process group; what a launcher
// moves to a session or group of its own (setsid, a sandbox) is still the run's (TRunProcesses
// tells how it is found). A run is over only when nothing of it is left: a stop request or a
// time limit ends all of it (SIGTERM, a short grace, then SIGKILL), also when the program itself
// (a launcher script that does not exec) has ended already and only what it started goes on,
// and what a program that ended by itself left running is ended the same way. Whoever reads a
// file the run wrote afterwards can be sure that no late write of the run lands on it. Nothing
// is left as a zombie.
// Works on any thread, with or without an event loop; the thread that starts a program keeps
// waiting on it (the program ends when that thread does), and neither a program nor anything it
// started outlives this process, even when it is killed (ProcessGroupGuard; a process outside
// the run's group once the run has seen it, which it does every so often).
#pragma once

#include "model/mkvtoolnix/RunProcesses.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace quillon {

class ChildProcess {
public:
  // How a run ended.
  enum class Outcome {
    NotRun,         // nothing was started yet
    Running,        // started and not yet seen to end (only after Start)
    FailedToStart,  // the program could not be started; see ErrorString
    Exited,         // ended by itself; ExitCode is valid
    Crashed,        // ended by a signal it did not ask for, or left programs running that were ended
    Stopped,        // ended by RequestStop or Terminate
    TimedOut,       // ended because the time limit passed
  };

  ChildProcess();
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  // Starts the program. False when it could not be started (ErrorString says why).
  bool Start(const QString &program, const QStringList &arguments);
  // Starts the program and collects its output until it ends, is stopped or times out.
  // Returns the outcome; the output is in Output.
  Outcome RunToEnd(const QString &program, const QStringList &arguments);

  // Waits up to waitMs for output and returns what is waiting (possibly nothing).
  QByteArray ReadOutput(int waitMs = 0);
  // Whether the program still runs; notices an end that happened meanwhile.
  bool Running();
  // Waits for the end of a started program while keeping its output in Output.
  // Gives up after timeoutMs (negative: no limit); true when it ended (or was stopped).
  bool WaitForEnd(int timeoutMs = -1);
  // Ends the program and everything it started now, and returns once nothing of it is left.
  void Terminate();
  // Looks for the run's processes now: those outside its process group are then known as the
  // run's, also once what started them is gone, and the guard ends them with this program.
  // Running (and so RunToEnd and WaitForEnd) does this every so often.
  void Watch();

  // A stop request may come from any thread; RunToEnd and WaitForEnd end the program soon after.
  void RequestStop() { m_stopRequested.store(true); }
  bool StopRequested() const { return m_stopRequested.load(); }
  // The environment of the next start (the default: this process's own).
  void SetEnvironment(const QProcessEnvironment &environment) { m_environment = environment.toStringList(); }
  // An open descriptor of this process that the next program started inherits (-1: none), such
  // as a lock that is to last as long as the program, also when this process is killed.
  void SetInheritedDescriptor(int descriptor) { m_inherited = descriptor; }
  // Time limit of RunToEnd in milliseconds; 0 means none.
  void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

  Outcome outcome() const { return m_outcome; }
  // The exit code after Outcome::Exited, otherwise -1.
  int ExitCode() const { return m_outcome == Outcome::Exited ? m_exitCode : -1; }
  qint64 ProcessId() const { return m_pid; }
  const QByteArray &Output() const { return m_output; }
  QString ErrorString() const { return m_errorString; }
  // True when a program of the run still ran after the run's end: it did not end even when
  // killed (stuck in a file system that no longer answers), so a write of it may still land.
  // The guard ends it with this program.
  bool LeftRunning() const { return m_leftRunning; }
  // A sentence for the user that tells how a run that did not exit by itself ended.
  QString OutcomeText(const QString &programName) const;

private:
  void announceGroup();
  bool spawn(const QString &program, const QStringList &arguments);
  QByteArray drainOutput();
  bool waitForDirectChild(int timeoutMs);
  bool reapDirectChild(bool block);
  void noteEnd();
  bool directChildEnded();
  bool endGroup();
  bool signalRunAndWait(int signal, int timeoutMs);
  void keepOutputUntilNextLook();
  void settleGroup(bool ended);
  bool endWhatIsLeft();  // true when something of the run was left
  std::optional<std::vector<TProcessEntry>> runProcesses();

  std::optional<QStringList> m_environment;
  // The program itself while it is not reaped (0 when none), the pidfd its end is waited on
  // (-1 where the kernel has none) and the read end of its output pipe (-1 once at its end).
  pid_t m_child = 0;
  int m_childPidfd = -1;
  int m_outputPipe = -1;
  bool m_normalExit = false;
  QByteArray m_output;
  QString m_errorString;
  Outcome m_outcome = Outcome::NotRun;
  int m_exitCode = -1;
  qint64 m_pid = 0;
  int m_timeLimitMs = 0;
  int m_inherited = -1;
  std::atomic<bool> m_stopRequested{false};
  bool m_stoppedByUs = false;
  bool m_leftRunning = false;
  // The run's process group: the id of a child made for it that stays unreaped while the run
  // goes (see makeGroupHolder); 0 when no run goes.
  pid_t m_group = 0;
  std::uint64_t m_guardToken = 0;  // the run's group is announced to the guard under it
  TRunProcesses m_run;             // the run's processes, in its group or not
  std::set<std::pair<pid_t, std::uint64_t>> m_announced;  // of them, those told to the guard
  QElapsedTimer m_lastWatch;
  int m_watchMs = 0;  // until the next look
};

}  // namespace quillon
