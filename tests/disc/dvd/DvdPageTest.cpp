// The DVD page in the started main window, driven as a user does: a VIDEO_TS tree written by
// the IFO test writer dropped on the source field and started in each mode; names, languages
// and flags typed on the page landing in the model; a 1-Click run with the PgcDemux and
// BDSup2Sub stand-ins and the real mkvmerge; a mux cancelled half-way.
#include "disc/dvd/DvdPage.h"
#include "disc/dvd/DvdPageFixture.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "mkvtools/tags/TagsTab.h"
#include "services/disc/dvd/DvdTestSupport.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/StatusDialogs.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/window/MainWindow.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/RecaptionScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QUrl>

namespace quillon::test {
namespace {

Qt::CheckState flagToState(int flag) {
  return flag == 0 ? Qt::Unchecked : flag == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

class DvdPageTest : public DvdPageFixture {
protected:
  QStringList log() { return comp<QPlainTextEdit>("Mem_D2m_DVD_Log")->toPlainText().split(u'\n'); }

  // One title set: title 1 (VobIDs 1-4) and title 2 (VobIDs 1, 2, 5, 4), two minutes each in
  // four chapters; German and English audio and subtitles.
  QString writeTwoTitles() {
    QDir().mkpath(homeFile("dvd/VIDEO_TS"));
    writeFile(homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"),
              writeIfo(makeIfoFile({makeIfoPgc({}), makeIfoPgc({{1, 2, 5, 4}})})));
    return homeFile("dvd");
  }

  // Drops the folder on the source field as the desktop would.
  void dropOnSource(const QString &path) {
    QWidget *target = edit("LaE_D2m_DVD_PathSource");
    const QPoint at = target->mapTo(&window(), target->rect().center());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window(), &drop);
    // The event loop goes on once the drop is delivered: what the files start runs then.
    QCoreApplication::sendPostedEvents();
  }
  void setMode(int mode) { comp<QComboBox>("CBE_D2m_DVD_Mode")->setCurrentIndex(mode); }
  void start(int mode) {
    setMode(mode);
    click("SpB_D2m_DVD_Start");
  }
  // Reads the two titles in batch mode, reads the first title's details and selects it.
  void selectTheFirstOfTwoTitles() {
    edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
    start(dvdModeBatch);
    ASSERT_NE(page()->Model(), nullptr);
    rightClick({0, 0});
    ASSERT_TRUE(waitForRun());
    const QRect row = view()->visualRect(node({0, 0}, 0));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  }
};

TEST_F(DvdPageTest, ADroppedDvdFolderOpensInEachModeAndResetsToIdle) {
  const QString dvd = writeTwoTitles();
  dropOnSource(dvd);
  EXPECT_EQ(edit("LaE_D2m_DVD_PathSource")->text(), dvd);
  EXPECT_EQ(DVD2mkvSettings().PathDVD_IFO, dvd);

  struct Case {
    int mode;
    bool languageShown, batchShown, titlesUsed;
  };
  for (const Case &c : {Case{dvdModeBatch, true, true, false}, Case{dvdMode1Click, false, false, true},
                        Case{dvdModeMulti, true, false, false}}) {
    SCOPED_TRACE(c.mode);
    start(c.mode);
    ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
    EXPECT_FALSE(comp("Pan_D2m_DVD_Start")->isEnabled());
    EXPECT_TRUE(comp("SpB_D2m_DVD_Reset")->isEnabled());
    EXPECT_EQ(view()->model()->rowCount(), 1);
    EXPECT_EQ(text({0}, 0), "IFO 1");
    ASSERT_EQ(view()->model()->rowCount(node({0})), 2);
    EXPECT_EQ(text({0, 0}, 0), "Title 1");
    EXPECT_EQ(text({0, 1}, 1), "4 Chapters - 00:02:00.000");
    EXPECT_EQ(view()->isColumnHidden(2), !c.languageShown);
    EXPECT_EQ(view()->isColumnHidden(3), !c.batchShown);
    const TTitle_Data *title = page()->Model()->GetIFO(0)->GetTitle(0);
    EXPECT_EQ(title->Selected, c.titlesUsed);
    EXPECT_EQ(comp("SpB_D2m_DVD_MKV")->isEnabled(), c.mode == dvdMode1Click);
    EXPECT_EQ(title->FileName, c.mode == dvdMode1Click ? "IFO 1 - Title 1" : "");
    EXPECT_EQ(log().value(0).mid(8), "> " + GetDlgText(Dlg::DVD2mkvStart));
    click("SpB_D2m_DVD_Reset");
    EXPECT_EQ(page()->Model(), nullptr);
    EXPECT_EQ(view()->model()->rowCount(), 0);
    EXPECT_TRUE(comp("Pan_D2m_DVD_Start")->isEnabled());
  }

  // Multi-Edition needs two titles of one title set; a DVD of one-title sets gives nothing.
  writeFile(homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"), writeIfo(makeIfoFile({makeIfoPgc({})})));
  start(dvdModeMulti);
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoTooFewMultiSegmentTitles));

  // No IFO files: nothing stays open and the log is empty again.
  QDir(homeFile("dvd")).removeRecursively();
  QDir().mkpath(homeFile("dvd"));
  start(dvdModeBatch);
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoIfoFilesFound));
  EXPECT_TRUE(comp<QPlainTextEdit>("Mem_D2m_DVD_Log")->toPlainText().isEmpty());
}

// A title set that cannot be read is logged with its file and the reader's words on lines of
// their own; the log shows the start of its lines however long they run.
TEST_F(DvdPageTest, AnUnreadableTitleSetIsLoggedApartAndTheLogShowsItsTimeStamps) {
  const QString dvd = writeTwoTitles();
  const QString broken = dvd + "/VIDEO_TS/VTS_02_0.IFO";
  writeFile(broken, "DVDVIDEO-VTS too short");
  edit("LaE_D2m_DVD_PathSource")->setText(dvd);
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  const QStringList lines = log();
  const qsizetype at = lines.indexOf(
      QRegularExpression(R"(^\d\d:\d\d:\d\d> )" +
                         QRegularExpression::escape(GetDlgText(Dlg::ErrorsOccurredWhileParsingIfo)) + "$"));
  ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
  ASSERT_GT(lines.size(), at + 3);
  EXPECT_EQ(lines[at + 1], QString());
  EXPECT_EQ(lines[at + 2], broken);
  EXPECT_FALSE(lines[at + 3].isEmpty());

  page()->AddLog(QString(400, u'-'));
  auto *memo = comp<QPlainTextEdit>("Mem_D2m_DVD_Log");
  ASSERT_TRUE(memo->isVisible());
  ASSERT_GT(memo->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
}

TEST_F(DvdPageTest, StartChecksTheFoldersTheFreeSpaceAndTheOutsidePrograms) {
  writeTwoTitles();
  edit("LaE_D2m_DVD_PathSource")->setText(homeFile("dvd"));
  edit("LaE_D2m_DVD_PathTarget")->setText(QString());
  start(dvdModeBatch);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoTargetFolderSelected));
  // A target that does not exist yet is made as one new folder, not as a chain of them.
  edit("LaE_D2m_DVD_PathTarget")->setText(homeFile("nowhere/deeper"));
  start(dvdModeBatch);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TargetFolderNotExist));
  EXPECT_FALSE(QFileInfo::exists(homeFile("nowhere")));
  edit("LaE_D2m_DVD_PathTarget")->setText(homeFile("fresh"));
  DVD2mkvSettings().MinFreeSpace = 1 << 30;  // more than any disk has
  start(dvdModeBatch);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NotEnoughFreeSpaceDestination));
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_TRUE(QFileInfo(homeFile("fresh")).isDir());

  // Without PgcDemux the start stops at the program-not-found question.
  DVD2mkvSettings().MinFreeSpace = 0;
  QFile::remove(m_pgcDemux);
  TPgcDemux::SetFolder(QString());
  TPgcDemux::SetFolder(tools());
  start(dvdModeBatch);
  EXPECT_EQ(page()->Model(), nullptr);
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_TRUE((dialogs->shown.back().caption + dialogs->shown.back().text).contains("PgcDemux"))
      << dialogs->shown.back().caption.toStdString();
}

TEST_F(DvdPageTest, TypedNamesLanguagesAndFlagsGoIntoTheModel) {
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  TTitle_Data *title = page()->Model()->GetIFO(0)->GetTitle(0);

  // The file name loses the characters no file name may hold, as they are typed.
  focus({0, 0});
  QLineEdit *fileName = edit("LaE_D2m_DVD_MKV_FileName");
  ASSERT_TRUE(fileName->isEnabled());
  fileName->setFocus();
  QTest::keyClicks(fileName, "Movie: Part?1");
  EXPECT_EQ(fileName->text(), "Movie Part1");
  EXPECT_EQ(fileName->cursorPosition(), fileName->text().size());
  EXPECT_EQ(title->FileName, "Movie Part1");
  QTest::keyClicks(edit("LaE_D2m_DVD_MKV_FileTitle"), "The Movie");
  EXPECT_EQ(title->SegmentTitle, "The Movie");

  // Using the title demuxes it; its tracks appear under it.
  rightClick({0, 0});
  ASSERT_TRUE(waitForRun());
  EXPECT_TRUE(title->Selected);
  ASSERT_EQ(view()->model()->rowCount(node({0, 0})), 5) << log().join('\n').toStdString();
  EXPECT_EQ(text({0, 0, 0}, 0), GetCmpText(Cmp::Video));
  EXPECT_EQ(text({0, 0, 1}, 0), GetCmpText(Cmp::Audio));
  EXPECT_EQ(text({0, 0, 3}, 0), GetCmpText(Cmp::Subtitle));
  EXPECT_TRUE(log().last().endsWith(GetDlgText(Dlg::TracksEdited) + " -----"));
  EXPECT_TRUE(comp("SpB_D2m_DVD_MKV")->isEnabled());

  // Audio track: name and delay.
  focus({0, 0, 1});
  auto *audio = AsAudio(title->GetTrack(1));
  ASSERT_NE(audio, nullptr);
  QTest::keyClicks(edit("LaE_D2m_DVD_Track_Name"), "Director");
  EXPECT_EQ(audio->TrackName, "Director");
  EXPECT_TRUE(text({0, 0, 1}, 1).startsWith("Director - "));
  QLineEdit *delay = edit("LaE_D2m_DVD_Track_Delay");
  ASSERT_TRUE(delay->isEnabled());
  delay->setText("120");
  EXPECT_EQ(audio->Delay, "120");
  EXPECT_FALSE(comp("ChB_D2m_DVD_Track_Default")->isEnabled());
  // Language box.
  auto *languages = comp<QComboBox>("CBE_D2m_DVD_Track_LngIETF");
  const int fr = SelectLanguageTagInComboBox(languages, "fr", false);
  languages->setCurrentIndex(fr);
  EXPECT_EQ(audio->LanguageCode, "fr");
  EXPECT_EQ(text({0, 0, 1}, 2), "fr");
  // Switching the audio track off in the tree.
  rightClick({0, 0, 1});
  EXPECT_FALSE(audio->Selected);
  // The video track cannot be switched off.
  rightClick({0, 0, 0});

  // Subtitles: at most one default track; undetermined leaves the others alone.
  auto *sub1 = AsSubPic(title->GetTrack(3));
  auto *sub2 = AsSubPic(title->GetTrack(4));
  ASSERT_TRUE(sub1 && sub2);
  focus({0, 0, 3});
  auto *defaultBox = comp<QCheckBox>("ChB_D2m_DVD_Track_Default");
  ASSERT_TRUE(defaultBox->isEnabled());
  defaultBox->setCheckState(Qt::Checked);
  EXPECT_EQ(sub1->DefaultFlag, 1);
  comp<QCheckBox>("ChB_D2m_DVD_Track_Forced")->setChecked(true);
  EXPECT_TRUE(sub1->ForcedFlag);
  EXPECT_TRUE(text({0, 0, 3}, 1).endsWith(", " + GetCmpText(Cmp::Forced)));
  comp<QCheckBox>("ChB_D2m_DVD_Track_Compression")->setCheckState(Qt::PartiallyChecked);
  EXPECT_EQ(sub1->Compression, 2);
  focus({0, 0, 4});
  EXPECT_EQ(defaultBox->checkState(), flagToState(sub2->DefaultFlag));
  defaultBox->setCheckState(Qt::PartiallyChecked);
  EXPECT_EQ(sub2->DefaultFlag, 2);
  EXPECT_EQ(sub1->DefaultFlag, 1);
  defaultBox->setCheckState(Qt::Checked);
  EXPECT_EQ(sub2->DefaultFlag, 1);
  EXPECT_EQ(sub1->DefaultFlag, 0);

  // The batch mark: only on a used title; the count never goes below 0.
  EXPECT_EQ(page()->BatchCount, 0);
  page()->ToggleBatchMark(page()->Tree()->Node(node({0, 1})));
  EXPECT_EQ(page()->BatchCount, 0);
  page()->ToggleBatchMark(page()->Tree()->Node(node({0, 0})));
  EXPECT_EQ(page()->BatchCount, 1);
  EXPECT_TRUE(comp("SpB_D2m_DVD_RunBatch")->isEnabled());
  page()->ToggleBatchMark(page()->Tree()->Node(node({0, 0})));
  EXPECT_EQ(page()->BatchCount, 0);
}

// The information of the focused title is written anew in the language chosen meanwhile when
// the user comes back to the page; the sheet in front stays.
TEST_F(DvdPageTest, TheFocusedTitlesInformationFollowsALanguageSwitch) {
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  focus({0, 0});
  auto *info = comp<QPlainTextEdit>("Mem_D2m_DVD_Info");
  const QString english = info->toPlainText();
  ASSERT_FALSE(english.isEmpty());
  auto *sheets = comp<QTabWidget>("PgC_D2m_DVD_InfoLog");
  const int shownSheet = sheets->currentIndex();

  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("de")));
  click("SpB_D2mkvBar_Bluray");
  click("SpB_D2mkvBar_DVD");
  EXPECT_NE(info->toPlainText(), english);
  EXPECT_FALSE(info->toPlainText().isEmpty());
  EXPECT_EQ(sheets->currentIndex(), shownSheet);
}

// The same for a language chosen on the settings page, as the user switches it live: back on the
// DVD page, the focused title's information is in the new language.
TEST_F(DvdPageTest, TheFocusedTitlesInformationFollowsALanguageChosenOnTheSettingsPage) {
  const RecaptionScope recaptioning;
  InterfaceLanguageScope language;
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  focus({0, 0});
  auto *info = comp<QPlainTextEdit>("Mem_D2m_DVD_Info");
  ASSERT_TRUE(info->toPlainText().startsWith(GetCmpText(Cmp::SegmentMap)))
      << info->toPlainText().toStdString();

  window().comp<QAction>(QStringLiteral("Mit_uvo_qNSettings"))->trigger();
  ASSERT_EQ(ActiveEditorOf(MainWindow), aeSettings);
  auto *languages = comp<QComboBox>("CBE_Set_GUI_GeneralLng");
  languages->setFocus();
  {
    const GettextReadScope reading;
    QTest::keyClick(languages, Qt::Key_Down);
  }
  ASSERT_EQ(InterfaceLanguage(), QStringLiteral("de"));
  click("SpB_uvo_Settings_BacktoEditor");
  ASSERT_EQ(ActiveEditorOf(MainWindow), aeDVD2mkv);
  ASSERT_NE(GetCmpText(Cmp::SegmentMap), EnglishText(TextCatalogue::Cmp, int(Cmp::SegmentMap)));
  EXPECT_TRUE(info->toPlainText().startsWith(GetCmpText(Cmp::SegmentMap)))
      << info->toPlainText().toStdString();
}

TEST_F(DvdPageTest, AOneClickRunMuxesEveryTitleAndOpensItsChaptersInTheEditor) {
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdMode1Click);
  ASSERT_NE(page()->Model(), nullptr);
  // Title 2 stays out (its check image toggled by the right button).
  rightClick({0, 1});
  TIFO_Data *ifo = page()->Model()->GetIFO(0);
  EXPECT_FALSE(ifo->GetTitle(1)->Selected);
  const int tabsBefore = WindowPage<TMatroska>() ? WindowPage<TMatroska>()->TabCount() : 0;
  click("SpB_D2m_DVD_MKV");
  EXPECT_FALSE(view()->isEnabled());
  EXPECT_TRUE(comp("SpB_D2m_DVD_UserExit")->isEnabled());
  ASSERT_TRUE(waitForRun());
  QCoreApplication::processEvents();
  const QStringList lines = log();
  EXPECT_TRUE(lines.last().endsWith("<-------------------- OK ------------------------>"))
      << lines.join('\n').toStdString();
  EXPECT_TRUE(view()->isEnabled());
  EXPECT_FALSE(comp("SpB_D2m_DVD_UserExit")->isEnabled());

  const QString mkv = ifo->GetTitle(0)->OutputFile;
  EXPECT_TRUE(mkv.startsWith(homeFile("target/")) && mkv.endsWith("/IFO 1 - Title 1.mkv"))
      << mkv.toStdString();
  QByteArray json;
  ASSERT_EQ(runProgram(MKVmergePath(), {"-J", mkv}, &json), 0);
  const nlohmann::json identified = nlohmann::json::parse(json.toStdString(), nullptr, false);
  EXPECT_EQ(identified.value("container", nlohmann::json::object()).value("recognized", false), true);
  EXPECT_EQ(identified.value("tracks", nlohmann::json::array()).size(), 5u);
  EXPECT_TRUE(ifo->GetTitle(1)->OutputFile.isEmpty());

  // The chapters of the title in a new tab of the Matroska editor.
  ASSERT_NE(WindowPage<TMatroska>(), nullptr);
  ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), tabsBefore + 1);
  const TMatroskaTab *tab = WindowPage<TMatroska>()->GetMatroskaTab(WindowPage<TMatroska>()->TabCount() - 1);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Caption(), "IFO 1 - Title 1");
  EXPECT_EQ(tab->Chapters->CountChapters(0, true), 4);
  EXPECT_FALSE(lines.filter(GetDlgText(Dlg::ChaptersSuccessfullyLoaded)).isEmpty());

  expectHandedOverChaptersShown(tab);
}

// Two windows, each with its chapter editor: a run's chapters open in the editor of the window
// whose page started it, though the other window's editor was made later.
TEST_F(DvdPageTest, ARunsChaptersOpenInTheEditorOfItsOwnWindowOnly) {
  TFrm_uvo other(ProgramWindowState());
  const TMatroska *otherEditor = MakeOwnedPage<TMatroska>(other, ProgramWindowState());
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdMode1Click);
  ASSERT_NE(page()->Model(), nullptr);
  rightClick({0, 1});  // the first title only
  const int tabsBefore = WindowPage<TMatroska>()->TabCount();
  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitForRun());
  QCoreApplication::processEvents();
  EXPECT_EQ(WindowPage<TMatroska>()->TabCount(), tabsBefore + 1);
  EXPECT_EQ(otherEditor->TabCount(), 0);
}

TEST_F(DvdPageTest, CancellingAMuxLeavesNoUnfinishedFileUnderTheFinalName) {
  const QString mark = installSlowMkvmerge();

  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdMode1Click);
  ASSERT_NE(page()->Model(), nullptr);
  rightClick({0, 1});
  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitForFile(mark)) << log().join('\n').toStdString();
  const QString mkv = page()->Model()->GetIFO(0)->GetTitle(0)->OutputFile;
  EXPECT_TRUE(QFileInfo::exists(mkv)) << mkv.toStdString();
  click("SpB_D2m_DVD_UserExit");
  EXPECT_FALSE(comp("SpB_D2m_DVD_UserExit")->isEnabled());
  ASSERT_TRUE(waitForRun());
  QCoreApplication::processEvents();
  EXPECT_FALSE(QFileInfo::exists(mkv));
  const QStringList lines = log();
  EXPECT_EQ(lines.filter(GetDlgText(Dlg::CanceledByUser)).size(), 1);
  EXPECT_TRUE(lines.filter("OK ---").isEmpty()) << lines.join('\n').toStdString();
  EXPECT_TRUE(view()->isEnabled());
}

// A title run again keeps its earlier result until the new run has its own. After a 1-Click
// run the title's folder holds its Matroska file and job files; a run in single mode cancelled
// while it demuxes, one given up by a reset after its demux and one whose mux is cancelled
// before the reset leave that folder exactly as it was; a mux that ends well replaces it; and
// closing the window during a 1-Click run ends it as the stop button does.
TEST_F(DvdPageTest, ARunAgainKeepsTheEarlierResultUntilItHasItsOwn) {
  const QString target = homeFile("target");
  const QString folder = target + "/I1_T1";
  auto oneClickRun = [&] {
    start(dvdMode1Click);
    ASSERT_NE(page()->Model(), nullptr);
    rightClick({0, 1});  // title 2 stays out
    click("SpB_D2m_DVD_MKV");
  };
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  oneClickRun();
  ASSERT_TRUE(waitForRun());
  const QString earlierMkv = "IFO 1 - Title 1.mkv";
  ASSERT_TRUE(QFileInfo::exists(folder + "/" + earlierMkv)) << log().join('\n').toStdString();
  const QMap<QString, QByteArray> finished = filesBelow(folder);
  ASSERT_TRUE(finished.contains(MTXOptionsFileName));
  auto asBefore = [&](const QMap<QString, QByteArray> &result) {
    return filesBelow(folder) == result && entriesOf(target) == QStringList{"I1_T1"};
  };
  click("SpB_D2m_DVD_Reset");

  // Single mode: using the title demuxes it again, and a cancel stops that half-way.
  nlohmann::json config = nlohmann::json::parse(readFile(m_pgcDemux + ".json").toStdString());
  config["sleep"] = 60;
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  start(dvdModeBatch);
  const qsizetype demuxes = discFakeCalls(m_pgcDemux).size();
  rightClick({0, 0});
  ASSERT_TRUE(waitFor([&] { return discFakeCalls(m_pgcDemux).size() > demuxes; }));
  click("SpB_D2m_DVD_UserExit");
  ASSERT_TRUE(waitForRun());
  EXPECT_TRUE(waitFor([&] { return asBefore(finished); })) << entriesOf(folder).join(", ").toStdString();
  EXPECT_FALSE(page()->Model()->GetIFO(0)->GetTitle(0)->Selected);

  // Demuxed: the folder holds the new demux, the earlier result waits aside; a reset gives the
  // title up and the earlier result comes back.
  config.erase("sleep");
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  rightClick({0, 0});
  ASSERT_TRUE(waitForRun());
  ASSERT_EQ(page()->Model()->GetIFO(0)->GetTitle(0)->Tracks.Count(), 5) << log().join('\n').toStdString();
  EXPECT_FALSE(filesBelow(folder).contains(earlierMkv));
  EXPECT_EQ(entriesOf(target), (QStringList{".I1_T1.earlier", "I1_T1"}));
  click("SpB_D2m_DVD_Reset");
  EXPECT_TRUE(waitFor([&] { return asBefore(finished); })) << entriesOf(folder).join(", ").toStdString();

  // Demuxed and its mux cancelled half-way: the demux stays for another try until the reset.
  start(dvdModeBatch);
  rightClick({0, 0});
  ASSERT_TRUE(waitForRun());
  focus({0, 0});
  const QString mark = installSlowMkvmerge();
  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitForFile(mark)) << log().join('\n').toStdString();
  click("SpB_D2m_DVD_UserExit");
  ASSERT_TRUE(waitForRun());
  EXPECT_FALSE(QFileInfo::exists(folder + "/I1_T1.mkv"));
  EXPECT_TRUE(QFileInfo::exists(target + "/.I1_T1.earlier"));
  click("SpB_D2m_DVD_Reset");
  EXPECT_TRUE(waitFor([&] { return asBefore(finished); })) << entriesOf(folder).join(", ").toStdString();

  // A mux that ends well replaces the earlier result.
  SetMKVToolNixFolder(QString());
  QFile::remove(mark);
  start(dvdModeBatch);
  rightClick({0, 0});
  ASSERT_TRUE(waitForRun());
  focus({0, 0});
  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitForRun());
  const QMap<QString, QByteArray> replaced = filesBelow(folder);
  EXPECT_TRUE(replaced.contains("I1_T1.mkv")) << log().join('\n').toStdString();
  EXPECT_FALSE(replaced.contains(earlierMkv));
  EXPECT_EQ(entriesOf(target), QStringList{"I1_T1"});
  click("SpB_D2m_DVD_Reset");
  EXPECT_TRUE(waitFor([&] { return asBefore(replaced); }));

  // Closing the window during a 1-Click run ends it as the stop button does, before the close
  // returns: the cut-off file goes and the earlier result comes back.
  installSlowMkvmerge();
  oneClickRun();
  ASSERT_TRUE(waitForFile(mark)) << log().join('\n').toStdString();
  QPointer<TDVD2mkvThread> run = page()->Worker();
  ASSERT_TRUE(run);
  EXPECT_TRUE(closeWindow());
  EXPECT_TRUE(!run || run->isFinished());
  EXPECT_TRUE(asBefore(replaced)) << entriesOf(folder).join(", ").toStdString();
  EXPECT_EQ(log().filter(GetDlgText(Dlg::CanceledByUser)).size(), 1);
}

// A title demuxed again: its tree rows keep showing the tracks of the earlier demux while the
// new run reads PgcDemux's output on its thread, and the rows follow the title's new tracks once
// the run is over. The rows are read (and painted) while the run holds in PgcDemux, after the
// run has let go of the earlier tracks, and again after the run's object is gone.
TEST_F(DvdPageTest, ATitleDemuxedAgainKeepsItsTreeRowsReadableAndThenShowsItsNewTracks) {
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  TTitle_Data *title = page()->Model()->GetIFO(0)->GetTitle(0);
  rightClick({0, 0});
  ASSERT_TRUE(waitForRun());
  ASSERT_EQ(title->Tracks.Count(), 5) << log().join('\n').toStdString();
  const QModelIndex titleRow = node({0, 0});
  ASSERT_EQ(view()->model()->rowCount(titleRow), 5);

  // Every text and image of every row, as a repaint asks for them.
  auto readTree = [&] {
    QStringList texts;
    const QAbstractItemModel *model = view()->model();
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
      for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
          const QModelIndex index = model->index(row, column, parent);
          texts << model->data(index, Qt::DisplayRole).toString();
          model->data(index, Qt::DecorationRole);
        }
        walk(model->index(row, 0, parent));
      }
    };
    walk(QModelIndex());
    view()->viewport()->repaint();
    return texts;
  };
  const QStringList before = readTree();
  ASSERT_FALSE(before.filter("VobSub-idx").isEmpty()) << before.join(", ").toStdString();

  // The title stays selected; a 1-Click run demuxes it again and holds in PgcDemux.
  nlohmann::json config = nlohmann::json::parse(readFile(m_pgcDemux + ".json").toStdString());
  config["sleep"] = 60;
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  setMode(dvdMode1Click);
  const qsizetype demuxes = discFakeCalls(m_pgcDemux).size();
  click("SpB_D2m_DVD_MKV");
  QPointer<TDVD2mkvThread> run = page()->Worker();
  ASSERT_TRUE(run);
  ASSERT_TRUE(waitFor([&] { return discFakeCalls(m_pgcDemux).size() > demuxes; }));
  EXPECT_EQ(readTree(), before);

  click("SpB_D2m_DVD_UserExit");
  ASSERT_TRUE(waitForRun());
  ASSERT_TRUE(waitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return run.isNull();
  }));
  readTree();
  EXPECT_EQ(view()->model()->rowCount(node({0, 0})), title->Tracks.Count());
}

TEST_F(DvdPageTest, SubtitleFilesAreAddedTracksMovedAndTheTitleMuxedInSingleMode) {
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  TTitle_Data *title = page()->Model()->GetIFO(0)->GetTitle(0);
  rightClick({0, 0});
  ASSERT_TRUE(waitForRun());
  ASSERT_EQ(title->Tracks.Count(), 5);
  TDataTrack *german = title->GetTrack(1);
  TDataTrack *english = title->GetTrack(2);

  // A SubRip file dropped on the page joins the focused title with the disc's default language.
  focus({0, 0});
  const QString srt = writeSrt(homeFile("extra.srt"));
  dropOnSource(srt);
  ASSERT_EQ(title->Tracks.Count(), 6);
  EXPECT_EQ(text({0, 0, 5}, 1), "Subtitle Ripper-srt, " + GetCmpText(Cmp::External));
  EXPECT_EQ(text({0, 0, 5}, 2), Disc2mkvSettings().LngIETF_Chaps_Tags);
  EXPECT_EQ(title->GetTrack(5)->FileName, srt);

  // The empty subtitle (right button) goes before the disc's first subtitle.
  DVD2mkvSettings().EmptySubFile = writeSrt(homeFile("empty.srt"), 1);
  QTest::mouseClick(comp("SpB_D2m_DVD_AddSub"), Qt::RightButton);
  ASSERT_EQ(title->Tracks.Count(), 7);
  EXPECT_EQ(title->GetTrack(3)->TrackName, GetCmpText(Cmp::Empty));
  EXPECT_EQ(text({0, 0, 3}, 1).left(GetCmpText(Cmp::Empty).size()), GetCmpText(Cmp::Empty));
  EXPECT_EQ(statusText(), GetDlgText(Dlg::EmptySubtitleFileSuccessfully));

  // Dragging: the second audio track above the first, in tree and model; nothing goes before
  // the video track or into another title.
  TDvdTreeModel *tree = page()->Tree();
  auto nodeAt = [&](std::initializer_list<int> path) { return tree->Node(node(path)); };
  EXPECT_FALSE(page()->Drop(nodeAt({0, 0, 1}), nodeAt({0, 0, 0}), -1));
  EXPECT_FALSE(page()->CanDrag(nodeAt({0, 0, 0})));
  EXPECT_FALSE(page()->Drop(nodeAt({0, 0, 1}), nodeAt({0, 1}), 0));
  EXPECT_TRUE(page()->Drop(nodeAt({0, 0, 2}), nodeAt({0, 0, 1}), -1));
  EXPECT_EQ(title->GetTrack(1), english);
  EXPECT_EQ(title->GetTrack(2), german);
  EXPECT_EQ(nodeAt({0, 0, 1})->Track, english);

  // "Apply last profile" before any profile was chosen does nothing.
  page()->TitleProfilesMouseUp(2);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::EmptySubtitleFileSuccessfully));

  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitForRun());
  const QStringList lines = log();
  EXPECT_TRUE(lines.last().endsWith("<-------------------- OK ------------------------>"))
      << lines.join('\n').toStdString();
  // The mux's outcome is in front: mkvmerge's log, as "Always bring MKVToolNix Log Tab in front" asks.
  auto *mkvmergeLog = comp<QPlainTextEdit>("Mem_D2m_DVD_LogMTX");
  EXPECT_FALSE(mkvmergeLog->toPlainText().isEmpty());
  EXPECT_TRUE(comp<QTabWidget>("PgC_D2m_DVD_InfoLog")->currentWidget()->isAncestorOf(mkvmergeLog));
  QByteArray json;
  ASSERT_EQ(runProgram(MKVmergePath(), {"-J", title->OutputFile}, &json), 0)
      << title->OutputFile.toStdString();
  const nlohmann::json identified = nlohmann::json::parse(json.toStdString(), nullptr, false);
  QStringList kinds;
  for (const auto &track : identified.value("tracks", nlohmann::json::array()))
    kinds << QString::fromStdString(track.value("type", "") + " " + track.value("codec", ""));
  EXPECT_EQ(kinds.filter("SubRip").size(), 2) << kinds.join(", ").toStdString();
  EXPECT_EQ(kinds.filter("audio").size(), 2);
}

// The page's bar buttons show what the selected title allows, also after the user was on
// another page: coming back, they are as the title left them, not greyed by the other page.
TEST_F(DvdPageTest, TheBarButtonsOfTheSelectedTitleComeBackWithThePage) {
  ASSERT_NO_FATAL_FAILURE(selectTheFirstOfTwoTitles());
  const char *const buttons[] = {"SpB_D2m_DVD_MKV", "SpB_D2m_DVD_PlayOpen", "SpB_D2m_DVD_Cutting",
                                 "SpB_D2m_DVD_AddSub", "SpB_D2m_DVD_TitleProfiles"};
  for (const char *button : buttons) ASSERT_TRUE(comp(button)->isEnabled()) << button;
  ASSERT_FALSE(comp("SpB_D2m_DVD_UserExit")->isEnabled());

  click("SpB_Sidebar_chapters");
  ASSERT_EQ(ActiveEditorOf(MainWindow), aeMatroska);
  click("SpB_Sidebar_Disk2mkv");
  ASSERT_EQ(ActiveEditorOf(MainWindow), aeDVD2mkv);
  for (const char *button : buttons) EXPECT_TRUE(comp(button)->isEnabled()) << button;
  EXPECT_FALSE(comp("SpB_D2m_DVD_UserExit")->isEnabled());

  // And they work: "Play/open" opens the title's first file.
  const qsizetype openedBefore = opened.size();
  click("SpB_D2m_DVD_PlayOpen");
  EXPECT_EQ(opened.size(), openedBefore + 1);
}

// A reset greys the title's bar buttons for good: going to another page and back (the side bar's
// buttons, as Alt+C and Alt+D do) does not bring them back over the empty tree.
TEST_F(DvdPageTest, AResetKeepsTheBarButtonsOffWhenThePageComesBack) {
  ASSERT_NO_FATAL_FAILURE(selectTheFirstOfTwoTitles());
  const char *const buttons[] = {"SpB_D2m_DVD_MKV", "SpB_D2m_DVD_PlayOpen", "SpB_D2m_DVD_Cutting",
                                 "SpB_D2m_DVD_AddSub", "SpB_D2m_DVD_TitleProfiles"};
  for (const char *button : buttons) ASSERT_TRUE(comp(button)->isEnabled()) << button;
  click("SpB_D2m_DVD_Reset");
  ASSERT_EQ(page()->Model(), nullptr);
  click("SpB_Sidebar_chapters");
  ASSERT_EQ(ActiveEditorOf(MainWindow), aeMatroska);
  click("SpB_Sidebar_Disk2mkv");
  ASSERT_EQ(ActiveEditorOf(MainWindow), aeDVD2mkv);
  for (const char *button : buttons) EXPECT_FALSE(comp(button)->isEnabled()) << button;
  EXPECT_EQ(view()->model()->rowCount(), 0);
}

// What the page answers the bars for a button: the state it gave its own bar buttons, and no for
// any other button.
TEST_F(DvdPageTest, ThePageAnswersForItsOwnBarButtonsOnly) {
  ASSERT_NO_FATAL_FAILURE(selectTheFirstOfTwoTitles());
  const struct {
    const char *button;
    bool enabled;
  } cases[] = {
      {"SpB_D2m_DVD_MKV", true},    {"SpB_D2m_DVD_PlayOpen", true},      {"SpB_D2m_DVD_Cutting", true},
      {"SpB_D2m_DVD_AddSub", true}, {"SpB_D2m_DVD_TitleProfiles", true}, {"SpB_D2m_DVD_UserExit", false},
      {"SpB_D2m_DVD_Reset", false}, {"SpB_Sidebar_chapters", false},
  };
  TEditorPage *asked = EditorsOf(MainWindow).Page(aeDVD2mkv);  // as the bars ask it
  ASSERT_EQ(asked, static_cast<TEditorPage *>(page()));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    auto *button = comp<TSpeedButton>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(asked->PageButtonEnabled(button), c.enabled);
  }
  EXPECT_FALSE(asked->PageButtonEnabled(nullptr));
}

TEST_F(DvdPageTest, AResetDuringARunLeavesTheRunItsModelAndTheIdlePageAlone) {
  nlohmann::json config = nlohmann::json::parse(readFile(m_pgcDemux + ".json").toStdString(), nullptr, false);
  if (config.is_discarded())
    config = nlohmann::json::object();
  config["sleep"] = kStoppedToolSeconds;
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  rightClick({0, 0});
  QPointer<TDVD2mkvThread> run = page()->Worker();
  ASSERT_TRUE(run);
  EXPECT_FALSE(view()->isEnabled());
  ASSERT_TRUE(waitForFile(m_pgcDemux + ".calls"));
  // Reset while PgcDemux runs: the page is idle at once, the run keeps the model it reads.
  click("SpB_D2m_DVD_Reset");
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_FALSE(page()->WorkerRunning());
  EXPECT_EQ(view()->model()->rowCount(), 0);
  EXPECT_TRUE(comp("Pan_D2m_DVD_Start")->isEnabled());
  // PgcDemux would sleep for an hour: the run ends because the reset stopped it.
  EXPECT_TRUE(waitUntil([&] { return !run; })) << "the run did not end";
  // Its end left the idle page as it was; a new start works.
  EXPECT_EQ(view()->model()->rowCount(), 0);
  EXPECT_TRUE(comp<QPlainTextEdit>("Mem_D2m_DVD_Log")->toPlainText().isEmpty());
  config.erase("sleep");
  configureDiscFake(m_pgcDemux, QByteArray::fromStdString(config.dump()));
  start(dvdModeBatch);
  EXPECT_NE(page()->Model(), nullptr);
}

// A second window has a tags editor of its own, made later: the tags open in the editor of the
// window whose page started the run only.
TEST_F(DvdPageTest, AMultiEditionRunOpensItsTagsInABoundTagsTab) {
  TFrm_uvo other(ProgramWindowState());
  const TMT_Tags *otherEditor = MakeOwnedPage<TMT_Tags>(other, ProgramWindowState());
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeMulti);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  // Both titles become editions of one file, each named on the page.
  for (int row : {0, 1}) {
    rightClick({0, row});
    focus({0, row});
    edit("LaE_D2m_DVD_MKV_EditionName")->setText(row == 0 ? "Theatrical" : "Extended");
  }
  edit("LaE_D2m_DVD_MKV_FileName")->setText("Both cuts");
  click("SpB_D2m_DVD_DemuxMulti");
  ASSERT_TRUE(waitForRun());
  TIFO_Data *ifo = page()->Model()->GetIFO(0);
  ASSERT_TRUE(ifo->SegmentsDemuxed) << log().join('\n').toStdString();

  ASSERT_NE(WindowPage<TMT_Tags>(), nullptr);
  const int tabsBefore = WindowPage<TMT_Tags>()->TabCount();
  focus({0});
  click("SpB_D2m_DVD_MKV");
  ASSERT_TRUE(waitForRun());
  QCoreApplication::processEvents();
  const QString written = QDir(ifo->MainTitle->WorkFolder).filePath("tags.xml");
  ASSERT_TRUE(QFileInfo::exists(written)) << log().join('\n').toStdString();
  ASSERT_EQ(WindowPage<TMT_Tags>()->TabCount(), tabsBefore + 1) << log().join('\n').toStdString();
  const TMT_TagsTab *tab = nullptr;
  for (int i = 0; i < WindowPage<TMT_Tags>()->TabCount(); ++i)
    if (WindowPage<TMT_Tags>()->GetTagsTab(i)->FileName() == written)
      tab = WindowPage<TMT_Tags>()->GetTagsTab(i);
  ASSERT_NE(tab, nullptr);
  // The tab holds what the job wrote, is bound to that file and named after the Matroska file;
  // the user stays on the DVD page.
  TMkTags fromFile;
  QString error;
  fromFile.LoadFromXML(written, false, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_GT(fromFile.Count(), 0);
  EXPECT_EQ(tab->Tags->Count(), fromFile.Count());
  EXPECT_TRUE(tab->HasNodes());
  EXPECT_TRUE(tab->BoundToFile);
  EXPECT_EQ(tab->Caption(), "Both cuts");
  EXPECT_FALSE(log().filter(GetDlgText(Dlg::TagsSuccessfullyLoadedEditor)).isEmpty());
  EXPECT_EQ(ActiveEditorOf(MainWindow), aeDVD2mkv);
  EXPECT_EQ(otherEditor->TabCount(), 0);
}

TEST_F(DvdPageTest, ATitleSetChosenInTheDiscListsOpensOnThePage) {
  QDir().mkpath(homeFile("dvd/VIDEO_TS"));
  writeFile(homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"), writeIfo(makeIfoFile({makeIfoPgc({})})));
  const QString second = homeFile("dvd/VIDEO_TS/VTS_02_0.IFO");
  writeFile(second, writeIfo(makeIfoFile({makeIfoPgc({}), makeIfoPgc({{1, 2, 5, 4}})})));
  ASSERT_NE(Frm_DFF, nullptr);
  TDiscFilesPanel *panel = Frm_DFF->DiscFiles();
  panel->Disc().Options.HideLessMin = false;
  panel->Disc().Options.HideLessChaps = false;
  panel->Disc().Options.AutoLoadOption = 1;

  // The lists do not load titles at once on a disc page; the user clicks a title of the second
  // title set and loads the selection.
  dialogs->modalAnswers.push_back([](QDialog &lists) {
    // The lists as the user sees them, so that rows have their places.
    lists.resize(900, 600);
    lists.show();
    auto *tree = lists.findChild<QTreeView *>("VST_DF_DVD");
    EXPECT_NE(tree, nullptr);
    if (!tree)
      return 0;
    EXPECT_EQ(tree->model()->rowCount(), 2);
    const QModelIndex title = tree->model()->index(1, 0, tree->model()->index(1, 0));
    tree->scrollTo(title);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(title).center());
    EXPECT_EQ(tree->currentIndex(), title);
    QTest::mouseClick(lists.findChild<QWidget *>("SpB_DF_LoadSelected"), Qt::LeftButton);
    EXPECT_FALSE(lists.isVisible());  // the lists close once the page took the disc
    lists.close();
    return 0;
  });
  Frm_DFF->OpenIFOList({homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"), second}, false, false);
  EXPECT_EQ(dialogs->modalShown, 1);
  EXPECT_EQ(edit("LaE_D2m_DVD_PathSource")->text(), second);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  ASSERT_EQ(view()->model()->rowCount(), 1);
  EXPECT_EQ(text({0}, 0), "IFO 2");
  EXPECT_EQ(view()->model()->rowCount(node({0})), 2);
  EXPECT_EQ(ActiveEditorOf(MainWindow), aeDVD2mkv);

  // With a disc open the choice only goes into the source field, as a drop would.
  dialogs->modalAnswers.push_back([](QDialog &lists) {
    QTest::mouseClick(lists.findChild<QWidget *>("SpB_DF_LoadAll"), Qt::LeftButton);
    return 0;
  });
  Frm_DFF->OpenIFOList({homeFile("dvd/VIDEO_TS/VTS_01_0.IFO")}, false, false);
  EXPECT_EQ(edit("LaE_D2m_DVD_PathSource")->text(), homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"));
  EXPECT_EQ(text({0}, 0), "IFO 2");
}

TEST_F(DvdPageTest, TheEditionsHelpShowsOverReorderableTitlesAndTheSplitterKeepsItsLimits) {
  edit("LaE_D2m_DVD_PathSource")->setText(writeTwoTitles());
  start(dvdModeMulti);
  ASSERT_NE(page()->Model(), nullptr);
  auto move = [this](const QPoint &at) {
    QMouseEvent event(QEvent::MouseMove, at, view()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view()->viewport(), &event);
  };
  move(view()->visualRect(node({0, 1}, 1)).center());
  EXPECT_EQ(statusText(), GetHlpText(Hlp::EditionsMovedDragDropAfter));
  move(QPoint(5, view()->viewport()->height() - 2));  // below the last node
  EXPECT_TRUE(statusText().isEmpty());
  // Other modes leave the status bar alone.
  click("SpB_D2m_DVD_Reset");
  start(dvdModeBatch);
  ShowStatus(nullptr, WindowOptions().ColorOK, QStringLiteral("kept"), false);
  move(view()->visualRect(node({0, 1}, 1)).center());
  EXPECT_EQ(statusText(), "kept");

  // Resizing the window keeps the tree side at least 448 wide and, where the width allows,
  // the properties side more than 425.
  auto *splitter = comp<QSplitter>("Spl_DVD2mkv");
  for (int width : {1400, 1100, 900}) {
    SCOPED_TRACE(width);
    splitter->setSizes({splitter->width() - 150, 150});
    window().resize(width, window().height());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const int left = splitter->sizes().value(0);
    EXPECT_GE(left, 448);
    EXPECT_TRUE(splitter->width() - left > 425 || left == 448) << left << " of " << splitter->width();
  }
}

}  // namespace
}  // namespace quillon::test
