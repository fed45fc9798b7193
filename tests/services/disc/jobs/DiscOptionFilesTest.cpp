// The mkvmerge option files of disc titles: golden argument lists for the DVD stream-file, VOB
// and Multi-Edition paths, the Blu-ray clip block, cut-and-join and join files, failed writes,
// the Blu-ray segment map, and real mkvmerge runs on small inputs made here.
#include "services/disc/jobs/DiscChapterFiles.h"
#include "services/disc/jobs/DiscJobFixtures.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/jobs/DiscOptionFiles.h"
#include "services/disc/jobs/DiscProjectFiles.h"

#include <QDir>

namespace quillon::test {
namespace {

class DiscOptionFilesTest : public DiscToolTest {
protected:
  void TearDown() override {
    SetMKVToolNixNoLanguageIETF(false);
    DiscToolTest::TearDown();
  }
  // A work folder inside work(), made on disk.
  QString workFolder(const QString &name) {
    const QString folder = work() + u'/' + name;
    QDir().mkpath(folder);
    return folder;
  }
  // mkvmerge -J of a file, parsed.
  static nlohmann::json identify(const QString &file) {
    QByteArray output;
    EXPECT_EQ(runProgram("mkvmerge", {"-J", file}, &output), 0) << output.toStdString();
    return nlohmann::json::parse(output.toStdString(), nullptr, false);
  }
  static void mux(const QString &optionFile) {
    QByteArray output;
    const int code = runProgram("mkvmerge", {"@" + optionFile}, &output);
    ASSERT_GE(code, 0);
    ASSERT_LT(code, 2) << output.toStdString() << readFile(optionFile).toStdString();
  }
};

// A DVD title muxed from stream files: every track's options directly before its own input; the
// first selected audio track is the default one; an unselected audio track writes nothing, not
// even the dialogue-normalisation option; subtitle flags 2 write nothing.
TEST_F(DiscOptionFilesTest, DvdStreamFilesGiveEachTrackItsOptionsBeforeItsInput) {
  DVD2mkvSettings().VobDemux = false;
  Disc2mkvSettings().SaveMKV2TempDir = false;
  Disc2mkvSettings().RemoveDialNorm = true;
  Disc2mkvSettings().Attach_QPFile = true;
  Disc2mkvSettings().Attach_QPFile_Text = "QP file";
  SetMKVToolNixNoLanguageIETF(true);

  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T3";
  title.WorkFolder = workFolder("I1_T3");
  title.SegmentTitle = "Movie";
  const QString w = title.WorkFolder + u'/';
  addVideo(title, w + "video.m2v", identificationOf(w + "video.m2v", 16, {{"video", "MPEG-1/2"}}));
  TDataAudio *german = addAudio(title, w + "audio_de.ac3", "0", "de");
  german->Delay = "120";
  addAudio(title, w + "audio_en.dts", "0", "en", false)->Format = "DTS";
  TDataSubPic *plain = addSub(title, w + "sub_en.idx", "en");
  plain->DefaultFlag = 2;
  plain->Compression = 2;
  TDataSubPic *forced = addSub(title, w + "sub_fr.idx", "fr");
  forced->TrackName = "Forced";
  forced->DefaultFlag = 1;
  forced->ForcedFlag = true;
  forced->Compression = 1;

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  EXPECT_EQ(title.FileName, "I1_T3");
  EXPECT_EQ(title.OutputFile, work() + "/I1_T3.mkv");
  // clang-format off
  const QStringList expected{
      "--ui-language", "en_US", "--output", work() + "/I1_T3.mkv", "--disable-language-ietf",
      "--language", "0:en", "(", w + "video.m2v", ")",
      "--remove-dialog-normalization-gain", "0", "--language", "0:de", "--default-track", "0:yes", "--sync",
      "0:120", "(", w + "audio_de.ac3", ")",
      "--language", "0:en", "(", w + "sub_en.idx", ")",
      "--language", "0:fr", "--track-name", "0:Forced", "--default-track", "0:yes", "--forced-track", "0:yes",
      "--compression", "0:zlib", "(", w + "sub_fr.idx", ")",
      "--title", "Movie", "--attachment-description", "QP file", "--attach-file", w + "QP_x264.txt",
      "--chapters", w + "chapters.xml"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptions.json"), expected);
}

// The file text: a JSON array of strings, two spaces of indentation, one element a line.
TEST_F(DiscOptionFilesTest, OptionFileTextIsAnIndentedArray) {
  DVD2mkvSettings().VobDemux = false;
  TDVD2mkv model;
  TMenu_Data menu;
  menu.IDName = "I1_LU1_M1";
  menu.FileName = "Menu";
  menu.WorkFolder = workFolder("m");
  addVideo(menu, "/v.m2v", identificationOf("/v.m2v", 16, {{"video", "MPEG-1/2"}}));
  ASSERT_TRUE(WriteMkvmergeOptions(model, menu, "de", true));  // a menu ignores the join flag
  const QByteArray expected = "[\n  \"--ui-language\",\n  \"de_DE\",\n  \"--output\",\n  \"" +
                              (menu.WorkFolder + "/Menu.mkv").toUtf8() +
                              "\",\n  \"--language\",\n  \"0:en\",\n  \"(\",\n  \"/v.m2v\",\n  \")\",\n  "
                              "\"--chapters\",\n  \"" +
                              (menu.WorkFolder + "/chapters.xml").toUtf8() + "\"\n]";
  EXPECT_EQ(readFile(menu.WorkFolder + "/mtxOptions.json"), expected);
}

// On the VOB path the selected audio tracks are listed and written in track-id order, and the
// default one is the first selected in the title's order.
TEST_F(DiscOptionFilesTest, DvdVobPathSortsAudioByTrackIdAndKeepsTheFirstSelectedAsDefault) {
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Film";
  title.WorkFolder = workFolder("I1_T1");
  const QString w = title.WorkFolder + u'/';
  addVideo(
      title, w + "VTS_01_1.VOB",
      identificationOf(w + "VTS_01_1.VOB", 19, {{"video", "MPEG-1/2"}, {"audio", "AC-3"}, {"audio", "AC-3"}},
                       {w + "VTS_01_2.VOB", w + "VTS_01_3.VOB"}));
  addAudio(title, w + "VTS_01_1.VOB", "2", "en");
  addAudio(title, w + "VTS_01_1.VOB", "1", "de");
  addAudio(title, w + "VTS_01_1.VOB", "3", "it", false);
  addSub(title, w + "sub.idx", "fr")->DefaultFlag = 2;

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  // clang-format off
  const QStringList expected{"--ui-language", "en_US", "--output", w + "Film.mkv",
                             "--audio-tracks", "1,2", "--language", "0:en",
                             "--language", "1:de", "--language", "2:en", "--default-track", "2:yes",
                             "(", w + "VTS_01_1.VOB", w + "VTS_01_2.VOB", w + "VTS_01_3.VOB", ")",
                             "--language", "0:fr", "--compression", "0:none", "(", w + "sub.idx", ")",
                             "--chapters", w + "chapters.xml", "--track-order", "0:0,0:2,0:1,1:0"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptions.json"), expected);
  EXPECT_EQ(title.Tracks[1]->FileIndex, "0");
  EXPECT_EQ(title.Tracks[4]->FileIndex, "1");
}

// Multi-Edition on the VOB path: each segment VOB follows the previous one, and every selected
// audio and subtitle track of the segments is appended to the one before it; a subtitle file
// the user added has no counterpart in the segments.
TEST_F(DiscOptionFilesTest, DvdMultiEditionAppendsTheSegmentsTrackByTrack) {
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Film";
  title.WorkFolder = workFolder("multi");
  const QString w = title.WorkFolder + u'/';
  auto fill = [&](TTitle_Data &t, const QString &prefix) {
    addVideo(t, w + prefix + ".VOB", identificationOf(w + prefix + ".VOB", 19, {{"video", "MPEG-1/2"}}));
    addAudio(t, w + prefix + ".VOB", "1", "de");
    TDataSubPic *sub = addSub(t, w + prefix + "_sub.idx", "fr");
    sub->DefaultFlag = 2;
    sub->Compression = 2;
    TDataSubPic *user = addSub(t, w + prefix + "_user.srt", "en");
    user->PairLead = TDataSubPic::PairUserFile;
    user->DefaultFlag = 2;
    user->Compression = 2;
  };
  fill(title, "main");
  for (const char *prefix : {"seg0", "seg1"}) {
    auto segment = std::make_unique<TTitle_Data>();
    fill(*segment, prefix);
    title.SegmentTitles.Add(std::move(segment));
  }

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  // clang-format off
  const QStringList expected{
      "--ui-language", "en_US", "--output", w + "Film.mkv",
      "--audio-tracks", "1", "--language", "0:en", "--language", "1:de", "--default-track", "1:yes",
      "(", w + "main.VOB", ")",
      "--audio-tracks", "1", "+", "(", w + "seg0.VOB", ")",
      "--audio-tracks", "1", "+", "(", w + "seg1.VOB", ")",
      "--language", "0:fr", "(", w + "main_sub.idx", ")", "+", "(", w + "seg0_sub.idx", ")",
      "+", "(", w + "seg1_sub.idx", ")",
      "--language", "0:en", "(", w + "main_user.srt", ")",
      "--chapters", w + "chapters.xml", "--global-tags", w + "tags.xml",
      "--track-order", "0:0,0:1,3:0,6:0",
      "--append-to", "1:0:0:0,2:0:1:0,1:1:0:1,2:1:1:1,4:0:3:0,5:0:4:0"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptions.json"), expected);
}

// Multi-Edition from stream files: the segments' files at the same index are appended to each
// muxed track; appended audio keeps only its delay.
TEST_F(DiscOptionFilesTest, DvdMultiEditionStreamFilesAppendEachSegmentFile) {
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  DVD2mkvSettings().VobDemux = false;
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.WorkFolder = workFolder("multi-es");
  const QString w = title.WorkFolder + u'/';
  auto fill = [&](TTitle_Data &t, const QString &prefix) {
    addVideo(t, w + prefix + ".m2v", identificationOf(w + prefix + ".m2v", 16, {{"video", "MPEG-1/2"}}));
    addAudio(t, w + prefix + ".ac3", "0", "de")->Delay = prefix == "seg" ? "-40" : "0";
  };
  fill(title, "main");
  auto segment = std::make_unique<TTitle_Data>();
  fill(*segment, "seg");
  title.SegmentTitles.Add(std::move(segment));

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  // clang-format off
  const QStringList expected{"--ui-language", "en_US", "--output", w + "I1_T1.mkv",
                             "--language", "0:en", "(", w + "main.m2v", ")", "+", "(", w + "seg.m2v", ")",
                             "--language", "0:de", "--default-track", "0:yes", "(", w + "main.ac3", ")",
                             "--sync", "0:-40", "+", "(", w + "seg.ac3", ")",
                             "--chapters", w + "chapters.xml", "--global-tags", w + "tags.xml"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptions.json"), expected);
}

// A cut plan that needs a join run: the main file splits at the cut times and attaches nothing;
// the join file appends the parts marked for joining, numbered with three digits, and attaches
// the QP file.
TEST_F(DiscOptionFilesTest, CutPlanSplitsFirstAndJoinsTheMarkedPartsAfterwards) {
  DVD2mkvSettings().VobDemux = false;
  Disc2mkvSettings().Attach_QPFile = true;
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T2";
  title.FileName = "Film";
  title.SegmentTitle = "Cut";
  title.WorkFolder = workFolder("cut");
  title.CutJoin = std::make_unique<TCutting_Join>();
  TCutting_Join &plan = *title.CutJoin;
  plan.SetMaxTime("00:10:00.000000000");
  plan.SetMode(TCutting_Join::ModeTimestamps);
  for (int minute = 1; minute <= 9; ++minute)
    plan.AddCutTime(QStringLiteral("00:0%1:00.000000000").arg(minute));
  for (int part : {0, 2, 9}) plan.TogglePart(part);
  ASSERT_TRUE(plan.NeedsJoinRun());
  const QString w = title.WorkFolder + u'/';
  addVideo(title, w + "v.m2v", identificationOf(w + "v.m2v", 16, {{"video", "MPEG-1/2"}}));

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  const QStringList main = readOptionFile(w + "mtxOptions.json");
  EXPECT_EQ(main.mid(9), (QStringList{"--title", "Cut", "--split", "timestamps:" + plan.SplitList,
                                      "--chapters", w + "chapters.xml"}));
  EXPECT_FALSE(main.contains("--attach-file"));

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", true)) << model.ErrorText.toStdString();
  // clang-format off
  const QStringList expected{"--ui-language", "en_US", "--output", w + "Film.mkv",
                             "(", w + "Film-001.mkv", ")", "+", "(", w + "Film-003.mkv", ")",
                             "+", "(", w + "Film-010.mkv", ")", "--title", "Cut",
                             "--attach-file", w + "QP_x264.txt"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptionsJoin.json"), expected);

  // In Multi-Edition mode the plan does not split.
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false));
  EXPECT_FALSE(readOptionFile(w + "mtxOptions.json").contains("--split"));
}

// The extension of a Blu-ray Matroska file follows the checked tracks.
TEST_F(DiscOptionFilesTest, BlurayExtensionFollowsTheCheckedTracks) {
  struct Case {
    QList<std::pair<int, bool>> tracks;  // kind, checked
    QString extension;
  };
  const Case cases[] = {
      {{{bdSubtitle, true}, {bdSubtitleFile, true}}, ".mks"},
      {{{bdSubtitle, true}, {bdAudio, true}}, ".mka"},
      {{{bdSubtitle, true}, {bdAudioFile, true}, {bdVideo, false}}, ".mka"},
      {{{bdAudio, true}, {bdVideoFile, true}}, ".mkv"},
      {{{bdVideo, false}, {bdAudio, false}}, ""},
  };
  for (const Case &c : cases) {
    TBD2mkv model;
    Tmpls_Data playlist;
    playlist.FolderName = "00800";
    playlist.WorkFolder = workFolder("00800");
    playlist.M2tsFiles = QStringList{"00001"};
    for (const auto &[kind, checked] : c.tracks) addBdTrack(playlist, kind, "0", "en", "x", checked);
    ASSERT_TRUE(WriteMkvmergeOptions(model, playlist, "en", false)) << model.ErrorText.toStdString();
    EXPECT_EQ(playlist.MKVExtension, c.extension);
    EXPECT_EQ(playlist.OutputFile, playlist.WorkFolder + "/00800" + c.extension);
  }
}

// 1-Click mode: the playlist's checked tracks are selected on every clip, the clips appended, the
// first audio track written is the default one, each selected cover attached as "cover.jpg".
TEST_F(DiscOptionFilesTest, BlurayClipBlockSelectsTracksOnEveryClipAndAppendsThem) {
  BD2mkvSettings().BDEditMode = bdMode1Click;
  Disc2mkvSettings().SaveMKV2TempDir = false;
  TBD2mkv model;
  model.StreamFolder = "/disc/BDMV/STREAM/";
  for (const char *name : {"a.jpg", "b.jpg"}) {
    auto cover = std::make_unique<TCover>();
    cover->Path = QStringLiteral("/disc/BDMV/META/DL/") + name;
    cover->Name = name;
    cover->Selected = true;
    model.Covers.Add(std::move(cover));
  }
  Tmpls_Data playlist;
  playlist.FolderName = "00800";
  playlist.MKVFileName = "Film";
  playlist.MKVTitle = "The Film";
  playlist.WorkFolder = workFolder("00800");
  playlist.M2tsFiles = QStringList{"00001", "00002", "00003"};
  addBdTrack(playlist, bdVideo, "0", "en", "h264");
  addBdTrack(playlist, bdAudio, "1", "de", "ac3")->Delay = "-5";
  addBdTrack(playlist, bdAudio, "2", "en", "dts", false);
  addBdTrack(playlist, bdSubtitle, "3", "de", "sup", false);

  ASSERT_TRUE(WriteMkvmergeOptions(model, playlist, "en", false)) << model.ErrorText.toStdString();
  const QString w = playlist.WorkFolder + u'/';
  // clang-format off
  const QStringList clip{"--video-tracks", "0", "--audio-tracks", "1", "--no-subtitles"};
  // clang-format on
  // clang-format off
  QStringList expected{"--ui-language", "en_US", "--output", work() + "/Film.mkv",
                       "--language", "0:en", "--language", "1:de", "--default-track", "1:yes", "--sync", "1:-5"};
  expected += clip + QStringList{"(", "/disc/BDMV/STREAM/00001.m2ts", ")"};
  expected += clip + QStringList{"+", "(", "/disc/BDMV/STREAM/00002.m2ts", ")"};
  expected += clip + QStringList{"+", "(", "/disc/BDMV/STREAM/00003.m2ts", ")"};
  expected += QStringList{"--title", "The Film",
                          "--attachment-name", "cover.jpg", "--attachment-description", "a.jpg",
                          "--attach-file", "/disc/BDMV/META/DL/a.jpg",
                          "--attachment-name", "cover.jpg", "--attachment-description", "b.jpg",
                          "--attach-file", "/disc/BDMV/META/DL/b.jpg",
                          "--chapters", w + "chapters.xml", "--track-order", "0:0,0:1",
                          "--append-to", "1:0:0:0,2:0:1:0,1:1:0:1,2:1:1:1"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptions.json"), expected);

  // Covers off: nothing attached.
  BD2mkvSettings().UseCovers = false;
  ASSERT_TRUE(WriteMkvmergeOptions(model, playlist, "en", false));
  EXPECT_FALSE(readOptionFile(w + "mtxOptions.json").contains("--attachment-name"));
}

// Batch mode with only file tracks checked: no clip input, the files numbered from 0, unchecked
// files left out; an mp4 audio file brings no chapters; dialogue normalisation stays on PCM.
TEST_F(DiscOptionFilesTest, BlurayFileTracksAloneAreNumberedFromZero) {
  Disc2mkvSettings().RemoveDialNorm = true;
  TBD2mkv model;
  model.StreamFolder = "/disc/BDMV/STREAM/";
  Tmpls_Data playlist;
  playlist.FolderName = "00800";
  playlist.WorkFolder = workFolder("files");
  playlist.M2tsFiles = QStringList{"00001"};
  addBdTrack(playlist, bdVideo, "0", "en", "h264", false);
  addBdFile(playlist, bdAudioFile, "/w/a.m4a", "de", "mp4", {{"audio", "AAC"}});
  addBdFile(playlist, bdAudioFile, "/w/b.wav", "en", "wav", {{"audio", "PCM"}});
  addBdFile(playlist, bdSubtitleFile, "/w/c.sup", "fr", "sup", {{"subtitles", "PGS"}}, false);

  ASSERT_TRUE(WriteMkvmergeOptions(model, playlist, "en", false)) << model.ErrorText.toStdString();
  const QString w = playlist.WorkFolder + u'/';
  // clang-format off
  const QStringList expected{"--ui-language", "en_US", "--output", w + "00800.mka",
                             "--language", "0:de", "--default-track", "0:yes", "--no-chapters",
                             "--remove-dialog-normalization-gain", "0", "(", "/w/a.m4a", ")",
                             "--language", "0:en", "(", "/w/b.wav", ")",
                             "--chapters", w + "chapters.xml", "--track-order", "0:0,1:0"};
  // clang-format on
  EXPECT_EQ(readOptionFile(w + "mtxOptions.json"), expected);
  EXPECT_EQ(playlist.Tracks[1]->FileIndex, "0");
  EXPECT_EQ(playlist.Tracks[2]->FileIndex, "1");
}

// A join run of a Matroska file without extension keeps its whole name as the base.
TEST_F(DiscOptionFilesTest, JoinFileOfAnOutputWithoutExtensionKeepsTheName) {
  TBD2mkv model;
  Tmpls_Data playlist;
  playlist.WorkFolder = workFolder("join");
  playlist.OutputFile = playlist.WorkFolder + "/Film";
  playlist.CuttingJoin = std::make_unique<TCutting_Join>();
  playlist.CuttingJoin->SetMaxTime("00:10:00.000000000");
  playlist.CuttingJoin->SetMode(TCutting_Join::ModeParts);
  for (const char *time : {"00:01:00.000000000", "00:02:00.000000000", "00:05:00.000000000"})
    playlist.CuttingJoin->AddCutTime(time);
  playlist.CuttingJoin->TogglePart(0);
  playlist.CuttingJoin->TogglePart(1);
  ASSERT_TRUE(WriteMkvmergeOptions(model, playlist, "en", true)) << model.ErrorText.toStdString();
  const QString out = playlist.OutputFile;
  EXPECT_EQ(readOptionFile(playlist.WorkFolder + "/mtxOptionsJoin.json"),
            (QStringList{"--ui-language", "en_US", "--output", out, "(", out + "-001", ")", "+", "(",
                         out + "-002", ")"}));
}

// Every job-file writer reports a file it could not write, with the reason in ErrorText.
TEST_F(DiscOptionFilesTest, EveryWriterReportsAFailedWrite) {
  DVD2mkvSettings().VobDemux = false;
  const QString missing = work() + "/no/such/folder";
  TDVD2mkv dvd;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.WorkFolder = missing;
  addVideo(title, "/v.m2v", identificationOf("/v.m2v", 16, {{"video", "MPEG-1/2"}}));
  TPGCTable pgc;
  pgc.ProgramCount = 1;
  pgc.ChapterStarts = {0};
  pgc.PlaybackTime = 1000000000;
  title.PGC = &pgc;

  TBD2mkv bd;
  Tmpls_Data playlist;
  playlist.FolderName = "00800";
  playlist.WorkFolder = missing;
  playlist.M2tsFiles = QStringList{"00001"};
  playlist.Parser = std::make_shared<TmplsParser>("/x.mpls");
  playlist.Identification = identificationOf("/x.mpls", 16, {{"video", "AVC"}});
  addBdTrack(playlist, bdVideo, "0", "en", "h264");

  struct Case {
    const char *writer;
    std::function<bool()> run;
    QString *errorText;
  };
  const Case cases[] = {
      {"DVD options", [&] { return WriteMkvmergeOptions(dvd, title, "en", false); }, &dvd.ErrorText},
      {"DVD project", [&] { return WriteMtxcfg(dvd, title); }, &dvd.ErrorText},
      {"DVD chapters", [&] { return WriteChaptersXml(dvd, title, "Chapter", "hidden"); }, &dvd.ErrorText},
      {"Blu-ray options", [&] { return WriteMkvmergeOptions(bd, playlist, "en", false); }, &bd.ErrorText},
      {"Blu-ray project", [&] { return WriteMtxcfg(bd, playlist); }, &bd.ErrorText},
      {"Blu-ray chapters", [&] { return WriteChaptersXml(bd, playlist, "Chapter", "hidden"); },
       &bd.ErrorText},
  };
  for (const Case &c : cases) {
    c.errorText->clear();
    EXPECT_FALSE(c.run()) << c.writer;
    EXPECT_FALSE(c.errorText->isEmpty()) << c.writer;
  }
  title.OutputFile = missing + "/I1_T1.mkv";
  title.CutJoin = std::make_unique<TCutting_Join>();
  EXPECT_FALSE(WriteMkvmergeOptions(dvd, title, "en", true));
  EXPECT_FALSE(dvd.ErrorText.isEmpty());
}

// The segment map lays the clips of all editions on one time line, each clip once; every edition
// reads the clips of the whole time line.
TEST_F(DiscOptionFilesTest, SegmentMapTakesEachClipOnceInTheOrderFirstMet) {
  TBD2mkv model;
  model.StreamFolder = "/d/STREAM/";
  auto makeParser = [](const QList<std::pair<QString, int>> &items) {
    auto parser = std::make_shared<TmplsParser>("/d/x.mpls");
    for (const auto &[clip, duration] : items) {
      TPlayItem item;
      item.ClipName = clip;
      item.Duration = duration;
      parser->PlayItems.push_back(item);
    }
    return parser;
  };
  Tmpls_Data first, second;
  first.Parser = makeParser({{"00001", 100}, {"00002", 200}});
  first.M2tsFiles = QStringList{"00001", "00002"};
  first.M2tsPaths = "stale";
  // The second edition leaves out a short first clip and plays 00003 between the shared ones.
  second.Parser = makeParser({{"00009", 5}, {"00001", 100}, {"00003", 300}, {"00002", 200}});
  second.IgnoreFirstM2ts = true;
  second.M2tsFiles = QStringList{"00001", "00003", "00002"};
  model.EditionPlaylists = {&first, &second};

  ASSERT_TRUE(BuildSegmentMap(model)) << model.ErrorText.toStdString();
  EXPECT_EQ(model.SegmentClips, (QStringList{"00001", "00002", "00003"}));
  ASSERT_EQ(model.SegmentMap.Count(), 3);
  const int64_t expected[][3] = {{100, 0, 100}, {200, 100, 300}, {300, 300, 600}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(model.SegmentMap[i]->Duration, expected[i][0]);
    EXPECT_EQ(model.SegmentMap[i]->StartTime, expected[i][1]);
    EXPECT_EQ(model.SegmentMap[i]->EndTime, expected[i][2]);
  }
  const QString paths = "\"/d/STREAM/00001.m2ts\"+\"/d/STREAM/00002.m2ts\"+\"/d/STREAM/00003.m2ts\"";
  EXPECT_EQ(first.M2tsPaths, paths);
  EXPECT_EQ(second.M2tsPaths, paths);
  EXPECT_EQ(first.M2tsText, "\r\n00001+00002+00003");
  EXPECT_EQ(second.M2tsText, first.M2tsText);
  EXPECT_EQ(first.M2tsFiles, (QStringList{"00001", "00002"}));  // the playlist's own clips stay

  // A clip without a play item is reported, not read past the list.
  second.IgnoreFirstM2ts = false;
  second.M2tsFiles << "00004"
                   << "00005";
  EXPECT_FALSE(BuildSegmentMap(model));
  EXPECT_TRUE(model.ErrorText.contains("00005"));
}

// ---- Real mkvmerge runs -------------------------------------------------------------------------

// A DVD title from stream files: the option file, the chapters file and the QP attachment as
// the worker writes them, muxed by mkvmerge.
TEST_F(DiscOptionFilesTest, MkvmergeMuxesADvdTitleFromItsOptionFile) {
  DVD2mkvSettings().VobDemux = false;
  Disc2mkvSettings().Attach_QPFile = true;
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Film";
  title.SegmentTitle = "A film";
  title.WorkFolder = workFolder("I1_T1");
  const QString w = title.WorkFolder + u'/';
  makeMatroskaFile(w + "video.mkv");
  addVideo(title, w + "video.mkv", identificationOf(w + "video.mkv", 17, {{"subtitles", "SRT"}}));
  TDataAudio *audio = addAudio(title, writeSrt(w + "audio.srt"), "0", "de");
  audio->Format.clear();
  audio->Delay = "120";
  addSub(title, writeSrt(w + "sub.srt"), "fr")->ForcedFlag = true;
  writeFile(w + "QP_x264.txt", "0 I\n");
  TPGCTable pgc;
  pgc.ProgramCount = 2;
  pgc.ChapterStarts = {0, 1000000000};
  pgc.PlaybackTime = 3000000000;
  title.PGC = &pgc;

  ASSERT_TRUE(WriteChaptersXml(model, title, "Chapter", "hidden chapter")) << model.ErrorText.toStdString();
  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  mux(w + "mtxOptions.json");
  const nlohmann::json id = identify(title.OutputFile);
  ASSERT_EQ(id["tracks"].size(), 3u);
  EXPECT_EQ(id["tracks"][1]["properties"]["language"], "ger");
  EXPECT_EQ(id["tracks"][1]["properties"]["default_track"], true);
  EXPECT_EQ(id["tracks"][2]["properties"]["forced_track"], true);
  EXPECT_EQ(id["container"]["properties"]["title"], "A film");
  EXPECT_EQ(id["attachments"].size(), 1u);
  EXPECT_EQ(id["chapters"][0]["num_entries"], 2);
}

// A Multi-Edition DVD title on the VOB path: segment files appended track by track.
TEST_F(DiscOptionFilesTest, MkvmergeAppendsTheSegmentsOfAMultiEditionTitle) {
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Multi";
  title.WorkFolder = workFolder("multi-run");
  const QString w = title.WorkFolder + u'/';
  // A "VOB" stands in as a file of two tracks: 0 for the video, 1 for the audio.
  auto makeVob = [&](const QString &name) {
    const QString path = w + name + ".mkv";
    QByteArray output;
    EXPECT_EQ(
        runProgram("mkvmerge", {"-o", path, writeSrt(w + name + "0.srt", 2), writeSrt(w + name + "1.srt", 2)},
                   &output),
        0)
        << output.toStdString();
    return path;
  };
  auto fill = [&](TTitle_Data &t, const QString &name) {
    const QString vob = makeVob(name);
    addVideo(t, vob, identificationOf(vob, 17, {{"subtitles", "SRT"}, {"subtitles", "SRT"}}));
    addAudio(t, vob, "1", "de")->Format.clear();
    TDataSubPic *sub = addSub(t, writeSrt(w + name + "_sub.srt", 2), "fr");
    sub->DefaultFlag = 2;
  };
  fill(title, "main");
  for (const char *name : {"seg0", "seg1"}) {
    auto segment = std::make_unique<TTitle_Data>();
    fill(*segment, name);
    title.SegmentTitles.Add(std::move(segment));
  }
  writeFile(w + "chapters.xml",
            "<?xml version=\"1.0\"?><Chapters><EditionEntry><ChapterAtom>"
            "<ChapterTimeStart>00:00:00.000</ChapterTimeStart></ChapterAtom>"
            "</EditionEntry></Chapters>");
  writeFile(w + "tags.xml",
            "<?xml version=\"1.0\"?><Tags><Tag><Simple><Name>TITLE</Name><String>x</String>"
            "</Simple></Tag></Tags>");

  ASSERT_TRUE(WriteMkvmergeOptions(model, title, "en", false)) << model.ErrorText.toStdString();
  mux(w + "mtxOptions.json");
  const nlohmann::json id = identify(title.OutputFile);
  ASSERT_EQ(id["tracks"].size(), 3u);
  // Three files of 1.5 seconds each, one after the other.
  EXPECT_GT(id["container"]["properties"]["duration"].get<int64_t>(), int64_t(4000000000));
  EXPECT_EQ(id["tracks"][2]["properties"]["language"], "fre");
}

// A Blu-ray playlist in batch mode: three clips appended, a subtitle file and a cover added.
TEST_F(DiscOptionFilesTest, MkvmergeMuxesABlurayPlaylistWithClipsAndAFileTrack) {
  TBD2mkv model;
  model.StreamFolder = homeFile("disc/BDMV/STREAM/");
  QDir().mkpath(model.StreamFolder);
  for (const char *clip : {"00001", "00002", "00003"})
    makeMatroskaFile(model.StreamFolder + clip + ".m2ts", {{}, 2});
  auto cover = std::make_unique<TCover>();
  cover->Path = homeFile("cover.jpg");
  cover->Name = "cover.jpg";
  cover->Selected = true;
  writeFile(cover->Path, QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9"));
  model.Covers.Add(std::move(cover));

  Tmpls_Data playlist;
  playlist.FolderName = "00800";
  playlist.WorkFolder = workFolder("00800");
  playlist.M2tsFiles = QStringList{"00001", "00002", "00003"};
  playlist.Parser = std::make_shared<TmplsParser>("/d/00800.mpls");
  playlist.Parser->TotalTicks = 3 * 45000 * 2;
  playlist.Parser->Chapters = {{0, "00001.m2ts"}, {90000, "00002.m2ts"}};
  addBdTrack(playlist, bdSubtitle, "0", "de", "sup");
  const QString srt = writeSrt(playlist.WorkFolder + "/forced.srt", 2);
  addBdFile(playlist, bdSubtitleFile, srt, "en", "srt", {{"subtitles", "SRT"}})->Forced = true;

  ASSERT_TRUE(WriteChaptersXml(model, playlist, "Chapter", "hidden chapter"))
      << model.ErrorText.toStdString();
  ASSERT_TRUE(WriteMkvmergeOptions(model, playlist, "en", false)) << model.ErrorText.toStdString();
  EXPECT_TRUE(readOptionFile(playlist.WorkFolder + "/mtxOptions.json").contains("0:0,3:0"));
  mux(playlist.WorkFolder + "/mtxOptions.json");
  EXPECT_TRUE(playlist.OutputFile.endsWith("/00800.mks"));
  const nlohmann::json id = identify(playlist.OutputFile);
  ASSERT_EQ(id["tracks"].size(), 2u);
  EXPECT_EQ(id["tracks"][0]["properties"]["language"], "ger");
  EXPECT_EQ(id["tracks"][1]["properties"]["forced_track"], true);
  EXPECT_GT(id["container"]["properties"]["duration"].get<int64_t>(), int64_t(4000000000));
  EXPECT_EQ(id["attachments"][0]["file_name"], "cover.jpg");
  EXPECT_EQ(id["chapters"][0]["num_entries"], 2);
}

}  // namespace
}  // namespace quillon::test
