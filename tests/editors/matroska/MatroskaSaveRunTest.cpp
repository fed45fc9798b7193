// Saving chapters into a Matroska file while the window goes on: mkvpropedit runs off the
// window's thread, a second save is refused meanwhile, the Stop button (after asking) and a
// termination request end the run, the file is put back as it was, and nothing of the run
// (program, temporary folder, kept copy) is left behind.
//
// mkvpropedit is reached through a small stand-in that waits for the test's word before it
// hands over to the real program, so that the test acts while the save certainly runs.
#include "editors/EditorTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "editors/import/FileImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ProgramMain.h"
#include "shell/app/Startup.h"
#include "support/DamagedMatroska.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace quillon::test {
namespace {

class RecordingDialogs : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    if (onShow)
      onShow();
    return answer;
  }
  QList<TMessageDialog> shown;
  int answer = mrNone;
  std::function<void()> onShow;  // what the test looks at while the dialog is shown
};

// The private folders of this program in the system's temporary folder.
QStringList ownTempFolders() {
  return QDir(QDir::tempPath())
      .entryList({QStringLiteral("quillon-%1-*").arg(::getpid())}, QDir::Dirs | QDir::NoDotAndDotDot);
}

class MatroskaSaveRunTest : public MatroskaEditorTest {
protected:
  void SetUp() override {
    MatroskaEditorTest::SetUp();
    auto dialogs = std::make_unique<RecordingDialogs>();
    m_dialogs = dialogs.get();
    m_previous = SetDialogService(std::move(dialogs));
    fileImport();
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));

    // The tools folder: mkvmerge and mkvextract as they are, mkvpropedit behind the stand-in.
    m_tools = homeFile(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(m_tools));
    for (const char *name : {"mkvmerge", "mkvextract"}) {
      const QString real = QStandardPaths::findExecutable(QLatin1String(name));
      ASSERT_FALSE(real.isEmpty()) << name;
      ASSERT_TRUE(QFile::link(real, QDir(m_tools).filePath(QLatin1String(name))));
    }
    const QString real = QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"));
    ASSERT_FALSE(real.isEmpty());
    const QString standIn = QDir(m_tools).filePath(QStringLiteral("mkvpropedit"));
    QByteArray script = "#!/bin/sh\n";
    script += "echo $$ > '" + QFile::encodeName(pidFile()) + "'\n";
    script += ": > '" + QFile::encodeName(startedFile()) + "'\n";
    // Bounded, so that a run the test cannot reach ends by itself.
    script += "n=0\nwhile [ ! -e '" + QFile::encodeName(goFile()) + "' ] && [ $n -lt " +
              QByteArray::number(kEventTimeoutMs / 50) + " ]; do\n  sleep 0.05; n=$((n+1))\ndone\n";
    script += "exec '" + QFile::encodeName(real) + "' \"$@\"\n";
    writeFile(standIn, script);
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetMKVToolNixFolder(m_tools);

    m_movie = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")),
                               {{QStringLiteral("--chapters"), chapterXml()}});
    m_names = mkvextractChapterNames(m_movie);
    ASSERT_EQ(m_names.size(), 2);
    loadWithTheMiddleRenamed();
  }
  // Loads the movie into a tab of its own, the current one, and renames its middle chapter.
  void loadWithTheMiddleRenamed() {
    const int tabs = editor().TabCount();
    fileImport().LoadCommandLineFiles({m_movie});
    ASSERT_EQ(editor().TabCount(), tabs + 1);
    TChapterAtom *atom = editor().CurrentTab()->Chapters->AtomOfPath({0, 1});
    ASSERT_NE(atom, nullptr);
    atom->GetDisplay(0)->ChapterString = QStringLiteral("Renamed middle");
    atom->Name = atom->GetDisplay(0)->ChapterString;
    editor().CurrentTab()->ResetTree();
    ASSERT_TRUE(editor().CurrentTab()->Modified());
    m_before = readFile(m_movie);
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    SetStartupFinished(false);
    ResetStartupServices();
    SetDialogService(std::move(m_previous));
    MatroskaEditorTest::TearDown();
  }

  QString chapterXml() {
    const QString path = homeFile(QStringLiteral("in.xml"));
    EXPECT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@1"))->SaveToXML(path, false).isEmpty());
    return path;
  }
  QString pidFile() const { return homeFile(QStringLiteral("mkvpropedit.pid")); }
  QString startedFile() const { return homeFile(QStringLiteral("mkvpropedit.started")); }
  QString goFile() const { return homeFile(QStringLiteral("mkvpropedit.go")); }
  QToolButton *stopButton() { return window().findChild<QToolButton *>(QStringLiteral("SpB_StB_SaveStop")); }
  QString statusText() { return window().findChild<TStatusBar *>()->panelText(); }

  // Saves the current tab; `whileRunning` runs from the window's event loop once the stand-in
  // has started (or `ready` holds), that is while the save certainly runs. Returns whether it
  // ran during the save.
  bool saveAndAct(const std::function<void()> &whileRunning, std::function<bool()> ready = {}) {
    if (!ready)
      ready = [this] { return QFileInfo::exists(startedFile()); };
    bool ranDuringSave = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!ready())
        return;
      poll.stop();
      ranDuringSave = MatroskaSaveRunning();
      whileRunning();
    });
    poll.start();
    editor().Save(false);
    awaitMatroskaWrite();
    poll.stop();
    return ranDuringSave;
  }
  qint64 standInPid() const { return readFile(pidFile()).trimmed().toLongLong(); }
  // Another movie with the same chapters and many clusters (mkvpropedit refuses to edit a live
  // recording of one cluster) as `edit` leaves it, loaded as the movie that is saved.
  void loadLiveRecording(const std::function<QByteArray(const QByteArray &)> &edit) {
    m_movie = makeMatroskaFile(homeFile(QStringLiteral("live.mkv")),
                               {{QStringLiteral("--chapters"), chapterXml()}, 200});
    writeFile(m_movie, edit(readFile(m_movie)));
    ASSERT_EQ(mkvextractChapterNames(m_movie), m_names);
    loadWithTheMiddleRenamed();
  }

  RecordingDialogs *m_dialogs = nullptr;
  std::unique_ptr<DialogService> m_previous;
  QString m_tools;
  QString m_movie;
  QByteArray m_before;
  QStringList m_names;  // the chapters as mkvextract reads them before the save
};

TEST_F(MatroskaSaveRunTest, WindowRespondsWhileMkvpropeditWritesAndASecondSaveIsRefused) {
  bool stopOffered = false;
  QString secondSaveStatus;
  const bool ran = saveAndAct([&] {
    stopOffered = stopButton() && stopButton()->isVisible();
    // A second save while the first runs is refused, and says so.
    editor().Save(false);
    secondSaveStatus = statusText();
    writeFile(goFile(), "go");
  });
  EXPECT_TRUE(ran) << "the window handled no event while mkvpropedit ran";
  EXPECT_TRUE(stopOffered);
  EXPECT_EQ(secondSaveStatus, GetDlgText(Dlg::SaveMatroskaFileStillRunning));

  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  EXPECT_TRUE(m_dialogs->shown.isEmpty());
  EXPECT_FALSE(stopButton()->isVisible());
  EXPECT_FALSE(MatroskaSaveRunning());
  EXPECT_FALSE(editor().CurrentTab()->Modified());
  EXPECT_EQ(mkvextractChapterNames(m_movie).value(1), QStringLiteral("Renamed middle"));
  EXPECT_TRUE(ownTempFolders().isEmpty()) << ownTempFolders().join(u' ').toStdString();
}

// The tab records what the save writes as it began: an edit while mkvpropedit runs leaves the
// tab changed against the file, and taking the edit back leaves it as saved.
TEST_F(MatroskaSaveRunTest, AnEditWhileTheSaveRunsStaysAnUnsavedChange) {
  TChapterAtom *first = editor().CurrentTab()->Chapters->AtomOfPath({0, 0});
  ASSERT_NE(first, nullptr);
  const QString name = first->GetDisplay(0)->ChapterString;
  const bool ran = saveAndAct([&] {
    first->GetDisplay(0)->ChapterString = QStringLiteral("Edited meanwhile");
    writeFile(goFile(), "go");
  });
  ASSERT_TRUE(ran);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  EXPECT_EQ(mkvextractChapterNames(m_movie),
            QStringList({m_names.value(0), QStringLiteral("Renamed middle")}));
  EXPECT_TRUE(editor().CurrentTab()->Modified());
  first->GetDisplay(0)->ChapterString = name;
  EXPECT_FALSE(editor().CurrentTab()->Modified());
}

TEST_F(MatroskaSaveRunTest, StopButtonAsksFirstThenEndsTheRunAndLeavesNothingBehind) {
  // Cancel: the question goes, the save goes on.
  m_dialogs->answer = mrCancel;
  bool stillRunning = false;
  saveAndAct([&] {
    QTest::mouseClick(stopButton(), Qt::LeftButton);
    stillRunning = MatroskaSaveRunning();
    writeFile(goFile(), "go");
  });
  EXPECT_TRUE(stillRunning);
  ASSERT_EQ(m_dialogs->shown.size(), 1);
  EXPECT_TRUE(m_dialogs->shown.front().text.contains(m_movie)) << m_dialogs->shown.front().text.toStdString();
  // A stop throws the save away: Enter lets it go on.
  EXPECT_EQ(m_dialogs->shown.front().defaultResult, mrCancel);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  EXPECT_FALSE(editor().CurrentTab()->Modified());

  // Stop: the run ends and the file is as it was.
  QFile::remove(goFile());
  QFile::remove(startedFile());
  editor().CurrentTab()->Chapters->AtomOfPath({0, 0})->GetDisplay(0)->ChapterString = QStringLiteral("Again");
  editor().CurrentTab()->ResetTree();
  m_before = readFile(m_movie);
  m_dialogs->answer = mrAbort;
  const bool ran = saveAndAct([&] { QTest::mouseClick(stopButton(), Qt::LeftButton); });
  EXPECT_TRUE(ran);
  EXPECT_EQ(m_dialogs->shown.size(), 2);
  // Stopped before mkvpropedit wrote anything: there was nothing to put back.
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped));
  EXPECT_TRUE(processEnded(standInPid()));
  EXPECT_EQ(readFile(m_movie), m_before);
  EXPECT_TRUE(ownTempFolders().isEmpty()) << ownTempFolders().join(u' ').toStdString();
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
  // Nothing was saved: the tab still holds its changes.
  EXPECT_TRUE(editor().CurrentTab()->Modified());
}

// The file system damages what mkvpropedit writes while mkvpropedit says "Done." (as a FUSE
// driver of vfat did): the save is no save. The message says how the file read back differs and
// what became of the file, put back or kept where it names, and the tab keeps its changes.
TEST_F(MatroskaSaveRunTest, AWriteThatDoesNotReadBackIsNoSaveAndTheMessageSaysWhatBecameOfTheFile) {
  struct Case {
    const char *name;
    FileSystemDamage damage;
    const char *difference;
    bool putBack;
  } cases[] = {
      {"a name damaged",
       {.replaced = "Renamed middle", .replacement = "Renamed muddle"},
       "is \"Renamed muddle\", not \"Renamed middle\" as written.",
       true},
      // Damage beyond what a write into chapters and tags changes: the file cannot be put back.
      {"damaged beyond the write",
       {.zeroedElements = {"1043A770", "1F43B675"}},
       "The chapters in the file cannot be read",
       false},
  };
  // A file put back is a file changed since the tab read it: the next save asks, and is let go on.
  m_dialogs->answer = mrYes;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    m_dialogs->shown.clear();
    SetMKVToolNixFolder(writeDamagingMkvpropedit(homeFile(QString::fromLatin1(c.name)), c.damage));
    editor().Save(false);
    ASSERT_TRUE(awaitMatroskaWrite());
    EXPECT_NE(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
    EXPECT_TRUE(editor().CurrentTab()->Modified());
    QString message;
    for (const TMessageDialog &shown : m_dialogs->shown)
      if (shown.text.contains(GetDlgText(Dlg::FileReadBackDiffers)))
        message = shown.text;
    ASSERT_FALSE(message.isEmpty()) << (m_dialogs->shown.isEmpty()
                                            ? std::string("no message")
                                            : m_dialogs->shown.front().text.toStdString());
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.difference))) << message.toStdString();
    if (c.putBack) {
      EXPECT_TRUE(message.contains(GetDlgText(Dlg::FilePutBackAsItWas))) << message.toStdString();
      EXPECT_EQ(readFile(m_movie), m_before);
      EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
    } else {
      EXPECT_TRUE(message.contains(GetDlgText(Dlg::FileNotPutBackKeptIn))) << message.toStdString();
      EXPECT_TRUE(message.contains(QDir(RecoveryFolder()).filePath(QStringLiteral("movie.mkv"))))
          << message.toStdString();
    }
  }
}

// The real mkvpropedit, slowed under strace as on a slow disk, has begun to change the file: a
// second save is refused as Quillon's own, and a stop puts the file back byte for byte.
TEST_F(MatroskaSaveRunTest, StopDuringARealSlowWriteRefusesASecondSaveAndPutsTheFileBack) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QStringLiteral("slow")), "delay_exit=2000000"));
  m_dialogs->answer = mrAbort;
  QString secondSaveStatus;
  int questionsOnSecondSave = -1;
  const bool ran = saveAndAct(
      [&] {
        editor().Save(false);
        secondSaveStatus = statusText();
        questionsOnSecondSave = m_dialogs->shown.size();
        QTest::mouseClick(stopButton(), Qt::LeftButton);
      },
      [&] { return readFile(m_movie) != m_before; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(secondSaveStatus, GetDlgText(Dlg::SaveMatroskaFileStillRunning));
  EXPECT_EQ(questionsOnSecondSave, 0);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped) + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
  EXPECT_EQ(readFile(m_movie), m_before);
  EXPECT_EQ(mkvmergeChapterCount(m_movie), 2);
  EXPECT_EQ(mkvextractChapterNames(m_movie), m_names);
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
  EXPECT_TRUE(editor().CurrentTab()->Modified());
}

// A file of which only the chapters and tags can be kept before the write (a live recording
// damaged inside a cluster of unknown size, whose end cannot be told): before mkvpropedit
// starts, the user is asked, told the file and why a stop or a failure could not put it back
// as it was. Cancel leaves the file and the tab as they were; "Write" saves.
TEST_F(MatroskaSaveRunTest, AFileThatCanBeKeptOnlyAsItsChaptersAndTagsAsksBeforeTheWrite) {
  loadLiveRecording([](const QByteArray &bytes) {
    return asLiveRecording(withClusterChildDamaged(bytes, 1), LiveSizes::ClustersAndSegment);
  });
  bool startedBeforeTheAnswer = true;
  m_dialogs->onShow = [&] { startedBeforeTheAnswer = QFileInfo::exists(startedFile()); };

  m_dialogs->answer = mrCancel;
  editor().Save(false);
  awaitMatroskaWrite();
  ASSERT_EQ(m_dialogs->shown.size(), 1);
  const TMessageDialog question = m_dialogs->shown.front();
  EXPECT_TRUE(question.text.startsWith(m_movie + QStringLiteral("\r\n"))) << question.text.toStdString();
  EXPECT_TRUE(question.text.contains(QStringLiteral("cluster of unknown size")))
      << question.text.toStdString();
  EXPECT_TRUE(
      question.text.endsWith(QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::OnlyChaptersTagsCanBeKept)));
  ASSERT_EQ(question.buttons.size(), 2);
  EXPECT_EQ(question.buttons[0].label, GetDlgText(Dlg::WriteIntoIt));
  EXPECT_EQ(question.buttons[1].label, GetCmpText(Cmp::Cancel));
  EXPECT_EQ(question.defaultResult, mrCancel);
  EXPECT_FALSE(startedBeforeTheAnswer) << "mkvpropedit started before the question was answered";
  EXPECT_FALSE(QFileInfo::exists(startedFile()));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped));
  EXPECT_EQ(readFile(m_movie), m_before);
  EXPECT_TRUE(editor().CurrentTab()->Modified());
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());

  m_dialogs->answer = mrYes;
  writeFile(goFile(), "go");
  editor().Save(false);
  awaitMatroskaWrite();
  EXPECT_EQ(m_dialogs->shown.size(), 2);
  EXPECT_FALSE(startedBeforeTheAnswer);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ChaptersSavedSuccessfullyMatroska));
  EXPECT_EQ(mkvextractChapterNames(m_movie).value(1), QStringLiteral("Renamed middle"));
  EXPECT_FALSE(editor().CurrentTab()->Modified());
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
}

// A live recording (clusters and segment of unknown size) keeps the file itself: the save asks
// nothing, and a Stop while the real mkvpropedit, slowed under strace as on a slow disk, has
// begun to change it puts it back byte for byte.
TEST_F(MatroskaSaveRunTest, ALiveRecordingIsSavedWithoutAQuestionAndAStopPutsItBackByteForByte) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  loadLiveRecording(
      [](const QByteArray &bytes) { return asLiveRecording(bytes, LiveSizes::ClustersAndSegment); });
  SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QStringLiteral("slow")), "delay_exit=2000000"));
  m_dialogs->answer = mrAbort;
  const bool ran = saveAndAct([&] { QTest::mouseClick(stopButton(), Qt::LeftButton); },
                              [&] { return readFile(m_movie) != m_before; });
  EXPECT_TRUE(ran);
  ASSERT_EQ(m_dialogs->shown.size(), 1) << "only the question before the stop";
  EXPECT_EQ(m_dialogs->shown.front().buttons.value(0).label, GetCmpText(Cmp::Stop));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped) + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
  EXPECT_EQ(readFile(m_movie), m_before);
  EXPECT_EQ(mkvextractChapterNames(m_movie), m_names);
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
  EXPECT_TRUE(editor().CurrentTab()->Modified());
}

// mkvpropedit handed over to a service of the system that starts it as a process of its own (as
// a sandbox's host service or a service manager does), so that its launcher ends once it has
// started, and the run with it: the run's end finds mkvpropedit, handed the file, not yet looking
// at it. The file cannot be put back while mkvpropedit may use it, and the end of the run says
// so. Then mkvpropedit runs, slowed as on a slow disk, and fails half-way once it writes; as soon
// as it has gone the file is put back in the same session: the status bar says so, the file is
// byte for byte what it was, its copy is gone and the tab keeps its changes. Each step waits for
// the one before: mkvpropedit begins only when the test says so.
TEST_F(MatroskaSaveRunTest, AFileAProgramOfTheSaveStillUsesIsPutBackOnceItHasGone) {
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (strace.isEmpty())
    GTEST_SKIP() << "strace is not installed";
  const QString real = QStandardPaths::findExecutable(QStringLiteral("mkvpropedit"));
  const QString requests = homeFile(QStringLiteral("service-requests"));
  const QString started = homeFile(QStringLiteral("service-started"));
  const QString go = homeFile(QStringLiteral("service-go"));
  const QString daemon = homeFile(QStringLiteral("daemon.pid"));
  for (const QString &fifo : {requests, started})
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << fifo.toStdString();
  // Whatever the test finds, the program it holds back runs to its end.
  struct Release {
    QString go;
    ~Release() { writeFile(go, "go"); }
  } release{go};
  // The service: it takes one request (the arguments, each ended by a zero byte) and starts the
  // program for it, which says its process id once it runs and waits for the test's word.
  QProcess service;
  service.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(import os, sys
requests, started, go, strace, real = sys.argv[1:6]
os.setsid()
print('ready', flush=True)
with open(requests, 'rb') as fifo:
    args = fifo.read().split(b'\0')[:-1]
if os.fork() == 0:
    null = os.open('/dev/null', os.O_RDWR)
    for channel in (0, 1, 2):
        os.dup2(null, channel)
    os.execv('/bin/sh', ['sh', '-c', 'go=$1; shift; echo $$ > "$0"; '
                         'while [ ! -e "$go" ]; do sleep 0.05; done; exec "$@"', started, go,
                         strace, '-f', '-o', '/dev/null', '-P', args[0],
                         '-e', 'trace=read,pread64,write,pwrite64',
                         '-e', 'inject=read,pread64:delay_exit=100000',
                         '-e', 'inject=write,pwrite64:error=EIO:when=3+', real] + args)
os.wait()
)"),
                                            requests, started, go, strace, real});
  while (!service.canReadLine() && service.waitForReadyRead(kEventTimeoutMs)) {
  }
  ASSERT_EQ(service.readLine(), "ready\n");
  // The launcher hands its arguments to the service and ends once the program has started.
  const QString tools = homeFile(QStringLiteral("service"));
  ASSERT_TRUE(QDir().mkpath(tools));
  for (const char *name : {"mkvmerge", "mkvextract"})
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QLatin1String(name)),
                            QDir(tools).filePath(QLatin1String(name))));
  const QString standIn = QDir(tools).filePath(QStringLiteral("mkvpropedit"));
  writeFile(standIn, "#!/bin/sh\nprintf '%s\\0' \"$@\" > " + shellQuote(QFile::encodeName(requests)) +
                         "\nread pid < " + shellQuote(QFile::encodeName(started)) + "\necho \"$pid\" > " +
                         shellQuote(QFile::encodeName(daemon)) + "\nexit 0\n");
  QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetMKVToolNixFolder(tools);
  m_dialogs->answer = mrOk;
  editor().Save(false);
  ASSERT_TRUE(awaitMatroskaWrite());
  // The end of the run said that the file waits for the program that uses it.
  const auto waits = [](const TMessageDialog &shown) {
    return shown.text.contains(GetMdlText(Mdl::FileMayStillChange));
  };
  EXPECT_TRUE(std::any_of(m_dialogs->shown.begin(), m_dialogs->shown.end(), waits))
      << (m_dialogs->shown.isEmpty() ? std::string("no message")
                                     : m_dialogs->shown.back().text.toStdString());
  EXPECT_EQ(readFile(m_movie), m_before);
  // mkvpropedit runs now, and fails half-way.
  writeFile(go, "go");
  const QString putBack = QDir::toNativeSeparators(m_movie) + u' ' + GetDlgText(Dlg::FilePutBackAsItWas);
  ASSERT_TRUE(waitUntil([&] { return statusText() == putBack; })) << statusText().toStdString();
  EXPECT_TRUE(processEnded(readFile(daemon).trimmed().toLongLong()));
  EXPECT_TRUE(service.state() == QProcess::NotRunning || service.waitForFinished(kEventTimeoutMs));
  EXPECT_EQ(readFile(m_movie), m_before);
  EXPECT_EQ(mkvextractChapterNames(m_movie), m_names);
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty())
      << QDir(RecoveryFolder()).entryList().join(u' ').toStdString();
  EXPECT_TRUE(editor().CurrentTab()->Modified());
}

// mkvpropedit behind a launcher that does not exec, slowed as on a slow disk and ignoring
// SIGTERM (or in a session of its own, which a signal to the run's process group misses), has
// begun to change the file when the Stop button, a close of the window or a termination request
// (log-out) ends the save: the launcher ends at once, mkvpropedit would write on. The window goes
// on drawing itself and says what it waits for until nothing of the run is left; only then is the
// file put back, and it is byte for byte what it was.
class LauncherSaveStopTest : public MatroskaSaveRunTest {
protected:
  void stopAfterTheFirstWrite(const std::function<void()> &stop,
                              Launcher launcher = Launcher::OutlivedByTheProgram) {
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
      GTEST_SKIP() << "strace is not installed";
    const QByteArray chaptersAndTags = mkvextractChaptersAndTags(m_movie);
    ASSERT_TRUE(chaptersAndTags.contains("<ChapterString>Middle</ChapterString>"));
    const QString tools =
        writeTamperedMkvpropedit(homeFile(QStringLiteral("launched")), "delay_exit=2000000", launcher);
    SetMKVToolNixFolder(tools);
    m_dialogs->answer = mrAbort;
    // What the status bar says while the stopped run ends.
    QStringList statusWhileStopping;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (MatroskaSaveRunning())
        statusWhileStopping.append(statusText());
    });
    const bool ran = saveAndAct(
        [&] {
          watch.start();
          stop();
        },
        [&] { return readFile(m_movie) != m_before; });
    watch.stop();
    EXPECT_TRUE(ran);
    // A sandbox ends the program with the launcher: the wait may be too short to be seen.
    if (launcher != Launcher::Sandbox) {
      EXPECT_TRUE(statusWhileStopping.contains(GetDlgText(Dlg::StoppingSavePutBackOnceEnded) + u' ' +
                                               QFileInfo(m_movie).fileName()))
          << statusWhileStopping.join(u'|').toStdString();
    }
    // Nothing of the run runs any more; whatever it would still have written has landed when
    // the file is looked at.
    const qint64 traced = readFile(tools + u'/' + TracedProgramIdFile).trimmed().toLongLong();
    EXPECT_TRUE(processEnded(traced)) << "mkvpropedit outlived the save";
    ASSERT_TRUE(waitForProcessEnd(traced));
    EXPECT_EQ(readFile(m_movie), m_before);
    EXPECT_EQ(mkvextractChaptersAndTags(m_movie), chaptersAndTags);
    EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty())
        << QDir(RecoveryFolder()).entryList().join(u' ').toStdString();
    EXPECT_TRUE(editor().CurrentTab()->Modified());
  }
};

TEST_F(LauncherSaveStopTest, StopButton) {
  stopAfterTheFirstWrite([this] { QTest::mouseClick(stopButton(), Qt::LeftButton); });
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped) + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
}

TEST_F(LauncherSaveStopTest, CloseOfTheWindow) {
  stopAfterTheFirstWrite([this] { window().close(); });
}

TEST_F(LauncherSaveStopTest, TerminationRequest) {
  StartupServices().writeSettings = [] {};
  stopAfterTheFirstWrite([] {
    SetStartupFinished(true);
    HandleTerminationRequest();
  });
  EXPECT_FALSE(window().isVisible());
}

TEST_F(LauncherSaveStopTest, StopButtonWithTheProgramInASessionOfItsOwn) {
  stopAfterTheFirstWrite([this] { QTest::mouseClick(stopButton(), Qt::LeftButton); }, Launcher::NewSession);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped) + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
}

TEST_F(LauncherSaveStopTest, TerminationRequestWithTheProgramInASessionOfItsOwn) {
  StartupServices().writeSettings = [] {};
  stopAfterTheFirstWrite(
      [] {
        SetStartupFinished(true);
        HandleTerminationRequest();
      },
      Launcher::NewSession);
  EXPECT_FALSE(window().isVisible());
}

// The sandbox ends its program when the launcher ends; the system may let go of the file a
// moment after the program is listed as ended, and the file is put back all the same.
TEST_F(LauncherSaveStopTest, StopButtonWithTheProgramInASandbox) {
  if (!sandboxUsable())
    GTEST_SKIP() << "bwrap cannot start a program here";
  stopAfterTheFirstWrite([this] { QTest::mouseClick(stopButton(), Qt::LeftButton); }, Launcher::Sandbox);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::SavingWasStopped) + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
}

TEST_F(MatroskaSaveRunTest, TerminationRequestDuringTheSaveEndsItWithoutAQuestion) {
  int settingsWritten = 0;
  StartupServices().writeSettings = [&settingsWritten] { ++settingsWritten; };
  SetStartupFinished(true);
  const bool ran = saveAndAct([] { HandleTerminationRequest(); });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(TerminationRequested());
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(settingsWritten, 1);
  EXPECT_TRUE(m_dialogs->shown.isEmpty());
  EXPECT_TRUE(processEnded(standInPid()));
  EXPECT_EQ(readFile(m_movie), m_before);
  EXPECT_TRUE(ownTempFolders().isEmpty()) << ownTempFolders().join(u' ').toStdString();
}

}  // namespace
}  // namespace quillon::test
