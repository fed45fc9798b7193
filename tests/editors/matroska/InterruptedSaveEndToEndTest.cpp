// The real program ended in the middle of a save into a Matroska file, on a real X display
// driven by keys: the real mkvpropedit, slowed under strace as on a slow disk, has begun to
// change the file when a termination request (log-out) comes. The program puts the file back
// before it ends: mkvextract reads the file's old chapters again and the file is byte for byte
// what it was.
#include "support/ProgramOnDisplay.h"

#include <QCryptographicHash>
#include <QDir>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>

namespace quillon::test {
namespace {

QByteArray digest(const QString &file) {
  return QCryptographicHash::hash(readFile(file), QCryptographicHash::Md5).toHex();
}

// Waits until the process has ended (it need not be a child of this one).
bool processEnded(pid_t pid) {
  const int handle = int(::syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0)
    return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  const bool done = ::poll(&ended, 1, kEventTimeoutMs) == 1;
  ::close(handle);
  return done;
}

using InterruptedSaveEndToEndTest = ProgramOnDisplayTest;

TEST_F(InterruptedSaveEndToEndTest, ATerminationRequestDuringARealWritePutsTheFileBack) {
  const QString recovery = homeFile(QStringLiteral("Recovery"));
  const GrowingChapterFiles files = makeGrowingChapterFiles(home());
  const QString film = files.matroska;
  const QByteArray before = digest(film);
  const QStringList names = mkvextractChapterNames(film);
  ASSERT_EQ(names.size(), 26);
  const QString tools = writeTamperedMkvpropedit(homeFile(QStringLiteral("slow")), "delay_exit=2000000");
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
  // mkvpropedit ended with the program.
  ASSERT_TRUE(processEnded(pid_t(readFile(tools + u'/' + TracedProgramIdFile).trimmed().toInt())));

  EXPECT_EQ(digest(film), before);
  EXPECT_EQ(mkvextractChapterNames(film), names);
  EXPECT_TRUE(QDir(recovery).isEmpty()) << QDir(recovery).entryList().join(u' ').toStdString();
}

}  // namespace
}  // namespace quillon::test
