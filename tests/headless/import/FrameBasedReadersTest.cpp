// Frame-based chapter formats read at a chosen frame rate.
#include "headless/import/ChapterImport.h"
#include "model/chapters/SimpleChapters.h"

#include "support/TestSupport.h"

using namespace quillon;

namespace {
// Checks how chapter texts whose times count frames turn into start times in nanoseconds. Most
// tests go through parse(), which loads one text into a fresh list under a given format code and
// frame rate and copies out what the checks need. The last test fills its lists itself because it
// also looks at durations, ends, anchors and second names. Format code, text and rate must be set
// before the load, as the loader takes them from the list.
constexpr int64_t kSecond = 1000000000;
constexpr long double kFilm = 24000.0L / 1001.0L;

struct Parsed {
  int result;
  std::vector<std::pair<QString, int64_t>> marks;  // time text, start
  QStringList names;
};

// Copies the marks and names out because the list dies with this call. The return code is kept
// unchecked, so callers can also test failing input.
Parsed parse(int code, const QString &text, long double fps = 25) {
  TLoadSystem loader;
  TSimpleChaps list;
  list.FormatCode = code;
  list.Text = text;
  list.Fps = fps;
  Parsed parsed;
  parsed.result = loader.LoadFrameBasedChapters(list);
  for (int i = 0; i < list.Count(); ++i) {
    parsed.marks.emplace_back(list.GetChapter(i)->StartText, list.GetChapter(i)->StartNs);
    parsed.names << list.GetChapter(i)->Name;
  }
  return parsed;
}
}  // namespace

TEST(FrameBasedReaders, TimecodesAndFrameNumbersAtTheChosenRate) {
  EXPECT_EQ(parse(42, "00:01:00:12\r\n").marks[0].second, 60480000000);
  // Only the frame field depends on the rate: 12 * 1001 / 24000 = 0.5005 s is added to a full 60
  // s.
  EXPECT_EQ(parse(42, "00:01:00:12\r\n", kFilm).marks[0].second, 60500500000);
  // A bare frame number is divided by the rate: 1001 * 1001 / 24000 = 41.7500416666... s, with the
  // fraction of a nanosecond cut off, not rounded up.
  EXPECT_EQ(parse(27, "1001", kFilm).marks[0].second, 41750041666);
}

TEST(FrameBasedReaders, GenericPatterns) {
  struct Case {
    int code;
    const char *text;
    std::vector<QString> times;
  };
  // The "3" in the "*CHAPTER 3" header gives no mark under code 29, while a bare "3" under code 27
  // is a mark like the rest.
  const Case cases[] = {
      {30, "0 I\r\n1500 I -1\r\n", {"0", "1500"}},
      {31, "0 K\n250 K\n", {"0", "250"}},
      {29, "*CHAPTER 3\r\n100\r\n200\r\n300\r\n", {"100", "200", "300"}},
      {27, "3\r\n100\r\n200\r\n300\r\n", {"3", "100", "200", "300"}},
      {29, "*CHAPTER 3\r\n", {}},
      {28, "chapters=\"00:00:00.00,00:01:00.12\"", {"00:00:00.00", "00:01:00.12"}},
      {25, "$Spruce_IFrame_List\r\n00:00:00:00\r\n00:10:00:00\r\n", {"00:00:00:00", "00:10:00:00"}},
      {12, "[CHAPTERS]\r\n1=0 Intro\r\n2=250 \r\n", {"0", "250"}},
      {32, "no marks", {}},
      {5, "00:00:00:00", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed parsed = parse(c.code, QString::fromUtf8(c.text));
    // Holds for the cases without marks too: finding nothing is no error here.
    EXPECT_EQ(parsed.result, 0);
    std::vector<QString> times;
    for (const auto &mark : parsed.marks) times.push_back(mark.first);
    EXPECT_EQ(times, c.times);
  }
  // An entry without a name still adds an empty one, which keeps names and marks in step.
  EXPECT_EQ(parse(12, "[CHAPTERS]\r\n1=0 Intro\r\n2=250 \r\n").names, (QStringList{"Intro", ""}));
}

TEST(FrameBasedReaders, SpecialParsers) {
  const Parsed cce = parse(34, "01,00,00,00,Intro\r\n00,05,00,12\r\nnot a row\r\n");
  EXPECT_EQ(cce.result, 0);
  EXPECT_EQ(cce.names, (QStringList{"Intro", ""}));
  // 5 minutes are 300 s, and 12 frames at 25 fps add 480 ms.
  EXPECT_EQ(cce.marks[1].second, 300 * kSecond + 480000000);

  const Parsed sd = parse(39, "03,Scene,00:02:00;15\r\n4,Short,00:03:00;00\r\n");
  // The row numbered "4", with a single digit, is left out without failing the load.
  EXPECT_EQ(sd.names, QStringList{"Scene"});
  EXPECT_EQ(sd.marks[0].first, "00:02:00;15");

  const Parsed bd =
      parse(38,
            "Timecode Format\t25\tNonDrop\t\r\nChapter Number\tTimecode\tChapter Label\tMark Type\r\n"
            "01\t00:00:10:00\tFirst\t1\r\n");
  EXPECT_EQ(bd.names, QStringList{"First"});
  EXPECT_EQ(bd.marks[0].second, 10 * kSecond);

  // Unlike the generic patterns, this format reports a text without rows as an error.
  EXPECT_EQ(parse(39, "nothing").result, 2);
}

TEST(FrameBasedReaders, EdiusAndPremiereMarkers) {
  TLoadSystem loader;
  TSimpleChaps v2;
  v2.FormatCode = 35;
  v2.Fps = 25;
  v2.Text =
      "# EDIUS Marker list\r\n# Format Version 2\r\n# Created Date : x\r\n#\r\n# No, Position, Duration, "
      "Comment\r\n"
      "1,\"00:00:10:00\",\"00:00:05:00\",\"With duration\"\r\n2,\"00:01:00:00\", ,\"Open\"\r\n";
  ASSERT_EQ(loader.LoadFrameBasedChapters(v2), 0);
  ASSERT_EQ(v2.Count(), 2);
  EXPECT_EQ(v2.GetChapter(0)->StartNs, 10 * kSecond);
  EXPECT_EQ(v2.GetChapter(0)->DurationNs, 5 * kSecond);
  EXPECT_EQ(v2.GetChapter(0)->EndNs, 15 * kSecond);
  // A blank duration leaves the end at 0, meaning open.
  EXPECT_EQ(v2.GetChapter(1)->EndNs, 0);
  EXPECT_EQ(v2.GetChapter(1)->Name, "Open");

  TSimpleChaps v3;
  v3.FormatCode = 36;
  v3.Fps = 25;
  v3.Text =
      "# EDIUS Marker list\r\n# Format Version 3\r\n# Created Date : x\r\n#\r\n# No, Anchor, Position, "
      "Duration, Comment\r\n"
      "1,\"OFF\",\"00:00:10:00\",00:00:01:00,\"A\"\r\n";
  ASSERT_EQ(loader.LoadFrameBasedChapters(v3), 0);
  EXPECT_EQ(v3.GetChapter(0)->Anchor, "OFF");
  // The duration counts even without quotes: 10 s + 1 s.
  EXPECT_EQ(v3.GetChapter(0)->EndNs, 11 * kSecond);

  TSimpleChaps premiere;
  premiere.FormatCode = 37;
  premiere.Fps = 25;
  premiere.Text =
      "Marker Name\tDescription\tIn\tOut\tDuration\tMarker "
      "Type\r\nIntro\tStart\t00:00:01:00\t00:00:02:00\t00:00:01:00\tChapter\r\n";
  ASSERT_EQ(loader.LoadFrameBasedChapters(premiere), 0);
  EXPECT_EQ(premiere.GetChapter(0)->Name, "Intro");
  EXPECT_EQ(premiere.GetChapter(0)->Name2, "Start");
  EXPECT_EQ(premiere.GetChapter(0)->EndNs, 2 * kSecond);
}
