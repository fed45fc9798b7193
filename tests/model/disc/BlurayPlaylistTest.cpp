/*
 * Writes playlists as bytes, parses them and checks the play items, marks, chapters, angles and
 * stream tables that come out. A parser takes a file name and then one of several reads: play
 * items only, items with chapters, or the full detail read. The chapter list can afterwards be
 * rebuilt with some items left out, without parsing again. Damaged input has to end in a false
 * result with an error text, which the last tests check by patching, cutting and overlapping the
 * bytes.
 */
#include "model/disc/BlurayPlaylist.h"

#include "model/disc/DiscFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace quillon;
using namespace quillon::test;

namespace {

// Times count 45,000 ticks per second, so 1000 s are 45,000,000 ticks.
constexpr uint32_t kItemTicks = 45000000;  // 1000 s

// A disc folder in which playlists are written as BDMV/PLAYLIST/<name>.
class PlaylistTest : public ::testing::Test {
protected:
  // Writes the bytes to the disc folder and returns the full path. A second call with the same
  // name replaces the file, which the loops below rely on.
  QString writePlaylist(const QByteArray &bytes, const QString &name = "00800.mpls",
                        const QString &bdmv = "BDMV", const QString &playlist = "PLAYLIST") {
    const QString folder = m_disc.filePath(bdmv + "/" + playlist);
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    writeFile(path, bytes);
    return path;
  }
  QString discPath(const QString &relative) const { return m_disc.filePath(relative); }

private:
  QTemporaryDir m_disc;
};

// Two items of equal length with different in times. A parser that forgot to subtract an item's
// own in time would put the chapters at wrong places.
std::vector<MplsItem> twoItems() {
  MplsItem first;
  first.clip = "00055";
  first.in = 27000000;
  first.out = 27000000 + kItemTicks;
  MplsItem second;
  second.clip = "00056";
  second.in = 90000;
  second.out = 90000 + kItemTicks;
  return {first, second};
}

// Each mark holds its type, the play item index and a time on that item's clock. The first lies at
// the start of item 0, the second one second (45,000 ticks) into item 1.
std::vector<MplsMark> twoMarks() {
  return {{1, 0, 27000000}, {1, 1, 90000 + 45000}};
}

// Reduces the chapters to pairs of time and name, so that a whole list can be compared at once.
std::vector<std::pair<int32_t, QString>> chapters(const TmplsParser &p) {
  std::vector<std::pair<int32_t, QString>> list;
  for (const TmplsChapter &c : p.Chapters) list.push_back({c.Time, c.Name});
  return list;
}

}  // namespace

TEST_F(PlaylistTest, ChaptersOfAllPlayItems) {
  TmplsParser playlist(writePlaylist(writeMpls(twoItems(), twoMarks())));
  ASSERT_TRUE(playlist.ParseWithChapters()) << playlist.ErrorText.toStdString();
  EXPECT_EQ(playlist.NamePart, "00800.mpls");
  EXPECT_EQ(playlist.PlayItemCount, 2);
  EXPECT_EQ(playlist.PlayItems[0].ClipName, "00055");
  EXPECT_EQ(playlist.PlayItems[0].Duration, int32_t(kItemTicks));
  EXPECT_EQ(playlist.TotalTicks, int32_t(2 * kItemTicks));
  EXPECT_EQ(playlist.MarkCount, 2);
  EXPECT_EQ(playlist.EntryMarkCount, 2);
  EXPECT_EQ(playlist.ChapterCount, 2);
  using Chapters = std::vector<std::pair<int32_t, QString>>;
  // The second mark lies 45,000 ticks into item 1, and item 0 before it lasts 45,000,000, which
  // together gives 45,045,000.
  EXPECT_EQ(chapters(playlist), (Chapters{{0, "00055.m2ts"}, {45045000, "00056.m2ts"}}));
  // The disc has no chapter name files, so the pointer stays null and the chapters are named after
  // their clips.
  EXPECT_EQ(playlist.ChapterNames, nullptr);
  EXPECT_TRUE(playlist.ErrorText.isEmpty());
}

TEST_F(PlaylistTest, LeavingOutPlayItems) {
  TmplsParser playlist(writePlaylist(writeMpls(twoItems(), twoMarks())));
  ASSERT_TRUE(playlist.ParseWithChapters());
  using Chapters = std::vector<std::pair<int32_t, QString>>;

  // The list holds zero-based play item indexes as text.
  const QStringList first{"0"};
  playlist.BuildChapterListIgnoring(&first);
  // Without item 0, item 1 starts at 0 and its mark falls at 45,000. No mark lies at 0, so a
  // chapter is added there to give the list a beginning.
  EXPECT_EQ(chapters(playlist), (Chapters{{0, "00056.m2ts"}, {45000, "00056.m2ts"}}));
  EXPECT_EQ(playlist.TotalTicks, int32_t(kItemTicks));
  EXPECT_EQ(playlist.ChapterCount, 2);

  const QStringList second{"1"};
  playlist.BuildChapterListIgnoring(&second);
  // The mark of item 0 already lies at 0, so no extra chapter is added, and the mark of item 1
  // goes with its item.
  EXPECT_EQ(chapters(playlist), (Chapters{{0, "00055.m2ts"}}));
  EXPECT_EQ(playlist.TotalTicks, int32_t(kItemTicks));

  // An empty list leaves nothing out and brings back the full result, so the earlier calls have
  // not used up the parsed items and marks.
  const QStringList none;
  playlist.BuildChapterListIgnoring(&none);
  EXPECT_EQ(chapters(playlist), (Chapters{{0, "00055.m2ts"}, {45045000, "00056.m2ts"}}));
  EXPECT_EQ(playlist.TotalTicks, int32_t(2 * kItemTicks));

  playlist.BuildChapterList();
  EXPECT_EQ(playlist.ChapterCount, 2);
  EXPECT_EQ(playlist.TotalTicks, int32_t(2 * kItemTicks));
}

TEST_F(PlaylistTest, LastChapterCloseToTheEnd) {
  // The limit is 102,000 ticks, about 2.27 s: a last chapter exactly that far from the end is
  // kept, and one tick closer it is marked for removal.
  const struct {
    uint32_t beforeEnd;
    bool removed;
  } cases[] = {{100000, true}, {102000, false}, {101999, true}};
  for (const auto &c : cases) {
    // 90000 + kItemTicks is the out time of item 1, which is also the end of the playlist, so the
    // mark lies beforeEnd ticks ahead of it.
    std::vector<MplsMark> marks = {{1, 0, 27000000}, {1, 1, 90000 + kItemTicks - c.beforeEnd}};
    TmplsParser playlist(writePlaylist(writeMpls(twoItems(), marks)));
    ASSERT_TRUE(playlist.ParseAll()) << playlist.ErrorText.toStdString();
    EXPECT_EQ(playlist.PlaylistNumber, 800);
    EXPECT_EQ(playlist.RemoveLastChapter, c.removed) << c.beforeEnd;
    // Only the detail read judges the last chapter.
    TmplsParser quick(playlist.FileName);
    ASSERT_TRUE(quick.ParseWithChapters());
    quick.BuildChapterListIgnoring(nullptr);
    EXPECT_FALSE(quick.RemoveLastChapter);
  }
}

TEST_F(PlaylistTest, MarksBeforeInTimeLinkMarksAndForeignItems) {
  const std::vector<MplsMark> marks = {
      {1, 0, 1000},             // before the in time of item 0
      {2, 0, 27000000 + 9000},  // link mark
      {1, 1, 90000 + 4500},
      {1, 7, 5},  // a play item the playlist does not have
  };
  TmplsParser playlist(writePlaylist(writeMpls(twoItems(), marks)));
  ASSERT_TRUE(playlist.ParseWithChapters()) << playlist.ErrorText.toStdString();
  // The mark lies before its item's in time, and the difference would be negative. It is raised to
  // 0 and the mark still yields a chapter.
  EXPECT_EQ(playlist.Marks[0].RelTime, 0);
  EXPECT_EQ(playlist.LinkMarkCount, 1);
  // The mark for the absent item 7 counts as an entry mark, which makes three, but yields no
  // chapter below. The link mark yields none either.
  EXPECT_EQ(playlist.EntryMarkCount, 3);
  using Chapters = std::vector<std::pair<int32_t, QString>>;
  // 4,500 ticks into item 1, after 45,000,000 of item 0, gives 45,004,500.
  EXPECT_EQ(chapters(playlist), (Chapters{{0, "00055.m2ts"}, {45004500, "00056.m2ts"}}));
  playlist.BuildChapterListIgnoring(nullptr);
  // A null list leaves nothing out, and the rebuild must skip the link mark and the foreign item
  // just as the first build did.
  EXPECT_EQ(chapters(playlist), (Chapters{{0, "00055.m2ts"}, {45004500, "00056.m2ts"}}));
}

TEST_F(PlaylistTest, QuickReadTakesPlayItemsOnly) {
  TmplsParser playlist(writePlaylist(writeMpls(twoItems(), twoMarks())));
  ASSERT_TRUE(playlist.ParsePlayItems());
  EXPECT_EQ(playlist.PlayItemCount, 2);
  // The total comes from the in and out times of the items, so it is known although no marks were
  // read.
  EXPECT_EQ(playlist.TotalTicks, int32_t(2 * kItemTicks));
  EXPECT_EQ(playlist.MarkCount, 0);
  EXPECT_TRUE(playlist.Chapters.empty());
}

TEST_F(PlaylistTest, AnglesAndClipLists) {
  std::vector<MplsItem> items(3);
  items[0].clip = "00010";
  items[0].angleClips = {"00011", "00012"};  // three angles
  items[1].clip = "00020";                   // one angle
  items[2].clip = "00030";
  items[2].angleClips = {"00031"};  // two angles
  // Each item needs a stream here, because its table follows the angle entries and shows whether
  // the parser skipped the right number of bytes.
  for (MplsItem &item : items) item.video = {{0x1B, 0x61, {}, 1, 0x1011, {}}};
  TmplsParser playlist(writePlaylist(writeMpls(items, {{1, 0, 0}})));
  ASSERT_TRUE(playlist.ParseAll()) << playlist.ErrorText.toStdString();
  EXPECT_EQ(playlist.MaxAngles, 3);
  EXPECT_TRUE(playlist.PlayItems[0].MultiAngle);
  EXPECT_EQ(playlist.PlayItems[0].AngleCount, 3);
  EXPECT_EQ(playlist.PlayItems[0].AngleClipNames, QStringList({"00011", "00012"}));
  EXPECT_FALSE(playlist.PlayItems[1].MultiAngle);
  // An item with a single angle reports 0 and not 1. The number is filled only for multi-angle
  // items.
  EXPECT_EQ(playlist.PlayItems[1].AngleCount, 0);
  EXPECT_EQ(playlist.MainClips, QStringList({"00010", "00020", "00030"}));
  ASSERT_NE(playlist.GetAngleClips(0), nullptr);
  // Index 0 is the second angle, as the first is MainClips. An item without the wanted angle
  // contributes its main clip, here 00020.
  EXPECT_EQ(*playlist.GetAngleClips(0), QStringList({"00011", "00020", "00031"}));
  ASSERT_NE(playlist.GetAngleClips(1), nullptr);
  // In the third angle the last item, which has two angles, falls back to its main clip 00030 as
  // well.
  EXPECT_EQ(*playlist.GetAngleClips(1), QStringList({"00012", "00020", "00030"}));
  // Three angles leave two lists beside the main clips, so index 2 is already out of range.
  EXPECT_EQ(playlist.GetAngleClips(2), nullptr);
  EXPECT_EQ(playlist.GetAngleClips(-1), nullptr);
  // The stream table after the angle entries is found.
  EXPECT_EQ(playlist.PlayItems[0].STN.PrimaryVideo.size(), 1u);
  EXPECT_EQ(playlist.GetVideoFormat(false), "1080p");
}

TEST_F(PlaylistTest, StreamTableWithSecondaryStreams) {
  MplsItem item;
  item.video = {{0x1B, 0x61, {}, 1, 0x1011, {}}};  // 1080p, 24000/1001
  item.audio = {{0x83, 0x61, "eng", 1, 0x1100, {}}, {0x81, 0x31, "deu", 3, 0x1101, {}}};
  // The writer puts a format byte before the language. This stream kind has none, so the first
  // letter is passed in that byte's place and the parser must read all three letters as the
  // language.
  item.pg = {{0x90, 'f', "ra", 2, 0x1200, {}}};  // language from the first byte on
  item.ig = {{0x91, 'j', "pn", 1, 0x1400, {}}};
  item.secondaryAudio = {{0xA1, 0x31, "spa", 1, 0x1A00, {1}},  // odd: one padding byte
                         {0xA2, 0x31, "ita", 1, 0x1A01, {1, 2}}};
  // Three references are an odd count and need padding too. The second entry can be read correctly
  // only if the references and padding of the first were skipped.
  item.secondaryVideo = {{0x02, 0x33, {}, 1, 0x1B00, {1, 2, 3}}, {0xEA, 0x47, {}, 1, 0x1B01, {}}};
  MplsItem second;
  second.video = {{0x02, 0x14, {}, 1, 0x1011, {}}};  // 480i, 30000/1001
  TmplsParser playlist(writePlaylist(writeMpls({item, second}, {{1, 0, 0}})));
  ASSERT_TRUE(playlist.ParseAll()) << playlist.ErrorText.toStdString();
  const TSTN_table &stn = playlist.PlayItems[0].STN;
  EXPECT_EQ(stn.PrimaryVideoCount, 1);
  EXPECT_EQ(stn.PrimaryAudioCount, 2);
  EXPECT_EQ(stn.PrimaryVideo[0].PID, 0x1011u);
  EXPECT_EQ(stn.PrimaryVideo[0].Attributes.VideoFormatText, "1080p");
  EXPECT_EQ(stn.PrimaryVideo[0].Attributes.FrameRateText, "24000/1001");
  EXPECT_EQ(stn.PrimaryAudio[0].Attributes.LanguageCode, "eng");
  // The byte 0x61 holds two values, the format 6 in its upper half and the sample rate 1 in its
  // lower half.
  EXPECT_EQ(stn.PrimaryAudio[0].Attributes.AudioFormat, 6);
  EXPECT_EQ(stn.PrimaryAudio[0].Attributes.SampleRate, 1);
  EXPECT_EQ(stn.PrimaryAudio[1].EntryType, 3);
  EXPECT_EQ(stn.PrimaryAudio[1].PID, 0x1101u);
  EXPECT_EQ(stn.PrimaryAudio[1].Attributes.LanguageCode, "deu");
  EXPECT_EQ(stn.PGTextST[0].EntryType, 2);
  // For an entry of type 2 the PID is found in SubPathPID, not in PID as for types 1 and 3 above.
  EXPECT_EQ(stn.PGTextST[0].SubPathPID, 0x1200u);
  EXPECT_EQ(stn.PGTextST[0].Attributes.LanguageCode, "fra");
  EXPECT_EQ(stn.IG[0].Attributes.LanguageCode, "jpn");
  ASSERT_EQ(stn.SecondaryAudio.size(), 2u);
  // The second entry is the telling one: one byte too few or too many after the first would shift
  // its PID and language.
  EXPECT_EQ(stn.SecondaryAudio[1].PID, 0x1A01u);
  EXPECT_EQ(stn.SecondaryAudio[1].Attributes.LanguageCode, "ita");
  ASSERT_EQ(stn.SecondaryVideo.size(), 2u);
  EXPECT_EQ(stn.SecondaryVideo[0].Attributes.VideoFormatText, "480p");
  EXPECT_EQ(stn.SecondaryVideo[1].PID, 0x1B01u);
  EXPECT_EQ(stn.SecondaryVideo[1].Attributes.VideoFormatText, "1080i");
  EXPECT_EQ(stn.SecondaryVideo[1].Attributes.FrameRateText, "60000/1001");

  // With false the value comes from the first item's video and with true from the second's, so the
  // two items were given different formats and rates.
  EXPECT_EQ(playlist.GetVideoFrameRate(false), "24000/1001");
  EXPECT_EQ(playlist.GetVideoFrameRate(true), "30000/1001");
  EXPECT_EQ(playlist.GetVideoFormat(true), "480i");
}

TEST_F(PlaylistTest, DetailReadOfABadNameIsAnErrorResult) {
  // The detail read needs the playlist number from the file name, and main has none. The bytes
  // themselves are good, so the name alone causes the failure.
  TmplsParser playlist(writePlaylist(writeMpls(twoItems(), twoMarks()), "main.mpls"));
  EXPECT_FALSE(playlist.ParseAll());
  EXPECT_FALSE(playlist.ErrorText.isEmpty());
  TmplsParser missing(discPath("nothing/00001.mpls"));
  EXPECT_FALSE(missing.ParseWithChapters());
  EXPECT_FALSE(missing.ErrorText.isEmpty());
}

TEST_F(PlaylistTest, BrokenFilesGiveErrorTexts) {
  const QByteArray good = writeMpls(twoItems(), twoMarks());
  // Copies the good bytes and overwrites four of them at the given place, so each case differs
  // from a readable playlist in a single field.
  auto withU32 = [&](int at, uint32_t v) {
    BigEndianBuffer b;
    b.text(good);
    b.putU32(at, v);
    return b.data();
  };
  auto withU16 = [&](int at, uint32_t v) {
    BigEndianBuffer b;
    b.text(good);
    b.putU16(at, v);
    return b.data();
  };
  const int playListStart = 58;
  // The marks stand at the end of the file as a 6-byte head and 14 bytes each, so two marks start
  // 34 bytes before the end.
  const int markStart = int(good.size()) - (6 + 14 * 2);
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"header only", good.left(16)},
      {"playlist offset into the header", withU32(8, 4)},
      {"playlist offset past the end", withU32(8, 0xFFFFFFF0)},
      {"mark offset into the header", withU32(12, 0)},
      {"mark offset past the end", withU32(12, uint32_t(good.size()) + 10)},
      {"65535 play items", withU16(playListStart + 6, 0xFFFF)},
      {"65535 marks", withU16(markStart + 4, 0xFFFF)},
      {"item length past the end", withU16(playListStart + 10, 0xFFFF)},
  };
  for (const auto &c : cases) {
    TmplsParser playlist(writePlaylist(c.bytes));
    EXPECT_FALSE(playlist.ParseAll()) << c.what;
    EXPECT_FALSE(playlist.ErrorText.isEmpty()) << c.what;
    // Even after a failure the count must match the items really read. With 65535 announced items,
    // a count taken straight from the file would lead callers past the end of the list.
    EXPECT_EQ(playlist.PlayItemCount, int(playlist.PlayItems.size())) << c.what;
  }
}

TEST(PlaylistBytes, EveryTruncationFailsCleanly) {
  MplsItem item;
  // Angles, audio and secondary streams with references are all present, so the cuts below fall
  // inside each kind of entry.
  item.angleClips = {"00002"};
  item.video = {{0x1B, 0x61, {}, 1, 0x1011, {}}};
  item.audio = {{0x81, 0x31, "eng", 1, 0x1011, {}}};
  item.secondaryAudio = {{0xA1, 0x31, "spa", 1, 0x1A00, {1}}};
  item.secondaryVideo = {{0x02, 0x43, {}, 1, 0x1B00, {1, 2, 3}}, {0xEA, 0x27, {}, 1, 0x1011, {}}};
  const QByteArray good = writeMpls({item, item}, {{1, 0, 0}, {2, 1, 0}});
  for (int length = 0; length < good.size(); ++length) {
    TmplsParser playlist("00001.mpls");
    const bool ok = playlist.ParseBytes(good.left(length), true, true);
    // A shortened file is not required to fail, but the result and the error text must agree:
    // success without a text, failure with one.
    EXPECT_EQ(ok, playlist.ErrorText.isEmpty()) << length;
  }
  TmplsParser whole("00001.mpls");
  // The uncut bytes must parse, or the loop above could pass merely because the input was bad from
  // the start.
  EXPECT_TRUE(whole.ParseBytes(good, true, true)) << whole.ErrorText.toStdString();
}

TEST(PlaylistBytes, OverlappingStreamTablesAreRefused) {
  // 65,535 play items that each start 4 bytes after the last, each with a stream table of
  // over a thousand entries: the reader must refuse instead of reading the same bytes over and
  // over into gigabytes of stream entries.
  BigEndianBuffer b;
  b.text("MPLS0200");
  // The two offsets, to the play items and to the marks, point to the same place. The marks do not
  // matter here, since the items are to be refused first.
  b.u32(40);
  b.u32(40);
  b.padTo(40);
  b.u32(0);
  b.u16(0);
  // The first item starts at byte 50, and 50 % 4 is 2, so its length reads 00 02. The next starts
  // at 50 + 2 + 2 = 54, where the pattern is in the same position again, and so on.
  b.u16(0xFFFF);
  // Each item's length field is 2 (the next item starts 4 bytes on); every other byte reads
  // as a count of 255.
  const uint8_t pattern[4] = {0xFF, 0xFF, 0x00, 0x02};
  while (b.size() < 200000) b.u8(pattern[b.size() % 4]);
  TmplsParser playlist("00001.mpls");
  EXPECT_FALSE(playlist.ParseBytes(b.data(), true, true));
  // The items would also run past the 200,000 bytes at some point, so a failure alone proves
  // little. The text shows that the overlap was what stopped the reader.
  EXPECT_TRUE(playlist.ErrorText.contains("overlap")) << playlist.ErrorText.toStdString();
}
