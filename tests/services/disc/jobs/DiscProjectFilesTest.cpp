// The MKVToolNix GUI project files of disc titles: one whole file against a golden copy, the
// object IDs and references of additional parts, appended segments and appended clips, the
// track order, the split settings and the failures.
#include "services/disc/jobs/DiscJobFixtures.h"
#include "services/disc/jobs/DiscJobHelpers.h"
#include "services/disc/jobs/DiscOptionFiles.h"
#include "services/disc/jobs/DiscProjectFiles.h"

#include <QDir>

namespace quillon::test {
namespace {

using json = nlohmann::ordered_json;

// Small title, menu and playlist models are filled in memory, turned into project text by
// BuildMtxcfgText, and the parsed JSON is checked for IDs, references and member order. The option
// switches are set through their accessors before the text is built, because the same model gives
// other output under other settings. The build() helpers return the parsed project, and file() and
// track() step into it by index. The checks rest on how the IDs are made up: a track's ID is its
// file's ID times 100 for DVD or times 1000 for Blu-ray, plus its index. The last test goes
// through WriteMtxcfg instead and looks at the file on disk.
class DiscProjectFilesTest : public DiscToolTest {
protected:
  // The Blu-ray test turns this switch on; it is put back here so that a later test does not start
  // with --disable-language-ietf in its options.
  void TearDown() override {
    SetMKVToolNixNoLanguageIETF(false);
    DiscToolTest::TearDown();
  }
  static json build(const TDVDItem &item) {
    TDVD2mkv model;
    QByteArray text;
    QString error;
    // EXPECT rather than ASSERT, as GoogleTest's fatal checks need a function that returns void.
    // After a failure the text may be empty, and parsing that would throw, so a null value is
    // returned instead.
    EXPECT_TRUE(BuildMtxcfgText(model, item, text, error)) << error.toStdString();
    return text.isEmpty() ? json() : json::parse(text.toStdString());
  }
  static json build(const TBD2mkv &model, const Tmpls_Data &playlist) {
    QByteArray text;
    QString error;
    EXPECT_TRUE(BuildMtxcfgText(model, playlist, text, error)) << error.toStdString();
    return text.isEmpty() ? json() : json::parse(text.toStdString());
  }
  // ordered_json iterates in insertion order, so comparing this list checks the order of the
  // members as well as their names.
  static std::vector<std::string> keys(const json &object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
  }
  // Entries are keyed by decimal strings ("0", "1") next to "numberOfEntries". The index must
  // exist: a const lookup of a missing key is undefined in nlohmann json, which is why the tests
  // assert the count first. The result refers into the project, so the project must outlive it.
  static const json &file(const json &project, int index) {
    return project["input"]["files"][std::to_string(index)];
  }
  static const json &track(const json &fileEntry, int index) {
    return fileEntry["tracks"][std::to_string(index)];
  }
};

// A DVD menu from stream files, whole, against the golden copy: every file, track and list in
// the GUI's layout. The file's members are in the order the GUI saves them.
TEST_F(DiscProjectFilesTest, DvdMenuProjectMatchesTheGoldenFile) {
  DVD2mkvSettings().VobDemux = false;
  Disc2mkvSettings().RemoveDialNorm = true;
  TMenu_Data menu;
  menu.IDName = "I1_LU1_M1";
  menu.FileName = "Menu";
  menu.WorkFolder = "/work/I1_LU1_M1";
  menu.OutputFile = "/work/I1_LU1_M1/Menu.mkv";
  const QString w = menu.WorkFolder + u'/';
  addVideo(menu, w + "video.m2v", identificationOf(w + "video.m2v", 16, {{"video", "MPEG-1/2"}}));
  TDataAudio *audio = addAudio(menu, w + "audio.ac3", "0", "de");
  audio->TrackName = "Deutsch";
  audio->Delay = "-80";
  // The final false leaves this track unselected; it still gets a file entry below, with muxThis
  // false.
  addAudio(menu, w + "audio2.ac3", "0", "en", false);
  TDataSubPic *sub = addSub(menu, w + "sub.idx", "fr");
  sub->DefaultFlag = 1;
  sub->Compression = 2;
  sub->ForcedFlag = true;

  TDVD2mkv model;
  QByteArray text;
  QString error;
  ASSERT_TRUE(BuildMtxcfgText(model, menu, text, error)) << error.toStdString();
  const QByteArray golden = readFile(fixturePath("disc/dvd-menu.mtxcfg"));
  // A comparison byte by byte, so indentation and member order count too. Only the golden copy is
  // trimmed: the built text must not end in a line break.
  EXPECT_EQ(text, golden.trimmed());

  // From here on the checks do not depend on the golden copy: one regenerated from changed output
  // would still have to pass them.
  const json project = json::parse(text.toStdString());
  EXPECT_EQ(keys(project), (std::vector<std::string>{"MKVToolNix GUI Settings", "global", "input"}));
  EXPECT_EQ(keys(project["input"]),
            (std::vector<std::string>{"attachments", "files", "firstInputFileName", "trackOrder"}));
  // Equality of ordered_json objects also depends on member order, so literals compared as whole
  // objects must list their members in the order they are written.
  EXPECT_EQ(project["input"]["attachments"], json::parse(R"({"numberOfEntries": 0})"));
  // One entry per track, selected or not; the menu's audio is never the default one.
  ASSERT_EQ(project["input"]["files"]["numberOfEntries"], 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(file(project, i)["objectID"], 1000 + i);
  EXPECT_EQ(track(file(project, 2), 0)["muxThis"], false);
  EXPECT_EQ(track(file(project, 1), 0)["defaultTrackFlag"], 2);
  // Track IDs are file ID * 100 + track index: 1002 * 100 + 0 = 100200 is the unselected audio,
  // which keeps its place in the order.
  EXPECT_EQ(project["input"]["trackOrder"], json::parse("[100000, 100100, 100200, 100300]"));
}

// A title from the demuxed VOB: its further VOB files are additional parts of the VOB entry,
// the audio tracks are tracks of the VOB, subtitles follow as their own files.
TEST_F(DiscProjectFilesTest, DvdVobEntryHoldsTheFurtherVobsAsAdditionalParts) {
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Film";
  title.WorkFolder = "/w";
  addVideo(
      title, "/w/VTS_01_1.VOB",
      identificationOf("/w/VTS_01_1.VOB", 19, {{"video", "MPEG-1/2"}, {"audio", "AC-3"}, {"audio", "AC-3"}},
                       {"/w/VTS_01_2.VOB", "/w/VTS_01_3.VOB"}));
  // Track 2 is added before track 1 on purpose for the checks below: the order of adding decides
  // the default flag and the track order, not the order inside the VOB.
  addAudio(title, "/w/VTS_01_1.VOB", "2", "en");
  addAudio(title, "/w/VTS_01_1.VOB", "1", "de");
  addSub(title, "/w/sub.idx", "fr");
  const json project = build(title);

  // Four tracks but two entries: the video and both audio tracks share the VOB's entry, and the
  // subtitle file has its own.
  ASSERT_EQ(project["input"]["files"]["numberOfEntries"], 2);
  const json &vob = file(project, 0);
  EXPECT_EQ(vob["objectID"], 1000);
  EXPECT_EQ(vob["properties"]["other_file"], json::parse(R"(["/w/VTS_01_2.VOB", "/w/VTS_01_3.VOB"])"));
  ASSERT_EQ(vob["additionalParts"]["numberOfEntries"], 2);
  for (int i = 0; i < 2; ++i) {
    const json &part = vob["additionalParts"][std::to_string(i)];
    // Additional parts count from 3000, apart from the main entries at 1000, and refer to the file
    // entry's ID, not to a track's.
    EXPECT_EQ(part["objectID"], 3000 + i);
    EXPECT_EQ(part["appendedTo"], 1000);
    EXPECT_EQ(part["additionalPart"], true);
    EXPECT_EQ(part["properties"], json::object());
    EXPECT_EQ(part["tracks"], json::parse(R"({"numberOfEntries": 0})"));
  }
  // Track 1 of the VOB is the audio track with TrackID 1, the second selected: not default.
  EXPECT_EQ(track(vob, 1)["language"], "de");
  EXPECT_EQ(track(vob, 1)["defaultTrackFlag"], 2);
  EXPECT_EQ(track(vob, 2)["defaultTrackFlag"], 1);
  EXPECT_EQ(keys(track(vob, 1)["properties"]),
            (std::vector<std::string>{"audio_channels", "audio_sampling_frequency", "number", "stream_id",
                                      "sub_stream_id"}));
  // The value must be a JSON number; a string holding the same digits would fail here.
  EXPECT_TRUE(track(vob, 1)["properties"]["stream_id"].is_number_integer());
  EXPECT_EQ(keys(track(vob, 0)["properties"]),
            (std::vector<std::string>{"display_dimensions", "number", "pixel_dimensions", "stream_id"}));
  EXPECT_EQ(file(project, 1)["objectID"], 1001);
  EXPECT_EQ(track(file(project, 1), 0)["properties"], json::parse(R"({"language": "fr"})"));
  // The VOB's tracks come in the order they were added: video 100000, then audio 2 (100002) before
  // audio 1 (100001). The subtitle follows as 1001 * 100 + 0.
  EXPECT_EQ(project["input"]["trackOrder"], json::parse("[100000, 100002, 100001, 100100]"));
  EXPECT_EQ(project["input"]["firstInputFileName"], "/w/VTS_01_1.VOB");
}

// Multi-Edition: every main entry holds one appended entry per segment title whose tracks point
// back to it; a subtitle that is a forced half or the user's file has none.
TEST_F(DiscProjectFilesTest, DvdMultiEditionEntriesHoldTheSegmentsAsAppendedFiles) {
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Film";
  title.WorkFolder = "/w";
  // The main title and each segment get the same layout, so that every main track has a
  // counterpart at the same place in each segment: a VOB with video and audio, a full subtitle and
  // a forced half.
  auto fill = [](TTitle_Data &t, const QString &name) {
    addVideo(t, "/w/" + name + ".VOB",
             identificationOf("/w/" + name + ".VOB", 19, {{"video", "MPEG-1/2"}, {"audio", "AC-3"}}));
    addAudio(t, "/w/" + name + ".VOB", "1", "de");
    addSub(t, "/w/" + name + "_full.idx", "fr");
    addSub(t, "/w/" + name + "_forced.idx", "fr")->PairLead = TDataSubPic::PairForcedHalf;
  };
  fill(title, "main");
  for (const char *name : {"seg0", "seg1"}) {
    auto segment = std::make_unique<TTitle_Data>();
    fill(*segment, name);
    title.SegmentTitles.Add(std::move(segment));
  }
  const json project = build(title);
  // The tags file is named in Multi-Edition mode; the single-mode test below expects null in its
  // place.
  EXPECT_EQ(project["global"]["globalTags"], "/w/tags.xml");
  ASSERT_EQ(project["input"]["files"]["numberOfEntries"], 3);

  const json &vob = file(project, 0);
  EXPECT_EQ(vob["objectID"], 1000);
  ASSERT_EQ(vob["appendedFiles"]["numberOfEntries"], 2);
  for (int k = 0; k < 2; ++k) {
    const json &appended = vob["appendedFiles"][std::to_string(k)];
    EXPECT_EQ(appended["objectID"], 2000 + k);
    EXPECT_EQ(appended["appended"], true);
    EXPECT_EQ(appended["appendedTo"], 1000);
    EXPECT_EQ(appended["fileName"], k == 0 ? "/w/seg0.VOB" : "/w/seg1.VOB");
    // The reference goes from track to track: 1000 * 100 + 1 is the audio of the main VOB, while
    // the appended file itself points to 1000.
    EXPECT_EQ(track(appended, 1)["appendedTo"], 100001);
    EXPECT_EQ(track(appended, 1)["compression"], 0);
    EXPECT_EQ(track(appended, 1)["objectID"], (2000 + k) * 100 + 1);
  }
  // The main track lists its appended tracks as strings, whereas appendedTo and objectID are
  // numbers. The values are 2000 * 100 + 1 and 2001 * 100 + 1.
  EXPECT_EQ(track(vob, 1)["appendedTracks"], json::parse(R"(["200001", "200101"])"));
  // The full subtitle is appended to (object 1001, its segments 2002 and 2003); the forced
  // half is not.
  const json &full = file(project, 1);
  EXPECT_EQ(full["objectID"], 1001);
  // Appended IDs run on across the entries: the VOB's segments took 2000 and 2001, so this file's
  // begin at 2002.
  EXPECT_EQ(full["appendedFiles"]["0"]["objectID"], 2002);
  EXPECT_EQ(full["appendedFiles"]["1"]["appendedTo"], 1001);
  EXPECT_EQ(track(full, 0)["appendedTracks"], json::parse(R"(["200200", "200300"])"));
  EXPECT_EQ(file(project, 2)["appendedFiles"], json::parse(R"({"numberOfEntries": 0})"));
  // Only tracks of the main entries are listed; appended ones are reached through appendedTracks.
  EXPECT_EQ(project["input"]["trackOrder"], json::parse("[100000, 100001, 100100, 100200]"));
}

// The split settings: a parts plan of a title in single mode is split mode 4 with the plan's
// list; the same title in Multi-Edition mode does not split.
TEST_F(DiscProjectFilesTest, SplitSettingsFollowTheCutPlanInSingleModeOnly) {
  DVD2mkvSettings().VobDemux = false;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.WorkFolder = "/w";
  addVideo(title, "/w/v.m2v", identificationOf("/w/v.m2v", 16, {{"video", "MPEG-1/2"}}));
  title.CutJoin = std::make_unique<TCutting_Join>();
  title.CutJoin->SetMaxTime("00:10:00.000000000");
  title.CutJoin->SetMode(TCutting_Join::ModeParts);
  // In parts mode the two times are the ends of one range, written as "start-end".
  title.CutJoin->AddCutTime("00:01:00.000000000");
  title.CutJoin->AddCutTime("00:02:00.000000000");
  json project = build(title);
  EXPECT_EQ(project["global"]["splitMode"], 4);
  EXPECT_EQ(project["global"]["splitOptions"], "00:01:00.000000000-00:02:00.000000000");
  EXPECT_EQ(project["global"]["globalTags"], nullptr);

  // The same cut times under another mode give another split mode, so the number follows the
  // plan's mode and not its times.
  title.CutJoin->SetMode(TCutting_Join::ModeTimestamps);
  EXPECT_EQ(build(title)["global"]["splitMode"], 3);

  // The plan stays on the title; only the global mode changes, and that alone must switch
  // splitting off and empty the options.
  DVD2mkvSettings().DVD2mkvMode = dvdModeMulti;
  project = build(title);
  EXPECT_EQ(project["global"]["splitMode"], 0);
  EXPECT_EQ(project["global"]["splitOptions"], "");
}

// A Blu-ray playlist of three clips: the first clip holds the others as appended files, its
// tracks list the appended tracks; file tracks follow with their own object IDs, an mp4 audio
// file with the pseudo track of its chapters; covers and the QP file are attached.
TEST_F(DiscProjectFilesTest, BlurayClipEntryHoldsTheFurtherClipsAndFileTracksFollow) {
  Disc2mkvSettings().Attach_QPFile = true;
  Disc2mkvSettings().Attach_QPFile_Text = "QP";
  SetMKVToolNixNoLanguageIETF(true);
  TBD2mkv model;
  model.StreamFolder = "/d/STREAM/";
  auto cover = std::make_unique<TCover>();
  cover->Path = "/d/META/DL/big.jpg";
  cover->Name = "big.jpg";
  cover->Selected = true;
  model.Covers.Add(std::move(cover));
  Tmpls_Data playlist;
  playlist.MKVFileName = "Film";
  playlist.MKVTitle = "The Film";
  playlist.WorkFolder = "/w";
  playlist.OutputFile = "/w/Film.mkv";
  // The first clip becomes the main entry and the other two its appended files; paths are
  // StreamFolder + name + ".m2ts".
  playlist.M2tsFiles = QStringList{"00001", "00002", "00003"};
  playlist.Identification = identificationOf("/d/PLAYLIST/00800.mpls", 16,
                                             {{"video", "AVC"}, {"audio", "AC-3"}, {"subtitles", "PGS"}});
  addBdTrack(playlist, bdVideo, "0", "en", "h264");
  addBdTrack(playlist, bdAudio, "1", "de", "ac3")->Delay = "20";
  addBdTrack(playlist, bdSubtitle, "2", "fr", "sup", false);
  addBdFile(playlist, bdAudioFile, "/w/a.m4a", "de", "mp4", {{"audio", "AAC"}});
  // An unselected track in a file of its own gets no entry at all, so b.flac is file 2 below. The
  // unselected subtitle inside the playlist stays in the clip's entry with muxThis false.
  addBdFile(playlist, bdSubtitleFile, "/w/s.sup", "en", "sup", {{"subtitles", "PGS"}}, false);
  addBdFile(playlist, bdAudioFile, "/w/b.flac", "en", "flac", {{"audio", "FLAC"}});
  const json project = build(model, playlist);

  EXPECT_EQ(project["global"]["additionalOptions"], "--disable-language-ietf");
  EXPECT_EQ(project["global"]["title"], "The Film");
  EXPECT_EQ(project["input"]["attachments"]["numberOfEntries"], 2);
  // The attachment is named cover.jpg whatever the picture is called; its own name is kept as the
  // description.
  EXPECT_EQ(
      project["input"]["attachments"]["0"],
      json::parse(
          R"({"description": "big.jpg", "fileName": "/d/META/DL/big.jpg", "name": "cover.jpg", "style": 1})"));
  EXPECT_EQ(project["input"]["attachments"]["1"]["fileName"], "/w/QP_x264.txt");

  ASSERT_EQ(project["input"]["files"]["numberOfEntries"], 3);
  const json &clip = file(project, 0);
  // Blu-ray IDs have a wider range: files from 100000, appended clips from 200000, and tracks at
  // file ID * 1000 + index, so track 1 of clip 200001 is 200001001.
  EXPECT_EQ(clip["objectID"], 100000);
  EXPECT_EQ(clip["fileName"], "/d/STREAM/00001.m2ts");
  ASSERT_EQ(clip["appendedFiles"]["numberOfEntries"], 2);
  EXPECT_EQ(clip["appendedFiles"]["0"]["objectID"], 200000);
  EXPECT_EQ(clip["appendedFiles"]["1"]["objectID"], 200001);
  EXPECT_EQ(clip["appendedFiles"]["1"]["fileName"], "/d/STREAM/00003.m2ts");
  EXPECT_EQ(clip["appendedFiles"]["1"]["appendedTo"], 100000);
  EXPECT_EQ(track(clip["appendedFiles"]["1"], 1)["appendedTo"], 100000001);
  EXPECT_EQ(track(clip, 1)["appendedTracks"], json::parse(R"(["200000001", "200001001"])"));
  EXPECT_EQ(track(clip, 1)["delay"], "20");
  EXPECT_EQ(track(clip, 1)["defaultTrackFlag"], 1);
  EXPECT_EQ(track(clip, 2)["muxThis"], false);
  EXPECT_EQ(keys(track(clip, 1)["properties"]),
            (std::vector<std::string>{"audio_channels", "audio_sampling_frequency", "language", "number",
                                      "program_number", "stream_id"}));
  EXPECT_EQ(keys(track(clip, 0)["properties"]),
            (std::vector<std::string>{"number", "pixel_dimensions", "program_number", "stream_id"}));
  EXPECT_EQ(
      keys(track(clip, 2)["properties"]),
      (std::vector<std::string>{"language", "number", "program_number", "stream_id", "text_subtitles"}));

  const json &mp4 = file(project, 1);
  EXPECT_EQ(mp4["objectID"], 100001);
  ASSERT_EQ(mp4["tracks"]["numberOfEntries"], 2);
  // The clip's German track, the first selected audio, already has the default flag (1), so this
  // later one gets 2.
  EXPECT_EQ(track(mp4, 0)["defaultTrackFlag"], 2);
  EXPECT_EQ(track(mp4, 0)["properties"], json::object());
  // The identification lists only the AAC track; this second entry is added for the chapters. Its
  // ID, 1000, is not derived from the file's, and its properties are an empty array, not an empty
  // object.
  EXPECT_EQ(track(mp4, 1),
            json::parse(R"({"appendedTo": 0, "appendedTracks": [], "codec": null, "id": -1, "language": null,
                           "muxThis": false, "objectID": 1000, "properties": [], "size": 1, "type": 4})"));
  const json &flac = file(project, 2);
  EXPECT_EQ(flac["objectID"], 100002);
  EXPECT_EQ(keys(track(flac, 0)["properties"]),
            (std::vector<std::string>{"audio_bits_per_sample", "audio_channels", "audio_sampling_frequency",
                                      "language", "number"}));
  // The chapters' pseudo track comes last, behind the tracks of all files, although its file is
  // the second one.
  EXPECT_EQ(project["input"]["trackOrder"],
            json::parse("[100000000, 100000001, 100000002, 100001000, 100002000, 1000]"));
  EXPECT_EQ(project["input"]["firstInputFileName"], "/d/STREAM/00001.m2ts");
}

// A file whose identification lists no track cannot be described: nothing is written.
TEST_F(DiscProjectFilesTest, AnUnidentifiedFileFailsWithoutWriting) {
  DVD2mkvSettings().VobDemux = false;
  TDVD2mkv model;
  TTitle_Data title;
  title.IDName = "I1_T1";
  title.FileName = "Film";
  title.WorkFolder = homeFile("w");
  // The folder must exist, so that the missing track is the only reason for the first write to
  // fail and the second can succeed.
  QDir().mkpath(title.WorkFolder);
  addVideo(title, "/w/v.m2v", identificationOf("/w/v.m2v", 16, {}));
  EXPECT_FALSE(WriteMtxcfg(model, title));
  EXPECT_TRUE(model.ErrorText.contains("/w/v.m2v")) << model.ErrorText.toStdString();
  EXPECT_FALSE(QFile::exists(title.WorkFolder + "/Film.mtxcfg"));

  // Only the identification changes, on the same model and title. The empty ErrorText afterwards
  // shows that a successful write does not leave the earlier message behind.
  title.Tracks[0]->Identification = identificationOf("/w/v.m2v", 16, {{"video", "MPEG-1/2"}});
  EXPECT_TRUE(WriteMtxcfg(model, title)) << model.ErrorText.toStdString();
  EXPECT_TRUE(model.ErrorText.isEmpty());
  EXPECT_TRUE(QFile::exists(title.WorkFolder + "/Film.mtxcfg"));
}

}  // namespace
}  // namespace quillon::test
