/*
 * Builds chapter lists in memory, saves them and compares the files byte for byte, which fixes
 * line ends, encoding and number padding. FormatCode selects the writer and has to be set before
 * saving; OGM and tab lists are written, while a cue list is refused. The remaining tests cover
 * list access, copying of chapter data and the classification of format codes.
 */
#include "model/chapters/SimpleChapters.h"

#include "support/TestSupport.h"

using namespace quillon;
using namespace quillon::test;

class SimpleChapters : public QuillonHomeTest {};

TEST_F(SimpleChapters, OgmNumbersFromTwoDigitsPastNinetyNine) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  for (int i = 0; i < 101; ++i) {
    TChapterData *chapter = list.AddChapter();
    // Seconds wrap at 60, so the 101st chapter (i = 100) gets 100 % 60 = 40, the time expected at
    // the end of the file.
    chapter->StartText = QStringLiteral("00:00:%1.000").arg(i % 60, 2, 10, QLatin1Char('0'));
    // The two escaped bytes are one non-ASCII letter in UTF-8. They must reach the file unchanged.
    chapter->Name = QString::fromUtf8("\xC3\x84 %1").arg(i + 1);
  }
  ASSERT_TRUE(list.SaveToFile(homeFile("ogm.txt")));
  const QByteArray written = readFile(homeFile("ogm.txt"));
  // Numbers are padded to two digits only, so 1 becomes 01 while 101 keeps three. The file starts
  // directly with the first key, without a byte order mark.
  EXPECT_TRUE(written.startsWith("CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=\xC3\x84 1\r\nCHAPTER02="));
  EXPECT_TRUE(written.contains("\r\nCHAPTER10=00:00:09.000\r\nCHAPTER10NAME=\xC3\x84 10\r\n"));
  EXPECT_TRUE(written.endsWith("CHAPTER101=00:00:40.000\r\nCHAPTER101NAME=\xC3\x84 101\r\n"));
}

// A line break inside a name would end its line early, and a reader would lose the rest.
TEST_F(SimpleChapters, OgmNamesKeepTheirLineAndNumbersMayStartAtZero) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  TChapterData *chapter = list.AddChapter();
  chapter->StartText = "00:00:01.000";
  chapter->Name = "Two\r\nlines\nand\rmore";
  // The argument is the number of the first chapter. Each line break in the name becomes one
  // blank, and CR LF counts as a single break.
  list.WriteOGM(0);
  EXPECT_EQ(list.Text, "CHAPTER00=00:00:01.000\r\nCHAPTER00NAME=Two lines and more\r\n");
}

TEST_F(SimpleChapters, EmptyOgmListWritesEmptyFile) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  list.FileName = homeFile("empty.txt");
  // Without an argument the file goes to FileName.
  ASSERT_TRUE(list.SaveToFile());
  EXPECT_EQ(readFile(homeFile("empty.txt")), QByteArray());
}

TEST_F(SimpleChapters, TabListJoinsNamesWithLiteralBackslashN) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::TabList;
  TChapterData *chapter = list.AddChapter();
  chapter->StartText = "00:01:00.000";
  chapter->Name = "A";
  chapter->Name2 = "B";
  chapter->ExtraText = "00:02:00.000";
  list.AddChapter()->Name = "Only";
  ASSERT_TRUE(list.SaveToFile(homeFile("tab.txt")));
  // All four name fields are joined, empty ones too, so there are three literal separators however
  // many names are set. Missing times leave their columns empty but keep the tabs.
  EXPECT_EQ(readFile(homeFile("tab.txt")),
            "00:01:00.000\t \tA\\nB\\n\\n\t00:02:00.000\r\n"
            "\t \tOnly\\n\\n\\n\t\r\n");
}

TEST_F(SimpleChapters, OtherFormatsAreNotWritten) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Cue;
  list.ErrorText = "old";
  list.AddChapter()->Name = "x";
  EXPECT_FALSE(list.SaveToFile(homeFile("cue.cue")));
  // An old error text is cleared even though nothing is written. A refused format shows only in
  // the return value, unlike the failed write in the next test.
  EXPECT_TRUE(list.ErrorText.isEmpty());
  EXPECT_FALSE(QFile::exists(homeFile("cue.cue")));
}

TEST_F(SimpleChapters, WriteFailureIsReported) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  EXPECT_FALSE(list.SaveToFile(homeFile("missing/folder/x.txt")));
  EXPECT_FALSE(list.ErrorText.isEmpty());
}

TEST(SimpleChapterList, GetChapterOutsideRangeIsNull) {
  TSimpleChaps list;
  EXPECT_EQ(list.GetChapter(0), nullptr);
  TChapterData *first = list.AddChapter();
  EXPECT_EQ(list.GetChapter(0), first);
  EXPECT_EQ(list.GetChapter(-1), nullptr);
  EXPECT_EQ(list.GetChapter(1), nullptr);
}

TEST(SimpleChapterList, CopyIsIndependentAndComplete) {
  // Nearly every field gets a value of its own, so a copy that mixes up two fields is noticed as
  // well as one that leaves a field out.
  TChapterData source;
  source.StartText = "s";
  source.ExtraText = "e";
  source.Name = "n1";
  source.Name2 = "n2";
  source.Name3 = "n3";
  source.Name4 = "n4";
  source.Performer = "p";
  source.EndText = "t";
  source.Anchor = "OFF";
  source.StartNs = 1;
  source.DurationNs = 2;
  source.ExtraNs = 3;
  source.EndNs = 4;
  source.Nested = true;
  auto copy = source.Copy();
  EXPECT_EQ(*copy, source);
  copy->Name = "changed";
  EXPECT_EQ(source.Name, "n1");
  TChapterData target;
  source.CopyTo(target);
  EXPECT_EQ(target, source);
}

TEST(SimpleChapterList, FrameBasedCodes) {
  int frameBased = 0;
  // The count pins the classification of codes 0 to 43 as a whole, so reclassifying a single code
  // changes the sum.
  for (int code = 0; code <= 43; ++code) frameBased += IsFrameBasedFormat(code) ? 1 : 0;
  EXPECT_EQ(frameBased, 17);
  EXPECT_TRUE(IsFrameBasedFormat(ChapterFormat::FrameTimecodeList));
  EXPECT_FALSE(IsFrameBasedFormat(ChapterFormat::BluRayPlaylist));
  EXPECT_EQ(FrameFormatDisplayName(ChapterFormat::CceSdDvd), "CCE SDDVD");
  // A format can be frame-based and still have no display name.
  EXPECT_EQ(FrameFormatDisplayName(ChapterFormat::FrameTimecodeList), "");
}
