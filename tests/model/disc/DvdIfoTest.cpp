/*
 * Builds DVD title-set files in memory, lets TIFOvtsParser read them and compares the result with
 * values worked out by hand. The TitleSetTest cases describe an IfoFile, turn it into bytes with
 * writeIfo, store it in a temporary folder and call Parse; the TitleSetBytes cases hand their
 * bytes straight to ParseBytes. The cases cover times, chapters, angles, VOB IDs, stream
 * attributes and menus, then files that must be refused. A failed parse is told apart by
 * ErrorText, which stays empty for a video manager file.
 */
#include "model/disc/DvdIfo.h"

#include "model/disc/DiscFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace quillon;
using namespace quillon::test;

namespace {

// The reader's times are in nanoseconds, so expected values in whole seconds are multiples of
// this.
constexpr int64_t kSec = 1000000000;

// The chain's own time is set to the sum of its cells at 25 fps. A test that changes a cell's time
// afterwards leaves that sum as it was and must set pgc.time itself if the two should agree.
// Entries of programMap are cell numbers counted from 1.
IfoPgc pgcOfCells(const std::vector<int> &cellSeconds, const std::vector<uint8_t> &programMap) {
  IfoPgc pgc;
  int total = 0;
  for (int s : cellSeconds) {
    IfoCell cell;
    cell.time = secondsTime(s);
    pgc.cells.push_back(cell);
    total += s;
  }
  pgc.time = secondsTime(total);
  pgc.programMap = programMap;
  return pgc;
}

// GoogleTest creates a new fixture for each test, so every test gets its own folder, which is
// removed together with the fixture.
class TitleSetTest : public ::testing::Test {
protected:
  // The name matters to tests that check TitleSetNumber, because the reader takes that number from
  // the file name.
  QString write(const QByteArray &bytes, const QString &name = "VTS_01_0.IFO") {
    const QString path = m_folder.filePath(name);
    writeFile(path, bytes);
    return path;
  }

private:
  QTemporaryDir m_folder;
};

}  // namespace

TEST_F(TitleSetTest, PlayingTimeAndFrameRate) {
  const struct {
    QByteArray time;
    int64_t ns;
    const char *rate;
  } cases[] = {
      {bcdTime(1, 23, 45, 29, true), 5030992633333, "30"},  // 150,779 frames of 1001/30000 s
      {bcdTime(0, 0, 10, 12, false), 10480000000, "25"},
  };
  // The second chain is written at 25 fps in both cases. The first case therefore also shows that
  // FrameRateText follows the first chain while each chain's time is converted at its own rate.
  // For the 25 fps case, 12 frames of 40 ms added to 10 s give 10.48 s.
  for (const auto &c : cases) {
    IfoFile file;
    IfoPgc first = pgcOfCells({10}, {1});
    first.time = c.time;
    file.pgcs = {first, pgcOfCells({5}, {1})};
    TIFOvtsParser ifo(write(writeIfo(file)));
    ASSERT_TRUE(ifo.Parse(false)) << ifo.ErrorText.toStdString();
    EXPECT_EQ(ifo.PGCCount, 2);
    EXPECT_EQ(ifo.GetPGC(0)->PlaybackTime, c.ns);
    EXPECT_EQ(ifo.FrameRateText, c.rate);
    EXPECT_EQ(ifo.GetPGC(1)->PlaybackTime, 5 * kSec);
    // An index outside the table, on either side, gives a null pointer.
    EXPECT_EQ(ifo.GetPGC(-1), nullptr);
    EXPECT_EQ(ifo.GetPGC(2), nullptr);
  }
}

// A chapter starts at the summed time of all cells before the program's first cell: programs at
// cells 1, 2 and 4 start at 0, 10 and 10 + 20 + 30 = 60 s.
TEST_F(TitleSetTest, ChapterStartsFromTheProgramMap) {
  IfoFile file;
  file.pgcs = {pgcOfCells({10, 20, 30, 40}, {1, 2, 4})};
  TIFOvtsParser ifo(write(writeIfo(file)));
  ASSERT_TRUE(ifo.Parse(false)) << ifo.ErrorText.toStdString();
  const TPGCTable &pgc = *ifo.GetPGC(0);
  EXPECT_EQ(pgc.ProgramCount, 3);
  EXPECT_EQ(pgc.CellCount, 4);
  EXPECT_EQ(pgc.ChapterStarts, (std::vector<int64_t>{0, 10 * kSec, 60 * kSec}));
  EXPECT_EQ(pgc.MaxAngle, 0);
  EXPECT_FALSE(pgc.RemoveLastChapter);
}

// NTSC cells count 30 frames a second, each of 1001/30000 s, so chapters stay with the video
// that runs at 29.97 fps; PAL cells count 25 frames of 1/25 s.
TEST_F(TitleSetTest, NtscChapterStartsRunAt30000Over1001) {
  IfoFile file;
  IfoPgc pgc;
  pgc.programMap = {1, 2, 4};
  for (const QByteArray &time : {bcdTime(0, 0, 10, 15, true), bcdTime(0, 0, 20, 0, true),
                                 bcdTime(0, 0, 30, 29, true), bcdTime(0, 0, 5, 0, true)}) {
    IfoCell cell;
    cell.time = time;
    pgc.cells.push_back(cell);
  }
  pgc.time = bcdTime(0, 1, 6, 14, true);  // the 1,994 frames of the cells
  IfoPgc pal = pgcOfCells({10, 20, 30, 5}, {1, 2, 4});
  // Twelve frames at 25 fps move the later PAL chapters by 0.48 s, to 10.48 and 60.48 s, although
  // the file's rate text says 30. The rate must be taken from each cell's own time.
  pal.cells[0].time = bcdTime(0, 0, 10, 12);
  file.pgcs = {pgc, pal};
  TIFOvtsParser ifo(write(writeIfo(file)));
  ASSERT_TRUE(ifo.Parse(true)) << ifo.ErrorText.toStdString();
  EXPECT_EQ(ifo.FrameRateText, "30");
  const TPGCTable &ntsc = *ifo.GetPGC(0);
  // 315 frames (10.5105 s), then 600 (20.02 s) and 929 (30.9976333 s).
  EXPECT_EQ(ntsc.ChapterStarts, (std::vector<int64_t>{0, 10510500000, 61528133333}));
  EXPECT_EQ(ntsc.PlaybackTime, 66533133333);
  EXPECT_FALSE(ntsc.RemoveLastChapter);
  EXPECT_EQ(ifo.GetPGC(1)->ChapterStarts, (std::vector<int64_t>{0, 10480000000, 60480000000}));
}

// Modes 1 and 3 mark the first and last cell of an angle block, here cells 2 and 3 with one angle
// each. Both play over the same stretch of time, so the chapter at cell 4 starts at 10 + 10 = 20 s
// and not at 30 s.
TEST_F(TitleSetTest, AngleBlockCountsOnlyItsFirstCell) {
  IfoFile file;
  IfoPgc pgc = pgcOfCells({10, 10, 10, 5}, {1, 4});
  pgc.cells[1].blockMode = 1;
  pgc.cells[2].blockMode = 3;
  file.pgcs = {pgc};
  TIFOvtsParser ifo(write(writeIfo(file)));
  ASSERT_TRUE(ifo.Parse(false)) << ifo.ErrorText.toStdString();
  EXPECT_EQ(ifo.GetPGC(0)->MaxAngle, 2);
  EXPECT_EQ(ifo.GetPGC(0)->ChapterStarts, (std::vector<int64_t>{0, 20 * kSec}));
}

// The last chapter is marked for removal when too little time is left after its start: about 1.4 s
// is too little, exactly 2 s is enough. The last cell itself lasts 2 s in both cases, so the
// outcome hangs on the chain's stored time of 100 s.
TEST_F(TitleSetTest, LastChapterCloseToTheEnd) {
  const struct {
    QByteArray lastStart;  // the playing time of the first cell
    bool removed;
  } cases[] = {{bcdTime(0, 1, 38, 15, true), true},  // 98.5 s
               {bcdTime(0, 1, 38), false}};
  for (const auto &c : cases) {
    IfoFile file;
    IfoPgc pgc = pgcOfCells({98, 2}, {1, 2});
    pgc.cells[0].time = c.lastStart;
    pgc.time = secondsTime(100);
    file.pgcs = {pgc};
    TIFOvtsParser ifo(write(writeIfo(file)));
    ASSERT_TRUE(ifo.Parse(true)) << ifo.ErrorText.toStdString();
    EXPECT_EQ(ifo.GetPGC(0)->RemoveLastChapter, c.removed);
    // The same file read with false leaves the mark unset even for the short chapter, so a caller
    // that needs it must pass true.
    TIFOvtsParser quick(ifo.FileName);
    ASSERT_TRUE(quick.Parse(false));
    EXPECT_FALSE(quick.GetPGC(0)->RemoveLastChapter);
  }
}

// Neighbouring cells with the same ID are merged into one entry, but an ID that comes back later
// starts a new one: 1, 1, 2, 1 gives three entries of 10 + 20, 30 and 40 s.
TEST_F(TitleSetTest, VobIdsAndTheirDurations) {
  IfoFile file;
  IfoPgc pgc = pgcOfCells({10, 20, 30, 40}, {1});
  const uint16_t ids[] = {1, 1, 2, 1};
  for (int c = 0; c < 4; ++c) pgc.cells[c].vobId = ids[c];
  file.pgcs = {pgc};
  TIFOvtsParser ifo(write(writeIfo(file)));
  ASSERT_TRUE(ifo.Parse(true)) << ifo.ErrorText.toStdString();
  TPGCTable &read = *ifo.GetPGC(0);
  EXPECT_EQ(read.VobIDs, QStringList({"1", "2", "1"}));
  EXPECT_TRUE(read.AngleVobIDs.empty());
  EXPECT_EQ(read.GetAngleVobIDs(0), nullptr);
  read.CalcVobIDDurations();
  EXPECT_EQ(read.VobIDDurations, (std::vector<int64_t>{30 * kSec, 30 * kSec, 40 * kSec}));
  // A second call must not append the durations again, or the list would no longer match VobIDs
  // entry by entry.
  read.CalcVobIDDurations();  // already done
  EXPECT_EQ(read.VobIDDurations.size(), 3u);
  EXPECT_EQ(read.CellPositions[3].CellID, 1);
}

// Cells 2 to 4 form one block of three angles (modes 1, 2, 3). Each angle's list takes its own
// cell from the block plus the cells of mode 0 that all angles share, while VobIDs keeps every ID
// in cell order.
TEST_F(TitleSetTest, VobIdsPerAngle) {
  IfoFile file;
  IfoPgc pgc = pgcOfCells({10, 10, 10, 10, 10, 10}, {1});
  const struct {
    uint8_t mode;
    uint16_t id;
  } cells[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 5}, {0, 5}};
  for (int c = 0; c < 6; ++c) {
    pgc.cells[c].blockMode = cells[c].mode;
    pgc.cells[c].vobId = cells[c].id;
  }
  file.pgcs = {pgc};
  TIFOvtsParser ifo(write(writeIfo(file)));
  ASSERT_TRUE(ifo.Parse(true)) << ifo.ErrorText.toStdString();
  const TPGCTable &read = *ifo.GetPGC(0);
  EXPECT_EQ(read.MaxAngle, 3);
  EXPECT_EQ(read.VobIDs, QStringList({"1", "2", "3", "4", "5"}));
  ASSERT_NE(read.GetAngleVobIDs(2), nullptr);
  EXPECT_EQ(*read.GetAngleVobIDs(0), QStringList({"1", "2", "5"}));
  EXPECT_EQ(*read.GetAngleVobIDs(1), QStringList({"1", "3", "5"}));
  EXPECT_EQ(*read.GetAngleVobIDs(2), QStringList({"1", "4", "5"}));
  EXPECT_EQ(read.GetAngleVobIDs(3), nullptr);
  // The time comes from the chain's header, where pgcOfCells added up all six cells. It is not
  // reduced to the 40 s that a single angle plays.
  EXPECT_EQ(read.PlaybackTime, 60 * kSec);
}

TEST_F(TitleSetTest, AttributesStreamControlsAndSummaries) {
  IfoFile file;
  file.titleAudio = {audioAttribute(0, "en"), audioAttribute(6, "de"), audioAttribute(4, nullptr, 2)};
  file.titleSubPic = {subPicAttribute("en"), subPicAttribute("fr")};
  file.menuAudio = {audioAttribute(0, "en", 2)};
  file.menuSubPic = {subPicAttribute("en")};
  IfoPgc title = pgcOfCells({10}, {1});
  // Available slots name streams 0, 1 and 2. The ID depends on the coding mode of the attribute
  // record in the same slot: mode 0 with stream 0 gives 0x80, mode 6 with stream 1 gives 0x89.
  title.audioControls = {0x8000, 0x8100, 0x0000, 0x8200};  // slot 3 has no attribute record
  title.subPicControls[0] = 0x80000000;                    // 0x20 in every display variant
  // The four bytes hold one stream number per display variant, the first sharing its byte with the
  // availability bit: 0, 1, 2 and 3 become 0x20 to 0x23.
  title.subPicControls[1] = 0x80010203;
  IfoPgc second = pgcOfCells({5}, {1});
  second.audioControls = {0x8000};
  file.pgcs = {title, second};
  IfoMenuUnit english;
  english.language = "en";
  english.pgcs = {pgcOfCells({3}, {1})};
  english.pgcs[0].audioControls = {0x8000};
  english.pgcs[0].subPicControls[0] = 0x80000000;
  IfoMenuUnit german;
  german.language = "de";
  german.pgcs = {pgcOfCells({4}, {1}), pgcOfCells({6, 7}, {1, 2})};
  file.menus = {english, german};

  TIFOvtsParser ifo(write(writeIfo(file), "VTS_12_0.IFO"));
  ASSERT_TRUE(ifo.Parse(true)) << ifo.ErrorText.toStdString();
  EXPECT_EQ(ifo.TitleSetNumber, "12");
  // The default bytes 0x4C, 0x01 split into coding mode 1, standard 0 and aspect ratio 3, taken
  // from the top of the first byte downwards.
  EXPECT_EQ(ifo.TitleVideo.CodingMode, 1);
  EXPECT_EQ(ifo.TitleVideo.Standard, 0);
  EXPECT_EQ(ifo.TitleVideo.AspectRatio, 3);
  EXPECT_EQ(ifo.TitleAudioCount, 3);
  EXPECT_EQ(ifo.TitleAudio[0].LanguageText, "en");
  EXPECT_EQ(ifo.TitleAudio[1].CodingMode, 6);
  // A record without a language is reported as "xx".
  EXPECT_EQ(ifo.TitleAudio[2].LanguageText, "xx");
  EXPECT_EQ(ifo.TitleAudio[2].Channels, 2);
  EXPECT_EQ(ifo.TitleSubPicCount, 2);
  EXPECT_EQ(ifo.MenuAudioCount, 1);
  EXPECT_EQ(ifo.MenuSubPicCount, 1);

  const TPGCTable &pgc = *ifo.GetPGC(0);
  EXPECT_EQ(pgc.AudioStreamCount, 3);
  EXPECT_EQ(pgc.AudioControls[0].IdText, "0x80");
  EXPECT_EQ(pgc.AudioControls[1].IdText, "0x89");
  // Slot 3 still counts as available and is part of AudioStreamCount, but without an attribute
  // record it has no ID text and is left out of the summary.
  EXPECT_TRUE(pgc.AudioControls[3].Available);
  EXPECT_EQ(pgc.AudioControls[3].IdText, "");
  EXPECT_EQ(pgc.AudioSummary, "en(0x80), de(0x89)");
  EXPECT_EQ(pgc.SubPicStreamCount, 2);
  EXPECT_EQ(pgc.SubPicControls[1].IdTexts, (std::array<QString, 4>{"0x20", "0x21", "0x22", "0x23"}));
  // The English stream uses 0x20 in all four variants and is listed once; the French one has four
  // different IDs and is listed four times.
  EXPECT_EQ(pgc.SubPicSummary, "en(0x20), fr(0x21), fr(0x22), fr(0x23)");
  // Each entry is the stream's ID text followed by the number of the chain, counted from 1: 0x80
  // in chains 1 and 2 gives 0x801 and 0x802.
  EXPECT_EQ(ifo.TitleAudio[0].Occurrences, ",0x801,0x802");
  EXPECT_EQ(ifo.TitleSubPic[1].Occurrences, ",0x201,0x211,0x221,0x231");
  EXPECT_EQ(ifo.GetPGC(1)->AudioSummary, "en(0x80)");

  EXPECT_EQ(ifo.MenuTable.LanguageUnitCount, 2);
  TLanguageUnitHead *unit = ifo.MenuTable.GetLanguageUnit(1);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->LanguageCode, "de");
  EXPECT_EQ(unit->MenuPGCCount, 2);
  ASSERT_NE(unit->GetMenuPGC(1), nullptr);
  EXPECT_EQ(unit->GetMenuPGC(1)->ChapterStarts, (std::vector<int64_t>{0, 6 * kSec}));
  EXPECT_EQ(unit->GetMenuPGC(2), nullptr);
  EXPECT_EQ(ifo.MenuTable.GetLanguageUnit(2), nullptr);
  const TPGCTable &menu = *ifo.MenuTable.GetLanguageUnit(0)->GetMenuPGC(0);
  EXPECT_EQ(menu.AudioSummary, "en(0x80)");
  EXPECT_EQ(menu.SubPicSummary, "en(0x20)");
  // Menu chains are recorded in the menu attributes, apart from the title attributes checked
  // above.
  EXPECT_EQ(ifo.MenuSubPic[0].Occurrences, ",0x201");
}

TEST_F(TitleSetTest, TitleSetNumberWithoutLeadingZero) {
  IfoFile file;
  file.pgcs = {pgcOfCells({1}, {1})};
  TIFOvtsParser ifo(write(writeIfo(file), "VTS_01_0.IFO"));
  ASSERT_TRUE(ifo.Parse(true));
  EXPECT_EQ(ifo.TitleSetNumber, "1");
}

// A false result with an empty error text means "not a title set", so callers have to look at both
// to tell this from a broken file.
TEST_F(TitleSetTest, VideoManagerIsRefusedWithoutError) {
  IfoFile file;
  file.videoManager = true;
  file.pgcs = {pgcOfCells({1}, {1})};
  TIFOvtsParser ifo(write(writeIfo(file), "VIDEO_TS.IFO"));
  EXPECT_FALSE(ifo.Parse(true));
  EXPECT_TRUE(ifo.ErrorText.isEmpty());
}

// Here even the rate bits are zero, which secondsTime(0) would not give because it sets 0x40. Such
// times must read as 0 rather than as malformed.
TEST_F(TitleSetTest, UnusedProgramChainsWithZeroTimesAreRead) {
  IfoFile file;
  IfoPgc unused;
  unused.time = QByteArray(4, '\0');
  IfoPgc zeroCell = pgcOfCells({0}, {1});
  zeroCell.cells[0].time = QByteArray(4, '\0');
  zeroCell.time = QByteArray(4, '\0');
  file.pgcs = {pgcOfCells({10}, {1}), unused, zeroCell};
  TIFOvtsParser ifo(write(writeIfo(file)));
  ASSERT_TRUE(ifo.Parse(true)) << ifo.ErrorText.toStdString();
  EXPECT_EQ(ifo.PGCCount, 3);
  EXPECT_EQ(ifo.GetPGC(1)->PlaybackTime, 0);
  EXPECT_EQ(ifo.GetPGC(1)->ProgramCount, 0);
  EXPECT_EQ(ifo.GetPGC(2)->PlaybackTime, 0);
}

TEST_F(TitleSetTest, MalformedPlayingTimeIsAnError) {
  IfoFile file;
  IfoPgc pgc = pgcOfCells({10, 10}, {1});
  // The minutes byte 0x0A has a digit above 9 and so is not valid BCD.
  pgc.cells[1].time = QByteArray::fromHex("000A0040");
  file.pgcs = {pgcOfCells({10}, {1}), pgc};
  TIFOvtsParser ifo(write(writeIfo(file)));
  EXPECT_FALSE(ifo.Parse(false));
  EXPECT_FALSE(ifo.ErrorText.isEmpty());
  EXPECT_EQ(ifo.PGCCount, 2);  // what was found is kept
  EXPECT_EQ(ifo.GetPGC(0)->PlaybackTime, 10 * kSec);
}

TEST_F(TitleSetTest, BrokenFilesGiveErrorTexts) {
  IfoFile file;
  file.titleAudio = {audioAttribute(0, "en")};
  IfoPgc pgc = pgcOfCells({10, 20}, {1, 2});
  pgc.audioControls = {0x8000};
  file.pgcs = {pgc};
  IfoMenuUnit unit;
  unit.pgcs = {pgcOfCells({3}, {1})};
  file.menus = {unit};
  const QByteArray good = writeIfo(file);
  // The title table always starts in sector 1. It is shorter than one sector here, which puts the
  // menu table in sector 2.
  const int pgcit = 2048;
  const int menuTable = 4096;
  // Works on a copy, so every case differs from the good file in a single field.
  auto patched = [&](int at, uint32_t value, int bytes) {
    BigEndianBuffer b;
    b.text(good);
    if (bytes == 2)
      b.putU16(at, value);
    else
      b.putU32(at, value);
    return b.data();
  };
  // One chain means eight bytes of table head and one eight-byte entry before the chain itself.
  const int firstPgc = pgcit + 16;
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"header only", good.left(0x300)},
      {"title table in the header", patched(0xCC, 0, 4)},
      {"title table past the end", patched(0xCC, 0xFFFFFFFF, 4)},
      {"menu table past the end", patched(0xD0, 0x00FFFFFF, 4)},
      {"65535 program chains", patched(pgcit, 0xFFFF, 2)},
      {"program chain offset back into its table", patched(pgcit + 12, 4, 4)},
      {"program chain offset past the end", patched(pgcit + 12, 0x7FFFFFFF, 4)},
      {"program map inside the chain's header", patched(firstPgc + 0xE6, 2, 2)},
      {"cell table past the end", patched(firstPgc + 0xE8, 0xFFFF, 2)},
      {"65535 language units", patched(menuTable, 0xFFFF, 2)},
      {"language unit offset into the table", patched(menuTable + 12, 0, 4)},
  };
  for (const auto &c : cases) {
    TIFOvtsParser ifo(write(c.bytes));
    EXPECT_FALSE(ifo.Parse(true)) << c.what;
    EXPECT_FALSE(ifo.ErrorText.isEmpty()) << c.what;
    // The count must match the stored chains after a failure too, so that a loop up to PGCCount
    // stays within the list.
    EXPECT_EQ(ifo.PGCCount, int(ifo.PGCs.size())) << c.what;
  }
  // The unchanged file has to parse, which ties each failure above to its patch or cut.
  TIFOvtsParser whole(write(good));
  EXPECT_TRUE(whole.Parse(true)) << whole.ErrorText.toStdString();
  TIFOvtsParser missing("/nonexistent/VTS_01_0.IFO");
  EXPECT_FALSE(missing.Parse(false));
  EXPECT_FALSE(missing.ErrorText.isEmpty());
}

TEST(TitleSetBytes, EveryTruncationFailsCleanly) {
  IfoFile file;
  file.titleAudio = {audioAttribute(0, "en")};
  file.titleSubPic = {subPicAttribute("en")};
  IfoPgc pgc = pgcOfCells({10, 20, 5}, {1, 2});
  pgc.cells[1].blockMode = 1;
  pgc.cells[2].blockMode = 3;
  pgc.audioControls = {0x8000};
  pgc.subPicControls[0] = 0x80000000;
  file.pgcs = {pgc, pgc};
  IfoMenuUnit unit;
  unit.pgcs = {pgcOfCells({3}, {1})};
  file.menus = {unit};
  const QByteArray good = writeIfo(file);
  // A step of seven keeps the number of parses under a thousand and cuts inside fields as well as
  // between them. A cut in the padding at the end may still parse, so the test only asks that the
  // result and ErrorText agree.
  for (int length = 0; length < good.size(); length += 7) {
    TIFOvtsParser ifo("VTS_01_0.IFO");
    const bool ok = ifo.ParseBytes(good.left(length), true);
    EXPECT_EQ(ok, ifo.ErrorText.isEmpty()) << length;
  }
}

TEST(TitleSetBytes, SharedProgramChainsAreRefused) {
  // 65,535 title PGCs that all point at the same chain of 255 cells: the reader must refuse
  // instead of building millions of cells from one small file.
  IfoFile file;
  // The cell count is stored in one byte, so 255 is the largest chain possible.
  std::vector<int> cells(255, 1);
  file.pgcs = {pgcOfCells(cells, {1})};
  BigEndianBuffer b;
  b.text(writeIfo(file));
  const int pgcit = 2048;
  const uint32_t offset = uint32_t(b.data().mid(pgcit + 12, 4).toHex().toUInt(nullptr, 16));
  // The count must be changed before the table head is copied into the rebuilt file below.
  b.putU16(pgcit, 0xFFFF);
  // The entries stay within the file: each points at the one chain, now further on.
  BigEndianBuffer rebuilt;
  rebuilt.text(b.data().left(pgcit + 8));
  // The table grows from one entry to 65,535, which moves the chain by 524,272 bytes: its offset
  // goes from 16 to 524,288, right behind the last entry.
  const uint32_t shift = 8 * 0xFFFF - 8;
  for (int i = 0; i < 0xFFFF; ++i) {
    rebuilt.u32(0x81000000u);
    rebuilt.u32(offset + shift);
  }
  // Skips the table head and the single old entry, so the chain's bytes follow the new entries
  // directly.
  rebuilt.text(b.data().mid(pgcit + 16));
  TIFOvtsParser ifo("VTS_01_0.IFO");
  EXPECT_FALSE(ifo.ParseBytes(rebuilt.data(), true));
  // Checking the text makes sure that the file is refused for its shared chain and not for an
  // offset out of range.
  EXPECT_TRUE(ifo.ErrorText.contains("overlap")) << ifo.ErrorText.toStdString();
}
