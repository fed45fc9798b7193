// The real program and its settings file: started with an empty home and closed, it writes
// every section with the start values (the golden file, in which the home folder stands as
// ${QUILLON_HOME}); started on that file and closed again, it writes the same bytes.
//
// After a deliberate change of the keys, QUILLON_UPDATE_GOLDEN=1 rewrites the golden file.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

#include "support/TestSupport.h"

namespace quillon::test {
namespace {

class SettingsFileEndToEndTest : public QuillonHomeTest {
protected:
  // Starts the program on the home folder, waits until it has read its settings and reached
  // its main loop, and asks it to end as a desktop session does.
  void runAndClose() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_HOME"), home());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The leak suppression of the .po parser, read at start, needs full allocation stacks.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const QDateTime before = QFileInfo(settingsFile()).lastModified();
    program.start(QStringLiteral(QUILLON_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(kEventTimeoutMs));

    // The file exists once the settings were read (a new one is created then); a little
    // later the main loop runs (a request before that would end the start-up unwritten).
    for (int waited = 0; waited < kEventTimeoutMs && !QFileInfo::exists(settingsFile()); waited += 50)
      QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(settingsFile()));
    EXPECT_FALSE(program.waitForFinished(2500)) << program.readAll().toStdString();

    // On a second run the file is there from the start, and on a busy machine the program
    // may not have installed its handler yet: a request then would end it like a crash.
    ASSERT_TRUE(waitUntilCatchesTermination(pid_t(program.processId())));
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(kEventTimeoutMs));
    const QByteArray output = program.readAll();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
    EXPECT_NE(QFileInfo(settingsFile()).lastModified(), before) << "the settings were not written at close";
  }
  // True once the process has a handler for SIGTERM (the kernel's caught-signals mask).
  static bool waitUntilCatchesTermination(pid_t pid) {
    for (int waited = 0; waited < kEventTimeoutMs; waited += 50) {
      QFile status(QStringLiteral("/proc/%1/status").arg(pid));
      if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
          if (!line.startsWith("SigCgt:"))
            continue;
          bool ok = false;
          const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
          if (ok && (caught & (1ULL << (SIGTERM - 1))) != 0)
            return true;
        }
      }
      QThread::msleep(50);
    }
    return false;
  }
  QString settingsFile() const { return homeFile(QStringLiteral("Quillon.ini")); }
};

TEST_F(SettingsFileEndToEndTest, FirstCloseWritesEverySectionAndTheNextCloseTheSameBytes) {
  runAndClose();
  const QByteArray first = readFile(settingsFile());
  QByteArray portable = first;
  portable.replace(home().toUtf8(), "${QUILLON_HOME}");

  const QString golden = fixturePath(QStringLiteral("settings/FirstWrite.ini"));
  if (qEnvironmentVariableIntValue("QUILLON_UPDATE_GOLDEN") == 1)
    writeFile(golden, portable);
  EXPECT_EQ(portable, readFile(golden));
  EXPECT_EQ(QFile::permissions(settingsFile()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

  // The second run reads what the first wrote, writes it again and changes nothing.
  runAndClose();
  EXPECT_EQ(readFile(settingsFile()), first);
}

}  // namespace
}  // namespace quillon::test
