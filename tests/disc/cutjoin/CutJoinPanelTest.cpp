// The cut-and-join panel driven offscreen through its components: cut-time validation, the
// modes and part marks, key frames from an index file, and DGIndexNV runs with the stand-in
// (progress, the index loaded, the -e/-h choice, a missing program, and stops while the program
// prints nothing).
#include "disc/cutjoin/CutJoinPanel.h"
#include "model/chapters/SimpleChapters.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/cutjoin/CutTimeCheck.h"
#include "services/disc/cutjoin/DGIndexNVThread.h"
#include "services/disc/jobs/CuttingJoin.h"
#include "services/disc/tools/DGIndexNV.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/window/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <deque>
#include <functional>

namespace quillon::test {
namespace {

const QString kMinute = "00:01:00.000000000";

class CutJoinPanelTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetDiscSettings();
    QDir().mkpath(tools());
    dialogs = scriptDialogs();
    SetMainWindow(&window());
    CreateAuxiliaryWindow(&window());
    plan.SetMaxTime("00:20:00.000000000");
    plan.VideoFiles = "/disc/VIDEO_TS/VTS_01_1.VOB,/disc/VIDEO_TS/VTS_01_2.VOB";
    plan.IndexFolder = work() + "/title 1";
  }
  void TearDown() override {
    delete Frm_DFF.data();  // takes the controller, which stops a running indexer
    ResetDiscSettings();
    ShellTest::TearDown();
  }
  QString tools() const { return homeFile(QStringLiteral("tools")); }
  QString work() const { return homeFile(QStringLiteral("work")); }
  QString install(const QString &fake) { return installDiscFake(tools(), fake); }
  // Opens the panel for the plan; `script` is what the user does while it is shown.
  void open(std::function<void()> script = [] {}) {
    dialogs->modalAnswers.push_back([script](QDialog &dialog) {
      dialog.show();
      QApplication::processEvents();
      script();
      dialog.hide();
      return 0;
    });
    OpenCutJoinPanel(&plan);
  }
  QStringList messages() const {
    QStringList texts;
    for (const TMessageDialog &dialog : dialogs->shown) texts << dialog.text.section(QLatin1Char('\n'), -1);
    return texts;
  }
  template <class T>
  T *find(const char *name) {
    T *found = Frm_DFF->findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
  }
  QLineEdit *edit(const char *name) { return find<TLabeledEdit>(name)->edit(); }
  QTreeView *list(const char *name) { return find<QTreeView>(name); }
  void addCutTime(const QString &text) {
    edit("LaE_Cut_Join_CutTime")->setText(text);
    find<QAbstractButton>("SpB_Cut_Join_CutTimeAdd")->click();
  }
  void clickRow(const char *name, int row, Qt::MouseButton button, int x = -1) {
    QTreeView *view = list(name);
    const QRect rect = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), button, {}, QPoint(x < 0 ? rect.center().x() : x, rect.center().y()));
  }
  QStringList column(const char *name, int col) {
    QStringList texts;
    QAbstractItemModel *model = list(name)->model();
    for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, col).data().toString();
    return texts;
  }
  QList<bool> joinMarks() {
    QList<bool> marks;
    for (const TJoinPartEntry &part : plan.Parts) marks << part.Join;
    return marks;
  }
  QColor baseColor(const char *name) { return list(name)->palette().color(QPalette::Base); }
  // A key-frame index as DGIndexNV writes one (MPEG-2, 25 fps).
  QString writeIndex(const QList<int> &frames) {
    QString text = "DGMPGIndexFileNV16 DGIndexNV 2053 X64\r\n\r\n";
    for (int frame : frames) text += QString("%1:FRM I\r\n").arg(frame);
    text += "\r\nFPS 25 / 1\r\nPLAYBACK 1000\r\n";
    const QString path = homeFile("keys.dgi");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }
  QString installIndexer(const QByteArray &config = {}) {
    const QString program = install("DGIndexNV");
    if (!config.isEmpty())
      configureDiscFake(program, config);
    TDGIndexNV::SetFolder(tools());
    return program;
  }
  void pressCreate(Qt::MouseButton button) {
    QTest::mouseClick(find<QWidget>("SpB_Cut_Join_DGI_Create"), button);
  }
  static bool processAlive(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

  ScriptedDialogs *dialogs = nullptr;
  TCutting_Join plan;
};

}  // namespace

// {maximum, cut times held, typed} -> {result, nine-digit text}
TEST(CutTimeCheck, ReadsAnyTimeFormAndRefusesDuplicatesAndTimesTooCloseToTheEnd) {
  struct Case {
    QString typed;
    TCutTimeCheck::Result result;
    QString text;
  };
  TCutting_Join plan;
  plan.SetMaxTime("00:20:00.000000000");
  plan.SetMode(TCutting_Join::ModeTimestamps);
  plan.AddCutTime("00:05:00.000000000");
  const Case cases[] = {
      {"", TCutTimeCheck::Ignored, ""},
      {"  ", TCutTimeCheck::Ignored, ""},
      {"five minutes", TCutTimeCheck::Ignored, ""},
      {"12:3x", TCutTimeCheck::Ignored, ""},
      {"99999999999:00:00", TCutTimeCheck::Ignored, ""},  // no 64-bit time: never a silent 0
      {"0:10:00", TCutTimeCheck::Accepted, "00:10:00.000000000"},
      {"00:10:00.5", TCutTimeCheck::Accepted, "00:10:00.500000000"},
      {"75", TCutTimeCheck::Accepted, "00:01:15.000000000"},
      {"0", TCutTimeCheck::Accepted, "00:00:00.000000000"},
      {"00:05:00.000000000", TCutTimeCheck::Duplicate, "00:05:00.000000000"},
      {"0:05:00", TCutTimeCheck::Duplicate, "00:05:00.000000000"},  // another spelling of it
      {"00:19:59.000000000", TCutTimeCheck::Accepted, "00:19:59.000000000"},
      {"00:19:59.500000000", TCutTimeCheck::TooLate, "00:19:59.500000000"},
      {"00:20:00.000000000", TCutTimeCheck::TooLate, "00:20:00.000000000"},
      {"1:00:00", TCutTimeCheck::TooLate, "01:00:00.000000000"},
  };
  for (const Case &c : cases) {
    const TCutTimeCheck check = CheckCutTime(plan, c.typed);
    EXPECT_EQ(check.result, c.result) << c.typed.toStdString();
    if (c.result != TCutTimeCheck::Ignored) {
      EXPECT_EQ(check.timeText, c.text) << c.typed.toStdString();
    }
  }
}

TEST_F(CutJoinPanelTest, AddsAndDeletesCutTimesAndReportsRefusedOnes) {
  plan.SetMaxTime("02:00:00.000000000");
  open([&] {
    EXPECT_EQ(Frm_DFF->windowTitle(), "Cutting and Join");
    EXPECT_TRUE(find<QWidget>("Pan_Cut_Join")->isEnabled());
    addCutTime("1:00:00");
    addCutTime("0:10:00");
    addCutTime("");  // nothing typed: nothing happens
    addCutTime("1:00:00");
    addCutTime("01:59:59.500");
  });
  EXPECT_EQ(plan.CutTimes, (QStringList{"00:10:00.000000000", "01:00:00.000000000"}));
  EXPECT_EQ(messages(), (QStringList{"This cutting time already exists.",
                                     "This cutting time exceeds the maximum cutting time."}));
  EXPECT_EQ(column("VST_Cut_Join_CutTimes", 1), plan.CutTimes);
  EXPECT_EQ(column("VST_Cut_Join_Parts", 1),
            (QStringList{"00:10:00.000000000", "00:50:00.000000000", "01:00:00.000000000"}));

  // Deleting the focused first cut time focuses the next one; nothing focused: nothing deleted.
  open([&] {
    addCutTime("1:30:00");
    QTreeView *times = list("VST_Cut_Join_CutTimes");
    times->setCurrentIndex(times->model()->index(0, 1));
    find<QAbstractButton>("SpB_Cut_Join_CutTimeDel")->click();
    EXPECT_EQ(plan.CutTimes, (QStringList{"01:00:00.000000000", "01:30:00.000000000"}));
    EXPECT_EQ(times->currentIndex().row(), 0);
    times->setCurrentIndex(times->model()->index(1, 1));
    find<QAbstractButton>("SpB_Cut_Join_CutTimeDel")->click();
    EXPECT_EQ(plan.CutTimes, QStringList{"01:00:00.000000000"});
    EXPECT_EQ(times->currentIndex().row(), 0);  // the last went: the previous one
    times->setCurrentIndex({});
    find<QAbstractButton>("SpB_Cut_Join_CutTimeDel")->click();
    EXPECT_EQ(plan.CutTimes.size(), 1);
  });
  EXPECT_EQ(column("VST_Cut_Join_Parts", 1), (QStringList{"01:00:00.000000000", "01:00:00.000000000"}));
}

// Mode 0 opens as timestamps; the parts mode shows the range pictures and direct joining; the
// part marks follow clicks on their picture (left) or anywhere on the row (right); "NO cutting"
// sets mode 0, and opening the same plan again takes the shown mode back.
TEST_F(CutJoinPanelTest, ModesPartMarksAndTheExitButton) {
  for (const char *time : {"00:01:00.000000000", "00:05:00.000000000", "00:10:00.000000000"})
    plan.AddCutTime(time);
  ASSERT_EQ(plan.Mode, TCutting_Join::ModeNone);
  open([&] {
    auto *mode = find<QComboBox>("CoB_Cut_Join_Mode");
    EXPECT_EQ(plan.Mode, TCutting_Join::ModeTimestamps);
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_EQ(mode->itemText(1), "By parts based on timestamps");
    EXPECT_TRUE(list("VST_Cut_Join_CutTimes")->isColumnHidden(0));
    EXPECT_FALSE(find<QWidget>("ChB_Cut_Join_PartsDirect")->isVisible());
    EXPECT_EQ(plan.PartCount, 4);
    EXPECT_EQ(edit("LaE_Cut_Join_NewPlaytime")->text(), "00:00:00.000000000");

    // Left clicks count on the picture only; right clicks anywhere on the row.
    clickRow("VST_Cut_Join_Parts", 0, Qt::LeftButton);
    EXPECT_EQ(joinMarks(), (QList<bool>{false, false, false, false}));
    clickRow("VST_Cut_Join_Parts", 0, Qt::LeftButton, 10);
    clickRow("VST_Cut_Join_Parts", 2, Qt::RightButton);
    EXPECT_EQ(joinMarks(), (QList<bool>{true, false, true, false}));
    EXPECT_EQ(plan.JoinCount, 2);
    EXPECT_EQ(list("VST_Cut_Join_Parts")->model()->index(2, 0).data(TCutJoinListModel::ImageIndexRole), 5);
    EXPECT_EQ(list("VST_Cut_Join_Parts")->model()->index(1, 0).data(TCutJoinListModel::ImageIndexRole), 7);
    EXPECT_EQ(edit("LaE_Cut_Join_NewPlaytime")->text(), "00:06:00.000000000");

    mode->setCurrentIndex(1);
    EXPECT_EQ(plan.Mode, TCutting_Join::ModeParts);
    EXPECT_FALSE(list("VST_Cut_Join_CutTimes")->isColumnHidden(0));
    EXPECT_EQ(list("VST_Cut_Join_CutTimes")->model()->index(1, 0).data(TCutJoinListModel::ImageIndexRole),
              37);
    EXPECT_TRUE(find<QWidget>("ChB_Cut_Join_PartsDirect")->isVisible());
    EXPECT_EQ(column("VST_Cut_Join_Parts", 1), (QStringList{"00:04:00.000000000", "00:10:00.000000000"}));

    find<QCheckBox>("ChB_Cut_Join_PartsDirect")->setChecked(true);
    EXPECT_TRUE(plan.PartsDirect);
    EXPECT_EQ(plan.SplitList, "00:01:00.000000000-00:05:00.000000000,+00:10:00.000000000-00:20:00.000000000");
    EXPECT_FALSE(list("VST_Cut_Join_Parts")->isEnabled());
    EXPECT_FALSE(find<QWidget>("ChB_Cut_Join_PartsAuto")->isEnabled());
    EXPECT_EQ(edit("LaE_Cut_Join_NewPlaytime")->text(), "00:14:00.000000000");
    find<QCheckBox>("ChB_Cut_Join_PartsDirect")->setChecked(false);
    EXPECT_TRUE(list("VST_Cut_Join_Parts")->isEnabled());
    find<QCheckBox>("ChB_Cut_Join_PartsAuto")->setChecked(true);
    EXPECT_TRUE(plan.PartsAuto);
    find<QAbstractButton>("SpB_Cut_Join_Exit")->click();
    EXPECT_FALSE(Frm_DFF->isVisible());
  });
  EXPECT_EQ(plan.Mode, TCutting_Join::ModeNone);
  EXPECT_FALSE(plan.IsActive());

  open([&] { find<QAbstractButton>("SpB_Cut_Join_OK")->click(); });
  EXPECT_EQ(plan.Mode, TCutting_Join::ModeParts);
  EXPECT_EQ(find<QComboBox>("CoB_Cut_Join_Mode")->currentIndex(), 1);
  EXPECT_EQ(plan.SplitOption(),
            "parts:00:01:00.000000000-00:05:00.000000000,00:10:00.000000000-00:20:00.000000000");
}

// Key frames from an index file: the list is filled and the first focused (its time goes into
// the edit); a right click on a key frame adds its time; a file that is no index empties and
// greys the list.
TEST_F(CutJoinPanelTest, KeyFramesFromAnIndexFileBecomeCutTimes) {
  dialogs->fileAnswers.push_back({writeIndex({0, 1500, 3000})});
  dialogs->fileAnswers.push_back({});  // cancelled: the list stays
  const QString notAnIndex = homeFile("notes.dgi");
  QFile(notAnIndex).open(QIODevice::WriteOnly);
  dialogs->fileAnswers.push_back({notAnIndex});
  open([&] {
    EXPECT_EQ(baseColor("VST_Cut_Join_DGI_KeyFrames"), toQColor(clBtnFace));
    find<QAbstractButton>("SpB_Cut_Join_DGI_Load")->click();
    EXPECT_EQ(column("VST_Cut_Join_DGI_KeyFrames", 0),
              (QStringList{"00:00:00.000000000", "00:01:00.000000000", "00:02:00.000000000"}));
    EXPECT_EQ(column("VST_Cut_Join_DGI_KeyFrames", 1), (QStringList{"1", "1501", "3001"}));
    EXPECT_EQ(baseColor("VST_Cut_Join_DGI_KeyFrames"), toQColor(clWhite));
    EXPECT_EQ(edit("LaE_Cut_Join_CutTime")->text(), "00:00:00.000000000");

    clickRow("VST_Cut_Join_DGI_KeyFrames", 2, Qt::RightButton);
    clickRow("VST_Cut_Join_DGI_KeyFrames", 1, Qt::RightButton);
    EXPECT_EQ(plan.CutTimes, (QStringList{kMinute, "00:02:00.000000000"}));
    clickRow("VST_Cut_Join_DGI_KeyFrames", 1, Qt::LeftButton);  // focuses only
    EXPECT_EQ(plan.CutTimes.size(), 2);

    find<QAbstractButton>("SpB_Cut_Join_DGI_Load")->click();
    EXPECT_EQ(plan.KeyFrames->Count(), 3);
    find<QAbstractButton>("SpB_Cut_Join_DGI_Load")->click();
    EXPECT_EQ(plan.KeyFrames->Count(), 0);
    EXPECT_EQ(baseColor("VST_Cut_Join_DGI_KeyFrames"), toQColor(clBtnFace));
  });
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

// "Create .dgi" runs DGIndexNV on a thread: the progress shows in the key-frame label, the index
// it writes is loaded; the left button asks for "-e", the right one for "-h".
TEST_F(CutJoinPanelTest, TheIndexerRunsOnItsThreadAndItsIndexIsLoaded) {
  const QString program = installIndexer();
  const QString index = plan.IndexFolder + "/DGIndexNV.dgi";
  open([&] {
    TCutJoin *controller = CutJoinOf(Frm_DFF);
    QSignalSpy finished(controller, &TCutJoin::IndexerFinished);
    QStringList labels;
    pressCreate(Qt::LeftButton);
    ASSERT_TRUE(controller->IndexerRunning);
    // Queued after the panel's own handler, so the label is already set.
    QObject::connect(
        controller->Indexer(), &TDGIndexNVThread::ProgressChanged, controller,
        [&] { labels << find<QLabel>("Lbl_Cut_Join_DGI_KeyFrames")->text(); }, Qt::QueuedConnection);
    pressCreate(Qt::LeftButton);  // a second run is not started
    ASSERT_TRUE(finished.wait(kEventTimeoutMs));
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.last(), "Keyframes (100%)");
    EXPECT_EQ(find<QLabel>("Lbl_Cut_Join_DGI_KeyFrames")->text(), "Keyframes");
    EXPECT_FALSE(find<QWidget>("SpB_Cut_Join_DGI_Exit")->isEnabled());
    EXPECT_FALSE(controller->IndexerRunning);
    EXPECT_EQ(plan.KeyFrames->Count(), 3);
    EXPECT_EQ(plan.KeyFrames->FileName, index);

    pressCreate(Qt::RightButton);
    ASSERT_TRUE(finished.wait(kEventTimeoutMs));
  });
  const QList<QStringList> calls = discFakeCalls(program);
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[0], (QStringList{"-i", plan.VideoFiles, "-o", index, "-e"}));
  EXPECT_EQ(calls[1].last(), "-h");
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

// The known fault: a stop was only seen when DGIndexNV printed. Now the stop button (or closing
// the panel) ends a program that has gone quiet, with its process group, and nothing is loaded:
// one that never printed, and one that printed only its first line ("Project", shown as 0%).
// The index it had begun goes, and the one an earlier run wrote comes back.
TEST_F(CutJoinPanelTest, AQuietIndexerIsStoppedByTheStopButtonOrByClosingThePanel) {
  struct Case {
    const char *name;
    QByteArray config;
    bool byButton;
    QString label;  // while it is quiet
  };
  const Case cases[] = {
      {"silent, stop button", sleepUntilStopped(R"("print": "")"), true, "Keyframes"},
      {"silent, panel closed", sleepUntilStopped(R"("print": "")"), false, "Keyframes"},
      {"quiet after its first line, stop button", sleepUntilStopped(R"("print": "Project\r\n")"), true,
       "Keyframes (0%)"},
  };
  const QString program = installIndexer();
  const QString index = plan.IndexFolder + "/DGIndexNV.dgi";
  QDir().mkpath(plan.IndexFolder);
  QFile::copy(writeIndex({0, 25}), index);
  const QByteArray earlier = readFile(index);
  int runs = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    configureDiscFake(program, c.config);
    ++runs;
    qint64 pid = 0;
    open([&] {
      pressCreate(Qt::LeftButton);
      TDGIndexNVThread *indexer = CutJoinOf(Frm_DFF)->Indexer();
      ASSERT_TRUE(indexer);
      ASSERT_TRUE(QTest::qWaitFor([&] { return indexer->ProcessId() != 0; }, kEventTimeoutMs));
      pid = indexer->ProcessId();
      ASSERT_TRUE(QTest::qWaitFor([&] { return discFakeCalls(program).size() == runs; }, kEventTimeoutMs));
      auto *label = find<QLabel>("Lbl_Cut_Join_DGI_KeyFrames");
      ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == c.label; }, kEventTimeoutMs))
          << label->text().toStdString();
      EXPECT_TRUE(find<QWidget>("SpB_Cut_Join_DGI_Exit")->isEnabled());  // stoppable before any output
      if (c.byButton)
        find<QAbstractButton>("SpB_Cut_Join_DGI_Exit")->click();
    });
    // DGIndexNV would sleep for an hour: an end is the stop's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CutJoinOf(Frm_DFF)->IndexerRunning; }, kEventTimeoutMs));
    EXPECT_FALSE(processAlive(pid));
    EXPECT_FALSE(CutJoinOf(Frm_DFF)->StopRequested);
    EXPECT_EQ(plan.KeyFrames->Count(), 0);
    EXPECT_FALSE(find<QWidget>("SpB_Cut_Join_DGI_Exit")->isEnabled());
    EXPECT_EQ(find<QLabel>("Lbl_Cut_Join_DGI_KeyFrames")->text(), "Keyframes");
    EXPECT_EQ(readFile(index), earlier);
    EXPECT_EQ(QDir(plan.IndexFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"DGIndexNV.dgi"});
  }
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

// An index file left by an earlier run is not taken for the result of a run that wrote none;
// a missing DGIndexNV asks for the settings, and choosing them leaves the plan uncut.
TEST_F(CutJoinPanelTest, NoIndexWrittenOrNoProgramLoadsNothing) {
  installIndexer(R"({"skip": ["*.dgi"]})");
  QDir().mkpath(plan.IndexFolder);
  QFile::copy(writeIndex({0, 25}), plan.IndexFolder + "/DGIndexNV.dgi");
  open([&] {
    QSignalSpy finished(CutJoinOf(Frm_DFF), &TCutJoin::IndexerFinished);
    pressCreate(Qt::LeftButton);
    ASSERT_TRUE(finished.wait(kEventTimeoutMs));
  });
  EXPECT_EQ(plan.KeyFrames->Count(), 0);

  TDGIndexNV::SetFolder(homeFile("nowhere"));
  QStringList opened;
  RecordingPanels settingsPage(opened, &window());
  dialogs->answers = {mrIgnore};  // "edit the settings"
  open([&] {
    pressCreate(Qt::LeftButton);
    EXPECT_FALSE(CutJoinOf(Frm_DFF)->IndexerRunning);
  });
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0].caption, "DGIndexNV.exe");
  EXPECT_EQ(opened, QStringList{"panel:ShowSettingsSheet(9)"});
  EXPECT_EQ(plan.Mode, TCutting_Join::ModeNone);
}

}  // namespace quillon::test
