// The DVD model loaded from title-set files written by the IFO test writer: where the files are
// found (any case), which program chains become titles, angles, names and menu numbers, the
// Multi-Edition segment map and the common stream ids.
#include "services/disc/dvd/DvdTestSupport.h"

namespace quillon::test {
namespace {

// Adds nothing of its own; the inherited SetUp sets the minimum play time of 60 seconds that the
// title tests below count on.
class DvdModelTest : public DvdPipelineTest {};

// Keeps the list order, so comparing the result checks which titles exist as well as their
// sequence.
QStringList titleNames(const TIFO_Data &ifo) {
  QStringList names;
  for (const TTitle_Data *title : ifo.Titles) names << title->IDName;
  return names;
}

TEST_F(DvdModelTest, FindsTheTitleSetsOfEverySourceFormWithoutRegardToCase) {
  struct Case {
    const char *folder;  // below <home>/dvd
    const char *file;
    const char *source;  // below <home>
  };
  // The source may be the disc folder, the video folder itself or a single IFO file, and the title
  // set may also lie directly in the disc folder.
  const Case cases[] = {
      {"VIDEO_TS", "VTS_01_0.IFO", "dvd"},
      {"video_ts", "vts_01_0.ifo", "dvd"},
      {"Video_Ts", "VTS_01_0.IFO", "dvd/Video_Ts"},
      {"", "VTS_01_0.IFO", "dvd"},
      {"VIDEO_TS", "VTS_01_0.IFO", "dvd/VIDEO_TS/VTS_01_0.IFO"},
  };
  const IfoFile file = makeIfoFile({makeIfoPgc({})});
  for (const Case &c : cases) {
    // Without this, a case-sensitive file system would keep VIDEO_TS from the case before beside
    // video_ts, and more than one title set could be found.
    QDir(homeFile("dvd")).removeRecursively();
    const QString folder = homeFile("dvd/") + c.folder;
    QDir().mkpath(folder);
    writeFile(folder + "/" + c.file, writeIfo(file));
    IfoFile manager;
    manager.videoManager = true;
    writeFile(folder + "/VIDEO_TS.IFO", writeIfo(manager));  // never read as a title set
    TDVD2mkv model(homeFile(c.source));
    SCOPED_TRACE(c.source);
    EXPECT_EQ(model.ErrorText, "");
    // Two IFO files lie in the folder but one title set is expected. The check stops the test here
    // because the next lines dereference entry 0.
    ASSERT_EQ(model.IFOs.Count(), 1);
    EXPECT_EQ(model.GetIFO(0)->TitleSetNumber, "1");
    EXPECT_EQ(titleNames(*model.GetIFO(0)), QStringList{"I1_T1"});
    EXPECT_EQ(model.GetIFO(1), nullptr);
  }
}

TEST_F(DvdModelTest, AMissingSourceIsEmptyAndUnreadableFilesAreNamed) {
  TDVD2mkv nothing(homeFile("no/such/dvd"));
  EXPECT_TRUE(nothing.IFOs.IsEmpty());
  EXPECT_EQ(nothing.ErrorText, "");

  QDir().mkpath(homeFile("broken/VIDEO_TS"));
  // One file is cut off after a plausible beginning, the other is long enough but holds no IFO
  // content; both must be reported and neither loaded.
  writeFile(homeFile("broken/VIDEO_TS/VTS_01_0.IFO"), "DVDVIDEO-VTS too short");
  writeFile(homeFile("broken/VIDEO_TS/VTS_02_0.IFO"), QByteArray(3000, 'x'));
  TDVD2mkv broken(homeFile("broken"));
  EXPECT_TRUE(broken.IFOs.IsEmpty());
  // Each failed file adds a blank line, its path and a reason, so splitting two reports gives
  // three blocks, the first one empty.
  const QStringList blocks = broken.ErrorText.split("\n\n");
  ASSERT_EQ(blocks.size(), 3) << broken.ErrorText.toStdString();
  EXPECT_EQ(blocks[0], "");
  EXPECT_TRUE(blocks[1].startsWith(homeFile("broken/VIDEO_TS/VTS_01_0.IFO") + "\n"));
  EXPECT_TRUE(blocks[2].startsWith(homeFile("broken/VIDEO_TS/VTS_02_0.IFO") + "\n"));
  // Longer than the path and its line break means that a reason follows.
  EXPECT_GT(blocks[2].size(), homeFile("broken/VIDEO_TS/VTS_02_0.IFO").size() + 1);
}

TEST_F(DvdModelTest, KeepsLongEnoughChainsWithEnoughChaptersAndOneTitlePerAngle) {
  IfoPgc angles;
  // The first value marks the angle block: 0 for a cell outside it, then 1, 2 and 3 for its first,
  // middle and last cell. VobIDs 2, 3 and 4 are thus alternatives, played between the shared 1 and
  // 5.
  angles.cells = {{0, secondsTime(60), 1, 1},
                  {1, secondsTime(30), 2, 1},
                  {2, secondsTime(30), 3, 1},
                  {3, secondsTime(30), 4, 1},
                  {0, secondsTime(60), 5, 1}};
  // Programs start at cells 1, 2 and 5; cells 3 and 4 are skipped because they only replace cell
  // 2. The repeated 5 brings the count to four chapters.
  angles.programMap = {1, 2, 5, 5};
  // A viewer sees one angle at a time: 60 + 30 + 60 seconds, not the sum of all five cells.
  angles.time = secondsTime(150);
  IfoPgc empty = makeIfoPgc({});
  empty.time = secondsTime(0);
  // Chapters are counted by program entries, not by distinct cells: T1 has two cells but four
  // entries (1, 2, 2, 2) and stays, while T2 differs from it only in having three.
  const IfoFile file = makeIfoFile({
      makeIfoPgc({{1, 2}, 60, 4}),  // T1: kept
      makeIfoPgc({{1, 2}, 60, 3}),  // T2: three chapters
      makeIfoPgc({{3}, 60, 4}),     // T3: exactly the minimum play time
      makeIfoPgc({{4}, 59, 4}),     // T4: a second too short
      angles,                       // T5: three angles
      empty,                        // T6: no playing time
  });
  writeDvd(file, "VIDEO_TS", "VTS_01_0.IFO");

  TDVD2mkv model(homeFile("dvd"));
  ASSERT_EQ(model.IFOs.Count(), 1);
  TIFO_Data &ifo = *model.GetIFO(0);
  // Dropped chains leave gaps in the numbering, so a title number still points to its chain in the
  // file.
  EXPECT_EQ(titleNames(ifo), (QStringList{"I1_T1", "I1_T3", "I1_T5_A1", "I1_T5_A2", "I1_T5_A3"}));
  const QStringList vobIDs[] = {{"1", "2"}, {"3"}, {"1", "2", "5"}, {"1", "3", "5"}, {"1", "4", "5"}};
  const int numbers[] = {1, 3, 5, 5, 5};
  const int angleOf[] = {0, 0, 1, 2, 3};
  for (int i = 0; i < ifo.Titles.Count(); ++i) {
    const TTitle_Data &title = *ifo.GetTitle(i);
    SCOPED_TRACE(title.IDName.toStdString());
    EXPECT_EQ(title.TitleNumber, numbers[i]);
    EXPECT_EQ(title.Angle, angleOf[i]);
    ASSERT_NE(title.VobIDs, nullptr);
    EXPECT_EQ(*title.VobIDs, vobIDs[i]);
    EXPECT_EQ(title.VobIDText, vobIDs[i].join(","));
    // The chain is found by title number, not by list position: the three angles at indexes 2 to 4
    // all share chain index 4.
    EXPECT_EQ(title.PGC, ifo.GetPGC(numbers[i] - 1));
    EXPECT_NE(title.CutJoin, nullptr);  // single and batch mode
    EXPECT_TRUE(title.Tracks.IsEmpty());
  }
  EXPECT_EQ(ifo.GetTitle(5), nullptr);
  EXPECT_EQ(ifo.GetTitle(-1), nullptr);

  // Lowering the chapter limit lets T2 in. T4 and T6 stay out because the play time limit is
  // unchanged.
  Disc2mkvSettings().MinChapterCount = 0;
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  TDVD2mkv all(homeFile("dvd"));
  EXPECT_EQ(titleNames(*all.GetIFO(0)),
            (QStringList{"I1_T1", "I1_T2", "I1_T3", "I1_T5_A1", "I1_T5_A2", "I1_T5_A3"}));
  // Multi-Edition mode creates no CutJoin, so code using it must allow for null.
  EXPECT_EQ(all.GetIFO(0)->GetTitle(0)->CutJoin, nullptr);
}

TEST_F(DvdModelTest, MenusAreNumberedOverAllLanguageUnitsSkippedOnesCounted) {
  IfoFile file = makeIfoFile({makeIfoPgc({})});
  IfoPgc silent = makeIfoPgc({{7}, 10, 1});
  silent.time = secondsTime(0);
  // The ten-second menus with a single program are kept, so the limits for titles do not apply
  // here; only the menu without playing time is dropped.
  file.menus = {{"en", {makeIfoPgc({{7}, 10, 1}), makeIfoPgc({{8}, 10, 1})}},
                {"de", {silent, makeIfoPgc({{9}, 10, 1})}}};
  writeDvd(file, "VIDEO_TS", "VTS_12_0.IFO");

  TDVD2mkv model(homeFile("dvd"));
  ASSERT_EQ(model.IFOs.Count(), 1);
  const TIFO_Data &ifo = *model.GetIFO(0);
  EXPECT_EQ(ifo.TitleSetNumber, "12");
  ASSERT_EQ(ifo.Menus.Count(), 3);
  struct Expected {
    const char *id;
    int unit, number;
    const char *index, *vobIDs;
  };
  // The dropped menu still uses up its numbers: the German one that remains is menu 2 of its unit
  // and has index 4 overall, after 1 and 2 in English and the skipped 3.
  const Expected expected[] = {
      {"I12_LU1_M1", 1, 1, "1", "7"}, {"I12_LU1_M2", 1, 2, "2", "8"}, {"I12_LU2_M2", 2, 2, "4", "9"}};
  for (int i = 0; i < 3; ++i) {
    const TMenu_Data &menu = *ifo.GetMenu(i);
    EXPECT_EQ(menu.IDName, expected[i].id);
    EXPECT_EQ(menu.LanguageUnit, expected[i].unit);
    EXPECT_EQ(menu.MenuNumber, expected[i].number);
    EXPECT_EQ(menu.MenuIndex, expected[i].index);
    EXPECT_EQ(menu.VobIDText, expected[i].vobIDs);
  }
  EXPECT_EQ(ifo.GetMenu(3), nullptr);
}

TEST_F(DvdModelTest, SourceFilesAndTrackMovesThatKeepSegmentsParallel) {
  TTitle_Data title;
  auto video = std::make_unique<TDataVideo>();
  video->FileName = "/w/VTS_01_1.VOB";
  video->Identification.Container.OtherFiles = {"/w/VTS_01_2.VOB", "/w/VTS_01_3.VOB"};
  title.Tracks.Add(std::move(video));
  EXPECT_EQ(title.GetSourceFiles(), R"("/w/VTS_01_1.VOB","/w/VTS_01_2.VOB","/w/VTS_01_3.VOB")");
  // The first call stored its answer in SourceFiles, so changing the setting has no effect until
  // that list is cleared. After that a single file is returned, without quotes.
  DVD2mkvSettings().VobDemux = false;
  EXPECT_EQ(title.GetSourceFiles(), R"("/w/VTS_01_1.VOB","/w/VTS_01_2.VOB","/w/VTS_01_3.VOB")");  // kept
  title.SourceFiles.clear();
  EXPECT_EQ(title.GetSourceFiles(), "/w/VTS_01_1.VOB");

  auto addAudio = [](TTitle_Data &t, const char *id) {
    auto audio = std::make_unique<TDataAudio>();
    audio->StreamID = id;
    t.Tracks.Add(std::move(audio));
  };
  addAudio(title, "0x80");
  addAudio(title, "0x81");
  // The list owns the new segment title; the returned pointer is only for filling it. Its tracks
  // must stand in the same order as the main title's, because a move is applied to both by index.
  TTitle_Data *segment = title.SegmentTitles.Add(std::make_unique<TTitle_Data>());
  segment->Tracks.Add(std::make_unique<TDataVideo>());
  addAudio(*segment, "0x80");
  addAudio(*segment, "0x81");
  EXPECT_TRUE(title.MoveTrack(2, 1));
  EXPECT_EQ(AsAudio(title.GetTrack(1))->StreamID, "0x81");
  EXPECT_EQ(AsAudio(segment->GetTrack(1))->StreamID, "0x81");
  // Three tracks give indexes 0 to 2, so a target of 3 is refused.
  EXPECT_FALSE(title.MoveTrack(1, 3));
}

// ---- Multi-Edition segment map

struct SegmentMapCase {
  const char *name;
  std::vector<IfoPgc> pgcs;
  std::vector<int> selected;  // title indexes
  // A last VobID shorter than this is left out of the map; 0 turns the rule off.
  int ignoreLastMs;
  bool samePGC;
  // VobID, title number, angle, start and duration in milliseconds
  struct Segment {
    const char *vobID;
    int title, angle;
    int64_t startMs, durationMs;
  };
  std::vector<Segment> segments;
  const char *vobIDText;
};

// Takes stream controls and program map from the default chain and replaces only the cells. The
// playing time is a fixed 600 seconds, well over the minimum, whatever the cells add up to.
IfoPgc pgcOf(std::vector<std::pair<uint16_t, QByteArray>> cells) {
  IfoPgc pgc = makeIfoPgc({});
  pgc.cells.clear();
  for (auto &[id, time] : cells) pgc.cells.push_back({0, time, id, 1});
  pgc.time = secondsTime(600);
  return pgc;
}

std::vector<SegmentMapCase> segmentMapCases() {
  const QByteArray m1 = secondsTime(60), m2 = secondsTime(120);
  IfoPgc angles;
  angles.cells = {{0, m1, 1, 1}, {1, m2, 2, 1}, {3, m2, 3, 1}, {0, m1, 4, 1}};
  angles.programMap = {1, 2, 4, 4};
  angles.time = secondsTime(240);
  angles.audioControls[0] = 0x8000;
  // In the first case the main title plays 1, 2, 3 and 5 for 60 + 60 + 120 + 60 seconds. The
  // second title adds only VobID 4, which is mapped at 300000 ms behind all of these, although it
  // plays before 5. In the short-VobID cases, 20 frames at 25 per second last 800 ms, which is
  // under the limit of 1001.
  return {
      {"further title adds a VobID in the middle",
       {pgcOf({{1, m1}, {2, m1}, {3, m2}, {5, m1}}), pgcOf({{1, m1}, {2, m1}, {4, m2}, {5, m1}})},
       {0, 1},
       1001,
       false,
       {{"1", 1, 0, 0, 60000},
        {"2", 1, 0, 60000, 60000},
        {"3", 1, 0, 120000, 120000},
        {"5", 1, 0, 240000, 60000},
        {"4", 2, 0, 300000, 120000}},
       "1,2,3,5,4"},
      {"a short last VobID is left out",
       {pgcOf({{1, m1}, {2, m1}}), pgcOf({{1, m1}, {3, m1}, {6, bcdTime(0, 0, 0, 20)}})},
       {0, 1},
       1001,
       false,
       {{"1", 1, 0, 0, 60000}, {"2", 1, 0, 60000, 60000}, {"3", 2, 0, 120000, 60000}},
       "1,2,3"},
      {"without the rule it is mapped",
       {pgcOf({{1, m1}, {2, m1}}), pgcOf({{1, m1}, {3, m1}, {6, bcdTime(0, 0, 0, 20)}})},
       {0, 1},
       0,
       false,
       {{"1", 1, 0, 0, 60000},
        {"2", 1, 0, 60000, 60000},
        {"3", 2, 0, 120000, 60000},
        {"6", 2, 0, 180000, 800}},
       "1,2,3,6"},
      {"two angles of one chain: durations by VobID",
       {angles},
       {0, 1},
       1001,
       true,
       {{"1", 1, 1, 0, 60000},
        {"2", 1, 1, 60000, 120000},
        {"4", 1, 1, 180000, 60000},
        {"3", 1, 2, 240000, 120000}},
       "1,2,4,3"},
  };
}

TEST_F(DvdModelTest, SegmentMapTable) {
  Disc2mkvSettings().MinChapterCount = 0;
  for (const SegmentMapCase &c : segmentMapCases()) {
    SCOPED_TRACE(c.name);
    QDir(homeFile("dvd")).removeRecursively();
    writeDvd(makeIfoFile(c.pgcs));
    DVD2mkvSettings().IgnoreLastVobID_Time = c.ignoreLastMs;
    TDVD2mkv model(homeFile("dvd"));
    ASSERT_EQ(model.IFOs.Count(), 1);
    TIFO_Data &ifo = *model.GetIFO(0);
    // The flags must be set before the titles are collected, and the collection comes before the
    // map. The first selected title then serves as the main title.
    for (int index : c.selected) ifo.GetTitle(index)->Selected = true;
    ifo.CollectSelectedTitles();
    EXPECT_EQ(ifo.SelectedCount, int(c.selected.size()));
    ifo.BuildSegmentMap();
    EXPECT_EQ(ifo.MainTitle, ifo.GetTitle(c.selected[0]));
    EXPECT_EQ(ifo.SamePGC, c.samePGC);
    EXPECT_EQ(ifo.VobIDText, c.vobIDText);
    ASSERT_EQ(ifo.VobIDSegments.Count(), int(c.segments.size()));
    for (int i = 0; i < ifo.VobIDSegments.Count(); ++i) {
      const TDataVobID &segment = *ifo.GetVobIDSegment(i);
      const auto &expected = c.segments[size_t(i)];
      SCOPED_TRACE(expected.vobID);
      EXPECT_EQ(segment.VobID, expected.vobID);
      EXPECT_EQ(segment.TitleNumber, QString::number(expected.title));
      EXPECT_EQ(segment.Angle, QString::number(expected.angle));
      // The model counts in nanoseconds: 60000 ms become 60000000000, which needs 64 bits.
      EXPECT_EQ(segment.StartTime, expected.startMs * 1000000);
      EXPECT_EQ(segment.Duration, expected.durationMs * 1000000);
      EXPECT_EQ(segment.EndTime, segment.StartTime + segment.Duration);
      // Only the further titles' segments name the chain they come from.
      const bool further = i >= ifo.MainTitle->VobIDs->size();
      EXPECT_EQ(segment.PGC, further ? ifo.GetTitle(c.selected[1])->PGC : nullptr);
    }
  }
}

TEST_F(DvdModelTest, CommonStreamIDsBeforeTheDemuxAndFromTheMainTitlesTracks) {
  Disc2mkvSettings().MinChapterCount = 0;
  IfoPgc first = makeIfoPgc({{1, 2}});
  IfoPgc second = makeIfoPgc({{1, 3}});
  second.audioControls[1] = 0;   // 0x80 only
  second.subPicControls[0] = 0;  // 0x21 only
  IfoPgc third = makeIfoPgc({{1, 4}});
  // The four low bytes give the stream number for each picture form; 2 in all of them leads to
  // 0x22.
  third.subPicControls[2] = 0x80000000u | 0x02020202u;  // adds 0x22
  writeDvd(makeIfoFile({first, second, third}));
  TDVD2mkv model(homeFile("dvd"));
  TIFO_Data &ifo = *model.GetIFO(0);
  for (TTitle_Data *title : ifo.Titles) title->Selected = true;
  ifo.CollectSelectedTitles();
  ifo.BuildSegmentMap();
  // No tracks exist yet, so the IDs come from the chains and only those found in every selected
  // title remain. 0x81 and 0x20 are missing from the second chain, and 0x22 exists only in the
  // third.
  ifo.BuildCommonAudioIDs(false);
  ifo.BuildCommonSubPicIDs(false);
  EXPECT_EQ(ifo.CommonAudioIDs, QStringList{"0x80"});
  EXPECT_EQ(ifo.CommonSubPicIDs, QStringList{"0x21"});

  auto sub = std::make_unique<TDataSubPic>();
  sub->StreamID = "0x21";
  auto forced = std::make_unique<TDataSubPic>();
  forced->StreamID = "0x21";
  forced->ForcedOnly = true;
  auto audio = std::make_unique<TDataAudio>();
  audio->StreamID = "0x81";
  ifo.MainTitle->Tracks.Add(std::make_unique<TDataVideo>());
  ifo.MainTitle->Tracks.Add(std::move(audio));
  ifo.MainTitle->Tracks.Add(std::move(forced));
  ifo.MainTitle->Tracks.Add(std::move(sub));
  // Now the main title's tracks decide, and the new result replaces the old one: 0x81 is listed
  // although the chains do not all have it.
  ifo.BuildCommonAudioIDs(true);
  ifo.BuildCommonSubPicIDs(true);
  EXPECT_EQ(ifo.CommonAudioIDs, QStringList{"0x81"});
  // One entry per subtitle track, so the forced and the full track of the same stream both count;
  // duplicates must not be merged.
  EXPECT_EQ(ifo.CommonSubPicIDs, (QStringList{"0x21", "0x21"}));
}

}  // namespace
}  // namespace quillon::test
