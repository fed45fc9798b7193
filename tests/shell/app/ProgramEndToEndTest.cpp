// The real program: it starts with a fresh home on the offscreen platform, and ends cleanly
// when asked to terminate, the way a desktop session ends it at log-out.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include "model/base/UnfinishedOutput.h"
#include "model/base/UnfinishedRuns.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

class ProgramEndToEndTest : public QuillonHomeTest {
protected:
  // The program reads its .po catalogue at start; the leak suppression of the library's parser
  // needs full allocation stacks to be recognised.
  QProcessEnvironment programEnvironment() const { return programEnvironment(home()); }
  QProcessEnvironment programEnvironment(const QString &programHome) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_HOME"), programHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
    return environment;
  }
  // Waits until the program is under way: its stores appear in the home once the core is made,
  // after its termination handler is in place and before the settings are read. False when
  // the program ended first or took too long.
  bool waitUntilUnderWay(QProcess &program) const { return waitUntilUnderWay(program, home()); }
  bool waitUntilUnderWay(QProcess &program, const QString &programHome) const {
    const QString storesMark = QDir(programHome).filePath(QStringLiteral("Hotkeys.qnh"));
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(storesMark) && program.state() == QProcess::Running &&
           timer.elapsed() < kEventTimeoutMs)
      program.waitForFinished(20);
    return QFileInfo::exists(storesMark) && program.state() == QProcess::Running;
  }
};

TEST_F(ProgramEndToEndTest, StartsAndQuitsCleanlyOnTermination) {
  QProcess program;
  program.setProcessEnvironment(programEnvironment());
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QStringLiteral(QUILLON_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(kEventTimeoutMs));

  ASSERT_TRUE(waitUntilUnderWay(program)) << program.readAll().toStdString();

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(kEventTimeoutMs));
  const QByteArray output = program.readAll();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
}

// The question about settings that cannot be read is open when the session ends: the program
// ends as "Terminate" would, without opening its window or writing over the settings.
TEST_F(ProgramEndToEndTest, TerminationWhileTheSettingsQuestionIsOpenEndsTheProgram) {
  // A folder in the settings file's place cannot be read, whoever runs the test.
  ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("Quillon.ini")));
  QProcess program;
  program.setProcessEnvironment(programEnvironment());
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QStringLiteral(QUILLON_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(kEventTimeoutMs));
  // The request may come before the question opens or while it is open: it is handled by the
  // question's own event loop either way.
  ASSERT_TRUE(waitUntilUnderWay(program)) << program.readAll().toStdString();

  ::kill(pid_t(program.processId()), SIGTERM);
  const bool ended = program.waitForFinished(kEventTimeoutMs);
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
  ASSERT_TRUE(ended) << "the program kept running after SIGTERM";
  const QByteArray output = program.readAll();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
  EXPECT_TRUE(QFileInfo(homeFile(QStringLiteral("Quillon.ini"))).isDir());
}

// The program was killed (kill -9) while a run wrote over an earlier result: the earlier file
// waits hidden beside a cut-off one under its name. The next start puts it back before anything
// runs again.
TEST_F(ProgramEndToEndTest, TheNextStartGivesBackTheResultAKilledRunWasReplacing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QString programHome = shared.filePath(QStringLiteral("home"));
  const QString film = shared.filePath(QStringLiteral("Film.mkv"));
  if (shared.inTest())
    writeFile(film, "finished earlier");
  EXPECT_EXIT(
      {
        SetUnfinishedRunsFolder(programHome + QStringLiteral("/Data/UnfinishedRuns"));
        TUnfinishedOutput output(film);
        writeFile(film, "cut off");
        ::raise(SIGKILL);
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  ASSERT_EQ(readFile(film), "cut off");

  QProcess program;
  program.setProcessEnvironment(programEnvironment(programHome));
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QStringLiteral(QUILLON_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(kEventTimeoutMs));
  ASSERT_TRUE(waitUntilUnderWay(program, programHome)) << program.readAll().toStdString();
  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(kEventTimeoutMs));
  const QByteArray output = program.readAll();
  EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
  EXPECT_EQ(readFile(film), "finished earlier");
  EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Film.mkv"});
}

}  // namespace
}  // namespace quillon::test
