// The multiAVCHD chapters on the flat-list core, without a window: the thumbnail rules of chapters
// added last, of generated chapters and of the thumbnail time generator, the time tools moving
// thumbnails with the times, the naming of the four lines, and the chapter text against a golden
// file and the import's own reader.
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"
#include "services/editors/avchd/AvchdChapters.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "support/TestSupport.h"

#include <QFile>

using namespace quillon;
using namespace quillon::test;

namespace {

// Runs the multiAVCHD chapter rules on bare chapter lists and compares whole lists as short texts.
// listAt builds a list, a rule or tool changes it, and timesOf turns it back into "time/thumbnail"
// words that also reveal a thumbnail whose text no longer fits its value. Adding and generating
// take two steps: the list inserts the rows first, then a thumbnail function is told which rows
// are new. The settings are one shared object, so the fixture resets them around each test.
constexpr int64_t kSecond = 1'000'000'000;

// A list of chapters at the given times (seconds), with empty names and thumbnails 0.
std::unique_ptr<TChapterList> listAt(std::initializer_list<double> seconds) {
  auto list = std::make_unique<TChapterList>();
  PrepareAvchdList(*list);
  std::vector<TChapData> chapters;
  for (double s : seconds) {
    TChapData chapter = NewAvchdChapter();
    // Times are kept in whole nanoseconds; 3723.5 becomes 3'723'500'000'000.
    chapter.SetTime(int64_t(s * kSecond));
    chapters.push_back(chapter);
  }
  list->Append(std::move(chapters));
  return list;
}

// "time/thumbnail" per chapter in seconds (fractions shown only when present).
std::string timesOf(const TChapterList &list) {
  QStringList words;
  auto seconds = [](int64_t ns) {
    // Whole seconds print as a bare number, so 150 s is "150"; anything else prints all its
    // nanoseconds, so 1.5 s is "1500000000ns".
    return ns % kSecond == 0 ? QString::number(ns / kSecond) : QString::number(ns) + QStringLiteral("ns");
  };
  for (int row = 0; row < list.Count(); ++row) {
    const TChapData &c = *list.At(row);
    // The check after this compares at millisecond precision because the text holds no more:
    // 1'041'666'666'667 ns is cut to 1'041'666'000'000 ns, which is what "00:17:21.666" reads back
    // as.
    words << seconds(c.TimeNs) + u'/' + seconds(c.ExtraNs);
    // Value and text never part.
    if (TimeToNs(AvchdThumbnailText(c), TimeFormat::Millis) != c.ExtraNs / 1'000'000 * 1'000'000)
      words.last() += QStringLiteral("(text ") + AvchdThumbnailText(c) + u')';
  }
  return words.join(u' ').toStdString();
}

class AvchdChaptersTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    // The settings outlive a single test, so values left by an earlier one would change the
    // results here.
    AvchdSettings() = {};
  }
  void TearDown() override {
    // Reset again on the way out, so that tests outside this fixture find the defaults too.
    AvchdSettings() = {};
    QuillonHomeTest::TearDown();
  }
  TAvchdSettings &settings() { return AvchdSettings(); }
};

}  // namespace

TEST_F(AvchdChaptersTest, ThumbnailTimeGeneratorRules) {
  // The movie length is in nanoseconds and matters to the movie end rule alone. With chapters at
  // 0, 100 and 300 s the middles are 50 and 200. The last chapter has no follower: it takes its
  // own time, or with a 500 s movie (300 + 500) / 2 = 400. A 200 s movie ends before the chapter,
  // so its own time is used again.
  struct Case {
    const char *name;
    std::initializer_list<double> times;
    int rule;
    int64_t movie;
    int startRow;
    const char *expected;
  } cases[] = {
      {"middles, last copies its time", {0, 100, 300}, tmTimeMiddle, 0, 0, "0/50 100/200 300/300"},
      {"last towards the movie end",
       {0, 100, 300},
       tmTimeMiddleMovieDuration,
       500 * kSecond,
       0,
       "0/50 100/200 300/400"},
      {"last after the movie end",
       {0, 100, 300},
       tmTimeMiddleMovieDuration,
       200 * kSecond,
       0,
       "0/50 100/200 300/300"},
      {"variable distance", {0, 100, 300}, tmVariableDuration, 0, 0, "0/1 100/101 300/301"},
      {"from the second chapter", {0, 100, 300}, tmTimeMiddle, 0, 1, "0/0 100/200 300/300"},
      {"unsorted lists take neighbours", {100, 0}, tmTimeMiddle, 0, 0, "100/50 0/0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto list = listAt(c.times);
    // The final argument is the distance of the variable rule, here 1 s, hence 100/101. Rows
    // before startRow keep the thumbnail they had.
    GenerateThumbnailTimes(*list, c.startRow, c.rule, c.movie, kSecond);
    EXPECT_EQ(timesOf(*list), c.expected);
  }
  // The last chapter's thumbnail text is its time text as it stands.
  auto list = listAt({0, 7});
  // Only the text is written, not the value, so the check below can tell a copied text from a
  // newly formatted one.
  list->At(1)->TimeText = QStringLiteral("00:00:07.000");
  GenerateThumbnailTimes(*list, 0, tmTimeMiddle, 0, 0);
  EXPECT_EQ(AvchdThumbnailText(*list->At(1)), QStringLiteral("00:00:07.000"));
  EXPECT_EQ(AvchdThumbnailText(*list->At(0)), QStringLiteral("00:00:03.500"));
}

// A middle that falls on half a nanosecond goes to the even neighbour: 1.5 and 2.5 both give 2,
// while 3.5 gives 4. The truncating variant gives 2 and 3 for the last two.
TEST_F(AvchdChaptersTest, MiddlesRoundHalvesToEven) {
  EXPECT_EQ(MiddleRoundedNs(1, 2), 2);  // 1.5
  EXPECT_EQ(MiddleRoundedNs(2, 3), 2);  // 2.5
  EXPECT_EQ(MiddleRoundedNs(3, 4), 4);  // 3.5
  EXPECT_EQ(MiddleRoundedNs(-1, -2), -2);
  EXPECT_EQ(MiddleTruncatedNs(2, 3), 2);
  EXPECT_EQ(MiddleTruncatedNs(3, 4), 3);
  // Adding the two values first would leave the 64-bit range, so the middle has to be found
  // without that sum.
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(MiddleRoundedNs(max, max), max);  // no overflow on the way
  auto list = listAt({0, 0});
  list->At(0)->SetTime(1);
  list->At(1)->SetTime(2);
  GenerateThumbnailTimes(*list, 0, tmTimeMiddle, 0, 0);
  // Truncating would give 1 here, so this shows that the generator uses the rounding variant.
  EXPECT_EQ(list->At(0)->ExtraNs, 2);
}

// With the default settings a new last chapter comes 300 s after the one before it, and the movie
// is taken as 7200 s long. Adding after 0 therefore gives the old chapter (0 + 300) / 2 = 150, and
// under the movie end rule the new one gets (300 + 7200) / 2 = 3750. A chapter at 8000 lies past
// that end and takes its own time. The variable rule leaves the previous thumbnail alone.
TEST_F(AvchdChaptersTest, ChaptersAddedLastGetTheirThumbnails) {
  struct Case {
    const char *name;
    std::function<void(TAvchdSettings &)> set;
    std::initializer_list<double> before;
    const char *expected;
  } cases[] = {
      {"first chapter", [](TAvchdSettings &) {}, {}, "0/0"},
      {"middle to the new chapter", [](TAvchdSettings &) {}, {0}, "0/150 300/300"},
      {"movie end",
       [](TAvchdSettings &s) { s.ThumbnailMode = tmTimeMiddleMovieDuration; },
       {0},
       "0/150 300/3750"},
      {"beyond the movie end",
       [](TAvchdSettings &s) { s.ThumbnailMode = tmTimeMiddleMovieDuration; },
       {7700},
       "7700/7850 8000/8000"},
      {"first chapter, movie end",
       [](TAvchdSettings &s) { s.ThumbnailMode = tmTimeMiddleMovieDuration; },
       {},
       "0/3600"},
      {"variable", [](TAvchdSettings &s) { s.ThumbnailMode = tmVariableDuration; }, {0}, "0/0 300/301"},
      {"first chapter, variable", [](TAvchdSettings &s) { s.ThumbnailMode = tmVariableDuration; }, {}, "0/1"},
      {"no automatic thumbnails", [](TAvchdSettings &s) { s.autoThumbnail = false; }, {0}, "0/0 300/300"},
      {"no automatic times", [](TAvchdSettings &s) { s.autoChapTime_itLast = false; }, {10}, "10/0 0/0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes one setting, starting from the defaults rather than from what the case
    // before left behind.
    settings() = {};
    c.set(settings());
    auto list = listAt(c.before);
    list->SetFocused(list->Count() - 1);
    // Position 1 adds at the end. The row it returns is needed next, because the thumbnail rules
    // look at the new chapter and the one before it.
    const int row = list->Add(1, AvchdNewChapterRules(settings()));
    SetAddedLastThumbnails(*list, row, settings());
    EXPECT_EQ(timesOf(*list), c.expected);
  }
  // Chapters added elsewhere keep thumbnail 0; their names keep the number they were made with.
  auto list = listAt({0, 300});
  list->SetFocused(0);
  const int row = list->Add(0, AvchdNewChapterRules(settings()));
  // The new row is the first of three, so this call must change nothing, neither the new chapter
  // nor its neighbours.
  SetAddedLastThumbnails(*list, row, settings());
  EXPECT_EQ(timesOf(*list), "0/0 0/0 300/0");
  EXPECT_EQ(list->At(0)->Name, QStringLiteral("Chapter 01"));
}

// At the end of the list the run is treated like chapters added last: after 600 the new times are
// 900, 1200 and 1500, and 600 itself gets the middle 750. Inside the list the new chapters take
// their own times as thumbnails. Two chapters 60 s apart before the one at 10 land on 10 and 70
// and push the old ones on by 120, thumbnails included, so 10/0 becomes 130/120.
TEST_F(AvchdChaptersTest, GeneratedChaptersFollowTheThumbnailRulesOnlyAtTheEnd) {
  struct Case {
    const char *name;
    std::initializer_list<double> before;
    int focused;
    int position;
    int count;
    double interval;
    bool moveTimes;
    const char *expected;
  } cases[] = {
      {"after the last chapter", {600}, 0, 1, 3, 300, false, "600/750 900/1050 1200/1350 1500/1500"},
      {"into an empty list", {}, -1, 1, 3, 300, false, "0/150 300/450 600/600"},
      {"before a focused chapter, moving the rest",
       {0, 10, 20},
       1,
       2,
       2,
       60,
       true,
       "0/0 10/10 70/70 130/120 140/120"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto list = listAt(c.before);
    for (int row = 0; row < list->Count(); ++row) SetAvchdThumbnail(*list->At(row), 0);
    list->SetFocused(c.focused);
    const int64_t interval = int64_t(c.interval * kSecond);
    const int last =
        list->Generate(c.count, interval, c.position, c.moveTimes, AvchdNewChapterRules(settings()));
    // Generate returns the last new row, so the first is last - count + 1: with last 2 and count 2
    // that is row 1. The flag says whether the run ends the list.
    SetGeneratedThumbnails(*list, last - c.count + 1, last, interval, last == list->Count() - 1, settings());
    EXPECT_EQ(timesOf(*list), c.expected);
  }
}

TEST_F(AvchdChaptersTest, TimeToolsMoveThumbnailsWithTheTimes) {
  auto list = listAt({5, 120, 200});
  // Each thumbnail lies 2 s behind its chapter, so it shows whether both values are moved alike.
  for (int row = 0; row < 3; ++row) SetAvchdThumbnail(*list->At(row), list->At(row)->TimeNs + 2 * kSecond);
  list->SetFocused(0);

  // The range covers the focused row alone. 5 - 10 and 7 - 10 both fall below zero and stop at 0,
  // with their texts rewritten.
  EXPECT_TRUE(list->MoveTimes(arCountFromFocused, 1, -10 * kSecond));
  EXPECT_EQ(timesOf(*list), "0/0 120/122 200/202");
  EXPECT_EQ(list->At(0)->TimeText, QStringLiteral("00:00:00.000"));
  EXPECT_EQ(AvchdThumbnailText(*list->At(0)), QStringLiteral("00:00:00.000"));

  // Cut 100 s to 160 s: inside lands on the cut start, after moves back, before stays as it is.
  SetAvchdThumbnail(*list->At(0), 100 * kSecond);
  // Has to follow SetAvchdThumbnail, which writes the text itself. The value sits exactly on the
  // cut start and does not change, so the tool must leave the typed text alone.
  list->At(0)->Extra[atThumbnail] = QStringLiteral("kept as typed");
  // The cut is 60 s long: 120/122 lies inside and goes to 100/100, 200/202 lies behind it and goes
  // to 140/142.
  EXPECT_TRUE(list->CutTimes(arAll, 0, 100 * kSecond, 160 * kSecond));
  EXPECT_EQ(list->At(1)->TimeNs, 100 * kSecond);
  EXPECT_EQ(list->At(1)->ExtraNs, 100 * kSecond);
  EXPECT_EQ(list->At(2)->TimeNs, 140 * kSecond);
  EXPECT_EQ(list->At(2)->ExtraNs, 142 * kSecond);
  EXPECT_EQ(AvchdThumbnailText(*list->At(0)), QStringLiteral("kept as typed"));

  // Stretching divides the last factor out first: both times come back.
  auto stretched = listAt({1000});
  SetAvchdThumbnail(*stretched->At(0), 1000 * kSecond);
  stretched->StretchTimes(arAll, 0, 25.0L / 24.0L, 0);
  // 1000 s times 25/24 is 1041.666... s. The value is rounded to the nanosecond, while the text
  // below cuts off after the milliseconds.
  EXPECT_EQ(stretched->At(0)->TimeNs, 1041666666667);
  EXPECT_EQ(stretched->At(0)->ExtraNs, 1041666666667);
  EXPECT_EQ(AvchdThumbnailText(*stretched->At(0)), QStringLiteral("00:17:21.666"));
  // A factor of 1 asks for the unstretched times, not for one more stretch of the current ones.
  stretched->StretchTimes(arAll, 0, 1.0L, 0);
  EXPECT_EQ(timesOf(*stretched), "1000/1000");

  // Deleting with automatic time adjustment closes the gap for times and thumbnails.
  auto gap = listAt({0, 300, 600, 900});
  for (int row = 0; row < 4; ++row) SetAvchdThumbnail(*gap->At(row), gap->At(row)->TimeNs + kSecond);
  gap->SetFocused(1);
  // The follower moves from 600 to 300, and that shift of 300 applies to all later times and
  // thumbnails: 901 becomes 601.
  gap->Delete(true);
  EXPECT_EQ(timesOf(*gap), "0/1 300/301 600/601");
}

TEST_F(AvchdChaptersTest, NamingWritesTheChosenLines) {
  auto list = listAt({0, 1, 2, 3, 4, 5, 6});
  for (int row = 0; row < list->Count(); ++row) {
    list->At(row)->Name = QStringLiteral("own %1").arg(row + 1);
    SetAvchdThumbnail(*list->At(row), (row + 1) * kSecond);
  }
  TAvchdNaming naming;
  naming.Line1 = QStringLiteral("Intro");
  naming.Line2 = QStringLiteral("second");
  naming.Line3 = QStringLiteral("third");
  naming.Line4 = QStringLiteral("fourth");
  naming.UseLine4 = false;
  naming.ThumbnailAsName = true;
  naming.ThumbnailLine = 3;
  naming.NumberLength = 3;
  naming.NameFirst = false;
  QStringList names{QStringLiteral("Listed A"), QStringLiteral("Listed B")};
  // False means the run was not stopped, although the names ran out after the second row.
  EXPECT_FALSE(NameAvchdChapters(*list, naming, names));
  const TChapData &first = *list->At(0);
  EXPECT_EQ(first.Name, QStringLiteral("Listed A"));
  EXPECT_EQ(AvchdName(first, 2), QStringLiteral("second"));
  EXPECT_EQ(AvchdName(first, 3), QStringLiteral("00:00:01.000"));  // the thumbnail as a name
  EXPECT_EQ(AvchdName(first, 4), QString());                       // line 4 left alone
  // The number is padded to three digits and stands first because NameFirst is off.
  EXPECT_EQ(list->At(6)->Name, QStringLiteral("007. Intro"));

  // A name list that runs empty stops the renaming with StopIfNameListEmpty.
  naming.StopIfNameListEmpty = true;
  naming.KeepOrgName = true;
  naming.Numbering = false;
  names = {QStringLiteral("X"), QStringLiteral("Y")};
  EXPECT_TRUE(NameAvchdChapters(*list, naming, names));
  EXPECT_EQ(list->At(1)->Name, QStringLiteral("Y"));
  // The stop comes before this row is touched, so it still has its name from the first run.
  EXPECT_EQ(list->At(2)->Name, QStringLiteral("003. Intro"));
}

TEST_F(AvchdChaptersTest, ChapterTextMatchesTheGoldenFileAndReadsBack) {
  auto list = listAt({0, 300, 3723.5});
  // Fills the name lines from 1 upwards; lines that are not listed stay as they were.
  auto name = [&](int row, std::initializer_list<const char *> lines) {
    int line = 1;
    for (const char *text : lines) SetAvchdName(*list->At(row), line++, QString::fromUtf8(text));
  };
  name(0, {"Chapter 01"});
  name(1, {"Chapter 02", "Zweite Zeile", "", "Épilogue – 終わり"});
  // A TAB or a line break inside a name would end its field or its chapter: they become blanks.
  name(2, {"Tab\there", "line\r\nbreak", "lone\rCR", "lone\nLF"});
  SetAvchdThumbnail(*list->At(1), 150 * kSecond);
  SetAvchdThumbnail(*list->At(2), 3723 * kSecond + 500'000'000);

  const QString text = AvchdChapterText(*list);
  // Compared as UTF-8 bytes, so a change in line ends or in the coding of the non-ASCII names
  // shows up as well.
  EXPECT_EQ(text.toUtf8(), readFile(fixturePath(QStringLiteral("editors/avchd_saved.txt"))));

  const QString fileName = homeFile(QStringLiteral("chapters.txt"));
  QString error;
  ASSERT_TRUE(WriteTextFile(fileName, text, error)) << error.toStdString();
  TSimpleChaps read;
  read.FileName = fileName;
  TLoadSystem loader;
  ASSERT_EQ(loader.LoadSimpleChapterFile(read), 0);
  // The reader has to recognise the layout from the text by itself. The thumbnail is taken over
  // for this format, so a wrong guess would lose it.
  EXPECT_EQ(read.FormatCode, ChapterFormat::TabList);
  ASSERT_EQ(read.Count(), 3);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const TChapData back = AvchdChapterFromList(read, row);
    const TChapData &written = *list->At(row);
    EXPECT_EQ(back.TimeNs, written.TimeNs);
    EXPECT_EQ(back.ExtraNs, written.ExtraNs);
    EXPECT_EQ(AvchdThumbnailText(back), AvchdThumbnailText(written));
    for (int line = 1; line <= 4; ++line) {
      QString expected = AvchdName(written, line);
      // The pair goes first because it counts as one blank: "line\r\nbreak" is read back as "line
      // break". The loop alone would make two blanks of it.
      expected.replace(QLatin1String("\r\n"), QLatin1String(" "));
      for (QChar &c : expected)
        if (c == u'\t' || c == u'\r' || c == u'\n')
          c = u' ';
      EXPECT_EQ(AvchdName(back, line), expected) << line;
    }
  }
  // Any other format gives thumbnail 0, whatever the entry holds.
  read.FormatCode = ChapterFormat::Ogm;
  // The same entry gave a thumbnail of 150 s above; only the format code has changed since.
  EXPECT_EQ(AvchdChapterFromList(read, 1).ExtraNs, 0);
  EXPECT_EQ(AvchdThumbnailText(AvchdChapterFromList(read, 1)), QStringLiteral("00:00:00.000"));
}
