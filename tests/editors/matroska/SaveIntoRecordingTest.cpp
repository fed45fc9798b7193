// Ctrl+S into a Matroska file that another program is recording into: the save is refused before
// anything is copied or written, the message names the recorder with its process id, the tab
// keeps its changes, and the recording and its chapters are as the recorder left them.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MatroskaSaveRun.h"
#include "support/FixturePage.h"
#include "support/TwoChapterXml.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace quillon::test {
namespace {

using SaveIntoRecordingTest = StartedWindowTest;

TEST_F(SaveIntoRecordingTest, TheSaveIsRefusedNamingTheRecorder) {
  SetMKVToolNixFolder(QString());
  const QString xml = homeFile(QStringLiteral("chapters.xml"));
  writeFile(xml, kTwoChapterXml);
  const QString movie =
      makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{QStringLiteral("--chapters"), xml}});
  const QStringList names = mkvextractChapterNames(movie);
  ASSERT_EQ(names.size(), 2);

  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(movie);
  TMatroskaTab *tab = WindowPage<TMatroska>()->CurrentTab();
  ASSERT_NE(tab, nullptr);
  TChapterAtom *atom = tab->Chapters->AtomOfPath({0, 1});
  ASSERT_NE(atom, nullptr);
  atom->GetDisplay(0)->ChapterString = QStringLiteral("Renamed");
  atom->Name = atom->GetDisplay(0)->ChapterString;
  tab->ResetTree();
  ASSERT_TRUE(tab->Modified());
  const QByteArray before = readFile(movie);

  // A recorder that keeps the file open for writing and appends a cluster now and then.
  QProcess recorder;
  recorder.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import os, sys, time\n"
                                 "os.setsid()\n"
                                 "f = open(sys.argv[1], 'ab')\n"
                                 "while True:\n"
                                 "    f.write(bytes.fromhex('1F43B67589E78100A38481000080'))\n"
                                 "    f.flush()\n"
                                 "    print('recording', flush=True)\n"
                                 "    time.sleep(0.05)\n"),
                  movie});
  ASSERT_TRUE(recorder.waitForReadyRead(kEventTimeoutMs));
  const QString named = QStringLiteral("python3 (process %1)").arg(recorder.processId());

  // "Save anyway" to the question about a file changed since it was read.
  dialogs->answers = {mrYes, mrOk};
  press(Qt::Key_S, Qt::ControlModifier);  // "Save File"
  awaitMatroskaWrite();
  recorder.kill();
  recorder.waitForFinished(kEventTimeoutMs);

  QString message;
  for (const TMessageDialog &shown : dialogs->shown)
    if (shown.text.contains(named))
      message = shown.text;
  EXPECT_FALSE(message.isEmpty()) << (dialogs->shown.isEmpty() ? std::string("no message")
                                                               : dialogs->shown.back().text.toStdString());
  EXPECT_FALSE(message.contains(QStringLiteral("left as it is"))) << message.toStdString();
  EXPECT_TRUE(tab->Modified());
  // Nothing was written and nothing kept: the file is what the recorder made of it.
  EXPECT_EQ(readFile(movie).left(before.size()), before);
  EXPECT_EQ(mkvextractChapterNames(movie), names);
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty())
      << QDir(RecoveryFolder()).entryList().join(u' ').toStdString();
}

}  // namespace
}  // namespace quillon::test
