// The child-process runner: output drained while the program runs, stops and time limits that
// leave nothing running and no zombie behind, and no program that outlives the one that
// started it.
#include "model/mkvtoolnix/ChildProcess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <thread>

#include <unistd.h>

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

// A program that is killed outright (SIGKILL, no time to stop anything) takes the program it
// started with it: nothing it started runs on.
TEST(ChildProcessDeathTest, ProgramEndsWhenTheProgramThatStartedItIsKilled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The killed program runs this test again from the start: the folder made here reaches it by
  // the environment, and it makes none of its own (a killed program could not remove it).
  const char *const folderVariable = "QUILLON_TEST_KILLED_PARENT_FOLDER";
  std::optional<QTemporaryDir> folder;
  if (!qEnvironmentVariableIsSet(folderVariable)) {
    folder.emplace();
    ASSERT_TRUE(folder->isValid());
    qputenv(folderVariable, QFile::encodeName(folder->path()));
  }
  const QDir shared(qEnvironmentVariable(folderVariable));
  const QString pidFile = shared.filePath(QStringLiteral("child.pid"));
  const QString script = shared.filePath(QStringLiteral("lasting"));
  if (folder)
    writeScript(script, "exec sleep " + QByteArray::number(kStoppedToolSeconds) + "\n");

  EXPECT_EXIT(
      {
        ChildProcess process;
        if (process.Start(script, {})) {
          writeFile(pidFile, QByteArray::number(process.ProcessId()));
          ::raise(SIGKILL);
        }
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  qunsetenv(folderVariable);
  const qint64 pid = readFile(pidFile).trimmed().toLongLong();
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(waitUntil([pid] { return processEnded(pid); }))
      << "the started program outlived the killed one";
}
