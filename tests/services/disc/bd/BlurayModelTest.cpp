// The Blu-ray model loaded from playlists written by the playlist test writer: where playlists
// are found (any case), which qualify, their order, angles, the clip options, eac3to's listing,
// the cover pictures and the info texts of an identification.
#include "model/disc/DiscFixtures.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/model/BlurayModel.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillon::test {
namespace {

// Loads TBD2mkv from playlist files written into a temporary disc folder and checks what it makes
// of them. Clips and marks are turned into playlist bytes, written below the test's home, and read
// back through Source and Load, so the real search, parsing, filtering and sorting run. Some tests
// go on to change clip options on a loaded playlist, which recomputes its clip list and total
// time. Settings and the eac3to listing have to be in place before Load, since they steer which
// playlists are taken and how they start out.
constexpr uint32_t kSecond = 45000;

// The angles name the clips of the additional angles only; the clip itself is angle 1, so two
// names make three angles.
struct Clip {
  QByteArray name;
  int seconds;
  QList<QByteArray> angles = {};
};

// A playlist of the clips with `chapters` entry marks one second apart in the first clip, or
// the marks given.
QByteArray playlistBytes(const std::vector<Clip> &clips, int chapters, std::vector<MplsMark> marks = {}) {
  std::vector<MplsItem> items;
  for (const Clip &clip : clips) {
    MplsItem item;
    item.clip = clip.name;
    item.in = 0;
    // Playlist times count 45000 ticks to the second, so a clip of 300 seconds runs from 0 to
    // 13,500,000.
    item.out = uint32_t(clip.seconds) * kSecond;
    item.angleClips = clip.angles;
    items.push_back(item);
  }
  // Marks given by the caller win and the chapter count is then ignored. A generated mark is an
  // entry mark (1) in play item 0; five chapters lie at 0, 1, 2, 3 and 4 seconds.
  if (marks.empty())
    for (int k = 0; k < chapters; ++k) marks.push_back({1, 0, uint32_t(k) * kSecond});
  return writeMpls(items, marks);
}

// Tests change BD2mkvSettings() without putting it back; they rely on the base fixture, which
// resets the disc settings before and after each test.
class BlurayModelTest : public DiscToolTest {
protected:
  // Writes <home>/disc/<folder>/<name>.
  QString writePlaylist(const QString &name, const QByteArray &bytes,
                        const QString &folder = "BDMV/PLAYLIST") {
    const QString dir = homeFile("disc/" + folder);
    QDir().mkpath(dir);
    writeFile(dir + "/" + name, bytes);
    return dir + "/" + name;
  }
  // One clip with five chapters, enough for a folder scan, so the length alone decides whether the
  // playlist is taken and where it is sorted.
  QString writeFeature(const QString &name, int seconds, const QString &folder = "BDMV/PLAYLIST") {
    return writePlaylist(name, playlistBytes({{"00001", seconds}}, 5), folder);
  }
  // The playlists belong to the returned model: pointers from GetPlaylist are valid only while the
  // caller holds it.
  std::unique_ptr<TBD2mkv> load(const QString &source) {
    auto model = std::make_unique<TBD2mkv>();
    model->Source = source;
    model->Load();
    return model;
  }
  static QStringList folderNames(const TBD2mkv &model) {
    QStringList names;
    for (const Tmpls_Data *p : model.Playlists) names << p->FolderName;
    return names;
  }
};

TEST_F(BlurayModelTest, FindsThePlaylistsOfEverySourceFormWithoutRegardToCase) {
  struct Case {
    const char *folder;  // below <home>/disc
    const char *source;  // below <home>
    const char *stream;  // the STREAM folder expected, below <home>/disc
  };
  const Case cases[] = {
      {"BDMV/PLAYLIST", "disc", "BDMV/STREAM"},
      {"bdmv/playlist", "disc", "bdmv/stream"},
      {"BDMV/PLAYLIST", "disc/BDMV", "BDMV/STREAM"},
      {"BDMV/PLAYLIST", "disc/BDMV/PLAYLIST", "BDMV/STREAM"},
      {"BDMV/PLAYLIST", "disc/BDMV/PLAYLIST/00800.mpls", "BDMV/STREAM"},
      {"copy", "disc/copy", "copy"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.source);
    // Without this the folder of the case before would still be there, and a search that ignores
    // case could find BDMV beside bdmv.
    QDir(homeFile("disc")).removeRecursively();
    writeFeature("00800.mpls", 600, c.folder);
    const QString folder(c.folder);
    // Creates the stream folder beside the playlist folder, such as disc/bdmv/stream for
    // bdmv/playlist. The plain "copy" folder gets none, and its own path is then expected as the
    // stream folder.
    if (folder.contains("/"))
      QDir().mkpath(homeFile("disc/" + folder.section('/', 0, 0) + "/" + QString(c.stream).section('/', 1)));
    auto model = load(homeFile(c.source));
    EXPECT_EQ(model->ErrorText, "");
    ASSERT_EQ(model->Playlists.Count(), 1);
    EXPECT_EQ(model->GetPlaylist(0)->PlaylistNo, "00800");
    EXPECT_EQ(model->GetPlaylist(0)->FolderName, "00800");
    EXPECT_EQ(model->StreamFolder, homeFile("disc/") + c.stream + "/");
    // An index past the end gives a null pointer, so callers can test the result.
    EXPECT_EQ(model->GetPlaylist(1), nullptr);
  }
  EXPECT_TRUE(load(homeFile("no/such/disc"))->Playlists.IsEmpty());
}

TEST_F(BlurayModelTest, AFolderScanKeepsOnlyLongPlaylistsWithEnoughChapters) {
  struct Case {
    const char *what;
    QByteArray bytes;
    bool accepted;
  };
  // The limits are inclusive: 120 seconds and four chapters are enough, one less of either is not.
  // Each row misses at most one limit on purpose, apart from the empty playlist, whose marks lie
  // beyond its end.
  const std::vector<Case> cases = {
      {"119 s", playlistBytes({{"00001", 119}}, 5), false},
      {"exactly 120 s", playlistBytes({{"00001", 120}}, 5), true},
      {"3 chapters", playlistBytes({{"00001", 600}}, 3), false},
      {"4 chapters", playlistBytes({{"00001", 600}}, 4), true},
      // The fourth chapter starts a second before the end: a stub that does not count.
      {"4 chapters, the last a stub",
       playlistBytes({{"00001", 600}}, 0,
                     {{1, 0, 0}, {1, 0, kSecond}, {1, 0, 2 * kSecond}, {1, 0, 599 * kSecond}}),
       false},
      {"empty", playlistBytes({{"00001", 0}}, 5), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QDir(homeFile("disc")).removeRecursively();
    const QString path = writePlaylist("00800.mpls", c.bytes);
    EXPECT_EQ(load(homeFile("disc"))->Playlists.Count(), c.accepted ? 1 : 0);
    // A playlist chosen by itself is taken whatever it holds.
    EXPECT_EQ(load(path)->Playlists.Count(), 1);
  }
}

TEST_F(BlurayModelTest, PlaylistsAreSortedLongestFirstThenByNumber) {
  writeFeature("00801.mpls", 3000);
  writeFeature("00005.mpls", 600);
  writeFeature("00800.mpls", 3000);
  writeFeature("00900.mpls", 5000);
  auto model = load(homeFile("disc"));
  // The two playlists of 3000 seconds tie and fall back to their number, so 00800 comes before
  // 00801 although it was written later.
  EXPECT_EQ(folderNames(*model), (QStringList{"00900", "00800", "00801", "00005"}));
  EXPECT_EQ(model->StreamFolder, homeFile("disc/BDMV/STREAM/"));
}

TEST_F(BlurayModelTest, EveryAngleIsAnEntrySharingOneParser) {
  // Only the first play item has angles. The second has a single clip, which therefore appears in
  // all three entries.
  writePlaylist("00800.mpls", playlistBytes({{"00001", 300, {"00011", "00021"}}, {"00002", 300}}, 5));
  auto model = load(homeFile("disc"));
  ASSERT_EQ(folderNames(*model), (QStringList{"00800_A1", "00800_A2", "00800_A3"}));
  const Tmpls_Data *a1 = model->GetPlaylist(0), *a2 = model->GetPlaylist(1), *a3 = model->GetPlaylist(2);
  EXPECT_EQ(a1->Angle, 1);
  EXPECT_EQ(a3->Angle, 3);
  EXPECT_EQ(a1->Parser, a2->Parser);
  EXPECT_EQ(a1->Parser, a3->Parser);
  EXPECT_EQ(a1->M2tsFiles, (QStringList{"00001", "00002"}));
  EXPECT_EQ(a2->M2tsFiles, (QStringList{"00011", "00002"}));
  EXPECT_EQ(a3->M2tsFiles, (QStringList{"00021", "00002"}));
  // Several clips are joined by a plus sign behind a leading line break; a single clip is shown as
  // its bare name.
  EXPECT_EQ(a2->M2tsText, "\r\n00011+00002");
  // Freeing the entries frees the shared parser once (the sanitizers watch).
  model.reset();
}

TEST_F(BlurayModelTest, ClipOptionsLeaveOutClipsAndTheirTime) {
  // Five play items of 1, 300, 1, 200 and 1 seconds, 503 in total, with 00001 at the start and
  // again in the middle. That gives a short first clip, a short last clip and a duplicate in one
  // playlist.
  const QString path = writePlaylist(
      "00800.mpls", playlistBytes({{"00001", 1}, {"00002", 300}, {"00001", 1}, {"00003", 200}, {"00004", 1}},
                                  0, {{1, 1, 0}, {1, 1, kSecond}, {1, 1, 2 * kSecond}, {1, 3, 0}}));
  auto model = load(path);
  Tmpls_Data *p = model->GetPlaylist(0);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->FirstM2tsShort);
  EXPECT_TRUE(p->LastM2tsShort);
  EXPECT_TRUE(p->HasDupM2ts);
  EXPECT_FALSE(p->RemoveDupM2ts);  // no auto-ignore by default
  EXPECT_EQ(p->Parser->TotalTicks, int32_t(503 * kSecond));
  // The paths are joined by plus signs, so five clips show as four of them.
  EXPECT_EQ(p->GetM2tsPaths(model->StreamFolder).count("+"), 4);

  // The first 00001 stays and the repeated one goes, which takes one second off: 503 becomes 502.
  p->SetRemoveDupM2ts(true);
  EXPECT_EQ(p->M2tsFiles, (QStringList{"00001", "00002", "00003", "00004"}));
  EXPECT_EQ(p->Parser->TotalTicks, int32_t(502 * kSecond));
  // The clip paths the tools get follow the options.
  EXPECT_EQ(p->GetM2tsPaths(model->StreamFolder).count("+"), 3);
  p->SetIgnoreLastM2ts(true);
  p->SetIgnoreFirstM2ts(true);
  // The middle 00001 stays out as a duplicate even though the first one is now ignored too,
  // leaving 300 + 200 = 500 seconds.
  EXPECT_EQ(p->M2tsFiles, (QStringList{"00002", "00003"}));
  EXPECT_EQ(p->M2tsText, "\r\n00002+00003");
  EXPECT_EQ(p->Parser->TotalTicks, int32_t(500 * kSecond));
  p->SetRemoveDupM2ts(false);
  // The list is built anew from the play items: the middle 00001 returns, while the first is still
  // left out by its position and not by its name.
  EXPECT_EQ(p->M2tsFiles, (QStringList{"00002", "00001", "00003"}));
  p->SetIgnoreFirstM2ts(false);
  p->SetIgnoreLastM2ts(false);
  EXPECT_EQ(p->M2tsFiles.size(), 5);
  EXPECT_EQ(p->Parser->TotalTicks, int32_t(503 * kSecond));
}

TEST_F(BlurayModelTest, OneClipIsLeftOutOnlyByIgnoringTheLast) {
  const QString path = writePlaylist("00800.mpls", playlistBytes({{"00001", 1}}, 1));
  auto model = load(path);
  Tmpls_Data *p = model->GetPlaylist(0);
  EXPECT_FALSE(p->FirstM2tsShort);  // facts are false with one play item
  p->SetIgnoreFirstM2ts(true);
  p->SetRemoveDupM2ts(true);
  // Neither option may take the only clip away. Ignoring the last one does, so code that uses
  // M2tsFiles must cope with an empty list.
  EXPECT_EQ(p->M2tsFiles, QStringList{"00001"});
  EXPECT_EQ(p->M2tsText, "00001");
  p->SetIgnoreLastM2ts(true);
  EXPECT_TRUE(p->M2tsFiles.isEmpty());
}

TEST_F(BlurayModelTest, AutoIgnoreSetsTheOptionsFromTheClipFacts) {
  // Set before loading, because Load is what turns the clip facts into options.
  BD2mkvSettings().m2tsAutoIgnore = true;
  // The five marks given replace the chapter count and let the playlist pass the folder scan. Only
  // the first clip is short and no name repeats, so just one of the three options may come on.
  writePlaylist(
      "00800.mpls",
      playlistBytes({{"00009", 1}, {"00002", 600}, {"00003", 600}}, 5,
                    {{1, 1, 0}, {1, 1, kSecond}, {1, 1, 2 * kSecond}, {1, 1, 3 * kSecond}, {1, 2, 0}}));
  auto model = load(homeFile("disc"));
  ASSERT_EQ(model->Playlists.Count(), 1);
  const Tmpls_Data *p = model->GetPlaylist(0);
  EXPECT_TRUE(p->IgnoreFirstM2ts);
  EXPECT_FALSE(p->IgnoreLastM2ts);
  EXPECT_FALSE(p->RemoveDupM2ts);
  EXPECT_EQ(p->M2tsFiles, (QStringList{"00002", "00003"}));
}

TEST_F(BlurayModelTest, Eac3toListingNamesThePlaylistsToTakeInItsOrder) {
  TBD2mkv model;
  // Backspaces, as a console program prints to wipe its progress line. They stand right before
  // "2)" and must be removed for that entry to be recognised.
  const QString wiped = QString(80, QChar(8));
  model.SetEac3toListing("1) 00800.mpls, 1:40:00\n" + wiped + "2) 00005.mpls, 0:20:00\n3) 00800.mpls\n");
  // The second mention of 00800 is dropped; a name keeps the place of its first.
  EXPECT_EQ(model.Eac3toPlaylists, (QStringList{"00800", "00005"}));
  EXPECT_FALSE(model.Eac3toListing.contains(QChar(8)));

  // The listing now takes the place of the scan's own choice: 00900 is left out although it is the
  // longest, because eac3to did not name it.
  BD2mkvSettings().Use_eac3to_mpls_only = true;
  writeFeature("00800.mpls", 6000);
  writeFeature("00005.mpls", 10);  // too short for a scan, yet named by eac3to
  writeFeature("00900.mpls", 9000);
  model.Source = homeFile("disc");
  model.Load();
  EXPECT_EQ(folderNames(model), (QStringList{"00800", "00005"}));
  // An empty listing clears the text and the names taken from it, so no old choice remains.
  model.SetEac3toListing({});
  EXPECT_TRUE(model.Eac3toPlaylists.isEmpty());
  EXPECT_TRUE(model.Eac3toListing.isEmpty());
}

TEST_F(BlurayModelTest, UnreadablePlaylistsAreNamedAndSkipped) {
  writeFeature("00800.mpls", 600);
  // The bytes start with a valid signature and version but end before the tables, so the failure
  // comes from the parser and not from an unknown file type.
  const QString broken = writePlaylist("00801.mpls", "MPLS0200 too short");
  auto model = load(homeFile("disc"));
  EXPECT_EQ(folderNames(*model), QStringList{"00800"});
  // The full path stands on its own line after a blank one; the text behind it is left open here.
  EXPECT_TRUE(model->UnreadablePlaylists.startsWith("\r\n\r\n" + broken + "\r\n"))
      << model->UnreadablePlaylists.toStdString();
  // A damaged playlist does not fail the load.
  EXPECT_EQ(model->ErrorText, "");
}

TEST_F(BlurayModelTest, TheLargestCoverComesFirstAndIsSelected) {
  writeFeature("00800.mpls", 600);
  const QString dl = homeFile("disc/BDMV/META/DL");
  QDir().mkpath(dl);
  writeFile(dl + "/a_small.jpg", QByteArray(10 * 1024, 'a'));
  writeFile(dl + "/b_large.jpg", QByteArray(30 * 1024, 'b'));
  writeFile(dl + "/c_large.jpg", QByteArray(30 * 1024, 'c'));
  // The largest file of all, yet not a picture, so it must not count as a cover. The two pictures
  // of 30 KB tie and are ordered by name.
  writeFile(dl + "/notes.xml", QByteArray(90 * 1024, 'x'));
  auto model = load(homeFile("disc"));
  ASSERT_EQ(model->Covers.Count(), 3);
  EXPECT_EQ(model->GetCover(0)->Name, "b_large.jpg");
  EXPECT_EQ(model->GetCover(0)->Path, dl + "/b_large.jpg");
  EXPECT_TRUE(model->GetCover(0)->Selected);
  EXPECT_FALSE(model->GetCover(1)->Selected);
  EXPECT_TRUE(model->HasSelectedCover());

  // The setting is read during Load, so a new model is needed to see its effect.
  BD2mkvSettings().UseCovers = false;
  EXPECT_TRUE(load(homeFile("disc"))->Covers.IsEmpty());
}

TEST_F(BlurayModelTest, InfoTextsDescribeTheIdentifiedTracks) {
  Tmpls_Data p;
  // Every track gets the same picture size and audio values, which shows that each text picks only
  // what suits its kind: no channels for video, no size for subtitles.
  auto track = [](const char *type, const char *codec, const char *language) {
    TIdentifyTrack t;
    t.Type = type;
    t.Codec = codec;
    t.Language = language;
    t.PixelDimensions = "1920x1080";
    t.AudioChannels = 6;
    t.AudioSamplingFrequency = 48000;
    return t;
  };
  p.Identification.Tracks = {track("video", "MPEG-4p10/AVC/h.264", "und"), track("video", "MPEG-1/2", "und"),
                             track("audio", "AC-3", "eng"), track("subtitles", "HDMV PGS", "ger")};
  // Works on the identification alone, so neither a disc nor a Load is needed.
  p.BuildInfoTexts();
  // The codec names are shortened: MPEG-4p10/AVC/h.264 loses its first part and MPEG-1/2 becomes
  // MPEG 2. The audio and subtitle texts keep the three-letter language, unlike the playlist
  // tracks, which use "en" and "de".
  EXPECT_EQ(p.VideoInfo, "\r\n- AVC/h.264, 1920x1080\r\n- MPEG 2, 1920x1080");
  EXPECT_EQ(p.AudioInfo, "\r\n- eng, AC-3, 6 xxxxx, 48000");
  EXPECT_EQ(p.SubtitleInfo, "\r\n- ger, HDMV PGS");
}

TEST_F(BlurayModelTest, AFailedIdentificationKeepsMkvmergesError) {
  const QString path = writeFeature("00800.mpls", 600);  // its clip does not exist
  auto model = load(path);
  Tmpls_Data *p = model->GetPlaylist(0);
  // The model is passed in because the error text is kept there and not in the playlist, which
  // only stays marked as not identified.
  EXPECT_FALSE(p->Identify(*model));
  EXPECT_FALSE(p->Identified);
  EXPECT_FALSE(model->ErrorText.isEmpty());
}

}  // namespace
}  // namespace quillon::test
