// The child-process runner: output drained while the program runs, stops and time limits that
// leave nothing running and no zombie behind, and no program that outlives the one that
// started it.
#include "model/mkvtoolnix/ChildProcess.h"
#include "model/mkvtoolnix/ProcessGroupGuard.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>

using namespace quillon;
using namespace quillon::test;

namespace {

QString writeScript(const QString &path, const QByteArray &body) {
  writeFile(path, "#!/bin/sh\n" + body);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// True when the process is gone or at least dead (a zombie of an orphan is init's to reap).
bool processEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return true;
  const QByteArray text = stat.readAll();
  const int close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) == "Z";
}

// A program that runs for longer than any test waits; it touches `startedMark` first, when one
// is given.
FakeToolOptions sleeping(const QString &startedMark = {}) {
  FakeToolOptions options;
  options.sleepMilliseconds = kStoppedToolSeconds * 1000;
  options.createFile = startedMark;
  return options;
}

bool processReaped(qint64 pid) {
  return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

}  // namespace

class ChildProcessTest : public QuillonHomeTest {};

TEST_F(ChildProcessTest, CollectsSeveralMegabytesOfMergedOutput) {
  // More than any pipe buffer, on both channels: a runner that waits before reading deadlocks.
  const QString script = writeScript(homeFile("big"),
                                     "head -c 4000000 /dev/zero | tr '\\0' a\n"
                                     "head -c 2000000 /dev/zero | tr '\\0' b >&2\n"
                                     "exit 1\n");
  ChildProcess process;
  EXPECT_EQ(process.RunToEnd(script, {}), ChildProcess::Outcome::Exited);
  EXPECT_EQ(process.ExitCode(), 1);
  EXPECT_EQ(process.Output().size(), 6000000);
  EXPECT_EQ(process.Output().count('a'), 4000000);
  EXPECT_TRUE(processReaped(process.ProcessId()));
}

TEST_F(ChildProcessTest, ReportsProgramsThatCannotStart) {
  const QString notExecutable = homeFile("plain");
  writeFile(notExecutable, "#!/bin/sh\nexit 0\n");
  const struct { QString program; } cases[] = {{homeFile("missing")}, {notExecutable}, {QString()}};
  for (const auto &c : cases) {
    ChildProcess process;
    EXPECT_EQ(process.RunToEnd(c.program, {}), ChildProcess::Outcome::FailedToStart)
        << c.program.toStdString();
    EXPECT_EQ(process.ExitCode(), -1);
    EXPECT_FALSE(process.ErrorString().isEmpty());
    EXPECT_TRUE(process.OutcomeText("tool").startsWith("tool could not be started"));
  }
}

TEST_F(ChildProcessTest, TimeLimitEndsAHangingProgramAndWhatItStarted) {
  const QString childPidFile = homeFile("child.pid");
  const QString script =
      writeScript(homeFile("hang"), "sleep " + QByteArray::number(kStoppedToolSeconds) + " &\necho $! > '" +
                                        childPidFile.toUtf8() + "'\nprintf 'started\\n'\nwait\n");
  ChildProcess process;
  process.SetTimeLimit(400);
  // The script waits for an hour-long child: ending at all, it was ended by the time limit.
  EXPECT_EQ(process.RunToEnd(script, {}), ChildProcess::Outcome::TimedOut);
  EXPECT_EQ(process.ExitCode(), -1);
  EXPECT_EQ(process.Output(), "started\n");
  EXPECT_TRUE(processReaped(process.ProcessId()));
  const qint64 childPid = readFile(childPidFile).trimmed().toLongLong();
  ASSERT_GT(childPid, 0);
  EXPECT_TRUE(waitUntil([childPid] { return processEnded(childPid); }));
}

TEST_F(ChildProcessTest, StopRequestFromAnotherThreadEndsTheRun) {
  const QString started = homeFile("slow.started");
  const FakeTool tool = writeFakeTool(home(), "slow", sleeping(started));
  ChildProcess process;
  std::thread stopper([&process, &started] {
    // The stop must reach a program that runs, not one that is still being started.
    EXPECT_TRUE(waitForFile(started));
    process.RequestStop();
  });
  EXPECT_EQ(process.RunToEnd(tool.path, {}), ChildProcess::Outcome::Stopped);
  stopper.join();
  EXPECT_TRUE(processReaped(process.ProcessId()));
  EXPECT_EQ(process.OutcomeText("slow"), "slow was stopped.");
}

TEST_F(ChildProcessTest, StartedProgramCanBePolledAndTerminated) {
  const QString script = writeScript(homeFile("ticker"), "while :; do echo tick; sleep 0.05; done\n");
  ChildProcess process;
  ASSERT_TRUE(process.Start(script, {}));
  QByteArray seen;
  QElapsedTimer timer;
  timer.start();
  while (!seen.contains("tick\ntick\n") && timer.elapsed() < kEventTimeoutMs) seen += process.ReadOutput(50);
  EXPECT_TRUE(seen.contains("tick\ntick\n"));
  EXPECT_TRUE(process.Running());
  process.Terminate();
  EXPECT_FALSE(process.Running());
  EXPECT_EQ(process.outcome(), ChildProcess::Outcome::Stopped);
  EXPECT_TRUE(processReaped(process.ProcessId()));
}

TEST_F(ChildProcessTest, DestroyingARunningProcessReapsIt) {
  const FakeTool tool = writeFakeTool(home(), "slow", sleeping());
  qint64 pid = 0;
  {
    ChildProcess process;
    ASSERT_TRUE(process.Start(tool.path, {}));
    pid = process.ProcessId();
  }
  EXPECT_TRUE(processReaped(pid));
}

TEST_F(ChildProcessTest, CrashIsNotAnExit) {
  const QString script = writeScript(homeFile("crash"), "kill -SEGV $$\n");
  ChildProcess process;
  EXPECT_EQ(process.RunToEnd(script, {}), ChildProcess::Outcome::Crashed);
  EXPECT_EQ(process.ExitCode(), -1);
}

TEST_F(ChildProcessTest, ArgumentsReachTheProgramUnchanged) {
  const FakeTool tool = writeFakeTool(home(), "args");
  const QStringList arguments{"", "\"\"", "a b", "$(touch x)", "`id`", "'q'", "-x", "@file", "ümlaut"};
  ChildProcess process;
  EXPECT_EQ(process.RunToEnd(tool.path, arguments), ChildProcess::Outcome::Exited);
  EXPECT_EQ(tool.recordedArguments(), arguments);
}

TEST_F(ChildProcessTest, StopRequestAlsoEndsAWaitForAStartedProgram) {
  const QString started = homeFile("slow.started");
  const FakeTool tool = writeFakeTool(home(), "slow", sleeping(started));
  ChildProcess process;
  ASSERT_TRUE(process.Start(tool.path, {}));
  std::thread stopper([&process, &started] {
    EXPECT_TRUE(waitForFile(started));
    process.RequestStop();
  });
  EXPECT_TRUE(process.WaitForEnd(20000));
  stopper.join();
  EXPECT_EQ(process.outcome(), ChildProcess::Outcome::Stopped);
  EXPECT_TRUE(processReaped(process.ProcessId()));
}

// Waits for the end of a process that need not be a child of this one. True when it ended (or
// was gone already) within the bound.
bool waitForProcessEnd(qint64 pid) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (handle < 0)
    return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&ended, 1, kEventTimeoutMs);
  } while (ready < 0 && errno == EINTR);
  ::close(handle);
  return ready > 0;
}

// A program that is killed outright (SIGKILL, no time to stop anything) takes everything it
// started with it: the program it ran and, when that is a wrapper script, the script's own
// children too; the guard that ended them goes as well.
TEST(ChildProcessDeathTest, EverythingARunStartedEndsWhenTheProgramThatStartedItIsKilled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QByteArray lasting = "sleep " + QByteArray::number(kStoppedToolSeconds);
  // Each script names the process that must end, once it runs, under "<script>.last".
  const struct {
    const char *name;
    QByteArray body;
  } cases[] = {
      {"program", "echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\nexec " + lasting + "\n"},
      {"wrapper", lasting + " &\necho $! > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\nwait\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString script = shared.filePath(QString::fromLatin1(c.name));
    const QString pidFile = script + ".pids";
    if (shared.inTest())
      writeScript(script, c.body);
    EXPECT_EXIT(
        {
          // The test's own pipes are no program's to hold: one left running would keep the
          // test waiting for their end instead of failing.
          for (int fd = 3; fd < 1024; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
          ChildProcess process;
          if (process.Start(script, {}) && waitForFile(script + ".last")) {
            writeFile(pidFile, QByteArray::number(process.ProcessId()) + ' ' +
                                   QByteArray::number(ProcessGroupGuard::GuardProcessId()));
            ::raise(SIGKILL);
          }
          ::_exit(3);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const QList<QByteArray> started = readFile(pidFile).split(' ');
    ASSERT_EQ(started.size(), 2);
    const qint64 program = started[0].toLongLong();
    const qint64 guard = started[1].toLongLong();
    const qint64 last = readFile(script + ".last").trimmed().toLongLong();
    ASSERT_GT(program, 0);
    ASSERT_GT(guard, 0);
    ASSERT_GT(last, 0);
    EXPECT_TRUE(waitForProcessEnd(program)) << "the started program outlived the killed one";
    EXPECT_TRUE(waitForProcessEnd(last)) << "what the program started outlived the killed one";
    EXPECT_TRUE(waitForProcessEnd(guard)) << "the guard outlived the killed program";
  }
}
