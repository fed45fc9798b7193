// Ctrl+S into a Matroska file that another program is recording into: the save is refused before
// anything is copied or written, the message names the recorder with its process id (or, for a
// recorder of another user, says that the file changes), the tab keeps its changes, and the
// recording and its chapters are as the recorder left them.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/ProcessTable.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/window/Controls.h"
#include "support/FixturePage.h"
#include "support/OtherUser.h"
#include "support/RecordingRest.h"
#include "support/TwoChapterXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <pwd.h>
#include <unistd.h>

#include <iostream>
#include <optional>

namespace quillon::test {
namespace {

class SaveIntoRecordingTest : public StartedWindowTest {
protected:
  // A film of two chapters under `name`, of `user` when given.
  QString makeFilm(const QString &name, std::optional<std::pair<uid_t, gid_t>> user = std::nullopt) {
    const QString xml = homeFile(QStringLiteral("chapters.xml"));
    writeFile(xml, kTwoChapterXml);
    const QString movie = makeMatroskaFile(homeFile(name), {{QStringLiteral("--chapters"), xml}});
    EXPECT_EQ(mkvextractChapterNames(movie).size(), 2);
    if (user) {
      EXPECT_EQ(::chown(QFile::encodeName(movie).constData(), user->first, user->second), 0);
    }
    return movie;
  }
  // The film loaded into a tab of the Matroska editor, its second chapter renamed.
  TMatroskaTab *loadWithTheSecondRenamed(const QString &movie) {
    SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
    TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
    TChapterAtom *atom = tab ? tab->Chapters->AtomOfPath({0, 1}) : nullptr;
    if (!atom) {
      ADD_FAILURE() << "no second chapter in a tab";
      return nullptr;
    }
    atom->GetDisplay(0)->ChapterString = QStringLiteral("Renamed");
    atom->Name = atom->GetDisplay(0)->ChapterString;
    tab->ResetTree();
    EXPECT_TRUE(tab->Modified());
    return tab;
  }
};

// A recording of this user is named with its process id; one of another user, whose process this
// program cannot look at, is told by the file's changes. Either way nothing is written or kept.
TEST_F(SaveIntoRecordingTest, TheSaveIsRefusedNamingTheRecorderOrSayingThatTheFileChanges) {
  SetMKVToolNixFolder(QString());
  std::string why;
  const std::optional<std::pair<uid_t, gid_t>> user = otherUser(why);
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another user's recording" : "a recording of this user");
    if (another && !user) {
      std::cout << "Not run for another user's recording: " << why << '\n';
      continue;
    }
    const QString movie = makeFilm(another ? QStringLiteral("another.mkv") : QStringLiteral("movie.mkv"),
                                   another ? user : std::nullopt);
    const QStringList names = mkvextractChapterNames(movie);
    TMatroskaTab *tab = loadWithTheSecondRenamed(movie);
    ASSERT_NE(tab, nullptr);
    const QByteArray before = readFile(movie);

    // A recorder that keeps the file open for writing and appends a cluster now and then; that
    // of another user runs as that user once it has opened the file.
    QProcess recorder;
    recorder.start(QStringLiteral("python3"),
                   {QStringLiteral("-c"),
                    QStringLiteral("import os, sys, time\n"
                                   "os.setsid()\n"
                                   "f = open(sys.argv[1], 'ab')\n"
                                   "if sys.argv[2]:\n"
                                   "    uid, gid = map(int, sys.argv[2].split(':'))\n"
                                   "    os.setgroups([]); os.setgid(gid); os.setuid(uid)\n"
                                   "while True:\n"
                                   "    f.write(bytes.fromhex('1F43B67589E78100A38481000080'))\n"
                                   "    f.flush()\n"
                                   "    print('recording', flush=True)\n"
                                   "    time.sleep(0.05)\n"),
                    movie, another ? QStringLiteral("%1:%2").arg(user->first).arg(user->second) : QString()});
    ASSERT_TRUE(recorder.waitForReadyRead(kEventTimeoutMs));
    const QString named = QStringLiteral("python3 (process %1)").arg(recorder.processId());
    const QString said =
        another ? GetMdlText(Mdl::ChangingNothingWritten).arg(QDir::toNativeSeparators(movie)) : named;
    std::optional<OtherUsersUnseen> unseen;
    if (another)
      unseen.emplace();

    // "Save anyway" to the question about a file changed since it was read.
    dialogs->shown.clear();
    dialogs->answers = {mrYes, mrOk};
    press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
    awaitMatroskaWrite();
    unseen.reset();
    recorder.kill();
    recorder.waitForFinished(kEventTimeoutMs);

    QString message;
    for (const TMessageDialog &shown : dialogs->shown)
      if (shown.text.contains(said))
        message = shown.text;
    EXPECT_FALSE(message.isEmpty()) << (dialogs->shown.isEmpty() ? std::string("no message")
                                                                 : dialogs->shown.back().text.toStdString());
    EXPECT_FALSE(message.contains(QStringLiteral("left as it is"))) << message.toStdString();
    for (const TMessageDialog &shown : dialogs->shown)
      EXPECT_FALSE(shown.text.contains(QStringLiteral("saved successfully"))) << shown.text.toStdString();
    EXPECT_TRUE(tab->Modified());
    // Nothing was written and nothing kept: the file is what the recorder made of it.
    EXPECT_EQ(readFile(movie).left(before.size()), before);
    EXPECT_EQ(mkvextractChapterNames(movie), names);
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty())
        << QDir(RecoveryFolder()).entryList().join(u' ').toStdString();
  }
}

// A recording of another user that writes in bursts, seconds apart: after "Save anyway" the save
// waits for the file to rest longer than such a pause, the status bar says so beside the Stop
// button, and Stop ends the wait with nothing written or kept and the tab's changes kept.
TEST_F(SaveIntoRecordingTest, TheStatusBarSaysWhatTheSaveWaitsForAndStopEndsTheWait) {
  SetMKVToolNixFolder(QString());
  std::string why;
  const std::optional<std::pair<uid_t, gid_t>> user = otherUser(why);
  if (!user)
    GTEST_SKIP() << why;
  // A rest no machine passes by itself: only the stop ends the wait.
  const RecordingRestScope rest(3600 * 1000);
  const QString movie = makeFilm(QStringLiteral("bursts.mkv"), user);
  const QStringList names = mkvextractChapterNames(movie);
  TMatroskaTab *tab = loadWithTheSecondRenamed(movie);
  ASSERT_NE(tab, nullptr);

  // The recorder, as that user, appends a cluster and then waits for its next burst.
  QProcess recorder;
  recorder.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import os, sys\n"
                                 "os.setsid()\n"
                                 "f = open(sys.argv[1], 'ab')\n"
                                 "uid, gid = map(int, sys.argv[2].split(':'))\n"
                                 "os.setgroups([]); os.setgid(gid); os.setuid(uid)\n"
                                 "f.write(bytes.fromhex('1F43B67589E78100A38481000080'))\n"
                                 "f.flush()\n"
                                 "print('recording', flush=True)\n"
                                 "sys.stdin.readline()\n"),
                  movie, QStringLiteral("%1:%2").arg(user->first).arg(user->second)});
  while (!recorder.canReadLine() && recorder.waitForReadyRead(kEventTimeoutMs)) {
  }
  ASSERT_EQ(recorder.readLine(), "recording\n");
  const QByteArray recorded = readFile(movie);
  std::optional<OtherUsersUnseen> unseen(std::in_place);

  // "Save anyway" to the question about a file changed since it was read; "Stop" to the question
  // before the stop.
  dialogs->shown.clear();
  dialogs->answers = {mrYes, mrAbort};
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  auto *bar = comp<TStatusBar>("StB_uvo");
  ASSERT_NE(bar, nullptr);
  const QString waiting = GetMdlText(Mdl::WaitingForFileToRest).arg(QFileInfo(movie).fileName());
  const QString waitingStart = waiting.left(waiting.indexOf(QStringLiteral("%2")));
  ASSERT_TRUE(waitUntil([&] { return bar->panelText().startsWith(waitingStart) || !MatroskaSaveRunning(); }))
      << bar->panelText().toStdString();
  ASSERT_TRUE(MatroskaSaveRunning()) << bar->panelText().toStdString();
  auto *stop = window().findChild<QToolButton *>(QStringLiteral("SpB_StB_SaveStop"));
  ASSERT_NE(stop, nullptr);
  EXPECT_TRUE(stop->isVisible());
  QTest::mouseClick(stop, Qt::LeftButton);
  awaitMatroskaWrite();
  unseen.reset();
  recorder.kill();
  recorder.waitForFinished(kEventTimeoutMs);

  EXPECT_EQ(bar->panelText(), GetDlgText(Dlg::SavingWasStopped));
  for (const TMessageDialog &shown : dialogs->shown)
    EXPECT_FALSE(shown.text.contains(QStringLiteral("saved successfully"))) << shown.text.toStdString();
  EXPECT_TRUE(tab->Modified());
  EXPECT_EQ(readFile(movie), recorded);
  EXPECT_EQ(mkvextractChapterNames(movie), names);
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty())
      << QDir(RecoveryFolder()).entryList().join(u' ').toStdString();
}

}  // namespace
}  // namespace quillon::test
