// The Blu-ray page's less travelled paths, driven in the started main window as a user does: a
// BDMV folder or a playlist dropped on the source field, tree nodes dragged to a new place,
// title profiles, the Multi-Edition preparation and mux, the track editing jobs that extract
// subtitles, one track or the selected tracks, the export of forced captions, Play/open, and a
// mux cancelled half-way.
#include "disc/DiscPageSettingsSections.h"
#include "disc/bd/BdMedia.h"
#include "disc/bd/BdPage.h"
#include "disc/bd/BdPageFixture.h"
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/disc/DiscFixtures.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscSettingsReset.h"
#include "services/disc/bd/BdLog.h"
#include "services/disc/bd/BdWorker.h"
#include "services/disc/model/BlurayModel.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/TsMuxeR.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "support/DiscFakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace quillon::test {
namespace {

class BdPagePathsTest : public BdPageFixture {
protected:
  void SetUp() override {
    BdPageFixture::SetUp();
    if (HasFatalFailure())
      return;
    Disc2mkvSettings().LoadChapsToEditor = false;
  }

  // Batch mode (with track editing when asked) and playlist 00800 analysed for editing.
  Tmpls_Data *usePlaylist(bool editing, const std::function<void(Tmpls_Data &)> &beforeUse = {}) {
    comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(editing);
    edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
    start(bdModeBatch);
    EXPECT_NE(page()->Model(), nullptr) << statusText().toStdString();
    if (!page()->Model())
      return nullptr;
    Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
    if (beforeUse)
      beforeUse(*playlist);
    rightClick({0});
    EXPECT_TRUE(waitForRuns());
    EXPECT_TRUE(playlist->Selected) << log().toStdString();
    return playlist;
  }
  QStringList trackCaptions(std::initializer_list<int> path) {
    QStringList captions;
    for (int row = 0; row < rows(path); ++row)
      captions << view()->model()->index(row, 1, node(path)).data().toString();
    return captions;
  }
};

TEST_F(BdPagePathsTest, ABdmvFolderOrAPlaylistDroppedOnTheSourceOpens) {
  struct Case {
    const char *dropped;
    int playlists;
  };
  for (const Case &c : {Case{"disc/BDMV", 1}, Case{"disc/BDMV/PLAYLIST/00800.mpls", 1}, Case{"disc", 1}}) {
    SCOPED_TRACE(c.dropped);
    dropOnSource(homeFile(c.dropped));
    EXPECT_EQ(edit("LaE_D2m_BD_PathSource")->text(), homeFile(c.dropped));
    EXPECT_EQ(BD2mkvSettings().PathBD_Folder, homeFile(c.dropped));
    start(bdModeBatch);
    ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
    EXPECT_EQ(view()->model()->rowCount(), c.playlists);
    EXPECT_EQ(text({0}, 0), "00800.mpls");
    click("SpB_D2m_BD_Reset");
  }
  // While a disc is open, a drop does not change the source of the open disc.
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  dropOnSource(homeFile("elsewhere"));
  EXPECT_EQ(page()->Model()->Source, homeFile("disc"));
}

TEST_F(BdPagePathsTest, DraggedTreeNodesMoveTheirTracksAndPlaylistsInTheModel) {
  writeDisc(2);
  Tmpls_Data *playlist = usePlaylist(false);
  ASSERT_NE(playlist, nullptr);
  ASSERT_EQ(rows({0}), 3) << log().toStdString();
  TTrack_Data *video = playlist->GetTrack(0);
  TTrack_Data *english = playlist->GetTrack(1);
  TTrack_Data *german = playlist->GetTrack(2);
  auto order = [&] {
    QList<TTrack_Data *> tracks;
    for (TTrack_Data *track : playlist->Tracks) tracks << track;
    return tracks;
  };
  auto treeOrder = [&] {
    QList<TTrack_Data *> tracks;
    for (int row = 0; row < rows({0}); ++row) tracks << page()->Tree()->Node(node({0, row}))->Track;
    return tracks;
  };

  // Above the first track: the German audio track becomes the first.
  ASSERT_TRUE(dragAndDrop(node({0, 2}), node({0}), 0));
  EXPECT_EQ(order(), (QList<TTrack_Data *>{german, video, english}));
  EXPECT_EQ(treeOrder(), order());
  // On a node below it: after that node.
  ASSERT_TRUE(dragAndDrop(node({0, 0}), node({0, 2}), -1));
  EXPECT_EQ(order(), (QList<TTrack_Data *>{video, english, german}));
  EXPECT_EQ(treeOrder(), order());
  // Below the last node (the row after the last one).
  ASSERT_TRUE(dragAndDrop(node({0, 0}), node({0}), 3));
  EXPECT_EQ(order(), (QList<TTrack_Data *>{english, german, video}));
  EXPECT_EQ(treeOrder(), order());
  // Above its own next sibling: no move; a playlist cannot be dragged in this mode.
  EXPECT_FALSE(dragAndDrop(node({0, 0}), node({0}), 1));
  EXPECT_FALSE(dragAndDrop(node({0}), QModelIndex(), 0));
  EXPECT_EQ(order(), (QList<TTrack_Data *>{english, german, video}));

  // The mux follows the new order (the audio tracks told apart by the names typed for them).
  for (int row : {0, 1}) {
    focus({0, row});
    edit("LaE_D2m_BD_Track_Name")->setText(row == 0 ? "First" : "Second");
  }
  EXPECT_EQ(english->TrackName, "First");
  focus({0});
  click("SpB_D2m_BD_MKV");
  ASSERT_TRUE(waitForRuns());
  QByteArray json;
  ASSERT_EQ(runProgram(MKVmergePath(), {"-J", playlist->OutputFile}, &json), 0) << log().toStdString();
  const nlohmann::json identified = nlohmann::json::parse(json.toStdString(), nullptr, false);
  QStringList kinds;
  for (const auto &track : identified.value("tracks", nlohmann::json::array()))
    kinds << QString::fromStdString(
        track.value("type", "") + " " +
        track.value("properties", nlohmann::json::object()).value("track_name", ""));
  EXPECT_EQ(kinds, (QStringList{"audio First", "audio Second", "video "}));
}

TEST_F(BdPagePathsTest, ATitleProfileIsAddedFromThePlaylistAndAppliedAgain) {
  writeDisc(2);
  Tmpls_Data *playlist = usePlaylist(false);
  ASSERT_NE(playlist, nullptr);
  ASSERT_EQ(rows({0}), 3);
  TTrack_Data *english = playlist->GetTrack(1);
  focus({0, 1});
  QTest::keyClicks(edit("LaE_D2m_BD_Track_Name"), "Director");
  edit("LaE_D2m_BD_Track_Delay")->setText("-40");
  focus({0});
  ASSERT_TRUE(comp("SpB_D2m_BD_TitleProfiles")->isEnabled());
  dialogs->modalAnswers.push_back([](QDialog &dialog) {
    return workProfilesPanel(dialog, [](TDisc_Title_Profiles &panel) {
      ASSERT_GE(panel.Model()->rowCount(), 1);
      QTest::mouseClick(panel.Tree->viewport(), Qt::RightButton, {},
                        panel.Tree->visualRect(panel.Model()->index(0)).center());
    });
  });
  click("SpB_D2m_BD_TitleProfiles", Qt::RightButton);
  ASSERT_NE(titleProfilesPanel(), nullptr);
  EXPECT_TRUE(titleProfilesPanel()->Applied);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TitleProfileTemplateSuccessfully));

  focus({0, 1});
  edit("LaE_D2m_BD_Track_Name")->setText("Other");
  edit("LaE_D2m_BD_Track_Delay")->setText("0");
  focus({0});
  click("SpB_D2m_BD_TitleProfiles", Qt::MiddleButton);
  EXPECT_EQ(english->TrackName, "Director");
  EXPECT_EQ(english->Delay, "-40");
  EXPECT_TRUE(text({0, 1}, 1).startsWith("Director - ")) << text({0, 1}, 1).toStdString();
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TitleProfileTemplateSuccessfully));
}

TEST_F(BdPagePathsTest, MultiEditionPreparationKeepsTheUsedPlaylistsAndMuxesTheEditions) {
  writeEditionsDisc();
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeMulti);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  ASSERT_EQ(view()->model()->rowCount(), 3);
  EXPECT_FALSE(comp("SpB_D2m_BD_Multi")->isEnabled());
  // Before the preparation the playlists can be reordered: the third goes first.
  ASSERT_TRUE(dragAndDrop(node({2}), QModelIndex(), 0));
  EXPECT_EQ(text({0}, 0), "00802.mpls");
  EXPECT_EQ(QFileInfo(page()->Model()->GetPlaylist(0)->FileName).fileName(), "00802.mpls");
  // 00802 and 00800 become the editions, in this order; 00801 stays out.
  rightClick({0});
  rightClick({1});
  ASSERT_TRUE(comp("SpB_D2m_BD_Multi")->isEnabled());
  click("SpB_D2m_BD_Multi");
  ASSERT_TRUE(waitForRuns());
  ASSERT_TRUE(page()->Model()->EditionsPrepared) << log().toStdString();
  EXPECT_TRUE(log().contains("----- " + GetDlgText(Dlg::TracksEdited) + " -----"));
  ASSERT_EQ(view()->model()->rowCount(), 2);
  EXPECT_EQ(text({0}, 0), "00802.mpls");
  EXPECT_EQ(text({1}, 0), "00800.mpls");
  EXPECT_EQ(rows({0}), 2);
  EXPECT_EQ(rows({1}), 0);
  EXPECT_FALSE(comp("SpB_D2m_BD_Multi")->isEnabled());
  // The playlists cannot be moved any more.
  EXPECT_FALSE(dragAndDrop(node({1}), QModelIndex(), 0));

  // The second edition gets a name; the question names the first by its place.
  focus({1});
  QTest::keyClicks(edit("LaE_D2m_BD_MKV_EditionName"), "Extended");
  focus({0});
  dialogs->answers.push_back(mrCancel);
  click("SpB_D2m_BD_MKV");
  EXPECT_EQ(page()->Worker(), nullptr);
  EXPECT_EQ(page()->Model()->GetEditionPlaylist(0)->EditionName, "");
  dialogs->answers.push_back(mrOk);
  click("SpB_D2m_BD_MKV");
  ASSERT_TRUE(waitForRuns());
  const Tmpls_Data *first = page()->Model()->GetEditionPlaylist(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->EditionName, GetCmpText(Cmp::EditionEntry) + " 1");
  EXPECT_EQ(page()->Model()->GetEditionPlaylist(1)->EditionName, "Extended");
  EXPECT_TRUE(log().contains("<-------------------- OK ------------------------>")) << log().toStdString();
  ASSERT_TRUE(QFileInfo(first->OutputFile).isFile()) << first->OutputFile.toStdString();
  QByteArray xml;
  ASSERT_EQ(runProgram(MKVextractPath(), {first->OutputFile, "chapters", "-"}, &xml), 0);
  EXPECT_EQ(xml.count("<EditionEntry>"), 2);
  EXPECT_TRUE(view()->isEnabled());
}

TEST_F(BdPagePathsTest, TheTreeShowsEveryPlaylistUntilThePreparationHasEnded) {
  writeEditionsDisc();
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeMulti);
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  ASSERT_EQ(view()->model()->rowCount(), 3);
  rightClick({0});
  rightClick({1});
  click("SpB_D2m_BD_Multi");
  QPointer<TBD2mkvThread> worker = page()->Worker();
  ASSERT_TRUE(worker);
  // The preparation's thread has ended; its end call has not been handled yet. The tree still
  // shows the playlist left out, and painting it reads that playlist.
  ASSERT_TRUE(worker->wait(60000));
  EXPECT_EQ(view()->model()->rowCount(), 3);
  EXPECT_EQ(text({2}, 0), "00802.mpls");
  EXPECT_TRUE(text({2}, 1).endsWith("00:00:20.000")) << text({2}, 1).toStdString();
  view()->viewport()->repaint();
  ASSERT_TRUE(waitForRuns());
  ASSERT_TRUE(page()->Model()->EditionsPrepared) << log().toStdString();
  EXPECT_EQ(view()->model()->rowCount(), 2);
  EXPECT_EQ(page()->Model()->Playlists.Count(), 2);
  EXPECT_EQ(page()->Model()->GetPlaylist(1), page()->Model()->GetEditionPlaylist(1));
}

TEST_F(BdPagePathsTest, TrackJobsExtractOneTrackTheSelectedTracksAndTheSubtitles) {
  // The playlist's identification also names an English PGS stream on PID 0x1200, which the
  // eac3to stand-in lists as its track 6.
  Tmpls_Data *playlist = usePlaylist(true, [](Tmpls_Data &p) {
    TIdentifyTrack subtitle;
    subtitle.ID = 2;
    subtitle.Type = "subtitles";
    subtitle.Codec = "HDMV PGS";
    subtitle.Language = "eng";
    subtitle.StreamID = "4608";
    p.Identification.Tracks.push_back(subtitle);
  });
  ASSERT_NE(playlist, nullptr);
  ASSERT_EQ(rows({0}), 3) << log().toStdString();
  TTrack_Data *video = playlist->GetTrack(0);
  TTrack_Data *audio = playlist->GetTrack(1);
  TTrack_Data *subtitle = playlist->GetTrack(2);
  ASSERT_EQ(subtitle->Kind, bdSubtitle);
  ASSERT_EQ(subtitle->Eac3toTrack, "6");

  // Job 6: the focused video track into a file of its own, which replaces it in the mux.
  focus({0, 0});
  ASSERT_TRUE(comp("SpB_D2m_BD_TrackEdit_DemuxTracks")->isEnabled());
  click("SpB_D2m_BD_TrackEdit_DemuxTracks");
  EXPECT_TRUE(comp("SpB_D2m_BD_UserExit")->isEnabled());
  ASSERT_TRUE(waitForRuns());
  ASSERT_EQ(rows({0}), 4) << log().toStdString();
  TTrack_Data *videoFile = page()->Tree()->Node(node({0, 3}))->Track;
  EXPECT_EQ(videoFile->Kind, bdVideoFile);
  EXPECT_TRUE(QFileInfo(videoFile->FileName).isFile());
  EXPECT_FALSE(video->Checked);
  EXPECT_TRUE(log().contains(BdExtractTrackCaption())) << log().toStdString();
  EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());

  // Job 7 (right button): every checked track of the playlist; the audio track is replaced by
  // its file, the subtitle stream keeps its place and gets its file.
  focus({0, 1});
  click("SpB_D2m_BD_TrackEdit_DemuxTracks", Qt::RightButton);
  ASSERT_TRUE(waitForRuns());
  EXPECT_EQ(rows({0}), 5) << log().toStdString();
  EXPECT_FALSE(audio->Checked);
  EXPECT_EQ(page()->Tree()->Node(node({0, 4}))->Track->Kind, bdAudioFile);
  EXPECT_TRUE(QFileInfo(subtitle->FileName).isFile()) << subtitle->FileName.toStdString();
  EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());
  EXPECT_TRUE(log().contains(BdExtractSelectedTracksCaption())) << log().toStdString();

  // Job 4: the subtitles, with a forced-only file before the stream that holds forced captions.
  QFile::remove(subtitle->FileName);
  configureDiscFake(m_eac3to, R"({"forced": {"6": 3}})");
  configureDiscFake(m_bdsup2sub, R"({"forced": 3})");
  const int before = rows({0});
  focus({0});
  click("SpB_D2m_BD_TrackEdit_DemuxSubs");
  ASSERT_TRUE(waitForRuns());
  EXPECT_TRUE(log().contains(BdExtractSubtitlesCaption())) << log().toStdString();
  EXPECT_TRUE(QFileInfo(subtitle->FileName).isFile()) << subtitle->FileName.toStdString();
  ASSERT_EQ(rows({0}), before + 1) << log().toStdString();
  TBD2mkvNode *subtitleNode = page()->Tree()->NodeOfTrack(subtitle);
  ASSERT_NE(subtitleNode, nullptr);
  ASSERT_GT(subtitleNode->Index(), 0);
  const TTrack_Data *forced = page()->Tree()->Node(node({0, subtitleNode->Index() - 1}))->Track;
  EXPECT_EQ(forced->Kind, bdSubtitleFile);
  EXPECT_TRUE(forced->FileName.endsWith("_forced.sup")) << forced->FileName.toStdString();
  // Job 6 on the subtitle stream: that stream alone again; its forced-only file is made anew
  // and stays one track.
  view()->setCurrentIndex(page()->Tree()->IndexOf(subtitleNode));
  click("SpB_D2m_BD_TrackEdit_DemuxTracks");
  ASSERT_TRUE(waitForRuns());
  EXPECT_EQ(rows({0}), before + 1) << log().toStdString();
  int forcedTracks = 0;
  for (const TTrack_Data *track : playlist->Tracks) forcedTracks += track->FileName == forced->FileName;
  EXPECT_EQ(forcedTracks, 1);
  // The tree shows the model's order.
  QList<TTrack_Data *> tree, model;
  for (int row = 0; row < rows({0}); ++row) tree << page()->Tree()->Node(node({0, row}))->Track;
  for (TTrack_Data *track : playlist->Tracks) model << track;
  EXPECT_EQ(tree, model);
}

TEST_F(BdPagePathsTest, PlayOpenOpensTheSourceOrTheFileAndExportsForcedCaptions) {
  Tmpls_Data *playlist = usePlaylist(true, [](Tmpls_Data &p) {
    TIdentifyTrack subtitle;
    subtitle.ID = 2;
    subtitle.Type = "subtitles";
    subtitle.Codec = "HDMV PGS";
    subtitle.Language = "ger";
    subtitle.StreamID = "4608";
    p.Identification.Tracks.push_back(subtitle);
  });
  ASSERT_NE(playlist, nullptr);
  ASSERT_EQ(rows({0}), 3) << log().toStdString();
  // A playlist and a track of the disc open the playlist.
  for (std::initializer_list<int> path : {std::initializer_list<int>{0}, std::initializer_list<int>{0, 1}}) {
    opened.clear();
    focus(path);
    click("SpB_D2m_BD_PlayOpen");
    EXPECT_EQ(opened, QStringList{playlist->FileName});
  }
  // An extracted file opens itself; one that does not open is named in an error box.
  focus({0, 1});
  click("SpB_D2m_BD_TrackEdit_DemuxTracks");
  ASSERT_TRUE(waitForRuns());
  ASSERT_EQ(rows({0}), 4) << log().toStdString();
  const TTrack_Data *audioFile = page()->Tree()->Node(node({0, 3}))->Track;
  opened.clear();
  openSucceeds = false;
  focus({0, 3});
  click("SpB_D2m_BD_PlayOpen");
  EXPECT_EQ(opened, QStringList{audioFile->FileName});
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_TRUE(dialogs->shown.back().text.contains(audioFile->FileName))
      << dialogs->shown.back().text.toStdString();
  openSucceeds = true;

  // The demuxed subtitle stream: Play/open exports its forced captions into a file that goes
  // before it with its language.
  focus({0});
  click("SpB_D2m_BD_TrackEdit_DemuxSubs");
  ASSERT_TRUE(waitForRuns());
  TTrack_Data *subtitle = playlist->GetTrack(2);
  ASSERT_EQ(subtitle->Kind, bdSubtitle);
  ASSERT_TRUE(QFileInfo(subtitle->FileName).isFile()) << log().toStdString();
  configureDiscFake(m_bdsup2sub, R"({"export": true, "forced": 2})");
  const int before = rows({0});
  TBD2mkvNode *subtitleNode = page()->Tree()->NodeOfTrack(subtitle);
  ASSERT_NE(subtitleNode, nullptr);
  view()->setCurrentIndex(page()->Tree()->IndexOf(subtitleNode));
  opened.clear();
  click("SpB_D2m_BD_PlayOpen");
  ASSERT_TRUE(waitForRuns());
  ASSERT_TRUE(waitFor([&] { return rows({0}) == before + 1; })) << log().toStdString();
  EXPECT_TRUE(opened.isEmpty());
  subtitleNode = page()->Tree()->NodeOfTrack(subtitle);
  ASSERT_GT(subtitleNode->Index(), 0);
  const TTrack_Data *exported = page()->Tree()->Node(node({0, subtitleNode->Index() - 1}))->Track;
  EXPECT_TRUE(exported->FileName.endsWith("_forced.sup")) << exported->FileName.toStdString();
  EXPECT_EQ(exported->Language, "de");
  EXPECT_EQ(playlist->Tracks.IndexOf(const_cast<TTrack_Data *>(exported)) + 1,
            playlist->Tracks.IndexOf(subtitle));

  // Exported again: the file is made anew and stays one track.
  const qsizetype calls = discFakeCalls(m_bdsup2sub).size();
  view()->setCurrentIndex(page()->Tree()->IndexOf(subtitleNode));
  click("SpB_D2m_BD_PlayOpen");
  ASSERT_TRUE(waitForRuns());  // the export and its end call on the page
  EXPECT_EQ(discFakeCalls(m_bdsup2sub).size(), calls + 2);
  EXPECT_EQ(rows({0}), before + 1);
  EXPECT_EQ(playlist->Tracks.Count(), before + 1);
}

TEST_F(BdPagePathsTest, CancellingAMuxLeavesNoUnfinishedFileUnderTheFinalName) {
  const QString mark = installSlowMkvmerge();

  for (int mode : {bdMode1Click, bdModeBatch}) {
    SCOPED_TRACE(mode);
    QFile::remove(mark);
    Tmpls_Data *playlist = nullptr;
    if (mode == bdMode1Click) {
      edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
      start(bdMode1Click);
      ASSERT_NE(page()->Model(), nullptr);
      playlist = page()->Model()->GetPlaylist(0);
    } else {
      playlist = usePlaylist(false);
      ASSERT_NE(playlist, nullptr);
      focus({0});
    }
    click("SpB_D2m_BD_MKV");
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(mark); })) << log().toStdString();
    const QString mkv = playlist->OutputFile;
    EXPECT_TRUE(QFileInfo::exists(mkv)) << mkv.toStdString();
    click("SpB_D2m_BD_UserExit");
    EXPECT_FALSE(comp("SpB_D2m_BD_UserExit")->isEnabled());
    ASSERT_TRUE(waitForRuns());  // mkvmerge would sleep for an hour: an end is the stop's
    EXPECT_FALSE(QFileInfo::exists(mkv)) << mkv.toStdString();
    EXPECT_EQ(log().count(GetDlgText(Dlg::CanceledByUser)), 1);
    EXPECT_FALSE(log().contains("OK ---")) << log().toStdString();
    EXPECT_TRUE(view()->isEnabled());
    EXPECT_TRUE(comp("SpB_D2m_BD_MKV")->isEnabled());
    click("SpB_D2m_BD_Reset");
  }
}

// A playlist run again keeps its earlier result until the new run has its own. After a 1-Click
// run the playlist's folder holds its Matroska file and job files; a 1-Click run stopped during
// its mux and a playlist analysed in single mode and given up by a reset leave that folder
// exactly as it was; a mux that ends well replaces it; and closing the window during a mux ends
// the run as the stop button does.
TEST_F(BdPagePathsTest, ARunAgainKeepsTheEarlierResultUntilItHasItsOwn) {
  const QString target = homeFile("target");
  const QString folder = target + "/00800";
  auto oneClickRun = [&] {
    edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
    start(bdMode1Click);
    ASSERT_NE(page()->Model(), nullptr);
    click("SpB_D2m_BD_MKV");
  };
  oneClickRun();
  ASSERT_TRUE(waitForRuns());
  const QString firstMkv = page()->Model()->GetPlaylist(0)->OutputFile;
  ASSERT_TRUE(QFileInfo::exists(firstMkv)) << log().toStdString();
  const QMap<QString, QByteArray> finished = filesBelow(folder);
  ASSERT_TRUE(finished.contains(MTXOptionsFileName));
  auto asBefore = [&](const QMap<QString, QByteArray> &result) {
    return filesBelow(folder) == result && entriesOf(target) == QStringList{"00800"};
  };
  click("SpB_D2m_BD_Reset");

  // 1-Click again, stopped while mkvmerge writes.
  const QString mark = installSlowMkvmerge();
  oneClickRun();
  ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(mark); })) << log().toStdString();
  click("SpB_D2m_BD_UserExit");
  ASSERT_TRUE(waitForRuns());
  EXPECT_TRUE(waitFor([&] { return asBefore(finished); })) << entriesOf(folder).join(", ").toStdString();
  click("SpB_D2m_BD_Reset");

  // Single mode: the analysed playlist works in a fresh folder while the earlier result waits
  // aside; a reset gives the playlist up and the earlier result comes back.
  ASSERT_NE(usePlaylist(false), nullptr);
  EXPECT_EQ(entriesOf(target), (QStringList{".00800.earlier", "00800"}));
  EXPECT_NE(filesBelow(folder), finished);
  click("SpB_D2m_BD_Reset");
  EXPECT_TRUE(waitFor([&] { return asBefore(finished); })) << entriesOf(folder).join(", ").toStdString();

  // A mux that ends well replaces the earlier result.
  SetMKVToolNixFolder(QString());
  QFile::remove(mark);
  Tmpls_Data *playlist = usePlaylist(false);
  ASSERT_NE(playlist, nullptr);
  focus({0});
  click("SpB_D2m_BD_MKV");
  ASSERT_TRUE(waitForRuns());
  ASSERT_TRUE(QFileInfo::exists(playlist->OutputFile)) << log().toStdString();
  EXPECT_EQ(entriesOf(target), QStringList{"00800"});
  const QMap<QString, QByteArray> replaced = filesBelow(folder);
  EXPECT_NE(replaced, finished);
  click("SpB_D2m_BD_Reset");
  EXPECT_TRUE(waitFor([&] { return asBefore(replaced); }));

  // Closing the window during a mux ends the run before the close returns: the cut-off file
  // goes and the earlier result comes back.
  installSlowMkvmerge();
  oneClickRun();
  ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(mark); })) << log().toStdString();
  EXPECT_TRUE(closeWindow());
  EXPECT_EQ(page()->RunningWorkers(), 0);
  EXPECT_TRUE(asBefore(replaced)) << entriesOf(folder).join(", ").toStdString();
}

TEST_F(BdPagePathsTest, HotkeysRunTheirCommandsOnce) {
  // The default keys, from a hotkeys file written for the test.
  THotKeys store(homeFile("Hotkeys.qnh"));
  HotKeys = &store;
  struct Restore {
    ~Restore() { HotKeys = nullptr; }
  } restore;
  struct DialogCase {
    const char *edit;
    Qt::KeyboardModifiers modifiers;
    TFileDialogRequest::Kind kind;
  };
  for (const DialogCase &c :
       {DialogCase{"LaE_D2m_BD_PathSource", Qt::NoModifier, TFileDialogRequest::Kind::Folder},
        DialogCase{"LaE_D2m_BD_PathSource", Qt::ShiftModifier, TFileDialogRequest::Kind::Open},
        DialogCase{"LaE_D2m_BD_PathTarget", Qt::NoModifier, TFileDialogRequest::Kind::Folder}}) {
    SCOPED_TRACE(c.edit);
    const qsizetype before = dialogs->fileRequests.size();
    QTest::keyClick(edit(c.edit), Qt::Key_Return, c.modifiers);
    ASSERT_EQ(dialogs->fileRequests.size(), before + 1);
    EXPECT_EQ(dialogs->fileRequests.back().kind, c.kind);
  }

  // 1-Click: Space takes the playlist out and puts it back, one flip per key.
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdMode1Click);
  ASSERT_NE(page()->Model(), nullptr);
  Tmpls_Data *playlist = page()->Model()->GetPlaylist(0);
  ASSERT_TRUE(playlist->Selected);
  focus({0});
  QTest::keyClick(view(), Qt::Key_Space);
  EXPECT_FALSE(playlist->Selected);
  QTest::keyClick(view(), Qt::Key_Space);
  EXPECT_TRUE(playlist->Selected);
  click("SpB_D2m_BD_Reset");

  // Batch with track editing: Space analyses the playlist, Ctrl+Space marks it for the batch.
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  start(bdModeBatch);
  ASSERT_NE(page()->Model(), nullptr);
  playlist = page()->Model()->GetPlaylist(0);
  focus({0});
  QTest::keyClick(view(), Qt::Key_Space);
  ASSERT_TRUE(waitForRuns());
  ASSERT_TRUE(playlist->Selected) << log().toStdString();
  ASSERT_EQ(rows({0}), 2);
  focus({0});
  QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(page()->BatchCount, 1);
  QTest::keyClick(view(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(page()->BatchCount, 0);
  // Y flips "only checked subtitles".
  auto *checkedSubs = comp<QCheckBox>("ChB_D2m_BD_TrackEdit_DemuxCheckedSubs");
  const bool checked = checkedSubs->isChecked();
  QTest::keyClick(view(), Qt::Key_Y);
  EXPECT_EQ(checkedSubs->isChecked(), !checked);
  // P opens the playlist.
  QTest::keyClick(view(), Qt::Key_P);
  EXPECT_EQ(opened, QStringList{playlist->FileName});

  // On the audio track: A steps the output format on, T extracts the track.
  focus({0, 1});
  TTrack_Data *audio = playlist->GetTrack(1);
  auto *format = comp<QComboBox>("CoB_D2m_BD_TrackEdit_AudioFormat");
  ASSERT_GT(format->count(), 1);
  const int index = format->currentIndex();
  QTest::keyClick(view(), Qt::Key_A);
  EXPECT_EQ(format->currentIndex(), (index + 1) % format->count());
  EXPECT_EQ(audio->AudioFormat, format->currentText());
  QTest::keyClick(view(), Qt::Key_T);
  ASSERT_TRUE(waitForRuns());
  EXPECT_EQ(rows({0}), 3) << log().toStdString();
  EXPECT_FALSE(audio->Checked);

  // M muxes the playlist.
  focus({0});
  QTest::keyClick(view(), Qt::Key_M);
  ASSERT_TRUE(waitForRuns());
  EXPECT_TRUE(log().contains("<-------------------- OK ------------------------>")) << log().toStdString();
  EXPECT_TRUE(QFileInfo(playlist->OutputFile).isFile());
}

TEST_F(BdPagePathsTest, StatusHelpTextsOfThePageControls) {
  comp<QCheckBox>("ChB_D2m_BD_TrackEditing")->setChecked(true);
  edit("LaE_D2m_BD_PathSource")->setText(homeFile("disc"));
  start(bdModeBatch);
  expectStatusHelp(
      {
          {"SpB_D2m_BD_PathBD", GetDlgText(Dlg::SelectBluRayFolderMpls), false},
          {"SpB_D2m_BD_Pathmpls", GetDlgText(Dlg::OpenMplsFile), false},
          {"SpB_D2m_BD_PathTarget", GetDlgText(Dlg::ChooseOutputFolder), false},
          {"ChB_D2m_BD_TrackEditing", GetHlpText(Hlp::TracksExtractedConvertedRequires), false},
          {"ChB_D2m_BD_FileNameAsSubFolder", GetHlpText(Hlp::FunctionIntendedSeriesDiscs), false},
          {"SpB_D2m_BD_Start", GetDlgText(Dlg::BD2mkvStart), false},
          {"SpB_D2m_BD_Reset", GetDlgText(Dlg::ExitBD2mkv), false},
          {"SpB_D2m_BD_TrackEdit_DemuxTracks", GetHlpText(Hlp::LeftClickExtractTrackRight), false},
          {"SpB_D2m_BD_MKV_EditionName", GetCmpText(Cmp::OpenTextFavorites), false},
          {"SpB_D2m_BD_Track_Name", GetCmpText(Cmp::OpenTextFavorites), false},
          {"ChB_D2m_BD_Track_Default",
           GetHlpText(Hlp::DefaultTrackPreferredMostPlayers) + " - " +
               GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf),
           false},
          {"ChB_D2m_BD_Track_Compression",
           GetHlpText(Hlp::SubtitlesCompressedDefault) + " - " + GetHlpText(Hlp::DirectMKVToolNixMtxFlagHalf),
           false},
          {"ChB_D2m_BD_Track_Forced", GetHlpText(Hlp::IfActivatedPlayersPlayTrack), false},
          {"Lbl_D2m_BD_Settings_Track_Lng", GetHlpText(Hlp::LanguageOptionsLeftClickNew), true},
      },
      "LaE_D2m_BD_PathTarget", GetHlpText(Hlp::DestinationFolderSubfolder));
}

}  // namespace
}  // namespace quillon::test
