// The Blu-ray page in the started main window, driven as a user does: a BDMV tree written by
// the playlist test writer dropped on the source field and started in each mode; names,
// languages and flags typed on the page landing in the model; a 1-Click run with the real
// mkvmerge ending in a file that mkvmerge identifies; an audio conversion with the eac3to
// stand-in cancelled half-way, and a reset while one runs.
#include "disc/DiscPageSettingsSections.h"
#include "disc/bd/BdMedia.h"
#include "disc/bd/BdPage.h"
#include "disc/bd/BdPageFixture.h"
#include "headless/texts/TextCatalogue.h"
#include "model/disc/DiscFixtures.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscSettingsReset.h"
#include "services/disc/bd/BdLog.h"
#include "services/disc/bd/BdWorker.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/TsMuxeR.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/panels/DiscListsPanel.h"
#include "shell/window/MainWindow.h"
#include "support/DiscFakes.h"
#include "support/FixturePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QUrl>

namespace quillon::test {
namespace {

class BdPageTest : public BdPageFixture {
protected:
  // Takes the playlist for editing (batch mode) and waits for its tracks.
  void usePlaylist() {
    rightClick({0});
    ASSERT_TRUE(waitForRuns());
    ASSERT_TRUE(page()->Model()->GetPlaylist(0)->Selected) << log().toStdString();
  }
};

TEST_F(BdPageTest, ADroppedBlurayFolderOpensAsAPlaylistTreeInEachMode) {
  dropOnSource(homeFile("disc"));
  EXPECT_EQ(edit("LaE_D2m_BD_PathSource")->text(), homeFile("disc"));
  EXPECT_EQ(BD2mkvSettings().PathBD_Folder, homeFile("disc"));

  struct Case {
    int mode;
    bool languageShown, batchShown, playlistUsed;
  };
  for (const Case &c : {Case{bdModeBatch, true, true, false}, Case{bdMode1Click, false, false, true}}) {
    SCOPED_TRACE(c.mode);
    start(c.mode);
    ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
    EXPECT_FALSE(comp("Pan_D2m_BD_Start")->isEnabled());
    EXPECT_TRUE(comp("SpB_D2m_BD_Reset")->isEnabled());
    ASSERT_EQ(view()->model()->rowCount(), 1);
    EXPECT_EQ(text({0}, 0), "00800.mpls");
    EXPECT_EQ(text({0}, 1), "2 " + GetCmpText(Cmp::Chapters) + " - 00:00:10.000");
    EXPECT_EQ(view()->isColumnHidden(2), !c.languageShown);
    EXPECT_EQ(view()->isColumnHidden(3), !c.batchShown);
    const Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
    EXPECT_TRUE(playlist->Identified);  // mkvmerge identified it right after loading
    EXPECT_EQ(playlist->Selected, c.playlistUsed);
    EXPECT_EQ(comp("SpB_D2m_BD_MKV")->isEnabled(), c.mode == bdMode1Click);
    if (c.mode == bdMode1Click) {
      EXPECT_EQ(playlist->MKVFileName, "00800.mpls");
    }
    // The focused playlist shows its segment map and streams.
    EXPECT_TRUE(comp<QPlainTextEdit>("Mem_D2m_BD_Info")
                    ->toPlainText()
                    .startsWith(GetCmpText(Cmp::SegmentMap) + ": 00001"))
        << comp<QPlainTextEdit>("Mem_D2m_BD_Info")->toPlainText().toStdString();
    EXPECT_TRUE(log().contains(GetDlgText(Dlg::BD2mkvStart)));
    // The identification's line is rewritten as it goes, and keeps one time stamp.
    const QRegularExpression identified(R"(^\d\d:\d\d:\d\d> mkvmerge mpls identification: -- OK --$)",
                                        QRegularExpression::MultilineOption);
    EXPECT_TRUE(identified.match(log()).hasMatch()) << log().toStdString();
    click("SpB_D2m_BD_Reset");
    EXPECT_EQ(page()->Model(), nullptr);
    EXPECT_EQ(view()->model()->rowCount(), 0);
    EXPECT_TRUE(comp("Pan_D2m_BD_Start")->isEnabled());
  }

  // Multi-Edition needs playlists of several clips; this disc has none.
  start(bdModeMulti);
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoTooFewMultiSegment));

  // A folder without playlists: nothing stays open.
  QDir(homeFile("disc")).removeRecursively();
  QDir().mkpath(homeFile("disc"));
  start(bdModeBatch);
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoMatchingMplsFilesFound));
}

// Identified right after loading, a playlist mkvmerge cannot identify keeps the identification's
// line from saying "OK".
TEST_F(BdPageTest, AnIdentificationWithAFailureDoesNotSayOk) {
  BD2mkvSettings().mplsIdentify_directly = true;
  writeFile(homeFile("disc/BDMV/STREAM/00001.m2ts"), QByteArray(4096, 'x'));
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  ASSERT_FALSE(page()->Model()->GetPlaylist(0)->Identified);
  EXPECT_FALSE(log().contains(BdIdentifyLine("-- OK --"))) << log().toStdString();
  EXPECT_TRUE(log().contains(BdIdentifyLine("-- " + GetDlgText(Dlg::ErrorsOccurredWhileParsing) + " --")))
      << log().toStdString();
}

// A playlist mkvmerge cannot identify is logged as a playlist error, with the playlist and
// mkvmerge's message on lines of their own; the log shows the start of its lines.
TEST_F(BdPageTest, APlaylistMkvmergeCannotIdentifyIsLoggedApartAndTheLogShowsItsTimeStamps) {
  BD2mkvSettings().mplsIdentify_directly = false;
  writeFile(homeFile("disc/BDMV/STREAM/00001.m2ts"), QByteArray(4096, 'x'));
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  view()->setCurrentIndex(node({0}));
  ASSERT_FALSE(page()->Model()->GetPlaylist(0)->Identified);

  const QString playlist = QDir::toNativeSeparators(homeFile("disc/BDMV/PLAYLIST/00800.mpls"));
  const QStringList lines = log().split(u'\n');
  const qsizetype at = lines.indexOf(
      QRegularExpression(R"(^\d\d:\d\d:\d\d> )" +
                         QRegularExpression::escape(GetDlgText(Dlg::ErrorsOccurredWhileParsing)) + "$"));
  ASSERT_GE(at, 0) << log().toStdString();
  ASSERT_GT(lines.size(), at + 3) << log().toStdString();
  EXPECT_EQ(lines[at + 1], QString());
  EXPECT_EQ(lines[at + 2], playlist);
  EXPECT_FALSE(lines[at + 3].isEmpty());
  EXPECT_FALSE(log().contains(GetDlgText(Dlg::ErrorsOccurredWhileParsingIfo)));

  // A line wider than the log: the log still shows where its lines begin.
  page()->AddLog(QString(400, u'-'));
  auto *memo = comp<QPlainTextEdit>("Mem_D2m_BD_Log");
  ASSERT_TRUE(memo->isVisible());
  ASSERT_GT(memo->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
}

// A damaged playlist costs only itself: the readable ones load and the log names the damaged
// one. Only when nothing can be read does the error box give the reasons.
TEST_F(BdPageTest, ADamagedPlaylistIsNamedInTheLogAndTheOthersLoad) {
  for (int p = 1; p <= 5; ++p)
    writeFile(homeFile(QString("disc/BDMV/PLAYLIST/0080%1.mpls").arg(p)),
              writeMpls({clipItem("00001")}, {{1, 0, 45000}, {1, 0, uint32_t(45000 + p * 45000)}}));
  const QString damaged = homeFile("disc/BDMV/PLAYLIST/00900.mpls");
  writeFile(damaged, "MPLS0200 cut off");
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  EXPECT_EQ(view()->model()->rowCount(), 6);
  EXPECT_TRUE(dialogs->shown.isEmpty());
  const QString text = log();
  const qsizetype named = text.indexOf(GetDlgText(Dlg::ErrorsOccurredWhileParsing));
  ASSERT_GE(named, 0) << text.toStdString();
  EXPECT_GT(text.indexOf(damaged, named), named) << text.toStdString();
  EXPECT_FALSE(text.contains("\r"));
  click("SpB_D2m_BD_Reset");

  // Nothing readable: the error box names the damaged playlist and the page stays idle.
  QDir(homeFile("disc/BDMV/PLAYLIST")).removeRecursively();
  writeFile(damaged, "MPLS0200 cut off");
  start(bdModeBatch);
  EXPECT_EQ(page()->Model(), nullptr);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown.first().text.contains(damaged)) << dialogs->shown.first().text.toStdString();
}

// A playlist mkvmerge cannot identify has no tracks to take: taking it leaves it untaken, with
// no tick and MKV off, and the log ends with why instead of saying the tracks can be edited.
TEST_F(BdPageTest, APlaylistMkvmergeCannotIdentifyIsNotTaken) {
  BD2mkvSettings().mplsIdentify_directly = false;
  writeFile(homeFile("disc/BDMV/STREAM/00001.m2ts"), QByteArray(4096, 'x'));
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  rightClick({0});
  ASSERT_TRUE(waitForRuns());
  EXPECT_FALSE(page()->Model()->GetPlaylist(0)->Selected);
  EXPECT_FALSE(log().contains(GetDlgText(Dlg::TracksEdited))) << log().toStdString();
  EXPECT_FALSE(comp("SpB_D2m_BD_MKV")->isEnabled());
  const QStringList lines = log().trimmed().split(u'\n');
  EXPECT_FALSE(lines.last().contains(QLatin1String(" OK "))) << log().toStdString();
  EXPECT_TRUE(log().contains(QLatin1String("00800.mpls"))) << log().toStdString();
}

// MKV on a taken title whose tracks are all unchecked says why nothing is muxed.
TEST_F(BdPageTest, MkvOnATitleWithoutCheckedTracksSaysWhy) {
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  rightClick({0});
  ASSERT_TRUE(waitForRuns());
  Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
  ASSERT_TRUE(playlist->Selected) << log().toStdString();
  for (TTrack_Data *track : playlist->Tracks) track->Checked = false;
  view()->setCurrentIndex(node({0}));
  click("SpB_D2m_BD_MKV");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoCheckedTrackToMux));
  EXPECT_EQ(page()->Worker(), nullptr) << "a mux started";
}

TEST_F(BdPageTest, StartChecksTheSourceTheTargetAndTheOutsidePrograms) {
  edit("LaE_D2m_BD_PathSource")->setText(QString());
  comp<QComboBox>("CBE_D2m_BD_Mode")->setCurrentIndex(bdModeBatch);
  click("SpB_D2m_BD_Start");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoBluRayMplsFile));
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  edit("LaE_D2m_BD_PathTarget")->setText(homeFile("nowhere/deeper"));
  click("SpB_D2m_BD_Start");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TargetFolderNotExist));
  EXPECT_FALSE(QFileInfo::exists(homeFile("nowhere")));
  edit("LaE_D2m_BD_PathTarget")->setText(homeFile("target"));
  // Track editing with eac3to needs eac3to.
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  EXPECT_TRUE(BD2mkvSettings().TrackEditing);
  QFile::remove(m_eac3to);
  Teac3to::SetFolder(QString());
  Teac3to::SetFolder(tools());
  click("SpB_D2m_BD_Start");
  EXPECT_EQ(page()->Model(), nullptr);
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_TRUE((dialogs->shown.back().caption + dialogs->shown.back().text).contains("eac3to"));
}

TEST_F(BdPageTest, TypedNamesLanguagesFlagsAndClipOptionsGoIntoTheModel) {
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);

  // The file name loses the characters no file name may hold, as they are typed.
  focus({0});
  QLineEdit *fileName = edit("LaE_D2m_BD_MKV_FileName");
  ASSERT_TRUE(fileName->isEnabled());
  fileName->setFocus();
  QTest::keyClicks(fileName, "Movie: Part?1");
  EXPECT_EQ(fileName->text(), "Movie Part1");
  EXPECT_EQ(playlist->MKVFileName, "Movie Part1");
  QTest::keyClicks(edit("LaE_D2m_BD_MKV_FileTitle"), "The Movie");
  EXPECT_EQ(playlist->MKVTitle, "The Movie");

  // Using the playlist analyses it; its tracks appear under it.
  usePlaylist();
  ASSERT_EQ(view()->model()->rowCount(node({0})), 2) << log().toStdString();
  EXPECT_EQ(text({0, 0}, 0), GetCmpText(Cmp::Video));
  EXPECT_EQ(text({0, 1}, 0), GetCmpText(Cmp::Audio));
  EXPECT_TRUE(log().contains(GetDlgText(Dlg::TracksEdited)));
  EXPECT_TRUE(comp("SpB_D2m_BD_MKV")->isEnabled());
  // The clip options of a used playlist cannot change any more.
  focus({0});
  EXPECT_FALSE(comp("ChB_D2m_BD_mplsOptions_IgnoreLast")->isEnabled());

  // Audio track: name, delay and language, in the model and in the tree.
  focus({0, 1});
  TTrack_Data *audio = playlist->GetTrack(1);
  ASSERT_EQ(audio->Kind, bdAudio);
  QLineEdit *trackName = edit("LaE_D2m_BD_Track_Name");
  ASSERT_TRUE(trackName->isEnabled());
  QTest::keyClicks(trackName, "Director");
  EXPECT_EQ(audio->TrackName, "Director");
  EXPECT_TRUE(text({0, 1}, 1).startsWith("Director - ")) << text({0, 1}, 1).toStdString();
  QLineEdit *delay = edit("LaE_D2m_BD_Track_Delay");
  ASSERT_TRUE(delay->isEnabled());
  delay->selectAll();
  QTest::keyClicks(delay, "-120");
  EXPECT_EQ(audio->Delay, "-120");
  EXPECT_FALSE(comp("ChB_D2m_BD_Track_Default")->isEnabled());  // subtitle flags only
  auto *language = comp<QComboBox>("CBE_D2m_BD_Track_LngIETF");
  // Choosing another language in the box (added as it would be by the language dialog).
  ASSERT_GE(SelectLanguageTagInComboBox(language, "de", true), 0);
  EXPECT_EQ(audio->Language, "de");
  EXPECT_EQ(text({0, 1}, 2), "de");

  // A right click takes the track out of the mux and back.
  rightClick({0, 1});
  EXPECT_FALSE(audio->Checked);
  rightClick({0, 1});
  EXPECT_TRUE(audio->Checked);

  // Going to the video track and back shows the audio track's values again.
  focus({0, 0});
  EXPECT_FALSE(delay->isEnabled());
  focus({0, 1});
  EXPECT_EQ(trackName->text(), "Director");
  EXPECT_EQ(delay->text(), "-120");
}

// eac3to reads the tracks well, but the chapter file the mux needs cannot be written after it
// (a folder of its name is in the way): the log says so and never that the tracks can be edited.
TEST_F(BdPageTest, APlaylistWhoseChapterFileFailsIsNotOfferedForEditing) {
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  configureDiscFake(m_eac3to,
                    QJsonDocument(QJsonObject{{"mkdir", QJsonArray{homeFile("target/00800/chapters.xml")}}})
                        .toJson(QJsonDocument::Compact));
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  rightClick({0});
  ASSERT_TRUE(waitForRuns());
  ASSERT_EQ(discFakeCalls(m_eac3to).size(), 1) << log().toStdString();
  EXPECT_FALSE(log().contains(GetDlgText(Dlg::TracksEdited))) << log().toStdString();
  EXPECT_FALSE(log().contains(GetDlgText(Dlg::ChapterFileCreatedSuccessfully))) << log().toStdString();
  EXPECT_FALSE(page()->Model()->GetPlaylist(0)->Selected);
  EXPECT_FALSE(comp("SpB_D2m_BD_MKV")->isEnabled());
}

TEST_F(BdPageTest, OneClickRunMuxesAFileThatMkvmergeIdentifies) {
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdMode1Click);
  ASSERT_NE(page()->Model(), nullptr);
  QSignalSpy ended(page(), &TBD2mkvEditor::runEnded);
  const int tabsBefore = WindowPage<TMatroska>() ? WindowPage<TMatroska>()->TabCount() : 0;
  click("SpB_D2m_BD_MKV");
  EXPECT_TRUE(comp("SpB_D2m_BD_UserExit")->isEnabled());
  EXPECT_FALSE(view()->isEnabled());
  ASSERT_TRUE(ended.wait(kEventTimeoutMs) || ended.count() > 0);
  EXPECT_TRUE(log().contains("<-------------------- OK ------------------------>")) << log().toStdString();
  EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());
  EXPECT_TRUE(view()->isEnabled());
  const Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
  ASSERT_FALSE(playlist->OutputFile.isEmpty());
  TMTX mtx;
  ASSERT_TRUE(mtx.Identify(playlist->OutputFile)) << mtx.ErrorText.toStdString();
  QStringList types;
  for (const TIdentifyTrack &t : mtx.Identification.Tracks) types << t.Type;
  EXPECT_EQ(types, (QStringList{"video", "audio"}));
  EXPECT_FALSE(comp<QPlainTextEdit>("Mem_D2m_BD_LogMTX")->toPlainText().isEmpty());

  // The playlist's chapters in a new tab of the Matroska editor, shown when the user goes there.
  QCoreApplication::processEvents();
  ASSERT_NE(WindowPage<TMatroska>(), nullptr);
  ASSERT_EQ(WindowPage<TMatroska>()->TabCount(), tabsBefore + 1);
  expectHandedOverChaptersShown(
      WindowPage<TMatroska>()->GetMatroskaTab(WindowPage<TMatroska>()->TabCount() - 1));
}

TEST_F(BdPageTest, ACancelledConversionRemovesItsTargetAndAResetLeavesRunningWorkersAlone) {
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  EXPECT_TRUE(comp("Pan_D2m_BD_TrackEdit")->isVisible());
  usePlaylist();
  Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
  ASSERT_EQ(view()->model()->rowCount(node({0})), 2) << log().toStdString();
  TTrack_Data *audio = playlist->GetTrack(1);
  ASSERT_EQ(audio->Kind, bdAudio);

  // The extract buttons follow the focus; converting needs an audio track.
  focus({0, 0});
  EXPECT_TRUE(comp("SpB_D2m_BD_TrackEdit_DemuxTracks")->isEnabled());
  EXPECT_FALSE(comp("SpB_D2m_BD_TrackEdit_AudioConvert")->isEnabled());
  focus({0, 1});
  ASSERT_TRUE(comp("SpB_D2m_BD_TrackEdit_AudioConvert")->isEnabled());
  comp<QComboBox>("CoB_D2m_BD_TrackEdit_AudioFormat")->setCurrentText("flac");
  EXPECT_EQ(audio->AudioFormat, "flac");

  configureDiscFake(m_eac3to, sleepUntilStopped());
  click("SpB_D2m_BD_TrackEdit_AudioConvert");
  ASSERT_EQ(view()->model()->rowCount(node({0})), 3);
  EXPECT_TRUE(text({0, 2}, 1).contains("[flac]")) << text({0, 2}, 1).toStdString();
  EXPECT_FALSE(audio->Checked);
  EXPECT_EQ(playlist->ConvertCount, 1);
  EXPECT_FALSE(node({0, 2}, 3).data(Qt::DecorationRole).isNull());  // the busy image
  ASSERT_TRUE(comp("SpB_D2m_BD_UserExit")->isEnabled());
  // Converting or not yet begun: eac3to would sleep for an hour, so an end is the stop's.
  click("SpB_D2m_BD_UserExit");
  ASSERT_TRUE(waitForRuns());
  // The worker's end reaches the page as a queued call, which a busy machine may deliver after
  // the thread has stopped.
  ASSERT_TRUE(waitUntil([&] { return playlist->ConvertCount == 0; }));
  // The target is gone, the source is muxed again as it is, nothing is left counted.
  EXPECT_EQ(view()->model()->rowCount(node({0})), 2);
  EXPECT_EQ(playlist->Tracks.Count(), 2);
  EXPECT_EQ(audio->ConvertTarget, nullptr);
  EXPECT_TRUE(audio->Checked);
  EXPECT_EQ(playlist->ConvertCount, 0);
  EXPECT_TRUE(log().contains(GetDlgText(Dlg::CanceledByUser)));
  EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());

  // A run after the cancel is not stopped by it.
  configureDiscFake(m_eac3to, R"({})");
  focus({0, 1});
  click("SpB_D2m_BD_TrackEdit_AudioConvert");
  ASSERT_TRUE(waitForRuns());
  EXPECT_EQ(view()->model()->rowCount(node({0})), 3) << log().toStdString();
  EXPECT_TRUE(log().contains(BdResultLine(BdConvertAudioCaption(), true))) << log().toStdString();
  EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());  // nothing is left to cancel

  // A reset while a conversion runs stops it; the worker keeps its model until it ends and
  // its end no longer reaches the emptied page.
  configureDiscFake(m_eac3to, sleepUntilStopped());
  focus({0, 1});
  click("SpB_D2m_BD_TrackEdit_AudioConvert");
  EXPECT_EQ(page()->RunningWorkers(), 1);
  click("SpB_D2m_BD_Reset");
  EXPECT_EQ(page()->Model(), nullptr);
  ASSERT_TRUE(waitForRuns());
  EXPECT_EQ(view()->model()->rowCount(), 0);
  EXPECT_TRUE(log().isEmpty());
}

// A stop that comes before the conversion's job has begun (on a busy machine the job's thread
// may not have run at all) still takes the target track away and puts the source back.
TEST_F(BdPageTest, AConversionStoppedBeforeItsJobBeganLeavesTheTracksAsBefore) {
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  usePlaylist();
  Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
  ASSERT_EQ(view()->model()->rowCount(node({0})), 2) << log().toStdString();
  TTrack_Data *audio = playlist->GetTrack(1);
  focus({0, 1});
  configureDiscFake(m_eac3to, sleepUntilStopped());
  // No event is handled between the two clicks, so the job cannot reach its first step (which
  // needs the page's thread) before the stop.
  click("SpB_D2m_BD_TrackEdit_AudioConvert");
  ASSERT_EQ(view()->model()->rowCount(node({0})), 3);
  click("SpB_D2m_BD_UserExit");
  ASSERT_TRUE(waitForRuns());
  EXPECT_EQ(view()->model()->rowCount(node({0})), 2);
  EXPECT_EQ(playlist->Tracks.Count(), 2);
  EXPECT_EQ(audio->ConvertTarget, nullptr);
  EXPECT_TRUE(audio->Checked);
  EXPECT_EQ(playlist->ConvertCount, 0);
  EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());
}

TEST_F(BdPageTest, AMuxAskedForDuringTwoConversionsStartsAfterTheSecond) {
  writeDisc(2);
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  usePlaylist();
  Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
  ASSERT_EQ(view()->model()->rowCount(node({0})), 3) << log().toStdString();
  ASSERT_EQ(playlist->GetTrack(1)->Kind, bdAudio);
  ASSERT_EQ(playlist->GetTrack(2)->Kind, bdAudio);

  // The converted files are AC-3 streams that mkvmerge reads.
  QDir().mkpath(homeFile("media"));
  writeFile(homeFile("media/audio.ac3"), ac3Audio());
  configureDiscFake(
      m_eac3to,
      QStringLiteral(R"({"sleep": 1, "media": {"*.ac3": "%1"}})").arg(homeFile("media/audio.ac3")).toUtf8());
  auto *format = comp<QComboBox>("CoB_D2m_BD_TrackEdit_AudioFormat");
  focus({0, 1});
  format->setCurrentText("ac3");
  click("SpB_D2m_BD_TrackEdit_AudioConvert");
  // The second audio track, after the first one's target; the box shows its own format.
  focus({0, 3});
  EXPECT_EQ(format->currentText(), "mp4");
  format->setCurrentText("ac3");
  EXPECT_EQ(playlist->GetTrack(3)->AudioFormat, "ac3");
  click("SpB_D2m_BD_TrackEdit_AudioConvert");
  EXPECT_EQ(playlist->ConvertCount, 2);

  // The mux is asked for now; it waits for both conversions.
  dialogs->answers.push_back(mrOk);
  focus({0});
  click("SpB_D2m_BD_MKV");
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_TRUE(dialogs->shown.back().caption.startsWith(GetDlgText(Dlg::AudioFilesStillConverted)));
  EXPECT_EQ(page()->Worker(), nullptr);
  EXPECT_TRUE(playlist->MuxAfterConvert);
  ASSERT_TRUE(waitForRuns());
  const QString remainingNone = GetDlgText(Dlg::RemainingAudioConversionsMpls) + " 00800: 0";
  const QString okLine = "<-------------------- OK ------------------------>";
  const QString text = log();
  ASSERT_TRUE(text.contains(remainingNone)) << text.toStdString();
  ASSERT_TRUE(text.contains(okLine)) << text.toStdString();
  EXPECT_LT(text.indexOf(GetDlgText(Dlg::RemainingAudioConversionsMpls) + " 00800: 1"),
            text.indexOf(remainingNone));
  EXPECT_LT(text.indexOf(remainingNone), text.indexOf(okLine));
  TMTX mtx;
  ASSERT_TRUE(mtx.Identify(playlist->OutputFile)) << mtx.ErrorText.toStdString();
  QStringList types;
  for (const TIdentifyTrack &t : mtx.Identification.Tracks) types << t.Type;
  EXPECT_EQ(types, (QStringList{"video", "audio", "audio"}));
}

TEST_F(BdPageTest, TheConvertButtonFollowsTheToolAndTheTrack) {
  // With tsMuxeR only the formats it can down-convert qualify; a track of a multiplexed audio
  // pair's core is never converted nor extracted alone.
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  usePlaylist();
  TTrack_Data *audio = page()->Model()->GetPlaylist(0)->GetTrack(1);
  ASSERT_EQ(audio->Kind, bdAudio);
  struct Case {
    int tool;
    const char *streamType;
    bool muxCore, convert;
  };
  for (const Case &c : {Case{0, "", false, true}, Case{0, "", true, false}, Case{1, "AC3", false, false},
                        Case{1, "DTS-HD", false, true}, Case{1, "TRUE-HD", false, true}}) {
    SCOPED_TRACE(c.streamType);
    BD2mkvSettings().TrackEditTool = c.tool;
    audio->TsMuxeRStreamType = c.streamType;
    audio->MuxCore = c.muxCore;
    focus({0, 0});
    focus({0, 1});
    EXPECT_EQ(comp("SpB_D2m_BD_TrackEdit_AudioConvert")->isEnabled(), c.convert);
  }
  // Extracting the core on its own is refused: no job starts.
  audio->MuxCore = true;
  focus({0, 0});
  focus({0, 1});
  QTest::mouseClick(comp<TSpeedButton>("SpB_D2m_BD_TrackEdit_DemuxTracks"), Qt::LeftButton);
  EXPECT_EQ(page()->RunningWorkers(), 0);
  BD2mkvSettings().TrackEditTool = 0;
}

TEST_F(BdPageTest, AClipOptionChangesTheDurationAndSegmentMapAndCoversFlipOnTheirImage) {
  // A second clip of one second at the end: short enough to be left out.
  MplsItem first, last;
  first.clip = "00001";
  first.in = 45000;
  first.out = 45000 + 10 * 45000;
  MplsStream video;
  video.coding = 0x02;
  video.firstByte = 0x31;
  video.pid = 0x1011;
  first.video = {video};
  last = first;
  last.clip = "00002";
  last.out = 45000 + 45000;
  writeFile(homeFile("disc/BDMV/PLAYLIST/00800.mpls"),
            writeMpls({first, last}, {{1, 0, 45000}, {1, 1, 45000}}));
  writeFile(homeFile("disc/BDMV/STREAM/00002.m2ts"), blurayClip());
  writeFile(homeFile("disc/BDMV/META/DL/cover_big.jpg"), "JFIF");
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  focus({0});
  EXPECT_TRUE(text({0}, 1).endsWith("00:00:11.000")) << text({0}, 1).toStdString();
  auto *info = comp<QPlainTextEdit>("Mem_D2m_BD_Info");
  EXPECT_TRUE(info->toPlainText().contains("00001+00002")) << info->toPlainText().toStdString();
  auto *ignoreLast = comp<QCheckBox>("ChB_D2m_BD_mplsOptions_IgnoreLast");
  ASSERT_TRUE(ignoreLast->isEnabled());
  EXPECT_FALSE(comp("ChB_D2m_BD_mplsOptions_IgnoreFirst")->isEnabled());
  ignoreLast->click();
  EXPECT_TRUE(page()->Model()->GetPlaylist(0)->IgnoreLastM2ts);
  EXPECT_TRUE(text({0}, 1).endsWith("00:00:10.000")) << text({0}, 1).toStdString();
  EXPECT_FALSE(info->toPlainText().contains("00002")) << info->toPlainText().toStdString();

  // The cover list: the use image flips on a left click from x = 3 on, not at x = 2.
  auto *covers = comp<QTreeView>("VST_D2m_BD_Cover");
  ASSERT_TRUE(comp("Pan_D2m_BD_Cover")->isVisible());
  ASSERT_EQ(covers->model()->rowCount(), 1);
  const TCover *cover = page()->Model()->GetCover(0);
  const bool used = cover->Selected;
  const QRect cell = covers->visualRect(covers->model()->index(0, 0));
  QTest::mouseClick(covers->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(cell.left() + 2, cell.center().y()));
  EXPECT_EQ(cover->Selected, used);
  QTest::mouseClick(covers->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(cell.left() + 3, cell.center().y()));
  EXPECT_EQ(cover->Selected, !used);
  QTest::mouseClick(covers->viewport(), Qt::RightButton, Qt::NoModifier,
                    QPoint(cell.right() - 2, cell.center().y()));
  EXPECT_EQ(cover->Selected, used);
}

TEST_F(BdPageTest, APlaylistChosenInTheDiscListsOpensOnThePage) {
  const QString first = homeFile("disc/BDMV/PLAYLIST/00800.mpls");
  const QString second = homeFile("disc/BDMV/PLAYLIST/00801.mpls");
  ASSERT_TRUE(QFile::copy(first, second));
  ASSERT_NE(Frm_DFF, nullptr);
  TDiscFilesPanel *panel = Frm_DFF->DiscFiles();
  panel->Disc().Options.HideLessMin = false;
  panel->Disc().Options.HideLessChaps = false;
  panel->Disc().Options.AutoLoadOption = 2;

  // Nothing is loaded at once on a disc page: the user clicks the second playlist and loads it.
  dialogs->modalAnswers.push_back([](QDialog &lists) {
    // The lists as the user sees them, so that rows have their places.
    lists.resize(900, 600);
    lists.show();
    auto *tree = lists.findChild<QTreeView *>("VST_DF_Bluray");
    EXPECT_NE(tree, nullptr);
    if (!tree)
      return 0;
    EXPECT_EQ(tree->model()->rowCount(), 2);
    const QModelIndex row = tree->model()->index(1, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
    QTest::mouseClick(lists.findChild<QWidget *>("SpB_DF_LoadSelected"), Qt::LeftButton);
    EXPECT_FALSE(lists.isVisible());  // the lists close once the page took the disc
    lists.close();
    return 0;
  });
  Frm_DFF->OpenMplsList({first, second}, false);
  EXPECT_EQ(dialogs->modalShown, 1);
  EXPECT_EQ(edit("LaE_D2m_BD_PathSource")->text(), second);
  ASSERT_TRUE(waitForRuns());
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  ASSERT_EQ(view()->model()->rowCount(), 1);
  EXPECT_EQ(text({0}, 0), "00801.mpls");
  EXPECT_EQ(ActiveEditorOf(MainWindow), aeBD2mkv);
}

TEST_F(BdPageTest, InMultiEditionModeTheTreeSaysHowToReorderTheEditions) {
  // Two playlists of two clips each: the editions of one file.
  writeFile(homeFile("disc/BDMV/STREAM/00002.m2ts"), blurayClip(1));
  for (const char *name : {"00801.mpls", "00802.mpls"})
    writeFile(homeFile("disc/BDMV/PLAYLIST/") + name,
              writeMpls({clipItem("00001"), clipItem("00002")}, {{1, 0, 45000}, {1, 1, 45000}}));
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeMulti);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  ASSERT_EQ(view()->model()->rowCount(), 2);
  auto move = [this](const QPoint &at) {
    QMouseEvent event(QEvent::MouseMove, at, view()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view()->viewport(), &event);
  };
  move(view()->visualRect(node({1}, 1)).center());
  EXPECT_EQ(statusText(), GetHlpText(Hlp::EditionsMovedDragDropAfter));
  move(QPoint(5, view()->viewport()->height() - 2));  // below the last node
  EXPECT_TRUE(statusText().isEmpty());
}

}  // namespace
}  // namespace quillon::test
