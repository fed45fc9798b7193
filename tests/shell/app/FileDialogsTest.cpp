// The file dialogs (filters, start folders), the recent files kept in Quillon.ini, and the
// Matroska-file commands of the main menu run on real files made by mkvmerge.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <functional>
#include <optional>

#include <unistd.h>

#include "headless/texts/TextCatalogue.h"
#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/PropEditThread.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/StatusDialogs.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/window/ButtonBars.h"
#include "support/DamagedMatroska.h"

namespace quillon::test {
namespace {

TEST(FileDialogFilters, PipePairsBecomeQtFiltersMatchingEitherCase) {
  EXPECT_EQ(ToQtFilter(QStringLiteral("IFO|*.IFO|")), QStringLiteral("IFO (*.IFO *.ifo)"));
  EXPECT_EQ(ToQtFilter(QStringLiteral("All|*_0.IFO;*.mpls|XML|*.xml")),
            QStringLiteral("All (*_0.IFO *_0.ifo *.mpls *.MPLS);;XML (*.xml *.XML)"));
  // A description with its own parentheses keeps them; the pattern list comes last.
  EXPECT_EQ(ToQtFilter(QStringLiteral("Matroska(mkv,mka)|*.mkv;*.mka")),
            QStringLiteral("Matroska(mkv,mka) (*.mkv *.MKV *.mka *.MKA)"));
}

TEST_F(ShellTest, OpenDialogTakesPurposeAndNearestFolder) {
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  ScriptedDialogs *dialogs = scriptDialogs();
  dialogs->fileAnswers.push_back({QStringLiteral("/x/a.mkv"), QStringLiteral("/x/b.mkv")});
  QDir(home()).mkpath(QStringLiteral("discs"));
  PrepareOpenDialog(nullptr, TOpenPurpose::IfoFile, home() + QStringLiteral("/discs/gone/VIDEO_TS/"));
  EXPECT_EQ(ExecuteOpenDialog(nullptr), QStringList{QStringLiteral("/x/a.mkv")});  // an IFO file: one file
  ASSERT_EQ(dialogs->fileRequests.size(), 1);
  const TFileDialogRequest &request = dialogs->fileRequests.front();
  EXPECT_EQ(request.initialDir, home() + QStringLiteral("/discs"));
  EXPECT_EQ(request.title, GetDlgText(Dlg::OpenIfoFile));
  EXPECT_FALSE(request.multiSelect);
  EXPECT_EQ(request.filter, QStringLiteral("IFO (*.IFO *.ifo)"));

  // An empty start folder keeps the open dialog's folder; a time list keeps the save filter.
  PrepareOpenDialog(nullptr, TOpenPurpose::TagsSources, QString());
  EXPECT_EQ(form.comp<TOpenDialog>(QStringLiteral("OpD_uvo"))->initialDir, home() + QStringLiteral("/discs"));
  PrepareSaveDialog(nullptr, TSaveDialogKind::CueSheet, home(), QStringLiteral("x.cue"));
  PrepareSaveDialog(nullptr, TSaveDialogKind::TimeList, home(), QStringLiteral("y"));
  EXPECT_EQ(form.comp<TSaveDialog>(QStringLiteral("SvD_uvo"))->filter,
            QStringLiteral("CueSheet (*.cue *.CUE)"));
}

// Choosing an existing file in a save dialog asks first. Chapters or tags saved into a Matroska
// file replace only those, and the question says so instead of offering to overwrite the file.
TEST_F(ShellTest, SaveDialogNamesWhatAnExistingFileLoses) {
  SetMainWindow(&window());
  ScriptedDialogs *dialogs = scriptDialogs();
  for (const char *name : {"film.mkv", "film.mka", "chapters.xml"})
    writeFile(homeFile(QLatin1String(name)), "x");
  struct Case {
    TSaveDialogKind kind;
    const char *chosen;
    QString caption;  // empty: no question
    QString text;
  };
  const Case cases[] = {
      {TSaveDialogKind::MatroskaChapters, "film.mkv", GetDlgText(Dlg::ReplaceChapters),
       GetDlgText(Dlg::OnlyChaptersExistingMatroska)},
      {TSaveDialogKind::MatroskaTags, "film.mka", GetDlgText(Dlg::ReplaceTags),
       GetDlgText(Dlg::OnlyTagsExistingMatroskaFile)},
      {TSaveDialogKind::MatroskaChapters, "chapters.xml", GetDlgText(Dlg::OverwriteFile),
       GetDlgText(Dlg::FileAlreadyExists)},
      {TSaveDialogKind::CueSheet, "film.mkv", GetDlgText(Dlg::OverwriteFile),
       GetDlgText(Dlg::FileAlreadyExists)},  // a converter format replaces the file
      {TSaveDialogKind::MatroskaChapters, "new.mkv", QString(), QString()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(int(c.kind)) + " " + c.chosen);
    dialogs->shown.clear();
    dialogs->answers = {mrOk};
    dialogs->fileAnswers = {{homeFile(QLatin1String(c.chosen))}};
    PrepareSaveDialog(nullptr, c.kind, home(), QString());
    EXPECT_EQ(ExecuteSaveDialog(nullptr), homeFile(QLatin1String(c.chosen)));
    if (c.caption.isEmpty()) {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      continue;
    }
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, c.caption);
    EXPECT_EQ(dialogs->shown[0].text, c.text);
    ASSERT_EQ(dialogs->shown[0].buttons.size(), 2);
    EXPECT_EQ(dialogs->shown[0].buttons[0].label, c.caption);
  }
  // Cancelled, nothing is chosen.
  dialogs->answers = {mrCancel};
  dialogs->fileAnswers = {{homeFile(QStringLiteral("film.mkv"))}};
  PrepareSaveDialog(nullptr, TSaveDialogKind::MatroskaChapters, home(), QString());
  EXPECT_TRUE(ExecuteSaveDialog(nullptr).isEmpty());
}

TEST_F(ShellTest, RecentFilesKeepOrderAndTenEntriesThroughTheSettingsFile) {
  RecentFiles.clear();
  for (int i = 0; i < 12; ++i) AddRecentFile(QStringLiteral("/m/f%1.xml").arg(i));
  AddRecentFile(QStringLiteral("/M/F3.XML"));  // found without regard to case, moved to the front
  AddRecentFile(QStringLiteral("/M/F3.XML"));  // already first: unchanged
  ASSERT_TRUE(WriteSettings());
  const QString text = QString::fromUtf8(readFile(ProgramFolders().SettingsFile));
  EXPECT_TRUE(text.contains(QStringLiteral("file9=/m/f2.xml\r\n"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("file10")));

  RecentFiles.clear();
  ASSERT_EQ(ReadSettings(), QString());
  EXPECT_EQ(RecentFiles, (QStringList{"/M/F3.XML", "/m/f11.xml", "/m/f10.xml", "/m/f9.xml", "/m/f8.xml",
                                      "/m/f7.xml", "/m/f6.xml", "/m/f5.xml", "/m/f4.xml", "/m/f2.xml"}));
}

TEST_F(ShellTest, RecentFileMenuOpensExistingFilesAndDropsGoneOnes) {
  TFrm_uvo &form = window();
  SetMainWindow(&form);
  CreateXBar(&form);
  RoutineRecorder recorder(&form);
  recorder.RecordLoadSystem();
  const QString kept = homeFile(QStringLiteral("a & b.xml"));
  writeFile(kept, "<Chapters/>");
  const QString gone = homeFile(QStringLiteral("gone.xml"));
  RecentFiles = {gone, kept};
  UpdateRecentFilesMenu();
  QAction *first = form.comp<QAction>(QStringLiteral("Mit_uvo_Editors_OpenFileRecent0"));
  QAction *second = form.comp<QAction>(QStringLiteral("Mit_uvo_Editors_OpenFileRecent1"));
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->data().toString(), kept);
  EXPECT_FALSE(form.comp<QAction>(QStringLiteral("Mit_uvo_Editors_OpenFileRecent2"))->isVisible());

  SetActiveEditor(&window(), aeMTTags);
  second->trigger();
  first->trigger();
  EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("load:LoadTagsFile(") + kept + ')'});
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorWarning);
  EXPECT_EQ(form.comp<TStatusBar>(QStringLiteral("StB_uvo"))->panelText(),
            GetDlgText(Dlg::ReloadingNotPossibleBecause));
  EXPECT_EQ(RecentFiles.size(), 10);
  EXPECT_EQ(RecentFiles.constFirst(), kept);
  EXPECT_EQ(first->data().toString(), kept);
  OpenRecentFile(QString(), MainWindow);  // an empty entry does nothing
  EXPECT_EQ(recorder.calls.size(), 1);
}

// A recent file opened for a window loads there: in the file import or tags loader its own pages
// serve, not the first window's.
TEST_F(ShellTest, ARecentFileOpensInTheWindowItWasChosenFor) {
  TFrm_uvo &first = window();
  SetMainWindow(&first);
  TFrm_uvo second(first.State());
  QStringList calls;
  RecordingFileImport firstImport(calls, &first, QStringLiteral("first"));
  RecordingFileImport secondImport(calls, &second, QStringLiteral("second"));
  RecordingTagsLoad firstTags(calls, &first, QStringLiteral("first"));
  RecordingTagsLoad secondTags(calls, &second, QStringLiteral("second"));
  const QString file = homeFile(QStringLiteral("film.xml"));
  writeFile(file, "<Chapters/>");
  struct Case {
    int active;
    const TFrm_uvo *window;
    QString call;
  };
  const Case cases[] = {
      {aeMatroska, &second, "second:LoadChapterFile(" + file + ')'},
      {aeMTTags, &second, "second:LoadTagsFile(" + file + ')'},
      {aeOGG, &first, "first:LoadChapterFile(" + file + ')'},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.call.toStdString());
    calls.clear();
    SetActiveEditor(c.window, c.active);
    OpenRecentFile(file, c.window);
    EXPECT_EQ(calls, QStringList{c.call});
  }
}

// ---- mkvpropedit commands on real files

QJsonObject Identify(const QString &file) {
  QByteArray output;
  EXPECT_EQ(runProgram(QStringLiteral("mkvmerge"), {QStringLiteral("-J"), file}, &output), 0);
  return QJsonDocument::fromJson(output).object();
}

int ChapterCount(const QString &file) {
  int count = 0;
  for (const QJsonValue &entry : Identify(file).value(QStringLiteral("chapters")).toArray())
    count += entry.toObject().value(QStringLiteral("num_entries")).toInt();
  return count;
}

int GlobalTagCount(const QString &file) {
  int count = 0;
  for (const QJsonValue &entry : Identify(file).value(QStringLiteral("global_tags")).toArray())
    count += entry.toObject().value(QStringLiteral("num_entries")).toInt();
  return count;
}

// Whether the file carries track statistics tags, as mkvextract writes its tags out.
bool HasStatisticsTags(const QString &file) {
  const QString out = file + QStringLiteral(".tags.xml");
  QFile::remove(out);
  runProgram(QStringLiteral("mkvextract"), {file, QStringLiteral("tags"), out});
  const bool found = readFile(out).contains("_STATISTICS_TAGS");
  QFile::remove(out);
  return found;
}

class MatroskaFileCommandsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetMainWindow(&window());
    SetMKVToolNixFolder(QString());
    dialogs = scriptDialogs();
    writeFile(
        homeFile(QStringLiteral("c.xml")),
        "<?xml version=\"1.0\"?><Chapters><EditionEntry><ChapterAtom><ChapterTimeStart>00:00:01.000000000"
        "</ChapterTimeStart><ChapterDisplay><ChapterString>One</ChapterString></ChapterDisplay>"
        "</ChapterAtom></EditionEntry></Chapters>");
    writeFile(homeFile(QStringLiteral("t.xml")),
              "<?xml version=\"1.0\"?><Tags><Tag><Targets/><Simple><Name>TITLE</Name><String>x</String>"
              "</Simple></Tag></Tags>");
  }
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    ShellTest::TearDown();
  }
  QString makeFile(const QString &name) {
    MatroskaFileOptions options;
    options.globalOptions = {QStringLiteral("--chapters"), homeFile(QStringLiteral("c.xml")),
                             QStringLiteral("--global-tags"), homeFile(QStringLiteral("t.xml"))};
    return makeMatroskaFile(homeFile(name), options);
  }
  // The commands run off the window's thread: their result follows once the run has ended.
  static void waitForTheRun() {
    ASSERT_TRUE(waitUntil([] { return !MatroskaSaveRunning(); }));
  }
  ScriptedDialogs *dialogs = nullptr;
};

// The real mkvpropedit, slowed under strace as on a slow disk, removes the chapters: the
// command returns at once and the window goes on, another command is refused meanwhile, Stop
// asks first, and the stopped removal leaves the file byte for byte as it was.
TEST_F(MatroskaFileCommandsTest, ARemovalRunsOffTheWindowThreadAndAStopPutsTheFileBack) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  const QString file = makeFile(QStringLiteral("one.mkv"));
  const QByteArray before = readFile(file);
  SetMKVToolNixFolder(writeTamperedMkvpropedit(homeFile(QStringLiteral("slow")), "delay_exit=2000000"));
  dialogs->fileAnswers.push_back({file});
  RemoveFromMatroskaFiles(&window(), true, false);
  ASSERT_TRUE(MatroskaSaveRunning());
  ASSERT_TRUE(waitUntil([&] { return readFile(file) != before; }));

  dialogs->fileAnswers.push_back({file});
  AddStatisticsTags(&window());
  EXPECT_EQ(dialogs->fileRequests.size(), 1) << "a second command was not refused";
  EXPECT_EQ(window().findChild<TStatusBar *>()->panelText(), GetDlgText(Dlg::SaveMatroskaFileStillRunning));

  dialogs->answers.push_back(mrCancel);
  EXPECT_FALSE(AskStopMatroskaSave(nullptr));
  EXPECT_TRUE(MatroskaSaveRunning());
  dialogs->answers.push_back(mrAbort);
  EXPECT_TRUE(AskStopMatroskaSave(nullptr));
  waitForTheRun();
  ASSERT_EQ(dialogs->shown.size(), 3);
  EXPECT_EQ(dialogs->shown.back().text, GetDlgText(Dlg::CommandWasStopped) + QStringLiteral("\r\n\r\n") +
                                            GetDlgText(Dlg::TheseFilesWerePutBack) + QStringLiteral("\r\n") +
                                            file);
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(ChapterCount(file), 1);
  EXPECT_EQ(mkvextractChapterNames(file), QStringList{QStringLiteral("One")});
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
}

// A Quillon killed during a write left a folder that cannot put the file back (here it kept
// no more than its XML): the next start names the file, the folder that keeps what it held and
// why; every start after that lists it again with its reason and what to do, until the user
// removes the folder.
TEST_F(MatroskaFileCommandsTest, TheNextStartNamesAWriteThatCannotBePutBackAndListsItUntilRemoved) {
  const QString kept = QDir(RecoveryFolder()).filePath(QStringLiteral("film.mkv"));
  ASSERT_TRUE(QDir().mkpath(kept));
  writeFile(QDir(kept).filePath(RecoveryFileName), "/films/film.mkv\n");
  const QString reason = QStringLiteral("Only the chapters and tags of /films/film.mkv were kept.");
  SettleUnfinishedWrites();
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown.front().text.contains(
      QStringLiteral("/films/film.mkv\r\n") + GetDlgText(Dlg::FileNotPutBackKeptIn) + QStringLiteral("\r\n") +
      kept + QStringLiteral("\r\n") + reason))
      << dialogs->shown.front().text.toStdString();
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    SettleUnfinishedWrites();
    ASSERT_EQ(dialogs->shown.size(), start);
    const QString listed = dialogs->shown.back().text;
    EXPECT_TRUE(listed.contains(GetDlgText(Dlg::KeptFoldersWhatToDo) +
                                QStringLiteral("\r\n\r\n/films/film.mkv\r\n") + kept +
                                QStringLiteral("\r\n") + reason))
        << listed.toStdString();
  }
  EXPECT_TRUE(QFileInfo::exists(kept));
  QDir(kept).removeRecursively();
  SettleUnfinishedWrites();
  EXPECT_EQ(dialogs->shown.size(), 3);
}

// A Quillon killed during a write left the file changed (bytes at its end, where mkvpropedit
// writes) and its folder. The next start asks, naming the file and the folder: "Put back"
// restores the file, "Keep as it is" leaves it and the folder, a question closed unanswered
// comes again at the next start. A write that changed nothing is settled without a question,
// one that still goes on is left alone.
TEST_F(MatroskaFileCommandsTest, TheNextStartOffersToPutBackAFileAKilledWriteChanged) {
  struct Case {
    const char *name;
    bool changed;      // the write changed the file before the kill
    bool stillWrites;  // a program still holds the folder
    int answer;
    bool asked;
    bool putBack;
    bool askedAgain;   // at the start after that
    bool listedAgain;  // named there as kept
  } cases[] = {
      {"Put back", true, false, mrYes, true, true, false, false},
      {"Keep as it is", true, false, mrNo, true, false, false, true},
      {"closed without an answer", true, false, mrNone, true, false, true, false},
      // Putting back replaces what the file holds now: Enter keeps it, Escape leaves it open.
      {"Enter", true, false, ScriptedDialogs::kEnter, true, false, false, true},
      {"Escape", true, false, ScriptedDialogs::kEscape, true, false, true, false},
      {"nothing was written", false, false, mrNone, false, false, false, false},
      {"the write goes on", true, true, mrNone, false, false, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = makeFile(QStringLiteral("one.mkv"));
    const QByteArray before = readFile(file);
    std::optional<TMatroskaWriteGuard> writing(std::in_place);
    ASSERT_TRUE(writing->Keep(file, RecoveryFolder(), {})) << writing->ErrorText.toStdString();
    const QString folder = writing->Folder();
    if (c.changed) {
      // As mkvpropedit begins a move of the chapters: a void appended at the end.
      QFile target(file);
      ASSERT_TRUE(target.open(QIODevice::Append));
      target.write(QByteArray("\xEC\xBE", 2) + QByteArray(62, '\0'));
    }
    if (!c.stillWrites)
      writing.reset();
    dialogs->shown.clear();
    dialogs->answers = {c.answer};
    SettleUnfinishedWrites();

    ASSERT_EQ(dialogs->shown.size(), c.asked ? 1 : 0);
    if (c.asked) {
      const TMessageDialog &question = dialogs->shown.front();
      EXPECT_EQ(question.text, file + QStringLiteral("\r\n") + GetDlgText(Dlg::WriteIntoFileCutOff) +
                                   QStringLiteral("\r\n") + folder + QStringLiteral("\r\n\r\n") +
                                   GetDlgText(Dlg::PutFileBackAsItWas));
      ASSERT_EQ(question.buttons.size(), 2);
      EXPECT_EQ(question.buttons[0].label, GetDlgText(Dlg::PutBack));
      EXPECT_EQ(question.buttons[1].label, GetDlgText(Dlg::KeepAsItIs));
      EXPECT_EQ(question.defaultResult, mrNo);
    }
    EXPECT_EQ(readFile(file) == before, c.putBack || !c.changed);
    EXPECT_EQ(QFileInfo::exists(folder), c.changed && !c.putBack);
    if (c.putBack) {
      EXPECT_EQ(window().findChild<TStatusBar *>()->panelText(),
                file + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
    }

    // At the next start a question closed unanswered comes again; a file kept as it is is
    // listed with its folder and why it stays.
    writing.reset();
    dialogs->shown.clear();
    SettleUnfinishedWrites();
    ASSERT_EQ(dialogs->shown.size(), c.askedAgain || c.listedAgain ? 1 : 0);
    if (c.askedAgain) {
      EXPECT_EQ(dialogs->shown.front().buttons.size(), 2);
    }
    if (c.listedAgain) {
      EXPECT_TRUE(dialogs->shown.front().text.contains(
          GetDlgText(Dlg::KeptFoldersWhatToDo) + QStringLiteral("\r\n\r\n") + file + QStringLiteral("\r\n") +
          folder + QStringLiteral("\r\n")))
          << dialogs->shown.front().text.toStdString();
    }
    QDir(RecoveryFolder()).removeRecursively();
  }
}

// A Quillon killed during one write of a run over several files (a hard linking, a removal):
// the next start's question names, beside the file it finds cut off, the files the run had
// written before and those it never reached, with what the run says of them as a whole.
TEST_F(MatroskaFileCommandsTest, TheNextStartNamesTheOtherFilesOfTheRunAKilledWriteWasOneOf) {
  const QString done = makeFile(QStringLiteral("a.mkv"));
  const QString file = makeFile(QStringLiteral("b.mkv"));
  const QString later = makeFile(QStringLiteral("c.mkv"));
  const QByteArray before = readFile(file);
  const QString note = GetDlgText(Dlg::LinksOfFilesDisagree);
  std::optional<TMatroskaWriteGuard> writing(std::in_place);
  ASSERT_TRUE(writing->Keep(file, RecoveryFolder(), {})) << writing->ErrorText.toStdString();
  writing->NoteRunOfFiles({{done}, {later}, note});
  const QString folder = writing->Folder();
  {
    // As mkvpropedit begins a move of the chapters: a void appended at the end.
    QFile target(file);
    ASSERT_TRUE(target.open(QIODevice::Append));
    target.write(QByteArray("\xEC\xBE", 2) + QByteArray(62, '\0'));
  }
  writing.reset();
  dialogs->answers = {mrYes};
  SettleUnfinishedWrites();
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().text,
            file + QStringLiteral("\r\n") + GetDlgText(Dlg::WriteIntoFileCutOff) + QStringLiteral("\r\n") +
                folder + QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::TheseFilesWereDone) +
                QStringLiteral("\r\n") + done + QStringLiteral("\r\n\r\n") +
                GetDlgText(Dlg::TheseFilesNotReached) + QStringLiteral("\r\n") + later +
                QStringLiteral("\r\n\r\n") + note + QStringLiteral("\r\n\r\n") +
                GetDlgText(Dlg::PutFileBackAsItWas));
  EXPECT_EQ(readFile(file), before);
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// A real hard linking of three films (mkvpropedit itself) whose Quillon is killed (kill -9) once
// mkvpropedit has written the second film, before the run could settle it: the first film is
// linked, the second holds links to films that do not link back, the third was never reached.
// The next start names all three from the run's record, puts the second back byte for byte on
// "Put back", and says that the links disagree.
TEST_F(MatroskaFileCommandsTest, TheNextStartAfterAKillDuringAHardLinkingNamesEachFilmOfIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QString folder = shared.filePath(QStringLiteral("films"));
  const QStringList films = {folder + QStringLiteral("/A.mkv"), folder + QStringLiteral("/B.mkv"),
                             folder + QStringLiteral("/C.mkv")};
  const char *recoveryVariable = "QUILLON_TEST_KILLED_RUN_RECOVERY";
  if (shared.inTest()) {
    QDir().mkpath(folder);
    for (const QString &film : films) ASSERT_TRUE(QFile::copy(makeFile(QFileInfo(film).fileName()), film));
    qputenv(recoveryVariable, QFile::encodeName(RecoveryFolder()));
  }
  QList<QByteArray> before;
  for (const QString &film : films) before << readFile(film);
  EXPECT_EXIT(
      {
        TMatroskaLinking linking(lmHard);
        if (!linking.ReadFolder(folder, true) || linking.Files.Count() != 3)
          ::_exit(2);
        // As the page runs it; Quillon dies once mkvpropedit has written the second film.
        TPropEditJob job;
        job.Writes = linking.HardLinkWrites(false);
        job.ContinueAfterFailure = true;
        job.RunNote = GetDlgText(Dlg::LinksOfFilesDisagree);
        job.RecoveryFolder = qEnvironmentVariable(recoveryVariable);
        job.Writes[1].Run = [write = job.Writes[1].Run](TMTX &mtx) {
          if (write(mtx))
            ::raise(SIGKILL);
          return false;
        };
        TPropEditThread run(std::move(job));
        run.start();
        run.wait();
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  qunsetenv(recoveryVariable);
  ASSERT_NE(readFile(films[0]), before[0]);
  ASSERT_NE(readFile(films[1]), before[1]);
  ASSERT_EQ(readFile(films[2]), before[2]);
  const QStringList kept = QDir(RecoveryFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(kept.size(), 1);
  const QString keptFolder = QDir(RecoveryFolder()).filePath(kept.first());

  dialogs->answers = {mrYes};
  SettleUnfinishedWrites();
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().text,
            films[1] + QStringLiteral("\r\n") + GetDlgText(Dlg::WriteIntoFileCutOff) + QStringLiteral("\r\n") +
                keptFolder + QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::TheseFilesWereDone) +
                QStringLiteral("\r\n") + films[0] + QStringLiteral("\r\n\r\n") +
                GetDlgText(Dlg::TheseFilesNotReached) + QStringLiteral("\r\n") + films[2] +
                QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::LinksOfFilesDisagree) +
                QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::PutFileBackAsItWas));
  EXPECT_EQ(window().findChild<TStatusBar *>()->panelText(), films[1] + u' ' + GetDlgText(Dlg::FilePutBackAsItWas));
  EXPECT_EQ(readFile(films[1]), before[1]);
  EXPECT_NE(readFile(films[0]), before[0]);
  EXPECT_EQ(readFile(films[2]), before[2]);
  EXPECT_TRUE(QDir(RecoveryFolder()).isEmpty());
}

// A Quillon killed during a write into a file of which only the chapters and tags were kept (a
// live recording damaged inside a cluster): the next start offers to write them back, saying
// that only they were kept; "Write back" has mkvpropedit write them and reads the file back, the
// status bar says so and the folder goes.
TEST_F(MatroskaFileCommandsTest, TheNextStartOffersToWriteBackTheChaptersAndTagsOfAKeepOfOnlyThose) {
  // Many clusters: mkvpropedit refuses to edit a live recording of one.
  MatroskaFileOptions options;
  options.globalOptions = {QStringLiteral("--chapters"), homeFile(QStringLiteral("c.xml")),
                           QStringLiteral("--global-tags"), homeFile(QStringLiteral("t.xml"))};
  options.subtitleCount = 200;
  const QString file = makeMatroskaFile(homeFile(QStringLiteral("live.mkv")), options);
  writeFile(file, asLiveRecording(withClusterChildDamaged(readFile(file), 1), LiveSizes::ClustersAndSegment));
  std::optional<TMatroskaWriteGuard> writing(std::in_place);
  ASSERT_TRUE(writing->Keep(file, RecoveryFolder(), {})) << writing->ErrorText.toStdString();
  ASSERT_FALSE(writing->KeptExactly());
  const QString folder = writing->Folder();
  // What the write did before its Quillon was killed: the chapters and tags are gone.
  QByteArray output;
  ASSERT_EQ(runProgram(QStringLiteral("mkvpropedit"),
                       {file, QStringLiteral("--chapters"), QString(), QStringLiteral("--tags"),
                        QStringLiteral("all:")},
                       &output),
            0)
      << output.toStdString();
  ASSERT_EQ(ChapterCount(file), 0);
  writing.reset();

  dialogs->answers = {mrYes};
  // mkvpropedit writes them back off the window thread: the window's events go on meanwhile.
  int windowTicks = 0;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&windowTicks] { ++windowTicks; });
  tick.start();
  SettleUnfinishedWrites();
  tick.stop();
  EXPECT_GT(windowTicks, 0);
  ASSERT_EQ(dialogs->shown.size(), 1);
  const TMessageDialog &question = dialogs->shown.front();
  EXPECT_EQ(question.text, file + QStringLiteral("\r\n") + GetDlgText(Dlg::WriteIntoFileCutOff) +
                               QStringLiteral("\r\n") + folder + QStringLiteral("\r\n\r\n") +
                               GetDlgText(Dlg::WriteKeptChaptersTagsBack));
  ASSERT_EQ(question.buttons.size(), 2);
  EXPECT_EQ(question.buttons[0].label, GetDlgText(Dlg::WriteBack));
  EXPECT_EQ(question.buttons[1].label, GetDlgText(Dlg::KeepAsItIs));
  EXPECT_EQ(mkvextractChapterNames(file), QStringList{QStringLiteral("One")});
  EXPECT_EQ(GlobalTagCount(file), 1);
  EXPECT_EQ(window().findChild<TStatusBar *>()->panelText(),
            file + u' ' + GetDlgText(Dlg::ChaptersTagsWrittenBack));
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// The next start says why a copy was kept: Quillon ended during the write, or the write ended
// and the file could not be put back then (a program still used it). A file that has grown since
// by what another program added (a recording) is never cut back: the question names the sizes,
// and "Put back" writes back only the kept parts.
TEST_F(MatroskaFileCommandsTest, TheNextStartSaysWhyTheCopyWasKeptAndNeverCutsAGrownFile) {
  struct Case {
    const char *name;
    QString reason;  // recorded when the write ended; none: Quillon ended during it
    bool recorded;   // a recording appended to the file since
  } cases[] = {
      {"kept while a program used the file",
       QStringLiteral("one.mkv is still in use by mkvpropedit (process 4321). ") +
           GetMdlText(Mdl::FileMayStillChange),
       false},
      {"Quillon ended during the write, and a recording went on", {}, true},
      {"kept while a program used the file, and a recording went on",
       QStringLiteral("one.mkv is still in use by ffmpeg (process 77)."), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = makeFile(QStringLiteral("one.mkv"));
    const QByteArray before = readFile(file);
    std::optional<TMatroskaWriteGuard> writing(std::in_place);
    ASSERT_TRUE(writing->Keep(file, RecoveryFolder(), {})) << writing->ErrorText.toStdString();
    const QString folder = writing->Folder();
    // The write cut the chapters off half-way (their bytes are zeros now).
    QByteArray changed = before;
    const qsizetype chapters = changed.indexOf(QByteArray::fromHex("1043A770"));
    ASSERT_GT(chapters, 0);
    changed.replace(chapters + 4, 16, QByteArray(16, '\0'));
    QByteArray recording;
    if (c.recorded) {
      // Clusters a recorder appended since.
      for (int n = 0; n < 3; ++n) recording += QByteArray::fromHex("1F43B67589E78100A38481000080");
    }
    writeFile(file, changed + recording);
    if (!c.reason.isEmpty())
      writing->KeepForLater(c.reason);
    writing.reset();

    dialogs->shown.clear();
    dialogs->answers = {mrYes};
    SettleUnfinishedWrites();
    ASSERT_EQ(dialogs->shown.size(), 1);
    const QString why = c.reason.isEmpty()
                            ? GetDlgText(Dlg::WriteIntoFileCutOff)
                            : GetDlgText(Dlg::WriteEndedNotPutBack) + QStringLiteral("\r\n") + c.reason +
                                  QStringLiteral("\r\n") + GetDlgText(Dlg::KeptWhatTheFileHeldIn);
    const qint64 grown = before.size() + recording.size();
    const QString what =
        c.recorded
            ? GetMdlText(Mdl::GrownSinceKept).arg(file).arg(grown).arg(before.size()).arg(recording.size()) +
                  u' ' + GetDlgText(Dlg::WriteBackKeptPartsOnly).arg(recording.size())
            : GetDlgText(Dlg::PutFileBackAsItWas);
    EXPECT_EQ(dialogs->shown.front().text, file + QStringLiteral("\r\n") + why + QStringLiteral("\r\n") +
                                               folder + QStringLiteral("\r\n\r\n") + what);
    // Put back; what the recording added stays.
    EXPECT_EQ(readFile(file), before + recording);
    EXPECT_EQ(mkvextractChapterNames(file), QStringList{QStringLiteral("One")});
    QByteArray structure;
    EXPECT_EQ(runProgram(QStringLiteral("mkvinfo"), {file}, &structure), 0) << structure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    QDir(RecoveryFolder()).removeRecursively();
  }
}

TEST_F(MatroskaFileCommandsTest, RemovesChaptersAndTagsFromRealFiles) {
  const QString file = makeFile(QStringLiteral("one.mkv"));
  ASSERT_EQ(ChapterCount(file), 1);
  ASSERT_EQ(GlobalTagCount(file), 1);

  dialogs->fileAnswers.push_back({file});
  RemoveFromMatroskaFiles(&window(), true, false);
  waitForTheRun();
  EXPECT_EQ(ChapterCount(file), 0);
  EXPECT_TRUE(mkvextractChapterNames(file).isEmpty());
  EXPECT_EQ(GlobalTagCount(file), 1);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.back().caption, QStringLiteral("Matroska"));
  EXPECT_EQ(dialogs->shown.back().text, GetDlgText(Dlg::ChaptersSuccessfullyRemoved));
  EXPECT_EQ(dialogs->fileRequests.back().title, GetCmpText(Cmp::RemoveChaptersMatroskaFiles));

  // mkvmerge writes track statistics tags; they can be removed and added again.
  ASSERT_TRUE(HasStatisticsTags(file));
  dialogs->fileAnswers.push_back({file});
  RemoveFromMatroskaFiles(&window(), false, true);
  waitForTheRun();
  EXPECT_FALSE(HasStatisticsTags(file));
  EXPECT_EQ(GlobalTagCount(file), 1);
  EXPECT_EQ(dialogs->shown.back().text, GetDlgText(Dlg::TrackStatisticsTagsSuccessfully));
  const int shownBefore = dialogs->shown.size();
  dialogs->fileAnswers.push_back({file});
  AddStatisticsTags(&window());
  waitForTheRun();
  EXPECT_TRUE(HasStatisticsTags(file));
  ASSERT_EQ(dialogs->shown.size(), shownBefore + 1);
  EXPECT_EQ(dialogs->shown.back().text, GetDlgText(Dlg::TrackStatisticsTagsAdded));

  // Removing the tags removes every tag of the file.
  dialogs->fileAnswers.push_back({file});
  RemoveFromMatroskaFiles(&window(), false, false);
  waitForTheRun();
  EXPECT_EQ(GlobalTagCount(file), 0);
  EXPECT_EQ(dialogs->shown.back().text, GetDlgText(Dlg::TagsSuccessfullyRemovedMatroska));
}

TEST_F(MatroskaFileCommandsTest, FailuresAreCountedAndReportedByHowManyFailed) {
  const QString good = makeFile(QStringLiteral("good.mkv"));
  const QString bad = homeFile(QStringLiteral("bad.mkv"));
  writeFile(bad, "no Matroska here");

  dialogs->fileAnswers.push_back({good, bad});
  RemoveFromMatroskaFiles(&window(), true, false);
  waitForTheRun();
  ASSERT_EQ(dialogs->shown.size(), 1);
  const QString partly = dialogs->shown.back().text;
  EXPECT_TRUE(partly.startsWith(GetDlgText(Dlg::ChaptersSuccessfullyRemovedMatroska) +
                                QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::FollowingErrorOccurred) +
                                QStringLiteral("\r\n\r\n") + bad + QStringLiteral("\r\n")))
      << partly.toStdString();
  EXPECT_EQ(dialogs->shown.back().kind, TMsgDlgType::Warning);
  EXPECT_EQ(ChapterCount(good), 0);

  dialogs->fileAnswers.push_back({bad});
  RemoveFromMatroskaFiles(&window(), false, false);
  waitForTheRun();
  EXPECT_TRUE(dialogs->shown.back().text.startsWith(GetDlgText(Dlg::FollowingErrorOccurred) +
                                                    QStringLiteral("\r\n\r\n") + bad));
  EXPECT_EQ(dialogs->shown.back().kind, TMsgDlgType::Error);

  // Adding statistics tags waits for each run and reports the failed one as the removals do.
  dialogs->fileAnswers.push_back({good, bad});
  AddStatisticsTags(&window());
  waitForTheRun();
  ASSERT_EQ(dialogs->shown.size(), 3);
  EXPECT_EQ(dialogs->shown.back().kind, TMsgDlgType::Warning);
  EXPECT_TRUE(dialogs->shown.back().text.contains(bad));
  EXPECT_FALSE(dialogs->shown.back().text.contains(good));
}

// The four commands that run mkvpropedit on chosen files, each as the user meets it: every
// file done, one failing among good ones, and a stop while the second of three is written. The
// report after a stop says so and names which files were done, which were put back and which
// were never reached; no report claims a success the files do not show.
TEST_F(MatroskaFileCommandsTest, EachCommandOnSeveralFilesReportsWhatBecameOfEveryFile) {
  if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
    GTEST_SKIP() << "strace is not installed";
  struct Command {
    const char *name;
    std::function<void(const TFrm_uvo *)> run;
    std::function<bool(const QString &)> done;  // whether the command's change is in the file
    Dlg success;                                // its report for several files
    bool withStatistics;                        // the files start with track statistics tags
  };
  const Command commands[] = {
      {"Remove chapters", [](const TFrm_uvo *w) { RemoveFromMatroskaFiles(w, true, false); },
       [](const QString &f) { return ChapterCount(f) == 0; }, Dlg::ChaptersSuccessfullyRemovedMatroska, true},
      {"Remove tags", [](const TFrm_uvo *w) { RemoveFromMatroskaFiles(w, false, false); },
       [](const QString &f) { return GlobalTagCount(f) == 0; }, Dlg::TagsSuccessfullyRemovedMatroskaFiles,
       true},
      {"Remove statistics tags", [](const TFrm_uvo *w) { RemoveFromMatroskaFiles(w, false, true); },
       [](const QString &f) { return !HasStatisticsTags(f); }, Dlg::TrackStatisticsTagsSuccessfullyRemoved,
       true},
      {"Add statistics tags", [](const TFrm_uvo *w) { AddStatisticsTags(w); },
       [](const QString &f) { return HasStatisticsTags(f); }, Dlg::TrackStatisticsTagsAddedFiles, false},
  };
  int number = 0;
  for (const Command &command : commands) {
    SCOPED_TRACE(command.name);
    const auto make = [&](const char *name) {
      MatroskaFileOptions options;
      options.globalOptions = {QStringLiteral("--chapters"), homeFile(QStringLiteral("c.xml")),
                               QStringLiteral("--global-tags"), homeFile(QStringLiteral("t.xml"))};
      if (!command.withStatistics)
        options.globalOptions << QStringLiteral("--disable-track-statistics-tags");
      const QString file =
          makeMatroskaFile(homeFile(QStringLiteral("%1-%2.mkv").arg(++number).arg(name)), options);
      EXPECT_FALSE(command.done(file)) << file.toStdString();
      return file;
    };
    SetMKVToolNixFolder(QString());

    // Every file done.
    const QStringList good = {make("a"), make("b"), make("c")};
    dialogs->shown.clear();
    dialogs->fileAnswers.push_back(good);
    command.run(&window());
    waitForTheRun();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, GetDlgText(command.success));
    EXPECT_EQ(dialogs->shown[0].kind, TMsgDlgType::Information);
    for (const QString &file : good) EXPECT_TRUE(command.done(file)) << file.toStdString();

    // One file fails: the others are done, the report says which failed.
    const QString ok = make("ok");
    const QString bad = homeFile(QStringLiteral("%1-bad.mkv").arg(++number));
    writeFile(bad, "no Matroska here");
    dialogs->shown.clear();
    dialogs->fileAnswers.push_back({ok, bad});
    command.run(&window());
    waitForTheRun();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].text.startsWith(GetDlgText(command.success) + QStringLiteral("\r\n\r\n") +
                                                  GetDlgText(Dlg::FollowingErrorOccurred) +
                                                  QStringLiteral("\r\n\r\n") + bad + QStringLiteral("\r\n")))
        << dialogs->shown[0].text.toStdString();
    EXPECT_EQ(dialogs->shown[0].kind, TMsgDlgType::Warning);
    EXPECT_TRUE(command.done(ok));

    // Stopped while the second of three files is written.
    const QStringList three = {make("first"), make("second"), make("third")};
    QList<QByteArray> before;
    for (const QString &file : three) before << readFile(file);
    SetMKVToolNixFolder(
        writeTamperedMkvpropedit(homeFile(QStringLiteral("slow%1").arg(number)), "delay_exit=300000"));
    dialogs->shown.clear();
    dialogs->fileAnswers.push_back(three);
    command.run(&window());
    ASSERT_TRUE(waitUntil([&] { return readFile(three[1]) != before[1]; }));
    dialogs->answers.push_back(mrAbort);
    EXPECT_TRUE(AskStopMatroskaSave(nullptr));
    waitForTheRun();
    ASSERT_EQ(dialogs->shown.size(), 2);
    const TMessageDialog &report = dialogs->shown[1];
    EXPECT_EQ(report.kind, TMsgDlgType::Warning);
    EXPECT_EQ(report.text, GetDlgText(Dlg::CommandWasStopped) + QStringLiteral("\r\n\r\n") +
                               GetDlgText(Dlg::TheseFilesWereDone) + QStringLiteral("\r\n") + three[0] +
                               QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::TheseFilesWerePutBack) +
                               QStringLiteral("\r\n") + three[1] + QStringLiteral("\r\n\r\n") +
                               GetDlgText(Dlg::TheseFilesNotReached) + QStringLiteral("\r\n") + three[2]);
    EXPECT_FALSE(report.text.contains(GetDlgText(command.success)));
    EXPECT_TRUE(command.done(three[0]));
    EXPECT_EQ(readFile(three[1]), before[1]);
    EXPECT_EQ(readFile(three[2]), before[2]);
  }
}

TEST_F(MatroskaFileCommandsTest, MissingMkvpropeditAsksOnceAndShowsNoResult) {
  const QString file = homeFile(QStringLiteral("any.mkv"));
  writeFile(file, "x");
  SetMKVToolNixFolder(home() + QStringLiteral("/no-tools"));
  dialogs->fileAnswers.push_back({file, file});
  RemoveFromMatroskaFiles(&window(), false, false);
  waitForTheRun();
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.front().caption, ProgramNotFoundCaption(QStringLiteral("mkvpropedit")));
}

// ---- Shared control routines

TEST(NearestExistingFolderTest, WalksUpToAnExistingFolderAndEndsAtTheRoot) {
  QTemporaryDir temp;
  const QString base = temp.path();
  struct Case {
    QString path;
    QString expected;
  } cases[] = {
      {QString(), QString()},
      {base, base},
      {base + QStringLiteral("/gone/dir/"), base},
      {base + QStringLiteral("/gone/dir"), base},
      {base + QStringLiteral("//gone///"), base},
      {QStringLiteral("/no-such-root-folder/a/b/"), QStringLiteral("/")},
      {QStringLiteral("/"), QStringLiteral("/")},
  };
  for (const Case &c : cases) EXPECT_EQ(NearestExistingFolder(c.path), c.expected) << c.path.toStdString();
}

TEST(StepItemIndexTest, WrapsForwardWithLoopingOrForceAndBackwardOnlyWithLooping) {
  QComboBox combo;
  combo.addItems({"a", "b", "c"});
  struct Case {
    bool looping;
    int start;
    bool forward;
    bool force;
    int expected;
  } cases[] = {
      {false, 2, true, false, 2}, {true, 2, true, false, 0},  {false, 2, true, true, 0},
      {false, 0, false, true, 0}, {true, 0, false, false, 2}, {false, 1, false, false, 0},
  };
  for (const Case &c : cases) {
    WindowOptions().Looping = c.looping;
    combo.setCurrentIndex(c.start);
    StepItemIndex(&combo, c.forward, c.force);
    EXPECT_EQ(combo.currentIndex(), c.expected) << c.looping << c.start << c.forward << c.force;
  }
  WindowOptions().Looping = true;
}

TEST(TargetTypeComboTest, SelectsAValidItemForEveryLevel) {
  QComboBox combo;
  FillTargetTypeCombo(&combo, 4);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentText(), QStringLiteral("PART"));
  combo.setCurrentIndex(0);
  FillTargetTypeCombo(&combo, 0);
  EXPECT_EQ(combo.count(), 22);
  EXPECT_EQ(combo.currentIndex(), 0);
  combo.setCurrentIndex(5);
  FillTargetTypeCombo(&combo, -1);  // only the caption row: it is the one selected
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(FrameRateBoxTest, StandardTextsSelectTheirItemOthersAreReadOnEveryLocale) {
  QComboBox combo;
  combo.setEditable(true);
  combo.addItems(FrameRateTexts());
  ASSERT_EQ(combo.count(), 12);
  EXPECT_EQ(FPSTextToValue(QStringLiteral("30000/1001"), &combo), 30000.0L / 1001.0L);
  EXPECT_EQ(combo.currentIndex(), 4);
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_NEAR(double(FPSTextToValue(QStringLiteral("23.976"), &combo)), 23.976, 1e-9);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_NEAR(double(FPSTextToValue(QStringLiteral("29,97"), &combo)), 29.97, 1e-9);
  QLocale::setDefault(previous);
  EXPECT_EQ(FPSTextToValue(QStringLiteral("abc"), &combo), 24000.0L / 1001.0L);
  EXPECT_EQ(combo.currentText(), QStringLiteral("24000/1001"));
}

}  // namespace
}  // namespace quillon::test
