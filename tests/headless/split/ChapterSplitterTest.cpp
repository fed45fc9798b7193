/*
 * Checks two jobs: cutting a chapter list into parts, and reading a simple chapter list from a
 * text file. A splitter is configured first, with its mode, chapters per part, and numbers or
 * ranges. CalcParts then turns a chapter count into part bounds, while SplitSimpleChaps turns a
 * list into retimed and renamed parts that gather in Results and, with Save on, go to disk. A
 * refused split returns false and leaves its reason in ErrorCode and ErrorText. The split tests
 * build their lists in memory, so they don't depend on the loader, which is tested on files
 * written to a temporary folder.
 */
#include "headless/import/ChapterImport.h"
#include "headless/split/ChapterSplitter.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/xml/XmlTree.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>
#include <vector>

namespace quillon {
namespace {

using Parts = std::vector<std::pair<int, int>>;  // 1-based first and last chapter

// One row of the table below. Chapter numbers and range bounds count from 1, and a range end of 0
// means "to the last chapter", so {6, 0} of 10 chapters gives 6 to 10. When ok is false, parts
// stays empty and isn't compared.
struct CalcCase {
  const char *name;
  int mode;
  int x;
  std::vector<int> numbers;
  std::vector<std::pair<int, int>> ranges;
  int chapters;
  bool ok;
  Parts parts;
};

// PartStarts and PartEnds are parallel lists of 0-based indexes, both inclusive. Adding 1 to each
// gives the numbering of the table, so a stored 0 and 3 reads as chapters 1 to 4.
Parts partsOf(const TSplitChapters &splitter) {
  Parts parts;
  for (int i = 0; i < splitter.PartStarts.Count(); ++i)
    parts.emplace_back(splitter.PartStarts[i] + 1, splitter.PartEnds[i] + 1);
  return parts;
}

TEST(SplitChaptersCalcParts, SplitsByEveryModeAndRefusesWhatItCannotTake) {
  // Mode 0 puts x chapters in a part and mode 1 puts x - 1, so 4 cuts ten chapters into 4, 4, 2 or
  // into 3, 3, 3, 1. Mode 2 starts a part at each number and mode 3 takes the ranges as given. In
  // modes 0 to 2 a split that would leave a single part is refused, but one range is enough in
  // mode 3. Numbers or ranges past the end are dropped as long as something usable remains; zero,
  // descending, repeated or backward values refuse the whole request.
  const std::vector<CalcCase> cases = {
      {"x4 of 10", 0, 4, {}, {}, 10, true, {{1, 4}, {5, 8}, {9, 10}}},
      {"x-1 4 of 10", 1, 4, {}, {}, 10, true, {{1, 3}, {4, 6}, {7, 9}, {10, 10}}},
      {"x5 of 5", 0, 5, {}, {}, 5, false, {}},
      {"x-1 5 of 5", 1, 5, {}, {}, 5, true, {{1, 4}, {5, 5}}},
      {"x2 of 3", 0, 2, {}, {}, 3, true, {{1, 2}, {3, 3}}},
      {"two chapters", 0, 2, {}, {}, 2, false, {}},
      {"no chapter", 3, 5, {}, {{1, 0}}, 0, false, {}},
      {"before 4 8", 2, 5, {4, 8}, {}, 10, true, {{1, 3}, {4, 7}, {8, 10}}},
      {"before 1 4", 2, 5, {1, 4}, {}, 10, true, {{1, 3}, {4, 10}}},
      {"before 1 alone", 2, 5, {1}, {}, 10, false, {}},
      {"before 10", 2, 5, {10}, {}, 10, false, {}},
      {"before 12", 2, 5, {12}, {}, 10, false, {}},
      {"before 1 12", 2, 5, {1, 12}, {}, 10, false, {}},
      {"before 4 12 15", 2, 5, {4, 12, 15}, {}, 10, true, {{1, 3}, {4, 10}}},
      {"before 10 of 11", 2, 5, {10}, {}, 11, true, {{1, 9}, {10, 11}}},
      {"before nothing", 2, 5, {}, {}, 10, false, {}},
      {"before descending", 2, 5, {8, 4}, {}, 10, false, {}},
      {"before repeated", 2, 5, {4, 4}, {}, 10, false, {}},
      {"before 0", 2, 5, {0, 4}, {}, 10, false, {}},
      {"ranges 2-4 6-", 3, 5, {}, {{2, 4}, {6, 0}}, 10, true, {{2, 4}, {6, 10}}},
      {"ranges skip 3-11 10-12", 3, 5, {}, {{3, 11}, {10, 12}, {1, 2}}, 10, true, {{1, 2}}},
      {"ranges all skipped", 3, 5, {}, {{3, 11}, {10, 12}}, 10, false, {}},
      {"ranges none", 3, 5, {}, {}, 10, false, {}},
      {"range from 0", 3, 5, {}, {{0, 3}}, 10, false, {}},
      {"range backwards", 3, 5, {}, {{5, 3}}, 10, false, {}},
      {"ranges overlapping", 3, 5, {}, {{1, 5}, {3, 0}}, 10, true, {{1, 5}, {3, 10}}},
  };
  for (const CalcCase &c : cases) {
    SCOPED_TRACE(c.name);
    // A new splitter for each row keeps numbers, ranges and error state from leaking into the next
    // one.
    TSplitChapters splitter;
    splitter.Mode = c.mode;
    splitter.SetChaptersPerFile(c.x);
    for (int number : c.numbers) splitter.ChapterNumbers.Add(number);
    for (const auto &[first, last] : c.ranges) {
      // Starts and ends are matched by position, so both lists must grow together.
      splitter.RangeStarts.Add(first);
      splitter.RangeEnds.Add(last);
    }
    EXPECT_EQ(splitter.CalcParts(c.chapters), c.ok);
    EXPECT_EQ(splitter.ErrorCode, c.ok ? 0 : 2);
    if (c.ok) {
      EXPECT_EQ(partsOf(splitter), c.parts);
      EXPECT_TRUE(splitter.ErrorText.isEmpty());
    } else {
      EXPECT_FALSE(splitter.ErrorText.isEmpty());
    }
    // No part ever reaches outside the list or ends before it starts.
    for (const auto &[first, last] : partsOf(splitter)) {
      // This loop also runs for refused rows, whose parts aren't compared above, so bounds left
      // behind by a refusal would have to be valid too.
      EXPECT_GE(first, 1);
      EXPECT_LE(last, c.chapters);
      EXPECT_LE(first, last);
    }
  }
}

TEST(SplitChaptersCalcParts, ChaptersPerPartNeverBelowTwo) {
  TSplitChapters splitter;
  EXPECT_EQ(splitter.ChaptersPerFile(), 5);
  // The floor of 2 matters because the "less" mode takes one off: 2 still leaves one chapter a
  // part, while 1 would leave parts of no chapters.
  splitter.SetChaptersPerFile(1);
  EXPECT_EQ(splitter.ChaptersPerFile(), 2);
  splitter.SetChaptersPerFile(-7);
  EXPECT_EQ(splitter.ChaptersPerFile(), 2);
  splitter.Mode = TSplitChapters::smChaptersPerPartLess;
  ASSERT_TRUE(splitter.CalcParts(3));  // one chapter a part
  EXPECT_EQ(partsOf(splitter), (Parts{{1, 1}, {2, 2}, {3, 3}}));
}

TEST(SplitChaptersCalcParts, UnknownModeIsRefusedNotSplitByTheDefault) {
  // Twelve chapters, which the default of five a part would split.
  TSplitChapters splitter;
  // Mode accepts a plain number, so a value without a meaning can be stored, and it is CalcParts
  // that has to turn it down.
  splitter.Mode = 7;
  EXPECT_FALSE(splitter.CalcParts(12));
  EXPECT_EQ(splitter.ErrorCode, 2);
  EXPECT_EQ(splitter.ErrorText, "unknown split mode 7");
  EXPECT_EQ(splitter.PartStarts.Count(), 0);
}

TEST(SplitChaptersNames, PartNamesUseEditionNumberAndNewName) {
  TSplitChapters splitter;
  // The first argument is printed as given, and the second is the edition number, where 0 leaves
  // out the "E" piece.
  EXPECT_EQ(splitter.PartFileName(2, 0), "_2");
  splitter.SetNewName(QStringLiteral("Part"));
  EXPECT_TRUE(splitter.UseNewName());
  EXPECT_EQ(splitter.PartFileName(1, 0), "Part_1");
  EXPECT_EQ(splitter.PartFileName(3, 2), "Part_E2_3");
  // Setting an empty name is how the new name is switched off again.
  splitter.SetNewName(QString());
  EXPECT_FALSE(splitter.UseNewName());
}

// An OGM list of `count` chapters, one a minute from `first` minutes on.
TSimpleChaps ogmList(const QString &fileName, int count, int first = 0) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  list.FileName = fileName;
  // QFileInfo::suffix() returns the extension without its dot, so the dot is put back here. A name
  // with no extension therefore ends up with "." alone.
  list.FileExt = QLatin1Char('.') + QFileInfo(fileName).suffix();
  for (int i = 0; i < count; ++i) {
    TChapterData *chapter = list.AddChapter();
    chapter->StartNs = int64_t(first + i) * 60'000'000'000;
    // Names count from 1 whatever the start time, so after a split they still show which source
    // chapter an entry came from.
    chapter->Name = QStringLiteral("Chapter %1").arg(i + 1);
  }
  return list;
}

TEST(SplitChaptersSimpleLists, OgmPartsAreRetimedFromZeroAndWrittenBesideTheSource) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("a.txt"));
  TSimpleChaps list = ogmList(source, 5, 1);
  TSplitChapters splitter;
  splitter.Save = true;
  // Five chapters at two a part give 2, 2 and 1. The second part opens with chapter 3 at three
  // minutes; taking that off each start puts chapter 3 at zero and chapter 4 at one minute. Entry
  // numbers restart at 01 in each file.
  splitter.SetChaptersPerFile(2);
  ASSERT_TRUE(splitter.SplitSimpleChaps(list));
  ASSERT_EQ(splitter.Results.size(), 3u);
  EXPECT_TRUE(splitter.WriteErrors.isEmpty());
  EXPECT_TRUE(splitter.Results[0].Text.isEmpty());
  // A part of a simple list is reached through PartList, so PartChapters gives null for it. An
  // index past the last result also gives null, as the next line shows with 3.
  EXPECT_EQ(splitter.PartChapters(0), nullptr);
  EXPECT_EQ(splitter.PartList(3), nullptr);
  EXPECT_EQ(splitter.PartList(1)->FileName, dir.filePath(QStringLiteral("a_2.txt")));
  EXPECT_EQ(test::readFile(dir.filePath(QStringLiteral("a_2.txt"))),
            "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Chapter 3\r\n"
            "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Chapter 4\r\n");
  EXPECT_EQ(test::readFile(dir.filePath(QStringLiteral("a_3.txt"))),
            "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Chapter 5\r\n");
  // The source list is left as it was.
  EXPECT_EQ(list.GetChapter(2)->StartNs, 180'000'000'000);
}

TEST(SplitChaptersSimpleLists, TabListThumbnailsFollowOnlyWhenAfterThePartStart) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::TabList;
  list.FileName = QStringLiteral("/x/b.tsv");
  list.FileExt = QStringLiteral(".tsv");
  const std::vector<std::pair<int64_t, int64_t>> times = {{0, 5'000'000'000},
                                                          {10'000'000'000, 12'000'000'000},
                                                          {20'000'000'000, 15'000'000'000},
                                                          {30'000'000'000, 0}};
  for (const auto &[start, thumbnail] : times) {
    TChapterData *chapter = list.AddChapter();
    chapter->StartNs = start;
    chapter->ExtraNs = thumbnail;
    // A marker text: it survives only where the splitter leaves the thumbnail alone.
    chapter->ExtraText = QStringLiteral("kept");
    // One nanosecond past the start makes a copied end time distinguishable from a shifted one:
    // the last chapter keeps 30'000'000'001, where shifting would give 10'000'000'001.
    chapter->EndNs = start + 1;
  }
  TSplitChapters splitter;
  splitter.Mode = TSplitChapters::smBeforeNumbers;
  // Cutting before chapter 3 makes the second part start at 20 seconds. Its thumbnails, at 15 and
  // 0 seconds, lie before that and stay unchanged, while the last chapter's start becomes 30 - 20
  // = 10 seconds.
  splitter.ChapterNumbers.Add(3);
  ASSERT_TRUE(splitter.SplitSimpleChaps(list));
  const TSimpleChaps *second = splitter.PartList(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->FileName, "/x/b_2.tsv");
  ASSERT_EQ(second->Count(), 2);
  EXPECT_EQ(second->GetChapter(0)->StartText, "00:00:00.000");
  EXPECT_EQ(second->GetChapter(1)->StartText, "00:00:10.000");
  // At or before the part's start the thumbnail stays as it was; end times are copied.
  EXPECT_EQ(second->GetChapter(0)->ExtraNs, 15'000'000'000);
  EXPECT_EQ(second->GetChapter(0)->ExtraText, "kept");
  EXPECT_EQ(second->GetChapter(1)->ExtraNs, 0);
  EXPECT_EQ(second->GetChapter(1)->EndNs, 30'000'000'001);
  const TSimpleChaps *first = splitter.PartList(0);
  EXPECT_EQ(first->GetChapter(1)->ExtraNs, 12'000'000'000);
  // The first part starts at zero, so the time doesn't change, yet the text is rewritten from the
  // nanoseconds because 12 seconds is after the part start.
  EXPECT_EQ(first->GetChapter(1)->ExtraText, "00:00:12.000");
}

TEST(SplitChaptersSimpleLists, NamesWithoutFolderOrExtension) {
  TSimpleChaps list = ogmList(QStringLiteral("untitled"), 4);
  // Removes the lone "." that ogmList leaves for a name without a suffix, which would otherwise be
  // no true empty extension.
  list.FileExt.clear();
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(2);
  ASSERT_TRUE(splitter.SplitSimpleChaps(list));
  EXPECT_EQ(splitter.PartList(0)->FileName, "untitled_1");
  EXPECT_EQ(splitter.PartList(1)->FileName, "untitled_2");
}

TEST(SplitChaptersSimpleLists, ResultsAccumulateAndFailedSplitsAddNothing) {
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(2);
  TSimpleChaps small = ogmList(QStringLiteral("/x/s.txt"), 2);
  // Two chapters at two a part would give one part, which is refused before anything reaches
  // Results.
  EXPECT_FALSE(splitter.SplitSimpleChaps(small));
  EXPECT_EQ(splitter.ErrorCode, 2);
  EXPECT_TRUE(splitter.Results.empty());
  TSimpleChaps first = ogmList(QStringLiteral("/x/f.txt"), 3);
  TSimpleChaps second = ogmList(QStringLiteral("/y/g.txt"), 4);
  ASSERT_TRUE(splitter.SplitSimpleChaps(first));
  ASSERT_TRUE(splitter.SplitSimpleChaps(second));
  // Three chapters and four chapters give two parts each. Results runs on across calls, but file
  // numbers restart for each list, so index 3 is "g_2".
  ASSERT_EQ(splitter.Results.size(), 4u);
  EXPECT_EQ(splitter.PartList(3)->FileName, "/y/g_2.txt");
  // A caller takes a part out of its entry before keeping it.
  std::unique_ptr<TSimpleChaps> taken = std::move(splitter.Results[0].List);
  // Moving the list out leaves its entry in place with a null pointer, so the other indexes don't
  // shift. Ownership passes to the caller.
  EXPECT_EQ(splitter.PartList(0), nullptr);
  EXPECT_EQ(taken->FileName, "/x/f_1.txt");
}

TEST(SplitChaptersSimpleLists, FailedWriteStopsTheSplitAndNamesTheFile) {
  QTemporaryDir dir;
  // The "missing" folder is never created, so writing the first part fails.
  TSimpleChaps list = ogmList(dir.filePath(QStringLiteral("missing/a.txt")), 4);
  TSplitChapters splitter;
  splitter.Save = true;
  splitter.SetChaptersPerFile(2);
  EXPECT_FALSE(splitter.SplitSimpleChaps(list));
  EXPECT_EQ(splitter.ErrorCode, TSplitChapters::seWrite);
  EXPECT_TRUE(splitter.ErrorText.contains(dir.filePath(QStringLiteral("missing/a_1.txt"))));
  // The part whose write failed is already in Results, and the second is never added. Unlike a
  // refused split, a failed write can therefore leave entries behind.
  EXPECT_EQ(splitter.Results.size(), 1u);
  ASSERT_EQ(splitter.WriteErrors.size(), 1);
  EXPECT_TRUE(splitter.WriteErrors[0].startsWith(dir.filePath(QStringLiteral("missing/a_1.txt"))));
}

TEST(SplitChaptersSimpleLists, ChaptersOutOfOrderNeverGetNegativeTimes) {
  TSimpleChaps list = ogmList(QStringLiteral("/x/u.txt"), 4, 1);
  list.GetChapter(3)->StartNs = 0;  // before the second part's first chapter
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(2);
  ASSERT_TRUE(splitter.SplitSimpleChaps(list));
  // The second part starts at three minutes, so a chapter at zero would land at minus three
  // minutes; it is held at zero instead.
  EXPECT_EQ(splitter.PartList(1)->GetChapter(1)->StartNs, 0);
  EXPECT_EQ(splitter.PartList(1)->GetChapter(1)->StartText, "00:00:00.000");
}

// Each test gets its own temporary folder and loader. load() sets only FileName, so format,
// extension and chapters must come from the loader. It returns 0 when the file is accepted, 1 when
// it isn't a usable list, and 3 with an ErrorText when it is a folder or a media file.
class LoadSimpleChapterFileTest : public ::testing::Test {
protected:
  QString write(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir.filePath(name);
    test::writeFile(path, bytes);
    return path;
  }
  int load(const QString &path, TSimpleChaps &list) {
    list.FileName = path;
    return m_loader.LoadSimpleChapterFile(list);
  }
  QTemporaryDir m_dir;
  TLoadSystem m_loader;
};

TEST_F(LoadSimpleChapterFileTest, ReadsOgmAndTabListsOnly) {
  TSimpleChaps list;
  list.AddChapter();  // emptied first
  EXPECT_EQ(
      load(write(QStringLiteral("a.TXT"),
                 "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:01:00.500\nCHAPTER02NAME=Two\n"),
           list),
      0);
  EXPECT_EQ(list.FormatCode, ChapterFormat::Ogm);
  // The extension is matched without regard to case but kept as written.
  EXPECT_EQ(list.FileExt, ".TXT");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetChapter(1)->StartNs, 60'500'000'000);
  EXPECT_EQ(list.GetChapter(1)->Name, "Two");

  TSimpleChaps tab;
  // The extension is .txt again, so the content decides the format. The doubled backslash puts a
  // literal backslash and "n" in the name field, not a line break, so the file still has two rows.
  EXPECT_EQ(load(write(QStringLiteral("b.txt"),
                       "00:00:00.000\t \tA\\nB\t00:00:05.000\r\n"
                       "00:02:00.000\t \tC\t00:02:07.000\r\n"),
                 tab),
            0);
  EXPECT_EQ(tab.FormatCode, ChapterFormat::TabList);
  ASSERT_EQ(tab.Count(), 2);
  // The last column is the thumbnail time: 00:02:07 is 127 seconds.
  EXPECT_EQ(tab.GetChapter(1)->ExtraNs, 127'000'000'000);
}

TEST_F(LoadSimpleChapterFileTest, OtherSourcesAndFailures) {
  TSimpleChaps cue;
  EXPECT_EQ(load(write(QStringLiteral("c.cue"),
                       "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"),
                 cue),
            0);
  EXPECT_EQ(cue.FormatCode, ChapterFormat::Cue);
  // A cue sheet is recognised but not read into chapters here, so a return of 0 doesn't promise a
  // filled list.
  EXPECT_EQ(cue.Count(), 0);

  TSimpleChaps wrongExt;
  // The content is a valid OGM list; the extension alone gets it refused.
  EXPECT_EQ(load(write(QStringLiteral("d.srt"), "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\n"), wrongExt), 1);
  TSimpleChaps noExt;
  EXPECT_EQ(load(write(QStringLiteral("e"), "CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\n"), noExt), 1);
  TSimpleChaps unknown;
  EXPECT_EQ(load(write(QStringLiteral("f.txt"), "just some words\n"), unknown), 1);
  TSimpleChaps missing;
  EXPECT_EQ(load(m_dir.filePath(QStringLiteral("none.txt")), missing), 1);
  TSimpleChaps folder;
  QDir(m_dir.path()).mkdir(QStringLiteral("g.txt"));
  EXPECT_EQ(load(m_dir.filePath(QStringLiteral("g.txt")), folder), 3);
  EXPECT_FALSE(folder.ErrorText.isEmpty());
}

// Media files given to the window-less job are refused with their kind from their first bytes;
// chapter XML and ffprobe readers refuse them the same way.
TEST_F(LoadSimpleChapterFileTest, MediaFilesAreRefusedWithTheirKind) {
  const QString movie = test::makeMatroskaFile(m_dir.filePath(QStringLiteral("movie.mkv")));
  TSimpleChaps list;
  EXPECT_EQ(load(movie, list), 3);
  EXPECT_EQ(list.ErrorText, "this is a Matroska or WebM file, not a text file");
  EXPECT_EQ(list.Count(), 0);

  // The size is given because the data holds zero bytes, at which a plain C string would end. The
  // "f" is written as \x66 because a hex escape takes in every hex digit that follows, so "\x18f"
  // would be read as one value.
  const QString clip = write(QStringLiteral("clip.xml"), QByteArray("\0\0\0\x18\x66typmp42\0\0\0\0", 16));
  TMkChapters chapters;
  EXPECT_EQ(chapters.LoadFromXML(clip, false), "this is an MP4 or QuickTime file, not a text file");
  QStringList names;
  EXPECT_EQ(ReadChapterNamesFromXML(clip, names), "this is an MP4 or QuickTime file, not a text file");
  TXmlTree document;
  // Here 0 means no known XML kind, unlike LoadSimpleChapterFile, where 0 is success. The .xml
  // extension doesn't make up for the content.
  EXPECT_EQ(m_loader.RecognizeXmlKind(clip, document), 0);
}

}  // namespace
}  // namespace quillon
