// How a value for the time tools is judged by the times it gives: two times that differed and
// come to one are merged, whichever order they are in; a frame rate for the waiting frame-based
// files is judged by every file's marks.
#include "services/editors/typing/RetimeVerdict.h"

#include "headless/import/SourceFpsFiles.h"
#include "model/chapters/ChapterFormatTable.h"
#include "model/chapters/SimpleChapters.h"
#include "services/panels/FrameFilesRate.h"

#include "support/TestSupport.h"

using namespace quillon;

namespace {

TEST(RetimeVerdict, TimesThatDifferedAndComeToOneAreMerged) {
  using Pairs = std::vector<std::pair<int64_t, int64_t>>;
  const struct {
    const char *name;
    Pairs beforeAfter;
    bool merged;
  } cases[] = {
      {"nothing", {}, false},
      {"every time moved alike", {{5, 15}, {10, 20}, {30, 40}}, false},
      {"two equal times stay equal", {{5, 0}, {5, 0}, {10, 3}}, false},
      {"two times clamped to 0", {{5, 0}, {8, 0}, {30, 22}}, true},
      {"a time moved onto one that stayed", {{10, 10}, {20, 10}}, true},
      {"the same, listed the other way round", {{20, 10}, {10, 10}}, true},
      {"equal times parted", {{7, 7}, {7, 9}}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergesTimes(c.beforeAfter), c.merged);
  }
}

// An x264 QP file with marks at frames 0, 1500 and 3000 (and one more file that its reader
// refuses, which the rate is not judged by).
TEST(RetimeVerdict, AFrameRateIsJudgedByTheMarksOfEveryWaitingFile) {
  TSourceFPS files;
  for (const char *text : {"0 I\n1500 I\n3000 I\n", "no frame at all\n"}) {
    auto entry = std::make_unique<TSimpleChaps>();
    entry->FileName = QStringLiteral("/films/cuts.txt");
    entry->FormatCode = ChapterFormat::X264Qp;
    entry->Text = QLatin1String(text);
    files.Add(std::move(entry));
  }
  const struct {
    FrameRate rate;
    TRetimeVerdict verdict;
  } cases[] = {
      {25, TRetimeVerdict::Taken},
      {24000.0L / 1001.0L, TRetimeVerdict::Taken},
      {1e-8L, TRetimeVerdict::BeyondLargest},  // frame 1500 past the largest time
      {1e13L, TRetimeVerdict::MergesTimes},    // frames 0 and 1500 both at 0 ns
      {1e9L, TRetimeVerdict::Taken},           // 1.5 and 3 microseconds: still apart
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(double(c.rate));
    EXPECT_EQ(JudgeFrameFilesRate(files, c.rate), c.verdict);
    // The waiting files stay unread.
    EXPECT_EQ(files.GetEntry(0)->Count(), 0);
  }
}

}  // namespace
