// The real program: it starts with a fresh home on the offscreen platform, and ends cleanly
// when asked to terminate, the way a desktop session ends it at log-out.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include "support/TestSupport.h"

namespace quillon::test {
namespace {

class ProgramEndToEndTest : public QuillonHomeTest {};

TEST_F(ProgramEndToEndTest, StartsAndQuitsCleanlyOnTermination) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QUILLON_HOME"), home());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QStringLiteral(QUILLON_BINARY), {});
  ASSERT_TRUE(program.waitForStarted(10000));

  // The program is under way once its stores appear in the home; its termination handler is
  // in place before that. It must still be running then.
  const QString storesMark = QDir(home()).filePath(QStringLiteral("Hotkeys.qnh"));
  QElapsedTimer timer;
  timer.start();
  while (!QFileInfo::exists(storesMark) && program.state() == QProcess::Running && timer.elapsed() < 60000)
    program.waitForFinished(20);
  ASSERT_TRUE(QFileInfo::exists(storesMark)) << program.readAll().toStdString();
  ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();

  ::kill(pid_t(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(30000));
  const QByteArray output = program.readAll();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
}

}  // namespace
}  // namespace quillon::test
