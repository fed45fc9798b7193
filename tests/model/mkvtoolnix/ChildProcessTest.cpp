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
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <future>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <linux/kcmp.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// Whether this process has a child that ended and was not reaped.
bool zombieChildLeft() {
  siginfo_t info{};
  return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

// A run is over only when nothing it started is left: a launcher script that does not exec goes
// on as a process of its own beside the program it starts, and may end before that program does
// (a SIGTERM ends the script at once while the program, which ignores it, writes on). The program
// may also be in a session or process group of its own, where a signal to the run's group does
// not reach it (setsid, timeout, sandboxes). Whatever ends the run, no process of it runs any more
// when the run returns: a file it wrote can be read, or put back, without a late write landing
// on it.
TEST_F(ChildProcessTest, ARunReturnsOnlyOnceNothingItStartedIsLeft) {
  const QByteArray lasting = "sleep " + QByteArray::number(kStoppedToolSeconds);
  const QByteArray noteLast = "echo $! > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\n";
  const QByteArray noteSelf = "echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\n";
  const struct {
    const char *name;
    QByteArray body;  // names the program it starts under "<script>.last" once it runs
    bool stop;        // stopped once that program runs, else left to end by itself
    bool holds = false;  // the run is given a descriptor to hold
  } cases[] = {
      {"stopped: the launcher ends at once, its program ignores SIGTERM",
       "(trap '' TERM; exec " + lasting + ") &\n" + noteLast + "wait\n", true},
      {"stopped: launcher and program ignore SIGTERM",
       "trap '' TERM\n" + lasting + " &\n" + noteLast + "wait\n", true},
      {"stopped: both end when asked", lasting + " &\n" + noteLast + "wait\n", true},
      {"ended by itself, its program left running", lasting + " &\n" + noteLast + "exit 0\n", false},
      {"stopped: the launcher waits for its program in a session of its own",
       "setsid -w " + lasting + " &\n" + noteLast + "wait\n", true},
      {"stopped: the launcher waits for its program in a process group of its own",
       "timeout " + QByteArray::number(kStoppedToolSeconds) + " " + lasting + " &\n" + noteLast + "wait\n",
       true},
      {"stopped: the launcher itself goes to a session of its own",
       noteSelf + "exec setsid " + lasting + "\n", true},
      {"ended by itself, its program left running in a session of its own",
       "setsid " + lasting + " &\n" + noteLast + "exit 0\n", false},
      {"ended by itself, its program left running in a session of its own without its output",
       "setsid " + lasting + " >/dev/null 2>&1 &\n" + noteLast + "exit 0\n", false, true},
      // Stopped as soon as its program has gone: the stop's signal ends the launcher, and from
      // then on nothing but what the run saw before links the program to it.
      {"stopped: the launcher's program went to a session of its own without its output",
       "setsid sh -c '" + noteSelf.trimmed() + " && exec " + lasting +
           "' \"$0\" </dev/null >/dev/null 2>&1 &\nwait\n",
       true},
  };
  // Whether the kernel tells that two descriptors are the same open file, which is what makes the
  // descriptor given to the run a sign of the run's processes.
  const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const bool filesComparable = ::syscall(SYS_kcmp, ::getpid(), ::getpid(), KCMP_FILE, probe, probe) == 0;
  ::close(probe);
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.holds && !filesComparable)
      continue;
    const QString script = writeScript(homeFile(QStringLiteral("launcher%1").arg(++n)), c.body);
    ChildProcess process;
    const int held =
        c.holds ? ::open(QFile::encodeName(homeFile("held")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)
                : -1;
    process.SetInheritedDescriptor(held);
    std::thread stopper([&] {
      if (c.stop && waitForFile(script + ".last"))
        process.RequestStop();
    });
    auto run = std::async(std::launch::async, [&] { return process.RunToEnd(script, {}); });
    if (run.wait_for(std::chrono::milliseconds(kEventTimeoutMs)) != std::future_status::ready) {
      ADD_FAILURE() << "the run waits for a program it did not end";
      ::kill(pid_t(readFile(script + ".last").trimmed().toLongLong()), SIGKILL);
    }
    const ChildProcess::Outcome outcome = run.get();
    stopper.join();
    if (held >= 0)
      ::close(held);
    // A launcher that ended before its program did ended nothing well: the program's work was
    // cut off, whatever the launcher's exit code says.
    EXPECT_EQ(outcome, c.stop ? ChildProcess::Outcome::Stopped : ChildProcess::Outcome::Crashed);
    // At once, without waiting: nothing of the run may run now.
    const qint64 program = readFile(script + ".last").trimmed().toLongLong();
    ASSERT_GT(program, 0);
    EXPECT_TRUE(processEnded(program)) << "the launcher's program outlived the run";
    if (!processEnded(program))
      ::kill(pid_t(program), SIGKILL);
    EXPECT_TRUE(processEnded(process.ProcessId()));
    EXPECT_FALSE(process.LeftRunning());
    EXPECT_FALSE(zombieChildLeft());
  }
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

// What the program gets of this one: the environment it is given, an input that ends at once,
// its two output channels in one, the one descriptor it is meant to hold and no other (not even
// one opened without close-on-exec), a process group of its own; a bare name is looked up in
// the search path.
TEST_F(ChildProcessTest, TheProgramGetsItsEnvironmentAnEmptyInputAndOnlyTheDescriptorItIsMeantToHold) {
  const int first = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(first, 0);
  const int held = ::fcntl(first, F_DUPFD_CLOEXEC, 100);
  const int careless = ::fcntl(first, F_DUPFD, 200);
  ::close(first);
  ASSERT_GE(held, 100);
  ASSERT_GE(careless, 200);
  const QString body = QStringLiteral(
                           "echo \"env=$QUILLON_PROBE\"\n"
                           "echo \"input=$(cat)\"\n"
                           "echo error >&2\n"
                           "test -e /proc/$$/fd/%1 && echo held\n"
                           "test -e /proc/$$/fd/%2 && echo careless\n"
                           "echo \"group=$(cut -d' ' -f5 /proc/$$/stat)\"\n")
                           .arg(held)
                           .arg(careless);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QUILLON_PROBE"), QStringLiteral("ümlaut probe"));
  ChildProcess process;
  process.SetEnvironment(environment);
  process.SetInheritedDescriptor(held);
  EXPECT_EQ(process.RunToEnd(QStringLiteral("sh"), {QStringLiteral("-c"), body}),
            ChildProcess::Outcome::Exited);
  ::close(held);
  ::close(careless);
  const QString output = QString::fromUtf8(process.Output());
  const QString head = QStringLiteral("env=ümlaut probe\ninput=\nerror\nheld\ngroup=");
  EXPECT_TRUE(output.startsWith(head)) << output.toStdString();
  const qint64 group = output.mid(head.size()).trimmed().toLongLong();
  EXPECT_GT(group, 0);
  EXPECT_NE(group, qint64(::getpgrp()));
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

// A program that is killed outright (SIGKILL, no time to stop anything) takes everything it
// started with it: the program it ran and, when that is a wrapper script, the script's own
// children too, also one the script put in a session of its own once the run has seen it; the
// guard that ended them goes as well. That holds also when the whole process group of the
// program is killed (a shell's "kill -9 %1"): the guard is not of that group.
TEST(ChildProcessDeathTest, EverythingARunStartedEndsWhenTheProgramThatStartedItIsKilled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QByteArray lasting = "sleep " + QByteArray::number(kStoppedToolSeconds);
  // Each script names the process that must end, once it runs, under "<script>.last".
  const struct {
    const char *name;
    QByteArray body;
    bool wholeGroup;  // the program's whole process group is killed, not the program alone
  } cases[] = {
      {"program", "echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\nexec " + lasting + "\n", false},
      {"wrapper", lasting + " &\necho $! > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\nwait\n", false},
      {"group", lasting + " &\necho $! > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\nwait\n", true},
      // Named from inside its session, so that it has left the run's group when it is looked for.
      {"session",
       "setsid -w sh -c 'echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\" && exec " + lasting +
           "' \"$0\" &\nwait\n",
       false},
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
          // A group of its own, as a shell gives each job: its kill reaches nothing of the test.
          if (c.wholeGroup)
            ::setpgid(0, 0);
          ChildProcess process;
          if (process.Start(script, {}) && waitForFile(script + ".last")) {
            // As a running run looks every so often.
            process.Watch();
            writeFile(pidFile, QByteArray::number(process.ProcessId()) + ' ' +
                                   QByteArray::number(ProcessGroupGuard::GuardProcessId()));
            if (c.wholeGroup)
              ::kill(0, SIGKILL);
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

// A guard that went (someone killed it) is replaced before the next run starts, and the new one
// guards the runs that were going already too: killed after that, the program takes every run's
// programs with it.
TEST(ChildProcessDeathTest, AGuardThatWentIsReplacedAndGuardsTheRunsThatGoOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QByteArray body = "sleep " + QByteArray::number(kStoppedToolSeconds) +
                          " &\necho $! > \"$0.tmp\" && mv \"$0.tmp\" \"$0.last\"\nwait\n";
  const QString first = shared.filePath(QStringLiteral("first"));
  const QString second = shared.filePath(QStringLiteral("second"));
  const QString guards = shared.filePath(QStringLiteral("guards"));
  if (shared.inTest()) {
    writeScript(first, body);
    writeScript(second, body);
  }
  EXPECT_EXIT(
      {
        for (int fd = 3; fd < 1024; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ChildProcess going;
        ChildProcess next;
        if (going.Start(first, {}) && waitForFile(first + ".last")) {
          const pid_t killedGuard = ProcessGroupGuard::GuardProcessId();
          ::kill(killedGuard, SIGKILL);
          if (waitForProcessEnd(killedGuard) && next.Start(second, {}) && waitForFile(second + ".last")) {
            writeFile(guards, QByteArray::number(killedGuard) + ' ' +
                                  QByteArray::number(ProcessGroupGuard::GuardProcessId()));
            ::raise(SIGKILL);
          }
        }
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const QList<QByteArray> pids = readFile(guards).split(' ');
  ASSERT_EQ(pids.size(), 2);
  EXPECT_GT(pids[1].toLongLong(), 0) << "no new guard";
  EXPECT_NE(pids[0], pids[1]);
  for (const QString &script : {first, second}) {
    SCOPED_TRACE(script.toStdString());
    const qint64 last = readFile(script + ".last").trimmed().toLongLong();
    ASSERT_GT(last, 0);
    EXPECT_TRUE(waitForProcessEnd(last)) << "a run's program outlived the killed program";
  }
  EXPECT_TRUE(waitForProcessEnd(pids[1].toLongLong()));
}
