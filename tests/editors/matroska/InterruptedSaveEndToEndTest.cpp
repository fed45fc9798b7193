// The real program ended in the middle of a save into a Matroska file, on a real X display
// driven by keys: the real mkvpropedit, slowed under strace as on a slow disk, has begun to
// change the file when a termination request (log-out) comes. The program waits until nothing
// of the write is left and puts the file back before it ends: mkvextract reads the file's old
// chapters and tags again and the file is byte for byte what it was.
#include "support/ProgramOnDisplay.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <csignal>

namespace quillon::test {
namespace {

QByteArray digest(const QString &file) {
  return QCryptographicHash::hash(readFile(file), QCryptographicHash::Md5).toHex();
}

using InterruptedSaveEndToEndTest = ProgramOnDisplayTest;

TEST_F(InterruptedSaveEndToEndTest, ATerminationRequestDuringARealWritePutsTheFileBack) {
  const QString recovery = homeFile(QStringLiteral("Recovery"));
  const GrowingChapterFiles files = makeGrowingChapterFiles(home());
  const QString film = files.matroska;
  const QString pristine = film + QStringLiteral(".pristine");
  ASSERT_TRUE(QFile::copy(film, pristine));
  const QByteArray before = digest(film);
  const QByteArray chaptersAndTags = mkvextractChaptersAndTags(film);
  ASSERT_EQ(mkvextractChapterNames(film).size(), 26);
  // mkvpropedit as a wrapper starts it: exec'd, behind a launcher that SIGTERM ends at once
  // while mkvpropedit, which ignores it, writes on, or in a session of its own, which a signal to
  // the run's process group does not reach.
  const struct {
    const char *name;
    Launcher launcher;
  } launchers[] = {{"exec", Launcher::Exec},
                   {"launcher", Launcher::OutlivedByTheProgram},
                   {"session", Launcher::NewSession}};
  for (const auto &[name, launcher] : launchers) {
    SCOPED_TRACE(name);
    QFile::remove(film);
    ASSERT_TRUE(QFile::copy(pristine, film));
    const QString tools =
        writeTamperedMkvpropedit(homeFile(QString::fromLatin1(name)), "delay_exit=2000000", launcher);
    writeFile(homeFile(QStringLiteral("Quillon.ini")),
              "[Quillon]\r\n[MKVToolNix]\r\nFolder=" + QFile::encodeName(tools) + "\r\n");

    // The film's chapters with many more appended: mkvpropedit voids the old ones and writes the
    // new ones at the end of the file.
    startProgram({film});
    const QString window = waitForMainWindow();
    ASSERT_FALSE(window.isEmpty());
    keys(window, {"key", "ctrl+i"});
    const QString dialog = waitForOtherWindow(window);
    ASSERT_FALSE(dialog.isEmpty());
    keys(dialog, {"type", "--delay", "5", files.newChapters});
    keys(dialog, {"key", "Return"});
    ASSERT_TRUE(pollUntil([&] { return visibleWindows() == QStringList{window}; })) << diagnosis();
    keys(window, {"key", "ctrl+s"});
    ASSERT_TRUE(pollUntil([&] { return digest(film) != before; })) << diagnosis();

    ::kill(pid_t(m_program.processId()), SIGTERM);
    ASSERT_TRUE(m_program.waitForFinished(kEventTimeoutMs));
    const QByteArray output = m_program.readAll();
    EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(m_program.exitCode(), 0) << output.toStdString();
    // mkvpropedit had ended when the program did: nothing writes into the file any more.
    const pid_t traced = pid_t(readFile(tools + u'/' + TracedProgramIdFile).trimmed().toInt());
    EXPECT_TRUE(processEnded(traced));
    ASSERT_TRUE(waitForProcessEnd(traced));

    EXPECT_EQ(digest(film), before);
    EXPECT_EQ(mkvextractChaptersAndTags(film), chaptersAndTags);
    EXPECT_TRUE(QDir(recovery).isEmpty()) << QDir(recovery).entryList().join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace quillon::test
