// The real program: it starts with a fresh home on the offscreen platform, and ends cleanly
// when asked to terminate, the way a desktop session ends it at log-out.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include "support/TestSupport.h"

namespace quillon::test {
namespace {

class ProgramEndToEndTest : public QuillonHomeTest {
protected:
  // The program reads its .po catalogue at start; the leak suppression of the library's parser
  // needs full allocation stacks to be recognised.
  QProcessEnvironment programEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_HOME"), home());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
    return environment;
  }
};

TEST_F(ProgramEndToEndTest, StartsAndQuitsCleanlyOnTermination) {
  QProcess program;
  program.setProcessEnvironment(programEnvironment());
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QStringLiteral(QUILLON_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  // Give it time to reach its main loop; it must still be running then.
  EXPECT_FALSE(program.waitForFinished(3000)) << program.readAll().toStdString();
  ASSERT_EQ(program.state(), QProcess::Running);

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(30000));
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
  ASSERT_TRUE(program.waitForStarted(10000));
  // The question waits for an answer that never comes.
  EXPECT_FALSE(program.waitForFinished(3000)) << program.readAll().toStdString();
  ASSERT_EQ(program.state(), QProcess::Running);

  ::kill(pid_t(program.processId()), SIGTERM);
  const bool ended = program.waitForFinished(30000);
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

}  // namespace
}  // namespace quillon::test
