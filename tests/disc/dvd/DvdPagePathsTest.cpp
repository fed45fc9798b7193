// The DVD page's less travelled paths, driven in the started main window as a user does: the
// Multi-Edition demux and mux, title profiles added and applied through their panel, the
// cut-and-join panel opened for a title, Play/open of demuxed files and the forced-subtitle
// export it starts on a subpicture track, the page's hotkeys and its status-bar help texts.
#include "disc/cutjoin/CutJoinPanel.h"
#include "disc/dvd/DvdPage.h"
#include "disc/dvd/DvdPageFixture.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "services/disc/dvd/DvdTestSupport.h"
#include "services/disc/jobs/CuttingJoin.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace quillon::test {
namespace {

class DvdPagePathsTest : public DvdPageFixture {
protected:
  void SetUp() override {
    DvdPageFixture::SetUp();
    if (HasFatalFailure())
      return;
    Disc2mkvSettings().LoadChapsToEditor = false;
  }
  void TearDown() override {
    if (page() && page()->Model())
      page()->ResetClick();
    freeTitleProfilesPanel();
    delete Frm_DFF.data();
    WindowOptions().ShowHelpStB = false;
    DvdPageFixture::TearDown();
  }

  QString log() { return comp<QPlainTextEdit>("Mem_D2m_DVD_Log")->toPlainText(); }

  // One title set of `titles` titles: title 1 plays VobIDs 1-4, title n VobIDs 1, 2, n + 3, 4,
  // two minutes each in four chapters; German and English audio and subtitles.
  QString writeDvd(int titles = 2) {
    std::vector<IfoPgc> pgcs{makeIfoPgc({})};
    for (int n = 2; n <= titles; ++n) pgcs.push_back(makeIfoPgc({{1, 2, uint16_t(n + 3), 4}}));
    QDir().mkpath(homeFile("dvd/VIDEO_TS"));
    writeFile(homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"), writeIfo(makeIfoFile(pgcs)));
    return homeFile("dvd");
  }
  void start(int mode, int titles = 2) {
    edit("LaE_D2m_DVD_PathSource")->setText(writeDvd(titles));
    comp<QComboBox>("CBE_D2m_DVD_Mode")->setCurrentIndex(mode);
    click("SpB_D2m_DVD_Start");
    ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  }

  // Batch mode with title 1 demuxed for editing (its five tracks in the tree).
  TTitle_Data *useFirstTitle() {
    start(dvdModeBatch);
    rightClick({0, 0});
    EXPECT_TRUE(waitForRun());
    TTitle_Data *title = page()->Model()->GetIFO(0)->GetTitle(0);
    EXPECT_TRUE(title->Selected) << log().toStdString();
    EXPECT_EQ(rows({0, 0}), 5) << log().toStdString();
    return title;
  }
  // The profiles panel is modal: `inPanel` runs once it is up.
  void clickProfilesButton(Qt::MouseButton mouse,
                           const std::function<void(TDisc_Title_Profiles &)> &inPanel) {
    dialogs->modalAnswers.push_back(
        [inPanel](QDialog &dialog) { return workProfilesPanel(dialog, inPanel); });
    click("SpB_D2m_DVD_TitleProfiles", mouse);
  }
  void configureBDSup2Sub(const QByteArray &json) { configureDiscFake(m_bdsup2sub, json); }
};

TEST_F(DvdPagePathsTest, MultiEditionKeepsTheUsedTitlesAndMuxesThemAsNamedEditions) {
  start(dvdModeMulti, 3);
  ASSERT_EQ(rows({0}), 3);
  focus({0, 0});
  EXPECT_FALSE(comp("SpB_D2m_DVD_DemuxMulti")->isEnabled());
  // Titles 1 and 3 become the editions; title 2 stays out.
  rightClick({0, 0});
  EXPECT_FALSE(comp("SpB_D2m_DVD_DemuxMulti")->isEnabled());
  rightClick({0, 2});
  ASSERT_TRUE(comp("SpB_D2m_DVD_DemuxMulti")->isEnabled());
  TIFO_Data *ifo = page()->Model()->GetIFO(0);
  TTitle_Data *first = ifo->GetTitle(0);
  TTitle_Data *third = ifo->GetTitle(2);

  focus({0, 0});
  click("SpB_D2m_DVD_DemuxMulti");
  EXPECT_FALSE(view()->isEnabled());
  EXPECT_TRUE(comp("SpB_D2m_DVD_UserExit")->isEnabled());
  ASSERT_TRUE(waitForRun());
  ASSERT_TRUE(ifo->SegmentsDemuxed) << log().toStdString();
  EXPECT_TRUE(
      log().contains("{------------- IFO 1: " + GetDlgText(Dlg::MultiEditionDemuxStart) + " -------------}"));
  EXPECT_TRUE(log().contains("----- " + GetDlgText(Dlg::TracksEdited) + " -----"));
  EXPECT_TRUE(view()->isEnabled());
  EXPECT_FALSE(comp("SpB_D2m_DVD_UserExit")->isEnabled());
  // Only the used titles stay; the first of them carries the tracks; the IFO node has the focus.
  ASSERT_EQ(rows({0}), 2);
  EXPECT_EQ(text({0, 0}, 0), "Title 1");
  EXPECT_EQ(text({0, 1}, 0), "Title 3");
  EXPECT_GE(rows({0, 0}), 5);
  EXPECT_EQ(rows({0, 1}), 0);
  EXPECT_EQ(view()->currentIndex(), node({0}));
  EXPECT_TRUE(comp("SpB_D2m_DVD_MKV")->isEnabled());
  EXPECT_FALSE(comp("SpB_D2m_DVD_DemuxMulti")->isEnabled());

  // The second edition is named; the first is not. Declining the question runs nothing.
  focus({0, 1});
  QTest::keyClicks(edit("LaE_D2m_DVD_MKV_EditionName"), "Extended");
  EXPECT_EQ(third->EditionName, "Extended");
  focus({0});
  dialogs->answers.push_back(mrCancel);
  click("SpB_D2m_DVD_MKV");
  EXPECT_FALSE(page()->WorkerRunning());
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown.back().text.section('\n', -1), GetDlgText(Dlg::LeastOneEditionNoName));
  EXPECT_EQ(first->EditionName, "");
  EXPECT_EQ(third->EditionName, "Extended");

  // Confirming names the unnamed edition by its place and muxes both into one file.
  dialogs->answers.push_back(mrOk);
  click("SpB_D2m_DVD_MKV");
  EXPECT_TRUE(page()->WorkerRunning());
  ASSERT_TRUE(waitForRun());
  EXPECT_EQ(first->EditionName, GetCmpText(Cmp::EditionEntry) + " 1");
  EXPECT_EQ(third->EditionName, "Extended");
  EXPECT_TRUE(log().endsWith("<-------------------- OK ------------------------>")) << log().toStdString();
  const QString mkv = ifo->MainTitle->OutputFile;
  ASSERT_TRUE(QFileInfo(mkv).isFile()) << mkv.toStdString();
  QByteArray xml;
  ASSERT_EQ(runProgram(MKVextractPath(), {mkv, "chapters", "-"}, &xml), 0);
  EXPECT_EQ(xml.count("<EditionEntry>"), 2);
  // The page is unlocked: the tracks and the edition names can be edited again.
  focus({0, 0, 1});
  EXPECT_TRUE(comp("Pan_D2m_DVD_Track")->isEnabled());
  EXPECT_TRUE(edit("LaE_D2m_DVD_Track_Name")->isEnabled());
  EXPECT_TRUE(edit("LaE_D2m_DVD_MKV_EditionName")->isEnabled());
}

TEST_F(DvdPagePathsTest, ACancelledMultiEditionDemuxLeavesTheTitlesForAnotherTry) {
  nlohmann::json config = nlohmann::json::parse(readFile(m_pgcDemux + ".json").toStdString(), nullptr, false);
  ASSERT_FALSE(config.is_discarded());
  config["sleep"] = kStoppedToolSeconds;
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  start(dvdModeMulti, 3);
  rightClick({0, 0});
  rightClick({0, 1});
  focus({0, 0});
  click("SpB_D2m_DVD_DemuxMulti");
  ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(m_pgcDemux + ".calls"); }));
  click("SpB_D2m_DVD_UserExit");
  ASSERT_TRUE(waitForRun());  // PgcDemux would sleep for an hour: an end is the stop's
  TIFO_Data *ifo = page()->Model()->GetIFO(0);
  EXPECT_FALSE(ifo->SegmentsDemuxed);
  EXPECT_TRUE(log().contains("--------- " + GetDlgText(Dlg::CanceledByUser) + " ---------"));
  // Every title is still there, none carries tracks, and the demux can be started again.
  ASSERT_EQ(rows({0}), 3);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(rows({0, row}), 0) << row;
  EXPECT_TRUE(view()->isEnabled());
  EXPECT_FALSE(comp("SpB_D2m_DVD_UserExit")->isEnabled());
  EXPECT_FALSE(comp("SpB_D2m_DVD_MKV")->isEnabled());
  focus({0, 0});
  ASSERT_TRUE(comp("SpB_D2m_DVD_DemuxMulti")->isEnabled());
  EXPECT_TRUE(edit("LaE_D2m_DVD_MKV_EditionName")->isEnabled());

  config.erase("sleep");
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  click("SpB_D2m_DVD_DemuxMulti");
  ASSERT_TRUE(waitForRun());
  ASSERT_TRUE(ifo->SegmentsDemuxed) << log().toStdString();
  ASSERT_EQ(rows({0}), 2);
  EXPECT_EQ(ifo->MainTitle->SegmentTitles.Count(), 1);
  EXPECT_GE(rows({0, 0}), 5);
}

TEST_F(DvdPagePathsTest, ATitleProfileIsAddedFromTheTitleAndAppliedThroughThePanel) {
  TTitle_Data *title = useFirstTitle();
  auto *audio = AsAudio(title->GetTrack(1));
  ASSERT_NE(audio, nullptr);
  focus({0, 0, 1});
  QTest::keyClicks(edit("LaE_D2m_DVD_Track_Name"), "Director");
  edit("LaE_D2m_DVD_Track_Delay")->setText("120");
  focus({0, 0});
  ASSERT_TRUE(comp("SpB_D2m_DVD_TitleProfiles")->isEnabled());

  // Right button: a profile made of the title, applied from the panel with its right button.
  clickProfilesButton(Qt::RightButton, [](TDisc_Title_Profiles &panel) {
    ASSERT_GE(panel.Model()->rowCount(), 1);
    EXPECT_EQ(panel.Model()->index(0).data().toString(), GetCmpText(Cmp::NewProfile));
    QTest::mouseClick(panel.Tree->viewport(), Qt::RightButton, {},
                      panel.Tree->visualRect(panel.Model()->index(0)).center());
  });
  ASSERT_NE(titleProfilesPanel(), nullptr);
  EXPECT_TRUE(titleProfilesPanel()->Applied);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TitleProfileTemplateSuccessfully));

  // The track changed afterwards; the middle button applies the last profile again, name,
  // delay and language, in the model and in the tree.
  focus({0, 0, 1});
  edit("LaE_D2m_DVD_Track_Name")->setText("Other");
  edit("LaE_D2m_DVD_Track_Delay")->setText("0");
  EXPECT_EQ(audio->TrackName, "Other");
  focus({0, 0});
  click("SpB_D2m_DVD_TitleProfiles", Qt::MiddleButton);
  EXPECT_EQ(audio->TrackName, "Director");
  EXPECT_EQ(audio->Delay, "120");
  EXPECT_TRUE(text({0, 0, 1}, 1).startsWith("Director - ")) << text({0, 0, 1}, 1).toStdString();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TitleProfileTemplateSuccessfully));
  focus({0, 0, 1});
  EXPECT_EQ(edit("LaE_D2m_DVD_Track_Name")->text(), "Director");

  // With the German audio track left out, the profile's second audio track meets a subtitle:
  // the profile does not fit and the status says so.
  rightClick({0, 0, 1});
  focus({0, 0});
  click("SpB_D2m_DVD_TitleProfiles", Qt::MiddleButton);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TitleProfileTemplateNotUsed));

  // The profile was stored and is offered again in a new panel.
  freeTitleProfilesPanel();
  int listed = 0;
  clickProfilesButton(Qt::LeftButton,
                      [&](TDisc_Title_Profiles &panel) { listed = panel.Model()->rowCount(); });
  EXPECT_EQ(listed, 1);
}

TEST_F(DvdPagePathsTest, CuttingOpensThePanelWithTheTitlesOwnPlan) {
  TTitle_Data *title = useFirstTitle();
  focus({0, 0, 2});
  ASSERT_TRUE(comp("SpB_D2m_DVD_Cutting")->isEnabled());
  TCutting_Join *shown = nullptr;
  dialogs->modalAnswers.push_back([&](QDialog &dialog) {
    dialog.show();
    QApplication::processEvents();
    shown = CutJoinOf(Frm_DFF) ? CutJoinOf(Frm_DFF)->CuttingJoin : nullptr;
    // A cut time typed in the panel stays with the title.
    auto *cutTime = dialog.findChild<TLabeledEdit *>("LaE_Cut_Join_CutTime");
    auto *add = dialog.findChild<QAbstractButton *>("SpB_Cut_Join_CutTimeAdd");
    if (cutTime && add) {
      cutTime->edit()->setText("0:01:00");
      add->click();
    }
    dialog.hide();
    return 0;
  });
  click("SpB_D2m_DVD_Cutting");
  ASSERT_NE(title->CutJoin, nullptr);
  EXPECT_EQ(shown, title->CutJoin.get());
  const TCutting_Join &plan = *title->CutJoin;
  EXPECT_EQ(plan.MaxTimeText, "00:02:00.000000000");
  EXPECT_EQ(plan.VideoFiles, title->GetSourceFiles());
  EXPECT_FALSE(plan.VideoFiles.isEmpty());
  EXPECT_EQ(plan.IndexFolder, title->WorkFolder);
  EXPECT_EQ(plan.CutTimes.size(), 1);

  // Opened again, the panel shows the same plan with its cut time.
  int listed = -1;
  dialogs->modalAnswers.push_back([&](QDialog &) {
    listed = CutJoinOf(Frm_DFF)->CutTimesModel()->rowCount();
    return 0;
  });
  click("SpB_D2m_DVD_Cutting");
  EXPECT_EQ(listed, 1);

  // A title not used has no cutting.
  focus({0, 1});
  EXPECT_FALSE(comp("SpB_D2m_DVD_Cutting")->isEnabled());
}

TEST_F(DvdPagePathsTest, PlayOpenOpensTheDemuxedFilesAndReportsOneThatDoesNotOpen) {
  TTitle_Data *title = useFirstTitle();
  struct Case {
    std::vector<int> path;
    int track;  // whose file is opened
  };
  for (const Case &c : {Case{{0, 0}, 0}, Case{{0, 0, 0}, 0}, Case{{0, 0, 2}, 2}}) {
    opened.clear();
    view()->setCurrentIndex(c.path.size() == 2 ? node({c.path[0], c.path[1]})
                                               : node({c.path[0], c.path[1], c.path[2]}));
    click("SpB_D2m_DVD_PlayOpen");
    EXPECT_EQ(opened, QStringList{title->GetTrack(c.track)->FileName}) << c.track;
  }
  // A file that does not open: the error box names it.
  openSucceeds = false;
  focus({0, 0, 1});
  click("SpB_D2m_DVD_PlayOpen");
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_TRUE(dialogs->shown.back().text.contains(title->GetTrack(1)->FileName))
      << dialogs->shown.back().text.toStdString();
  openSucceeds = true;

  // An added SubRip file opens as it is.
  const QString srt = homeFile("extra.srt");
  writeFile(srt, "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n");
  dialogs->fileAnswers.push_back({srt});
  focus({0, 0});
  click("SpB_D2m_DVD_AddSub");
  ASSERT_EQ(rows({0, 0}), 6);
  opened.clear();
  focus({0, 0, 5});
  click("SpB_D2m_DVD_PlayOpen");
  EXPECT_EQ(opened, QStringList{srt});

  // A title that is not used opens nothing.
  opened.clear();
  focus({0, 1});
  EXPECT_FALSE(comp("SpB_D2m_DVD_PlayOpen")->isEnabled());
  page()->PlayOpenClick();
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DvdPagePathsTest, PlayOpenOnASubpictureTrackExportsItsForcedCaptionsAsANewTrack) {
  TTitle_Data *title = useFirstTitle();
  auto *german = AsSubPic(title->GetTrack(3));
  ASSERT_NE(german, nullptr);
  ASSERT_FALSE(german->FileName.isEmpty());

  // The user exports nothing with forced captions: nothing is added, and a second export can
  // start after the first one ended.
  configureBDSup2Sub(R"({"export": true, "forced": 0})");
  focus({0, 0, 3});
  click("SpB_D2m_DVD_PlayOpen");
  EXPECT_TRUE(view()->isEnabled());  // the export locks nothing
  ASSERT_TRUE(waitFor([&] { return discFakeCalls(m_bdsup2sub).size() >= 2 && !page()->ExportRunning(); }));
  EXPECT_EQ(rows({0, 0}), 5);

  configureBDSup2Sub(R"({"export": true, "forced": 2})");
  focus({0, 0, 3});
  click("SpB_D2m_DVD_PlayOpen");
  ASSERT_TRUE(waitFor([&] { return rows({0, 0}) == 6; })) << log().toStdString();
  TDataTrack *added = title->GetTrack(5);
  ASSERT_NE(AsSubPic(added), nullptr);
  EXPECT_TRUE(added->FileName.endsWith("de(0x20)_forced.idx")) << added->FileName.toStdString();
  EXPECT_TRUE(QFileInfo(added->FileName).isFile());
  EXPECT_TRUE(text({0, 0, 5}, 1).startsWith("VobSub-idx")) << text({0, 0, 5}, 1).toStdString();
  EXPECT_TRUE(AsSubPic(added)->Selected);
  // Nothing was opened with another program.
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DvdPagePathsTest, AnExportEndingDuringAMuxAddsItsTrackOnlyAfterTheMux) {
  // An mkvmerge that identifies as the real one but, asked to mux, starts the output file and
  // then takes its time.
  const QString real = MKVmergePath();
  const QString folder = homeFile("mkvtoolnix");
  QDir().mkpath(folder);
  const QString mark = homeFile("muxing");
  writeFile(folder + "/mkvmerge", QString("#!/usr/bin/env python3\n"
                                          "import json, os, sys, time\n"
                                          "args = sys.argv[1:]\n"
                                          "if not [a for a in args if a.startswith('@')]:\n"
                                          "    os.execv('%1', ['%1'] + args)\n"
                                          "open('%2', 'w').close()\n"
                                          "time.sleep(%3)\n")
                                      .arg(real, mark)
                                      .arg(kStoppedToolSeconds)
                                      .toUtf8());
  QFile::setPermissions(folder + "/mkvmerge", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const char *name : {"mkvextract", "mkvpropedit"})
    QFile::link(QFileInfo(real).dir().filePath(name), folder + "/" + name);
  SetMKVToolNixFolder(folder);

  TTitle_Data *title = useFirstTitle();
  focus({0, 0});
  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(mark); })) << log().toStdString();
  // The export runs beside the mux and finds forced captions; the mux still reads the title.
  configureBDSup2Sub(R"({"export": true, "forced": 2})");
  focus({0, 0, 3});
  ASSERT_TRUE(comp("SpB_D2m_DVD_PlayOpen")->isEnabled());
  const qsizetype calls = discFakeCalls(m_bdsup2sub).size();
  click("SpB_D2m_DVD_PlayOpen");
  // The export has ended and handed its track over; it joins the title after the mux.
  ASSERT_TRUE(
      waitFor([&] { return discFakeCalls(m_bdsup2sub).size() >= calls + 2 && !page()->ExportRunning(); }));
  ASSERT_TRUE(page()->WorkerRunning());
  EXPECT_EQ(title->Tracks.Count(), 5);
  EXPECT_EQ(rows({0, 0}), 5);
  // After the mux the track joins the title.
  click("SpB_D2m_DVD_UserExit");
  ASSERT_TRUE(waitForRun());
  ASSERT_EQ(title->Tracks.Count(), 6) << log().toStdString();
  EXPECT_EQ(rows({0, 0}), 6);
  EXPECT_TRUE(title->GetTrack(5)->FileName.endsWith("de(0x20)_forced.idx"));
}

TEST_F(DvdPagePathsTest, HotkeysOfTheSourceTheTargetAndTheTreeRunTheirCommands) {
  // The default keys, from a hotkeys file written for the test.
  THotKeys store(homeFile("Hotkeys.qnh"));
  HotKeys = &store;
  struct Restore {
    ~Restore() { HotKeys = nullptr; }
  } restore;
  // Source and target: the folder and file dialogs.
  struct DialogCase {
    const char *edit;
    Qt::KeyboardModifiers modifiers;
    TFileDialogRequest::Kind kind;
  };
  for (const DialogCase &c :
       {DialogCase{"LaE_D2m_DVD_PathSource", Qt::NoModifier, TFileDialogRequest::Kind::Folder},
        DialogCase{"LaE_D2m_DVD_PathSource", Qt::ShiftModifier, TFileDialogRequest::Kind::Open},
        DialogCase{"LaE_D2m_DVD_PathTarget", Qt::NoModifier, TFileDialogRequest::Kind::Folder}}) {
    SCOPED_TRACE(c.edit);
    const qsizetype before = dialogs->fileRequests.size();
    QTest::keyClick(edit(c.edit), Qt::Key_Return, c.modifiers);
    ASSERT_EQ(dialogs->fileRequests.size(), before + 1);
    EXPECT_EQ(dialogs->fileRequests.back().kind, c.kind);
  }

  start(dvdModeBatch);
  TIFO_Data *ifo = page()->Model()->GetIFO(0);
  // Space uses the focused title (the demux for editing runs).
  focus({0, 0});
  view()->setFocus();
  QTest::keyClick(view(), Qt::Key_Space);
  ASSERT_TRUE(page()->WorkerRunning());
  ASSERT_TRUE(waitForRun());
  EXPECT_TRUE(ifo->GetTitle(0)->Selected);
  ASSERT_EQ(rows({0, 0}), 5);

  // Ctrl+Space marks it for the batch, twice takes the mark off.
  focus({0, 0});
  QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(page()->BatchCount, 1);
  EXPECT_TRUE(comp("SpB_D2m_DVD_RunBatch")->isEnabled());
  QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(page()->BatchCount, 0);
  // On the IFO node the batch mark does nothing.
  focus({0});
  QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(page()->BatchCount, 0);

  // P opens the first track's file; S asks for a subtitle file; Shift+S adds the empty one.
  focus({0, 0});
  QTest::keyClick(view(), Qt::Key_P);
  EXPECT_EQ(opened, QStringList{ifo->GetTitle(0)->GetTrack(0)->FileName});
  const qsizetype requests = dialogs->fileRequests.size();
  QTest::keyClick(view(), Qt::Key_S);
  EXPECT_EQ(dialogs->fileRequests.size(), requests + 1);
  const QString empty = homeFile("empty.srt");
  writeFile(empty, "1\r\n00:00:01,000 --> 00:00:02,000\r\n \r\n\r\n");
  DVD2mkvSettings().EmptySubFile = empty;
  QTest::keyClick(view(), Qt::Key_S, Qt::ShiftModifier);
  EXPECT_EQ(rows({0, 0}), 6);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::EmptySubtitleFileSuccessfully));

  // C opens the cut-and-join panel.
  int panels = dialogs->modalShown;
  dialogs->modalAnswers.push_back([](QDialog &) { return 0; });
  QTest::keyClick(view(), Qt::Key_C);
  EXPECT_EQ(dialogs->modalShown, panels + 1);

  // M muxes the focused title.
  QTest::keyClick(view(), Qt::Key_M);
  ASSERT_TRUE(page()->WorkerRunning());
  ASSERT_TRUE(waitForRun());
  EXPECT_TRUE(log().endsWith("<-------------------- OK ------------------------>")) << log().toStdString();
  EXPECT_TRUE(QFileInfo(ifo->GetTitle(0)->OutputFile).isFile());

  // B runs the batch of the marked titles.
  QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
  ASSERT_EQ(page()->BatchCount, 1);
  QTest::keyClick(view(), Qt::Key_B);
  ASSERT_TRUE(page()->WorkerRunning());
  ASSERT_TRUE(waitForRun());
  EXPECT_TRUE(log().contains("----------------" + GetDlgText(Dlg::BatchProcessEnd) + "-----------------"));
  EXPECT_EQ(page()->BatchCount, 0);
}

// A title chosen with the mouse has no field to type into: with "Automatically focus input
// fields" on, a name typed right after the choice runs none of the tree's single keys (M makes
// the Matroska file, S asks for a subtitle file, C opens cut and join, D demuxes, B runs the
// batch, P opens files, Q applies a profile) until the user presses Escape or moves in the tree
// with the keys.
TEST_F(DvdPagePathsTest, ANameTypedAfterChoosingATitleWithTheMouseRunsNoCommand) {
  THotKeys store(homeFile("Hotkeys.qnh"));
  HotKeys = &store;
  struct Restore {
    ~Restore() { HotKeys = nullptr; }
  } restore;
  ASSERT_TRUE(WindowOptions().autoFocusValues);
  start(dvdModeBatch);
  // The names begin with each key of the tree that types a character.
  QStringList names;
  for (char key : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
    for (bool shift : {false, true})
      if (!store
               .FindHotkeyCommand(QStringLiteral("DVD To mkv"), QStringLiteral("VST - DVD2mkv"), quint16(key),
                                  shift ? Qt::ShiftModifier : Qt::NoModifier)
               .isEmpty())
        names << (shift ? QChar::fromLatin1(key) : QChar::fromLatin1(key).toLower()) + QStringLiteral("ahl");
  ASSERT_GE(names.size(), 8);
  const auto at = [this] { return view()->visualRect(node({0, 0}, 1)).center(); };
  const struct {
    const char *name;
    std::function<void()> choose;
  } choices[] = {
      {"a click", [&] { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at()); }},
      {"a double-click",  // as the window system delivers it
       [&] {
         QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at());
         QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at());
         QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at());
         QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at());
       }},
      {"a click in the row's empty space",
       [&] {
         QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                           QPoint(view()->viewport()->width() - 3, at().y()));
       }},
  };
  const int modals = dialogs->modalShown;
  for (const auto &choice : choices)
    for (const QString &name : names) {
      SCOPED_TRACE(std::string(choice.name) + ": " + name.toStdString());
      choice.choose();
      for (const QChar c : name)
        QTest::keyClick(QApplication::focusWidget(), char(c.toLatin1()),
                        c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
      EXPECT_FALSE(page()->WorkerRunning()) << "a typed letter started a run";
      EXPECT_EQ(dialogs->modalShown, modals) << "a typed letter opened a panel";
      EXPECT_TRUE(dialogs->fileRequests.isEmpty()) << "a typed letter asked for a file";
      EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->shown.first().text.toStdString();
      EXPECT_TRUE(opened.isEmpty()) << "a typed letter opened a file";
      EXPECT_EQ(page()->BatchCount, 0);
      EXPECT_EQ(rows({0, 0}), 0) << "a typed letter took the title";
      ASSERT_TRUE(waitForRun());
      if (HasFailure())
        return;
    }
}

TEST_F(DvdPagePathsTest, StatusHelpTextsOfThePageControls) {
  useFirstTitle();
  focus({0, 0, 3});  // a subtitle track: every track control is enabled
  expectStatusHelp(
      {
          {"SpB_D2m_DVD_PathDVD", GetDlgText(Dlg::SelectDvdFolderIfoFiles), false},
          {"SpB_D2m_DVD_PathIFO", GetDlgText(Dlg::OpenIfoFile), false},
          {"SpB_D2m_DVD_PathTarget", GetDlgText(Dlg::ChooseOutputFolder), false},
          {"ChB_D2m_DVD_FileNameAsSubFolder", GetHlpText(Hlp::FunctionIntendedSeriesDiscs), false},
          {"SpB_D2m_DVD_Start", GetDlgText(Dlg::DVD2mkvStart), false},
          {"SpB_D2m_DVD_Reset", GetDlgText(Dlg::ExitDVD2mkv), false},
          {"SpB_D2m_DVD_MKV_EditionName", GetCmpText(Cmp::OpenTextFavorites), false},
          {"SpB_D2m_DVD_Track_Name", GetCmpText(Cmp::OpenTextFavorites), false},
          {"ChB_D2m_DVD_Track_Default",
           GetHlpText(Hlp::DefaultTrackPreferredMostPlayers) + " - " +
               GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf),
           false},
          {"ChB_D2m_DVD_Track_Compression",
           GetHlpText(Hlp::SubtitlesCompressedDefault) + " - " + GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf),
           false},
          {"ChB_D2m_DVD_Track_Forced", GetHlpText(Hlp::IfActivatedPlayersPlayTrack), false},
          {"Lbl_D2m_DVD_Settings_Track_Lng", GetHlpText(Hlp::LanguageOptionsLeftClickNew), true},
      },
      "LaE_D2m_DVD_PathTarget", GetHlpText(Hlp::DestinationFolderSubfolderCreated));
}

}  // namespace
}  // namespace quillon::test
