// Headless runs of the DVD worker in every DVD mode on VIDEO_TS trees written by the IFO test
// writer, with the PgcDemux and BDSup2Sub stand-ins and the real mkvmerge: the steps it logs,
// the arguments the programs got, and the Matroska files as mkvmerge -J sees them.
#include "disc/dvd/DvdHandOver.h"
#include "headless/texts/TextCatalogue.h"
#include "services/disc/dvd/DvdTestSupport.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/WorkFileQuestions.h"
#include "support/InterfaceLanguageScope.h"
#include "support/OpenedChapterSets.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <stdexcept>

namespace quillon::test {
namespace {

using Steps = QList<int>;

// Common ground of the tests: a job is built, pointed at an IFO and a title or menu, run, and
// judged by the DvdJobRecord that comes back. The step numbers are compared as whole lists, so an
// added, missing or reordered step fails a test. Results that outlive a job, such as tracks,
// chapters and the work folder, are read from the model's title.
class DvdWorkerTest : public DvdPipelineTest {
protected:
  // One title set: title 1 (VobIDs 1-4) and title 2 (VobIDs 1, 2, 5, 4), each two minutes in
  // four chapters; German and English audio and subtitles.
  std::shared_ptr<TDVD2mkv> loadTwoTitles() {
    // Title 2 plays VobID 5 where title 1 plays 3. VobID 5 is therefore the one piece title 1
    // lacks, which the Multi-Edition test relies on when it expects exactly one extra demux.
    writeDvd(makeIfoFile({makeIfoPgc({}), makeIfoPgc({{1, 2, 5, 4}})}));
    auto model = loadDvd(homeFile("dvd"));
    // These are EXPECT checks because GoogleTest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_EQ(model->IFOs.Count(), 1);
    EXPECT_EQ(model->GetIFO(0)->Titles.Count(), 2);
    return model;
  }

  // Builds a new job for one step of a title. A prepare call followed by a create call works
  // because the prepared state is kept in the title, not in the job. The IFO is fixed to the first
  // one of the model, so the title must belong to it.
  DvdJobRecord runTitleJob(const std::shared_ptr<TDVD2mkv> &model, TTitle_Data *title, int subMode) {
    auto job = makeJob(model);
    job->SubMode = subMode;
    job->TitleMode = true;
    job->IFO = model->GetIFO(0);
    job->Title = title;
    return run(*job);
  }

  // Path below the test's target folder. Work folders are named after their source: I1_T2 for IFO
  // 1 title 2, I1_T3_A2 with an angle, I1_LU2_M2 for a menu.
  QString work(const QString &name) const { return homeFile("target/" + name); }
};

// mkvmerge -J's tracks as "type codec language" texts.
QStringList trackSummary(const nlohmann::json &identification) {
  QStringList tracks;
  // The lookups have defaults, so a missing key gives an empty text or an empty list instead of an
  // exception, and the comparison in the test then shows what was absent.
  for (const auto &track : identification.value("tracks", nlohmann::json::array())) {
    const nlohmann::json properties = track.value("properties", nlohmann::json::object());
    tracks << QString::fromStdString(track.value("type", "") + " " + track.value("codec", "") + " " +
                                     properties.value("language", ""));
  }
  return tracks;
}

// The chapter entries of the file as mkvmerge -J counts them (every chapter of every edition).
int chapterEntries(const nlohmann::json &identification) {
  // Editions add up: two editions of four chapters give 8, as the Multi-Edition test expects,
  // while a single title gives 4.
  int entries = 0;
  for (const auto &chapters : identification.value("chapters", nlohmann::json::array()))
    entries += chapters.value("num_entries", 0);
  return entries;
}

// The editions of the file's chapters, as mkvextract writes them.
int editionCount(const QString &mkv) {
  QByteArray xml;
  runProgram(MKVextractPath(), {mkv, "chapters", "-"}, &xml);
  // Counts the literal start tag, so a file without chapters gives 0.
  return int(xml.count("<EditionEntry>"));
}

// Single mode takes two jobs on the same title. The first demuxes and fills the tracks, chapters
// and work folder; the second muxes from what the first left there, so their order matters.
TEST_F(DvdWorkerTest, SingleModePreparesATitleAndMuxesItFromTheVob) {
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  TTitle_Data &title = *ifo.GetTitle(0);
  title.Selected = true;
  title.FileName = "Movie";

  const DvdJobRecord prepared = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
  // Step 9 comes twice because the title has two subtitle streams; the menu job further down, with
  // one subtitle stream, logs it once.
  EXPECT_EQ(prepared.steps, (Steps{0, 1, 4, 5, 7, 8, 9, 9, 12})) << prepared.dump().toStdString();
  // The first eight characters of a log line are cut off before comparing; the rest starts with ">
  // ".
  EXPECT_EQ(prepared.lines.value(0).mid(8), "> {---------- IFO 1: Title 1 ----------}");
  EXPECT_EQ(prepared.ends, QStringList{"UseTitleDone 1"});
  const QString w = work("I1_T1");
  EXPECT_EQ(title.WorkFolder, w);
  EXPECT_EQ(discFakeCalls(m_pgcDemux), (QList<QStringList>{{"-pgc", "1", "-vob", "-noaud", "-sub",
                                                            homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"), w}}));
  // BDSup2Sub runs once for each subtitle stream and gets the language with the call. The number
  // in the file name is the stream ID without its prefix, so 0x20 becomes Subpictures_20.
  EXPECT_EQ(discFakeCalls(m_bdsup2sub),
            (QList<QStringList>{{"--palette-mode", "keep", "--resolution", "keep", "--language", "de", "-o",
                                 w + "/Subpictures_20.sub", w + "/Subpictures_20.IFO"},
                                {"--palette-mode", "keep", "--resolution", "keep", "--language", "en", "-o",
                                 w + "/Subpictures_21.sub", w + "/Subpictures_21.IFO"}}));

  // One video, two audio and two subtitle tracks. The tests read them by position: the video at 0,
  // audio at 1 and 2, subtitles at 3 and 4.
  ASSERT_EQ(title.Tracks.Count(), 5);
  const TDataVideo *video = title.VideoTrack();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->FileName, w + "/VTS_01_1.VOB");
  EXPECT_EQ(
      QStringList({video->Format, video->Standard, video->Resolution, video->AspectRatio, video->FilmMode}),
      (QStringList{"MPEG-2", "PAL", "720x576", "16:9", "film"}));
  const TDataAudio *german = AsAudio(title.GetTrack(1));
  const TDataAudio *english = AsAudio(title.GetTrack(2));
  ASSERT_TRUE(german && english);
  // Both audio tracks are muxed straight from the VOB, so their track IDs count inside that file:
  // 1 and 2. In the one-click test below each stream has a file of its own and the ID is "0".
  EXPECT_EQ(QStringList({german->StreamID, german->LanguageCode, german->LanguageName, german->TrackID,
                         german->Delay, german->Format, german->Channels}),
            (QStringList{"0x80", "de", "German", "1", "0", "AC3", "6 Channels"}));
  EXPECT_EQ(QStringList({english->StreamID, english->LanguageCode, english->TrackID, english->Delay}),
            (QStringList{"0x81", "en", "2", "-40"}));
  const TDataSubPic *sub = AsSubPic(title.GetTrack(3));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(QStringList({sub->StreamID, sub->LanguageCode, sub->IdxLanguage, sub->BaseName, sub->FileName}),
            (QStringList{"0x20", "de", "de", "Subpictures_20", w + "/Subpictures_20.idx"}));
  EXPECT_EQ(sub->Identification.Container.Type, "VobSub");
  EXPECT_EQ(AsSubPic(title.GetTrack(4))->StreamID, "0x21");

  ASSERT_EQ(prepared.chapters.size(), 1);
  EXPECT_EQ(prepared.chapters[0].path, w + "/chapters.xml");
  EXPECT_EQ(prepared.chapters[0].caption, "Movie");
  ASSERT_TRUE(prepared.chapters[0].set);
  EXPECT_NE(prepared.chapters[0].set.get(), title.Chapters.get());  // a copy of its own
  EXPECT_EQ(prepared.chapters[0].set->GetEdition(0)->Chapters.Count(), 4);

  // The title still carries the tracks and chapters of the first job. This run adds no demux step:
  // its list has none of the numbers 1 to 12 seen above.
  const DvdJobRecord created = runTitleJob(model, &title, TDVD2mkvThread::SubCreate);
  EXPECT_EQ(created.steps, (Steps{17, 19, 41, 26, 24})) << created.dump().toStdString();
  EXPECT_EQ(created.ends, QStringList{"CreateMKVDone ok"});
  EXPECT_FALSE(created.mkvmerge.isEmpty());
  // The typed name "Movie" becomes the file name. Without a typed name the work folder's name is
  // used, as with I1_T2.mkv in the one-click test.
  const QString mkv = w + "/Movie.mkv";
  EXPECT_EQ(title.OutputFile, mkv);
  // mkvmerge reports three-letter language codes, so the model's "de" shows up as "ger" and "en"
  // as "eng".
  EXPECT_EQ(trackSummary(identifyJson(mkv)),
            (QStringList{"video MPEG-1/2 eng", "audio AC-3 ger", "audio AC-3 eng", "subtitles VobSub ger",
                         "subtitles VobSub eng"}));
  EXPECT_EQ(chapterEntries(identifyJson(mkv)), 4);
  EXPECT_EQ(editionCount(mkv), 1);
}

// The log's own reasons for leaving a track out come in the interface language: a stream the
// VOB does not hold, and a stream file mkvmerge cannot identify.
TEST_F(DvdWorkerTest, TheLogsReasonsComeInTheInterfaceLanguage) {
  struct Case {
    const char *language;
    bool fromVob;
    QString detail;
  };
  const QString missing = work("I1_T1/AudioFile_81.ac3");
  const Case cases[] = {
      {"de", true, "Der Audiostrom 0x81 wurde in VTS_01_1.VOB nicht gefunden."},
      {"it", true, "Il flusso audio 0x81 non è stato trovato in VTS_01_1.VOB."},
      {"en", true, "The audio stream 0x81 was not found in VTS_01_1.VOB."},
      {"de", false, "mkvmerge konnte " + missing + " nicht identifizieren: "},
      {"it", false, "mkvmerge non è riuscito a identificare " + missing + ": "},
  };
  // The VOB holds the German stream only; the stream files lack the English one.
  writeFile(homeFile("media/title.vob"), mpegProgramStream({0x80}));
  configurePgcDemux(nlohmann::json{{"skip", nlohmann::json::array({"AudioFile_81*"})}});
  auto model = loadTwoTitles();
  TTitle_Data &title = *model->GetIFO(0)->GetTitle(0);
  InterfaceLanguageScope language;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.fromVob ? " VOB" : " stream files"));
    // Asserted, because a failed switch would compare the message with the text of another
    // language.
    ASSERT_TRUE(language.Switch(QString::fromLatin1(c.language)));
    DVD2mkvSettings().VobDemux = c.fromVob;
    // Each case starts without a work folder, so no file of the case before can satisfy a lookup.
    QDir(work("I1_T1")).removeRecursively();
    const DvdJobRecord record = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
    const QString details = record.details().join(u'\n');
    // A search instead of an equality test: the stream file messages go on after the colon with
    // words that are not part of the expected text.
    EXPECT_TRUE(details.contains(c.detail)) << record.dump().toStdString();
  }
}

// In one-click mode the job gets neither a title nor a sub mode. It finds the selected titles
// itself and prepares and muxes them in one run.
TEST_F(DvdWorkerTest, OneClickMuxesEverySelectedTitleFromStreamFiles) {
  DVD2mkvSettings().VobDemux = false;
  DVD2mkvSettings().DVD2mkvMode = dvdMode1Click;
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  ifo.GetTitle(1)->Selected = true;  // title 1 stays out

  auto job = makeJob(model);
  const DvdJobRecord record = run(*job);
  // The list is the prepare steps 0 to 12 followed by the create steps 17 to 24, the same two
  // lists that single mode logs in two jobs. One end signal closes both halves.
  EXPECT_EQ(record.steps, (Steps{0, 1, 4, 5, 7, 8, 9, 9, 12, 17, 19, 41, 26, 24}))
      << record.dump().toStdString();
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone ok"});
  const QString w = work("I1_T2");
  // With the VOB mode off, "-m2v" takes the place of "-vob", "-noaud" and "-sub", and the tracks
  // below then point at separate video and audio files.
  EXPECT_EQ(discFakeCalls(m_pgcDemux),
            (QList<QStringList>{{"-pgc", "2", "-m2v", homeFile("dvd/VIDEO_TS/VTS_01_0.IFO"), w}}));
  const TTitle_Data &title = *ifo.GetTitle(1);
  EXPECT_EQ(title.VideoTrack()->FileName, w + "/VideoFile.m2v");
  EXPECT_EQ(title.GetTrack(1)->FileName, w + "/AudioFile_80.ac3");
  EXPECT_EQ(title.GetTrack(1)->TrackID, "0");
  ASSERT_EQ(record.chapters.size(), 1);
  EXPECT_EQ(record.chapters[0].caption, "chapters.xml");  // no file name typed
  const QString mkv = w + "/I1_T2.mkv";
  EXPECT_EQ(trackSummary(identifyJson(mkv)),
            (QStringList{"video MPEG-1/2 eng", "audio AC-3 ger", "audio AC-3 eng", "subtitles VobSub ger",
                         "subtitles VobSub eng"}));
  // Title 1 was not selected, so the job must not even have made a folder for it.
  EXPECT_FALSE(QFileInfo::exists(work("I1_T1")));
}

// Both titles are prepared and then one work folder is deleted. The batch has to pass over that
// title and go on, and the ready flags tell which titles a later batch may still take.
TEST_F(DvdWorkerTest, BatchMuxesThePreparedTitlesAndSkipsAVanishedFolder) {
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  for (TTitle_Data *title : ifo.Titles) {
    title->Selected = true;
    ASSERT_EQ(runTitleJob(model, title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});
    // The batch job below is given no title. It finds its titles through this flag, which the test
    // sets after each successful preparation.
    title->ReadyForBatch = true;
  }
  ASSERT_TRUE(QDir(work("I1_T2")).removeRecursively());

  auto batch = [&] {
    auto job = makeJob(model);
    job->SubMode = TDVD2mkvThread::SubBatch;
    return run(*job);
  };
  Disc2mkvSettings().MuxMkFilesManually = true;
  const DvdJobRecord manual = batch();
  // Title 1 gives 0, 17, 19, 41 and 22; title 2, whose folder is gone, gives 0 and 42. Step 22
  // stands where the automatic run below has 26 and 24, so mkvmerge was not run.
  EXPECT_EQ(manual.steps, (Steps{0, 17, 19, 41, 22, 0, 42})) << manual.dump().toStdString();
  EXPECT_EQ(manual.ends, QStringList{"RunBatchDone 0"});
  // In manual mode the title stays ready, which is why the second batch can take it again.
  EXPECT_TRUE(ifo.GetTitle(0)->ReadyForBatch);

  Disc2mkvSettings().MuxMkFilesManually = false;
  const DvdJobRecord muxed = batch();
  EXPECT_EQ(muxed.steps, (Steps{0, 17, 19, 41, 26, 24, 0, 42})) << muxed.dump().toStdString();
  EXPECT_EQ(muxed.ends, QStringList{"RunBatchDone 1"});
  // A finished mux takes the title out of the batch, while the skipped title 2 keeps its flag.
  EXPECT_FALSE(ifo.GetTitle(0)->ReadyForBatch);
  EXPECT_TRUE(ifo.GetTitle(1)->ReadyForBatch);
  EXPECT_EQ(identify(work("I1_T1/I1_T1.mkv")).Tracks.size(), 5u);
}

// Three kinds of source shape PgcDemux's arguments here: an angle, an installed PgcDemuxMod, and a
// menu. The modified program is made to fail at once, because its arguments are all the test needs
// from it.
TEST_F(DvdWorkerTest, ArgumentsOfAnglesTheModifiedProgramAndMenus) {
  const QString mod = install("PgcDemux", "PgcDemuxMod");
  configureDiscFake(mod, R"({"exit": 3})");  // enough to see its arguments
  IfoPgc angles;
  angles.cells = {{0, secondsTime(60), 1, 1},
                  {1, secondsTime(30), 2, 1},
                  {3, secondsTime(30), 3, 1},
                  {0, secondsTime(60), 4, 1}};
  // Programs begin at cells 1, 2 and 4. Cells 2 and 3 are the two angles of one block, so no
  // program begins at cell 3.
  angles.programMap = {1, 2, 4, 4};
  // 60 + 30 + 60 seconds: a viewer sees one of the two 30-second angle cells, so the block counts
  // once although the cells add up to 180.
  angles.time = secondsTime(150);
  IfoFile file = makeIfoFile({makeIfoPgc({}), makeIfoPgc({}), angles});
  file.menuSubPic = {subPicAttribute(nullptr)};
  IfoPgc menuPgc = makeIfoPgc({{9}, 30, 1});
  IfoPgc silent = menuPgc;
  silent.time = secondsTime(0);
  // The second language unit begins with a menu of no length. It checks that a menu passed over in
  // the list still counts in the numbering.
  file.menus = {{"en", {menuPgc, menuPgc}}, {"de", {silent, menuPgc}}};
  writeDvd(file);
  auto model = loadDvd(homeFile("dvd"));
  TIFO_Data &ifo = *model->GetIFO(0);
  // Titles 1 and 2 give one entry each and title 3 gives one for each of its two angles, so index
  // 3 is title 3, angle 2.
  ASSERT_EQ(ifo.Titles.Count(), 4);

  auto job = makeJob(model);
  job->SubMode = TDVD2mkvThread::SubPrepare;
  job->TitleMode = true;
  job->IFO = &ifo;
  job->Title = ifo.GetTitle(3);  // title 3, angle 2
  const DvdJobRecord title = run(*job);
  const QString ifoFile = homeFile("dvd/VIDEO_TS/VTS_01_0.IFO");
  EXPECT_EQ(discFakeCalls(mod), (QList<QStringList>{{"-pgc", "3", "-ang", "2", "-guism", "-vob", "-noaud",
                                                     "-sub", ifoFile, work("I1_T3_A2")}}));
  EXPECT_EQ(title.lines.value(0).mid(8), "> {---------- IFO 1: Title 3(Angle 2) ----------}");
  // The exit code 3 set above ends the job as failed, after the arguments were recorded.
  EXPECT_EQ(title.ends, QStringList{"UseTitleDone 0"});

  // A menu always runs the plain program, without its window option and with stream files.
  TMenu_Data &menu = *ifo.GetMenu(2);
  // Menu numbers run on across the language units: 1 and 2 in the first, 3 and 4 in the second.
  // Number 3 is the silent one and is missing from the list, so index 2 holds number 4, shown in
  // the log as menu 2.2.
  ASSERT_EQ(menu.MenuIndex, "4");
  auto menuJob = makeJob(model);
  menuJob->SubMode = TDVD2mkvThread::SubPrepare;
  menuJob->IFO = &ifo;
  menuJob->Menu = &menu;
  const DvdJobRecord menuRun = run(*menuJob);
  // A menu's log starts with 28 where a title's starts with 0. The steps after it are those of a
  // title with one subtitle stream.
  EXPECT_EQ(menuRun.steps, (Steps{28, 1, 4, 5, 7, 8, 9, 12})) << menuRun.dump().toStdString();
  EXPECT_EQ(menuRun.lines.value(0).mid(8), "> {---------- IFO 1: Menu 2.2 ----------}");
  EXPECT_EQ(discFakeCalls(m_pgcDemux),
            (QList<QStringList>{{"-pgc", "4", "-menu", "-m2v", ifoFile, work("I1_LU2_M2")}}));
  // The menu's subtitle has no language: "und" for mkvmerge, the attribute's code for the index.
  ASSERT_EQ(menu.Tracks.Count(), 2);
  const TDataSubPic *sub = AsSubPic(menu.GetTrack(1));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->LanguageCode, "und");
  EXPECT_EQ(sub->IdxLanguage, "xx");

  // Another job on the same menu: the tracks it muxes are those the first job left in the model.
  menuJob = makeJob(model);
  menuJob->SubMode = TDVD2mkvThread::SubCreate;
  menuJob->IFO = &ifo;
  menuJob->Menu = &menu;
  EXPECT_EQ(run(*menuJob).ends, QStringList{"CreateMKVDone ok"});
  EXPECT_EQ(trackSummary(identifyJson(work("I1_LU2_M2/I1_LU2_M2.mkv"))),
            (QStringList{"video MPEG-1/2 eng", "subtitles VobSub und"}));
}

// Multi-Edition works in two jobs. The demux takes the main title whole and from the others the
// VobIDs it lacks; the mux then joins the segments, which needs the same list of tracks in every
// part. Dummies fill the places where a segment has no stream of its own.
TEST_F(DvdWorkerTest, MultiEditionDemuxesTheAddedVobIDsWithDummiesAndMuxesEditions) {
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  // The segment of VobID 5 lacks the English subtitles; the main title's English stream has
  // forced captions, so the segment gets a forced and a full dummy.
  configurePgcDemux({{"vid", {{"5", {{"subs", {"0x20", "None"}}}}}}});
  configureBDSup2Sub(R"({"forced": {"Subpictures_21*": 1}})");
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  ifo.GetTitle(0)->Selected = true;
  ifo.GetTitle(0)->EditionName = "Theatrical";
  ifo.GetTitle(1)->Selected = true;
  ifo.GetTitle(1)->EditionName = "Extended";

  // The job gets an IFO but no title. It settles the main title itself, and the test reads that
  // from the IFO afterwards.
  auto demux = makeJob(model);
  demux->MultiDemux = true;
  demux->IFO = &ifo;
  const DvdJobRecord demuxed = run(*demux);
  EXPECT_EQ(demuxed.ends, QStringList{"DemuxMultiDone 1"}) << demuxed.dump().toStdString();
  // After 31 the main title logs 32 to 10 and the segment 33 to 9. The segment has a single 9
  // because VobID 5 lacks the English subtitles, and the two 35s are the forced and the full dummy
  // that replace them.
  EXPECT_EQ(demuxed.steps, (Steps{31, 32, 4, 5, 7, 8, 9, 9, 10, 33, 4, 5, 7, 8, 9, 35, 35, 12, 41}))
      << demuxed.dump().toStdString();
  EXPECT_TRUE(ifo.SegmentsDemuxed);
  EXPECT_EQ(ifo.VobIDText, "1,2,3,4,5");
  TTitle_Data &main = *ifo.MainTitle;
  const QString w = work("I1_T1");
  const QString ifoFile = homeFile("dvd/VIDEO_TS/VTS_01_0.IFO");
  // The main title already holds VobIDs 1 to 4, so the second call asks for VobID 5 alone. It
  // takes it from title 2, where it is played, and puts the files in a folder named after the
  // VobID.
  EXPECT_EQ(discFakeCalls(m_pgcDemux),
            (QList<QStringList>{{"-pgc", "1", "-vob", "-noaud", "-sub", ifoFile, w},
                                {"-pgc", "2", "-vid", "5", "-vob", "-noaud", "-sub", ifoFile, w + "/5"}}));

  // Parallel track lists: the same kind and stream at every index, forced before full.
  ASSERT_EQ(main.SegmentTitles.Count(), 1);
  const TTitle_Data &segment = *main.GetSegmentTitle(0);
  // Six, not five: the forced captions in the English stream add a forced track before the full
  // one. The segment has to reach the same number through its dummies.
  ASSERT_EQ(main.Tracks.Count(), 6);
  ASSERT_EQ(segment.Tracks.Count(), 6);
  QStringList mainStreams, segmentFiles;
  // Starts at 1 because the video is at index 0. The loop compares kind, stream ID and forced flag
  // pair by pair, since a shift by one place would join unlike streams.
  for (int i = 1; i < 6; ++i) {
    const TDataTrack *a = main.GetTrack(i), *b = segment.GetTrack(i);
    const QString kind = AsAudio(a) ? "audio" : "sub";
    EXPECT_EQ(kind, AsAudio(b) ? "audio" : "sub");
    const QString id = AsAudio(a) ? AsAudio(a)->StreamID : AsSubPic(a)->StreamID;
    EXPECT_EQ(id, AsAudio(b) ? AsAudio(b)->StreamID : AsSubPic(b)->StreamID);
    if (AsSubPic(a)) {
      EXPECT_EQ(AsSubPic(a)->ForcedOnly, AsSubPic(b)->ForcedOnly);
    }
    mainStreams << id + (AsSubPic(a) && AsSubPic(a)->ForcedOnly ? " forced" : "");
    segmentFiles << QFileInfo(b->FileName).fileName();
  }
  EXPECT_EQ(mainStreams, (QStringList{"0x80", "0x81", "0x20", "0x21 forced", "0x21"}));
  // Both English places of the segment use the same dummy file.
  EXPECT_EQ(segmentFiles, (QStringList{"VTS_01_1.VOB", "VTS_01_1.VOB", "Subpictures_20.idx",
                                       "Subpictures_21_dummy.idx", "Subpictures_21_dummy.idx"}));
  // The dummy carries the main track's palette and language.
  const QStringList dummy = QString::fromUtf8(readFile(w + "/5/Subpictures_21_dummy.idx")).split("\r\n");
  // The dummy's lines end in CR LF and this index is split at LF alone. The comparison of the
  // palette lines would fail if a carriage return were left at the end of one of them. The
  // positions below count from 0, so 31 is the 32nd line.
  const QStringList full = QString::fromUtf8(readFile(w + "/Subpictures_21.idx")).split("\n");
  EXPECT_EQ(dummy.value(31), full.value(31));
  EXPECT_EQ(dummy.value(40), "id: en, index: 0");
  EXPECT_EQ(dummy.value(39), "# English");

  ASSERT_EQ(demuxed.chapters.size(), 1);
  // One edition for each selected title.
  EXPECT_EQ(demuxed.chapters[0].set->Count(), 2);

  auto mux = makeJob(model);
  mux->IFO = &ifo;
  mux->TitleMode = true;
  // The mux job is pointed at the main title; the segments come along through its SegmentTitles.
  mux->Title = ifo.MainTitle;
  const DvdJobRecord muxed = run(*mux);
  // Step 14 comes first and goes with the tags file. When the tags can't be made, step 15 stands
  // in its place and the job ends there, as the test of writer failures shows.
  EXPECT_EQ(muxed.steps, (Steps{14, 17, 19, 26, 24})) << muxed.dump().toStdString();
  EXPECT_EQ(muxed.ends, QStringList{"CreateMKVDone ok"});
  ASSERT_EQ(muxed.tags.size(), 1);
  EXPECT_EQ(muxed.tags[0].path, w + "/tags.xml");
  const QString mkv = w + "/I1_T1.mkv";
  EXPECT_EQ(trackSummary(identifyJson(mkv)),
            (QStringList{"video MPEG-1/2 eng", "audio AC-3 ger", "audio AC-3 eng", "subtitles VobSub ger",
                         "subtitles VobSub eng", "subtitles VobSub eng"}));
  const nlohmann::json json = identifyJson(mkv);
  EXPECT_EQ(editionCount(mkv), 2);
  // Two editions with four chapters each.
  EXPECT_EQ(chapterEntries(json), 8);
  EXPECT_FALSE(json.value("global_tags", nlohmann::json::array()).empty());
}

// ---- PgcDemux's log into tracks

TEST_F(DvdWorkerTest, PgcDemuxLogTable) {
  // The chain plays audio 0x80 (German), 0x81 (English) and subtitles 0x20 (German), 0x21
  // (English); the log says which streams PgcDemux wrote, in its own slot order.
  struct Case {
    const char *name;
    nlohmann::json log;  // the stand-in's "audio", "delays", "subs"
    bool useDelays;
    QStringList tracks;  // after the video: "audio|sub <id> <language> [<delay>]"
  };
  // In the second case the slots are 0x81 and 0x80 with delays 10 and 20: the tracks come out in
  // the chain's order, yet 0x80 keeps the 20 of its own slot. In the third case the skipped first
  // slot still counts, so 0x81 gets the second delay, 30. In the fourth, 0x82 and 0x25 have no
  // description in the title set and give no track.
  const Case cases[] = {
      {"every stream", {}, true, {"audio 0x80 de 0", "audio 0x81 en -40", "sub 0x20 de", "sub 0x21 en"}},
      {"slots in another order: the chain's order, each delay with its slot",
       {{"audio", {"0x81", "0x80"}}, {"delays", {10, 20}}, {"subs", {"0x21", "0x20"}}},
       true,
       {"audio 0x80 de 20", "audio 0x81 en 10", "sub 0x20 de", "sub 0x21 en"}},
      {"None slots are skipped",
       {{"audio", {"None", "0x81"}}, {"delays", {0, 30}}, {"subs", {"None", "0x21"}}},
       true,
       {"audio 0x81 en 30", "sub 0x21 en"}},
      {"streams the title set does not describe are left out",
       {{"audio", {"0x80", "0x82"}}, {"subs", {"0x25", "0x20"}}},
       true,
       {"audio 0x80 de 0", "sub 0x20 de"}},
      {"PgcDemux's delays not wanted",
       {{"delays", {100, -40}}},
       false,
       {"audio 0x80 de 0", "audio 0x81 en 0", "sub 0x20 de", "sub 0x21 en"}},
      {"no audio and no subtitles: the video alone",
       {{"audio", nlohmann::json::array()}, {"subs", nlohmann::json::array()}},
       true,
       {}},
  };
  auto model = loadTwoTitles();
  TTitle_Data &title = *model->GetIFO(0)->GetTitle(0);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DVD2mkvSettings().UsePDMAudioDelays = c.useDelays;
    configurePgcDemux(c.log.is_null() ? nlohmann::json::object() : c.log);
    // The same title is prepared again for every case, so the tracks of one run have to replace
    // those of the run before.
    const DvdJobRecord record = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
    EXPECT_EQ(record.ends, QStringList{"UseTitleDone 1"}) << record.dump().toStdString();
    ASSERT_GE(title.Tracks.Count(), 1);
    EXPECT_NE(title.VideoTrack(), nullptr);
    QStringList tracks;
    // Index 0 is the video, checked just above; the table lists what follows it.
    for (int i = 1; i < title.Tracks.Count(); ++i) {
      if (const TDataAudio *audio = AsAudio(title.GetTrack(i)))
        tracks << QString("audio %1 %2 %3").arg(audio->StreamID, audio->LanguageCode, audio->Delay);
      else if (const TDataSubPic *sub = AsSubPic(title.GetTrack(i)))
        tracks << QString("sub %1 %2").arg(sub->StreamID, sub->LanguageCode);
    }
    EXPECT_EQ(tracks, c.tracks);
  }
}

// ---- Known faults

TEST_F(DvdWorkerTest, PgcDemuxFailuresAreLoggedWhetherOrNotItWroteItsLog) {
  struct Case {
    const char *config;
    Steps steps;
    const char *detail;
  };
  // Exit code 2 with a log ends after step 1 with a detail that names the code. Without a log,
  // step 2 is reported and there is no detail, and this holds for exit code 0 in the second case
  // as well as for 1 in the third.
  const Case cases[] = {
      {R"({"exit": 2})", {0, 1}, "Abort: PgcDemux(Mod) ended with exit code 2."},
      {R"({"skip": ["LogFile.txt"]})", {0, 1, 2}, ""},
      {R"({"exit": 1, "skip": ["LogFile.txt"]})", {0, 1, 2}, ""},
  };
  auto model = loadTwoTitles();
  TTitle_Data &title = *model->GetIFO(0)->GetTitle(0);
  // A prepared title first: a failed demux must not leave the tracks of this run, whose files
  // went with the emptied work folder.
  ASSERT_EQ(runTitleJob(model, &title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});
  ASSERT_FALSE(title.Tracks.IsEmpty());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.config);
    QDir(work("I1_T1")).removeRecursively();
    configureDiscFake(m_pgcDemux, c.config);
    const DvdJobRecord record = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
    // Detail lines are taken out of the step list here because their text is compared on its own
    // below.
    const Steps withoutDetails = [&] {
      Steps steps;
      for (int step : record.steps)
        if (step != dlsDetail)
          steps << step;
      return steps;
    }();
    EXPECT_EQ(withoutDetails, c.steps) << record.dump().toStdString();
    // Ten characters are cut off: the eight at the start of a log line and the "> " after them.
    // When there is no detail the text is empty and stays so.
    EXPECT_EQ(record.details().join("|").mid(10), c.detail);
    EXPECT_EQ(record.ends, QStringList{"UseTitleDone 0"});
    EXPECT_TRUE(title.Tracks.IsEmpty());
  }
}

TEST_F(DvdWorkerTest, StreamUsesAreMatchedByTheWholeTitleNumber) {
  // Title 3 plays its stream 0x80 through audio attribute 2 (German); title 31 plays it through
  // attribute 1 (French), whose uses then read ",0x8031": that is no use by title 3.
  Disc2mkvSettings().MinChapterCount = 0;
  // The list counts from 0, so entry 2 is title 3 and entry 30 is title 31. At least 31 titles are
  // needed to get a number that begins with another title's number.
  std::vector<IfoPgc> pgcs(31, makeIfoPgc({{1}, 10, 1}));
  pgcs[2] = makeIfoPgc({});
  pgcs[2].audioControls = {};
  pgcs[2].audioControls[1] = 0x8000;  // attribute 2, stream 0 -> 0x80
  pgcs[30].audioControls = {};
  pgcs[30].audioControls[0] = 0x8000;  // attribute 1, stream 0 -> 0x80
  // The other titles play no audio, so each attribute has exactly one use and the texts checked
  // below hold nothing else.
  for (int i : {0, 1}) pgcs[size_t(i)].audioControls = {};
  for (int i = 3; i < 30; ++i) pgcs[size_t(i)].audioControls = {};
  IfoFile file = makeIfoFile(pgcs);
  file.titleAudio = {audioAttribute(0, "fr"), audioAttribute(0, "de")};
  writeDvd(file);
  configurePgcDemux({{"audio", {"0x80"}}, {"subs", nlohmann::json::array()}});
  auto model = loadDvd(homeFile("dvd"));
  TIFO_Data &ifo = *model->GetIFO(0);
  // A use is written as a comma, the stream ID and the title number, with nothing between the last
  // two. A plain search for ",0x803" would also hit ",0x8031" in the first attribute and make the
  // stream French, so the end of the number has to be matched too.
  ASSERT_EQ(ifo.TitleAudio[0].Occurrences, ",0x8031");
  ASSERT_EQ(ifo.TitleAudio[1].Occurrences, ",0x803");
  // Title 3 is the first entry of the list, so it is fetched with index 0. The check guards the
  // rest of the test against a change in which titles are listed.
  ASSERT_EQ(ifo.GetTitle(0)->TitleNumber, 3);
  runTitleJob(model, ifo.GetTitle(0), TDVD2mkvThread::SubPrepare);
  const TDataAudio *audio = AsAudio(ifo.GetTitle(0)->GetTrack(1));
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->LanguageCode, "de");
}

TEST_F(DvdWorkerTest, ForcedTracksStayBeforeTheirFullTracksAlsoForUnlistedStreams) {
  // The chain's first subpicture stream is 0x20/0x21, its second 0x23/0x22 in its four forms:
  // the table places one stream of each, and 0x23 follows as a stream the table did not place.
  IfoPgc pgc = makeIfoPgc({});
  pgc.subPicControls = {};
  // Each byte stands for one display form and holds a stream number in its low bits; the top bit
  // of the whole value marks the entry as present. Here the numbers are 0, 1, 1, 1, so 0x20 and
  // 0x21. The next value gives 3, 2, 3, 2, so 0x23 and 0x22.
  pgc.subPicControls[0] = 0x80010101u;
  pgc.subPicControls[1] = 0x83020302u;
  IfoFile file = makeIfoFile({pgc});
  writeDvd(file);
  configurePgcDemux({{"subs", {"0x22", "0x23", "0x21"}}});
  // A plain number applies to every subtitle file, so each of the three streams gets a forced
  // track; the Multi-Edition test uses a pattern to pick one.
  configureBDSup2Sub(R"({"forced": 1})");
  auto model = loadDvd(homeFile("dvd"));
  TTitle_Data &title = *model->GetIFO(0)->GetTitle(0);
  const DvdJobRecord record = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
  EXPECT_EQ(record.ends, QStringList{"UseTitleDone 1"}) << record.dump().toStdString();
  QStringList order;
  // The video and the two audio tracks come first, so the subtitles start at index 3.
  for (int i = 3; i < title.Tracks.Count(); ++i) {
    const TDataSubPic *sub = AsSubPic(title.GetTrack(i));
    ASSERT_NE(sub, nullptr);
    order << sub->StreamID + (sub->ForcedOnly ? " forced" : "");
    if (sub->ForcedOnly) {
      EXPECT_EQ(sub->PairLead, TDataSubPic::PairForcedHalf);
      // The prefix "0x" is cut from the stream ID: 0x22 gives Subpictures_22_forced.idx.
      EXPECT_EQ(sub->FileName, title.WorkFolder + "/Subpictures_" + sub->StreamID.mid(2) + "_forced.idx");
    }
  }
  EXPECT_EQ(order, (QStringList{"0x21 forced", "0x21", "0x22 forced", "0x22", "0x23 forced", "0x23"}));
}

// Three failures before mkvmerge gets its turn: a bad output name, a title without video, and
// missing chapters for the tags. Each must end the job with its failed signal, because whoever
// started the job waits for that signal.
TEST_F(DvdWorkerTest, WriterFailuresAreReportedAndStopTheJob) {
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  TTitle_Data &title = *ifo.GetTitle(0);
  ASSERT_EQ(runTitleJob(model, &title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});

  // A typed name that would put the Matroska file elsewhere.
  title.FileName = "../elsewhere";
  DvdJobRecord record = runTitleJob(model, &title, TDVD2mkvThread::SubCreate);
  // The detail comes before step 18 here, while for the missing video track below it comes after;
  // the order tells the two failures apart.
  EXPECT_EQ(record.steps, (Steps{dlsDetail, 18})) << record.dump().toStdString();
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone failed"});

  // A title the option writer cannot describe.
  title.FileName.clear();
  // Index 0 is the video track.
  title.Tracks.Delete(0);
  record = runTitleJob(model, &title, TDVD2mkvThread::SubCreate);
  EXPECT_EQ(record.steps, (Steps{18, dlsDetail})) << record.dump().toStdString();
  EXPECT_TRUE(record.details().value(0).contains("has no video track"));
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone failed"});
  // The options could not be written, so mkvmerge must not have been started.
  EXPECT_TRUE(record.mkvmerge.isEmpty());

  // The Multi-Edition tags need the chapters that only the demux writes.
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  // The Multi-Edition demux job is left out on purpose. The test selects the titles and builds the
  // main title and the segment map by hand, to reach the mux in a state where the demux wrote
  // nothing.
  for (TTitle_Data *t : ifo.Titles) t->Selected = true;
  ifo.CollectSelectedTitles();
  ifo.BuildSegmentMap();
  // The preparation above gave this title chapters, so they have to be dropped for the tags to
  // lack them.
  ifo.MainTitle->Chapters.reset();
  auto job = makeJob(model);
  job->IFO = &ifo;
  job->TitleMode = true;
  job->Title = ifo.MainTitle;
  record = run(*job);
  EXPECT_EQ(record.steps, (Steps{15, dlsDetail})) << record.dump().toStdString();
  EXPECT_EQ(record.ends, QStringList{"CreateMKVDone failed"});
}

// A job whose body fails with an exception after its work.
class ThrowingJob : public TDVD2mkvThread {
public:
  using TDVD2mkvThread::TDVD2mkvThread;

protected:
  bool Execute() override {
    // The real work runs to its end first and its result is dropped, so the exception meets a job
    // that has already done its steps.
    TDVD2mkvThread::Execute();
    throw std::runtime_error("the disk is on fire");
  }
};

TEST_F(DvdWorkerTest, AnExceptionIsLoggedAndEndsTheJobWithItsEndSignal) {
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  // Made directly instead of through makeJob, since the test needs the derived class; the job's
  // fields are then set by hand.
  ThrowingJob job(model, TDvdJobContext::FromSettings());
  job.SubMode = TDVD2mkvThread::SubPrepare;
  job.TitleMode = true;
  job.IFO = &ifo;
  job.Title = ifo.GetTitle(0);
  const DvdJobRecord record = run(job);
  // QList::value gives a default for an index out of range, so an empty list fails the comparison
  // instead of crashing the test.
  EXPECT_EQ(record.steps.value(record.steps.size() - 1), dlsDetail);
  EXPECT_TRUE(record.lines.last().endsWith("The job stopped on an unexpected error: the disk is on fire"));
  // The signal still reports success, because the preparation had finished before the exception
  // was thrown.
  EXPECT_EQ(record.ends, QStringList{"UseTitleDone 1"});
}

TEST_F(DvdWorkerTest, CancelEndsARunningProgramAndTheJobKeepsTheModelThePageDropped) {
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  configurePgcDemux({{"sleep", kStoppedToolSeconds}});
  auto job = makeJob(model);
  job->SubMode = TDVD2mkvThread::SubPrepare;
  job->TitleMode = true;
  job->IFO = &ifo;
  job->Title = ifo.GetTitle(0);
  const DvdJobRecord record = run(*job, [&] {
    ASSERT_TRUE(waitForFile(m_pgcDemux + ".calls"));
    // Drop the page's hold on the model while the job runs: the job keeps it alive.
    model.reset();
    job->RequestStop();
  });  // PgcDemux would sleep for an hour: the job ended because it was cancelled
  // Nothing follows step 1: a cancelled program is not logged as a failed one.
  EXPECT_EQ(record.steps, (Steps{0, 1}));
  EXPECT_EQ(record.ends, QStringList{"UseTitleDone 0"});
  EXPECT_TRUE(QFileInfo(work("I1_T1")).isDir());  // a cancelled step keeps its folder
  ASSERT_TRUE(job->Model());
  // The reference taken at the start is still good because the job owns a share of the model; the
  // test gave up its own during the run.
  EXPECT_EQ(job->Model()->GetIFO(0), &ifo);

  auto early = makeJob(job->Model());
  early->SubMode = TDVD2mkvThread::SubCreate;
  early->TitleMode = true;
  early->IFO = &ifo;
  early->Title = ifo.GetTitle(0);
  // The stop is requested before the job starts, which is a different path from stopping a running
  // program.
  early->RequestStop();
  const DvdJobRecord nothing = run(*early);
  EXPECT_TRUE(nothing.lines.isEmpty());
  // It does nothing, and still ends, so that the page that started it is free again.
  EXPECT_EQ(nothing.ends, QStringList{"CreateMKVDone failed cancelled"});
}

TEST_F(DvdWorkerTest, TheWorkFolderIsNeverMadeOfAPathAndOnlyOwnFoldersAreEmptied) {
  auto model = loadTwoTitles();
  TTitle_Data &title = *model->GetIFO(0)->GetTitle(0);
  DVD2mkvSettings().FileNameAsSubFolder = true;
  title.FileName = "../escape";
  DvdJobRecord record = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
  // The name is refused before anything is made: step 3 follows the detail and PgcDemux is not
  // called.
  EXPECT_EQ(record.steps, (Steps{0, dlsDetail, 3})) << record.dump().toStdString();
  EXPECT_FALSE(QFileInfo::exists(homeFile("escape")));
  EXPECT_TRUE(discFakeCalls(m_pgcDemux).isEmpty());

  // A folder of the work folder's name that the user keeps stays as it is.
  DVD2mkvSettings().FileNameAsSubFolder = false;
  title.FileName = "Movie";
  QDir().mkpath(work("I1_T1"));
  writeFile(work("I1_T1/keep.txt"), "mine");
  record = runTitleJob(model, &title, TDVD2mkvThread::SubPrepare);
  // Here step 3 comes before its detail. The folder exists but holds no sign of an earlier job, so
  // it is neither emptied nor used.
  EXPECT_EQ(record.steps, (Steps{0, 3, dlsDetail})) << record.dump().toStdString();
  EXPECT_EQ(readFile(work("I1_T1/keep.txt")), "mine");

  // A work folder of an earlier job is made afresh; with the file name as sub-folder it goes there.
  QDir(work("I1_T1")).removeRecursively();
  ASSERT_EQ(runTitleJob(model, &title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});
  // The run just before made this folder, so it counts as the program's own, and a stray file in
  // it goes when the next run makes it afresh.
  writeFile(work("I1_T1/stale.txt"), "old");
  ASSERT_EQ(runTitleJob(model, &title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});
  EXPECT_FALSE(QFileInfo::exists(work("I1_T1/stale.txt")));
  DVD2mkvSettings().FileNameAsSubFolder = true;
  ASSERT_EQ(runTitleJob(model, &title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});
  // The typed name becomes a folder of its own and the usual I1_T1 lies inside it.
  EXPECT_EQ(title.WorkFolder, work("Movie/I1_T1"));
}

// ---- mkvmerge's end, the temp folder and the Java form of BDSup2Sub

TEST_F(DvdWorkerTest, MkvmergeExitCodesAndTheTempFolder) {
  struct Case {
    int exitCode;
    Steps steps;
    bool warning, folderKept;
  };
  // Exit code 1 is a success with a warning: step 24, one extra sentence and the folder removed.
  // Exit code 2 is a failure: step 25, and the folder stays.
  const Case cases[] = {{0, {26, 24}, false, false}, {1, {26, 24}, true, false}, {2, {26, 25}, false, true}};
  Disc2mkvSettings().DeleteTempFolder = 1;
  Disc2mkvSettings().SaveMKV2TempDir = false;
  QDir().mkpath(homeFile("mkvtoolnix"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.exitCode);
    FakeToolOptions mkvmerge;
    mkvmerge.stdoutText = "Progress: 100%\n";
    mkvmerge.exitCode = c.exitCode;
    writeFakeTool(homeFile("mkvtoolnix"), "mkvmerge", mkvmerge);
    SetMKVToolNixFolder(homeFile("mkvtoolnix"));
    // The same end is tried on a folder with the program's marker file and on one without it. The
    // marker decides whether the folder may be deleted.
    for (bool own : {true, false}) {
      const QString folder = work(own ? "own" : "foreign");
      QDir().mkpath(folder);
      if (own)
        writeFile(folder + "/.quillon-dvd-work", "");
      writeFile(folder + "/mtxOptions.json", "[]");
      TTitle_Data title;
      title.WorkFolder = folder;
      // The job is not started as a thread. RunMkvmerge is called on the test's thread, so the
      // lambda below runs right away and needs no lock.
      TDVD2mkvThread job(std::make_shared<TDVD2mkv>(), TDvdJobContext{});
      job.TitleMode = true;
      job.Title = &title;
      Steps steps;
      QStringList lines;
      QObject::connect(&job, &TDVD2mkvThread::LogLine, [&](int step, const QString &line) {
        steps << step;
        lines << line;
      });
      EXPECT_EQ(job.RunMkvmerge(false), c.exitCode < 2);
      EXPECT_EQ(steps, c.steps);
      EXPECT_EQ(lines.value(1).endsWith("--->   However, mkvmerge has issued at least one warning."),
                c.warning);
      // A folder without the marker stays whatever the exit code is. One with the marker goes on
      // exit codes 0 and 1 and stays on 2.
      EXPECT_EQ(QFileInfo(folder).isDir(), !own || c.folderKept) << (own ? "own" : "foreign");
    }
  }
}

// The files a DVD job writes outside its own work folder: the Matroska file beside it (with
// "SaveMKV2TempDir" off) and the forced-subtitle export above it (files named after the
// title's folder). A file of the user's under such a name is asked about first, with "Cancel"
// for Enter: kept, it stays as it was and the log says so; a file of an earlier run is replaced
// without a question.
TEST_F(DvdWorkerTest, FilesBesideTheWorkFolderReplaceOnlyFilesThisProgramWrote) {
  enum class Route { Mux, ForcedExport };
  // The dialog service takes ownership in the next line; this plain pointer serves to script
  // answers and read what was shown, and is good until the guard resets the service.
  auto *dialogs = new ScriptedDialogs;
  SetDialogService(std::unique_ptr<DialogService>(dialogs));
  // The guard also runs when an ASSERT leaves the test early, so later tests do not meet the
  // scripted dialogs.
  const auto restore = qScopeGuard([] { SetDialogService(nullptr); });
  Disc2mkvSettings().SaveMKV2TempDir = false;
  DVD2mkvSettings().FileNameAsSubFolder = true;
  configureBDSup2Sub(R"({"export": true, "forced": 1})");
  const QString w = work("W");
  // Numbers the user's files, so that every case starts from different content and the checksums
  // belong to their own case.
  int number = 0;
  for (const Route route : {Route::Mux, Route::ForcedExport}) {
    for (const TReplaceQuestionCase &c : kReplaceQuestionCases) {
      SCOPED_TRACE(std::string(route == Route::Mux ? "mux, " : "forced export, ") + c.name);
      QDir(homeFile("target")).removeRecursively();
      QDir().mkpath(w);
      // Without this marker the folder would count as foreign.
      writeFile(w + "/.quillon-dvd-work", "");
      writeFile(w + "/mtxOptions.json", "[]");
      writeFile(w + "/Subpictures_20.sub", "");
      // The file at stake: the Matroska file for the mux, the forced subtitle for the export. With
      // FileNameAsSubFolder on, the export goes to the folder above W.
      const QString output = route == Route::Mux ? work("Film.mkv") : work("de(0x20)_forced.sub");
      FakeToolOptions mkvmerge;
      mkvmerge.createFile = output;
      QDir().mkpath(homeFile("mkvtoolnix"));
      writeFakeTool(homeFile("mkvtoolnix"), "mkvmerge", mkvmerge);
      SetMKVToolNixFolder(homeFile("mkvtoolnix"));
      TTitle_Data title;
      title.WorkFolder = w;
      title.OutputFile = work("Film.mkv");
      TDataSubPic sub;
      sub.StreamID = "0x20";
      sub.LanguageCode = "de";
      sub.IdxLanguage = "de";
      QStringList asked;
      // Runs the route once and returns the log lines and whether a file was written. It is a
      // lambda because the case of an earlier own file needs it twice.
      const auto runRoute = [&] {
        TDvdJobContext context = TDvdJobContext::FromSettings();
        context.InterfaceLanguage = "en";
        // Notes the files first and then asks through the real function, so the test sees both
        // what the job asked for and what the dialog showed.
        context.AskReplace = [&asked](const QStringList &files) {
          asked << files;
          return AskReplaceForeignFiles(nullptr, files);
        };
        TDVD2mkvThread job(std::make_shared<TDVD2mkv>(), context);
        job.TitleMode = true;
        job.Title = &title;
        if (route == Route::ForcedExport) {
          job.SubtitleOnly = true;
          job.SubSourceFile = w + "/Subpictures_20.sub";
          job.SubData = &sub;
          // The question is asked on this thread while the job waits for it.
          const DvdJobRecord record =
              run(job, [&job] { EXPECT_TRUE(waitUntil([&job] { return job.isFinished(); })); });
          return std::pair(record.lines, !record.exported.isEmpty());
        }
        // The mux step of a title's job, on the window's thread as a test calls it.
        QStringList lines;
        QObject::connect(&job, &TDVD2mkvThread::LogLine, [&](int, const QString &line) { lines << line; });
        const bool muxed = job.RunMkvmerge(false);
        return std::pair(lines, muxed);
      };
      if (c.there == TFileThere::UsersFile) {
        writeFile(output, "the user's own " + QByteArray::number(++number));
      } else if (c.there == TFileThere::OwnEarlierFile) {
        // An own earlier file is made by a real run of the same route, so that it is known as the
        // program's in the way it would be in use.
        ASSERT_TRUE(runRoute().second);
        ASSERT_TRUE(QFileInfo::exists(output));
      }
      const QByteArray before = sha1Of(output);
      // The run that made the earlier file may have left entries here; what is counted has to come
      // from the run under test.
      asked.clear();
      dialogs->shown.clear();
      dialogs->answers = {c.key};
      const auto [lines, wrote] = runRoute();
      const bool question = c.there == TFileThere::UsersFile;
      EXPECT_EQ(asked, question ? QStringList{output} : QStringList());
      ASSERT_EQ(dialogs->shown.size(), question ? 1 : 0);
      if (question) {
        EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
        EXPECT_TRUE(dialogs->shown[0].text.contains(QDir::toNativeSeparators(output)));
      }
      // Without a question the file is written. With one, OK alone lets it be replaced, and any
      // other answer keeps the user's file.
      const bool replaced = !question || c.key == mrOk;
      EXPECT_EQ(wrote, replaced);
      EXPECT_TRUE(QFileInfo::exists(output));
      const QString note = GetDlgText(Dlg::ExistingFileKept).arg(QDir::toNativeSeparators(output));
      if (replaced) {
        // An own file may be written again with the same bytes, so a changed checksum is asked for
        // in the other cases only.
        EXPECT_TRUE(c.there == TFileThere::OwnEarlierFile || sha1Of(output) != before);
        EXPECT_FALSE(lines.join("\n").contains(note));
      } else {
        EXPECT_EQ(sha1Of(output), before) << "the user's file stays as it was";
        EXPECT_TRUE(lines.join("\n").contains(note)) << lines.join("\n").toStdString();
      }
    }
  }
}

// Through Java, BDSup2Sub gets no "--language", so the worker has to put the language into the
// index itself; the test reads the rewritten lines.
TEST_F(DvdWorkerTest, TheJavaFormGetsNoLanguageAndTheIndexIsRewritten) {
  const QString java = install("java");
  install("BDSup2Sub.jar");
  TBDSup2Sub::SetFolder(QString());
  TBDSup2Sub::SetFolder(tools());
  TBDSup2Sub::SetJavaFolder(tools());
  // Asserted, because with the plain program the language would go with the call and the test
  // would prove nothing about the rewriting.
  ASSERT_TRUE(TBDSup2Sub::UsesJava());
  auto model = loadTwoTitles();
  TTitle_Data &title = *model->GetIFO(0)->GetTitle(0);
  ASSERT_EQ(runTitleJob(model, &title, TDVD2mkvThread::SubPrepare).ends, QStringList{"UseTitleDone 1"});
  const QString w = work("I1_T1");
  const QList<QStringList> calls = discFakeCalls(java);
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[0], (QStringList{"-jar", tools() + "/BDSup2Sub.jar", "--palette-mode", "keep",
                                   "--resolution", "keep", "--fps-target", "keep", "-o",
                                   w + "/Subpictures_20.sub", w + "/Subpictures_20.IFO"}));
  // Split at LF and counted from 0: the palette is at 31, the language lines at 39, 40 and 42.
  const QStringList index = QString::fromUtf8(readFile(w + "/Subpictures_20.idx")).split("\n");
  EXPECT_EQ(index.value(39), "# German");
  EXPECT_EQ(index.value(40), "id: de, index: 0");
  EXPECT_EQ(index.value(42), "# alt: German");
  EXPECT_EQ(index.value(31).left(9), "palette: ");
  EXPECT_EQ(AsSubPic(title.GetTrack(3))->Identification.Tracks.at(0).Language, "ger");
}

// A job for one subtitle alone: BDSup2Sub is opened with the file and language but no output name,
// so what comes out depends on the user's export. The job must add a track when a file with forced
// captions appeared, and otherwise leave nothing behind.
TEST_F(DvdWorkerTest, ForcedSubtitleExportAddsATrackOnlyWhenForcedCaptionsCameOut) {
  struct Case {
    const char *config;
    bool fileNameAsSubFolder;
    const char *exported;  // expected index, below the work folder's parent; empty: none
  };
  const Case cases[] = {
      {R"({"export": true, "forced": 1})", false, "W/de(0x20)_forced.idx"},
      {R"({"export": true, "forced": 1})", true, "de(0x20)_forced.idx"},
      {R"({"export": true, "forced": 0})", false, ""},
      {R"({"forced": 1})", false, ""},  // the user exported nothing
  };
  const QString w = work("W");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.config);
    QDir(homeFile("target")).removeRecursively();
    QDir().mkpath(w);
    writeFile(w + "/Subpictures_20.sub", "");
    // The list of calls grows with each run, so it is removed for calls[0] to be the call of this
    // case.
    QFile::remove(m_bdsup2sub + ".calls");
    configureBDSup2Sub(c.config);
    DVD2mkvSettings().FileNameAsSubFolder = c.fileNameAsSubFolder;
    TDataSubPic sub;
    sub.StreamID = "0x20";
    sub.LanguageCode = "de";
    sub.IdxLanguage = "de";
    // Declared after the subtitle data it points to, so the job is destroyed first and the pointer
    // stays good while it lives.
    auto job = makeJob(std::make_shared<TDVD2mkv>());
    job->SubtitleOnly = true;
    job->SubSourceFile = w + "/Subpictures_20.sub";
    job->SubData = &sub;
    const DvdJobRecord record = run(*job);
    // A subtitle job sends none of the end signals of a title; its result is the exported entry
    // checked below.
    EXPECT_TRUE(record.ends.isEmpty());
    const QList<QStringList> calls = discFakeCalls(m_bdsup2sub);
    ASSERT_GE(calls.size(), 1);
    EXPECT_EQ(calls[0], (QStringList{w + "/Subpictures_20.sub", "--language", "de"}));
    // With the file name as sub-folder the export goes above W, otherwise into it. An empty text
    // in the table means that no track is expected.
    const QString index = c.exported[0] ? work(c.exported) : QString();
    if (index.isEmpty()) {
      EXPECT_TRUE(record.exported.isEmpty());
      // In the third case something was exported, but without a forced caption, so neither of the
      // two files may be left.
      EXPECT_FALSE(QFileInfo::exists(w + "/de(0x20)_forced.sub"));
      EXPECT_FALSE(QFileInfo::exists(w + "/de(0x20)_forced.idx"));
    } else {
      EXPECT_EQ(record.exported, QStringList{"0x20 " + index});
      EXPECT_TRUE(QFileInfo(index).isFile());
    }
  }
}

// ---- Language pre-selection

TEST_F(DvdWorkerTest, PreSelectionPutsThePreferredLanguagesFirstWithinEachKind) {
  Disc2mkvSettings().UsePreSelectLangs = true;
  Disc2mkvSettings().PreSelectLangsIETF = {"de", "en"};
  auto model = std::make_shared<TDVD2mkv>();
  TTitle_Data title;
  title.Tracks.Add(std::make_unique<TDataVideo>());
  // The languages are out of order, with one twice and one that is not preferred, so sorting,
  // selecting and keeping the rest are all tried at once.
  for (const char *language : {"fr", "en", "de", "en"}) {
    auto audio = std::make_unique<TDataAudio>();
    audio->LanguageCode = language;
    audio->StreamID = QString("a-") + language;
    title.Tracks.Add(std::move(audio));
  }
  for (const char *language : {"en", "it", "de"}) {
    auto sub = std::make_unique<TDataSubPic>();
    sub->LanguageCode = language;
    sub->StreamID = QString("s-") + language;
    title.Tracks.Add(std::move(sub));
  }
  TDVD2mkvThread job(model, TDvdJobContext{});
  job.Title = &title;
  // Called directly on a job that is not started; it works on the title's track list.
  job.ApplyPreSelectedLanguages();
  QStringList order;
  for (int i = 1; i < title.Tracks.Count(); ++i) {
    const TDataTrack *track = title.GetTrack(i);
    const bool selected = AsAudio(track) ? AsAudio(track)->Selected : AsSubPic(track)->Selected;
    order << (AsAudio(track) ? AsAudio(track)->StreamID : AsSubPic(track)->StreamID) + (selected ? "+" : "-");
  }
  // The preferred languages come in the order of the setting, de before en, and are selected. The
  // others keep a place at the end of their kind, not selected. The video stays at 0, and audio
  // and subtitles do not mix.
  EXPECT_EQ(order, (QStringList{"a-de+", "a-en+", "a-en+", "a-fr-", "s-de+", "s-en+", "s-it-"}));
}

// ---- Hand-over to the window

// The set reaches the editor of the window whose page started the job, not another window's.
TEST_F(DvdWorkerTest, ChaptersReachANewEditorTabAndTheLogSaysSo) {
  const auto startingWindow = std::make_shared<TWindowHosts>();
  const auto otherWindow = std::make_shared<TWindowHosts>();
  OpenedChapterSets editor(startingWindow);
  OpenedChapterSets otherEditor(otherWindow);
  auto model = loadTwoTitles();
  TIFO_Data &ifo = *model->GetIFO(0);
  // Declared before the job, so the log is still there when the job is destroyed.
  TDvdJobLog log;
  auto job = makeJob(model);
  job->SubMode = TDVD2mkvThread::SubPrepare;
  job->TitleMode = true;
  job->IFO = &ifo;
  job->Title = ifo.GetTitle(0);
  // Connected before the run, since signals sent earlier would be lost. The hosts passed here
  // decide which window's editor gets the chapters.
  ConnectDvdWorker(job.get(), &log, startingWindow);
  run(*job);
  EXPECT_TRUE(otherEditor.All().empty());
  ASSERT_EQ(editor.All().size(), 1u);
  const OpenedChapterSets::Opened &opened = editor.All().front();
  ASSERT_TRUE(opened.set);
  EXPECT_TRUE(opened.onMainThread);
  // Compared with the title's own chapters, so the number holds whatever the chapter count of the
  // title is.
  EXPECT_EQ(opened.set->GetEdition(0)->Chapters.Count(),
            ifo.GetTitle(0)->Chapters->GetEdition(0)->Chapters.Count());
  EXPECT_EQ(opened.path, work("I1_T1/chapters.xml"));
  // No file name was typed for this title, so the tab takes the name of the chapter file.
  EXPECT_EQ(opened.caption, "chapters.xml");
  ASSERT_GE(log.Lines().size(), 2);
  // The editor's success line is the last one, so it was logged after the job's own lines.
  EXPECT_TRUE(log.Lines().last().endsWith("> Chapters successfully loaded in the editor"));
  EXPECT_TRUE(log.Lines().first().endsWith("> {---------- IFO 1: Title 1 ----------}"));
  EXPECT_TRUE(log.BDSup2SubText().contains(QString(56, '-')));
}

}  // namespace
}  // namespace quillon::test
