/*
 * Checks how a chapter count, an interval and a movie time are derived from each other. A mode
 * function stores the typed value in the settings and works out the dependent one, and
 * MultiChapsPrepareCall then turns those settings into the values handed to the editor. A movie
 * time typed later is handled by the mode the last such call left behind. The last test uses
 * stored settings instead of a local object.
 */
#include "services/editors/multichaps/MultiChapsCore.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Times are in nanoseconds, so S is one second.
constexpr int64_t S = 1000000000;

struct GeneratorCase {
  const char *name;
  int mode;  // the mode button the user checks
  int64_t movie;
  int count;         // typed count (modes 0 and 2)
  int64_t interval;  // typed interval (modes 0 and 1)
  int wantCount;     // count after the input
  int64_t wantInterval;
  int wantCallCount;  // count handed to the editor
  int64_t wantCallMovie;
};

TEST(MultiChapsCore, ModesDerivedValuesAndTheInsertionCap) {
  // Counts are cut off: 100 s at 30 s gives 3. Intervals are rounded, with halves going to the
  // even neighbour: (S + 1) / 2 = 500000000.5 gives 500000000, while 3 / 2 = 1.5 gives 2.
  const GeneratorCase cases[] = {
      {"fix keeps both inputs, no movie time", 0, 7200 * S, 12, 90 * S, 12, 90 * S, 12, 0},
      {"fix raises count and interval", 0, 7200 * S, 1, 50000000, 2, S / 10, 2, 0},
      {"interval: count truncated", 1, 100 * S, 0, 30 * S, 3, 30 * S, 3, 100 * S},
      {"interval: 2 h at 0.5 s shows 14400, inserts 10000", 1, 7200 * S, 0, S / 2, 14400, S / 2, 10000,
       7200 * S},
      {"interval below 0.1 s becomes 0.1 s", 1, 100 * S, 0, 50000000, 1000, S / 10, 1000, 100 * S},
      {"count: interval rounded", 2, 100 * S, 3, 0, 3, 33333333333, 3, 100 * S},
      {"count: half goes to even", 2, S + 1, 2, 0, 2, 500000000, 2, S + 1},
      {"count: half goes up to even", 2, 3, 2, 0, 2, 2, 2, 3},
      {"count below 2 becomes 2", 2, 10 * S, 1, 0, 2, 5 * S, 2, 10 * S},
  };
  for (const GeneratorCase &c : cases) {
    SCOPED_TRACE(c.name);
    TMultiChapsSettings s;
    s.MovieDuration = c.movie;
    if (c.mode == 0)
      MultiChapsFixMode(s, c.count, c.interval);
    if (c.mode == 1)
      MultiChapsDependTime(s, c.interval);
    if (c.mode == 2)
      MultiChapsDependCount(s, c.count);
    EXPECT_EQ(s.ChapNumber, c.wantCount);
    EXPECT_EQ(s.ChapDuration, c.wantInterval);
    // The uncapped count must be checked before this call, because it writes the cap back into s:
    // 14400 becomes 10000.
    const TMultiChapsCall call = MultiChapsPrepareCall(s, true);
    EXPECT_EQ(call.count, c.wantCallCount);
    EXPECT_EQ(s.ChapNumber, c.wantCallCount);  // the cap is stored
    EXPECT_EQ(call.interval, c.wantInterval);
    EXPECT_EQ(call.movieDuration, c.wantCallMovie);
  }
  EXPECT_EQ(MultiChapsIntervalTextFromCount(100 * S, 3), "00:00:33.333333333");
  EXPECT_EQ(MultiChapsCountFromInterval(100 * S, 0), 0);
}

TEST(MultiChapsCore, TypedMovieTimeFollowsTheModeAndNeverFallsBelowTheInterval) {
  TMultiChapsSettings s;
  s.MovieDuration = 100 * S;
  MultiChapsDependTime(s, 30 * S);
  // The movie time is raised to 30 s, which leaves room for 30 / 30 = 1 chapter.
  MultiChapsTypedMovieDuration(s, 10 * S);  // below the interval
  EXPECT_EQ(s.MovieDuration, 30 * S);
  EXPECT_EQ(s.ChapNumber, 1);
  MultiChapsTypedMovieDuration(s, 95 * S);
  EXPECT_EQ(s.ChapNumber, 3);
  // From here the count stays fixed and the interval follows the movie time: 50 s / 5 = 10 s.
  MultiChapsDependCount(s, 5);
  MultiChapsTypedMovieDuration(s, 50 * S);
  EXPECT_EQ(s.ChapDuration, 10 * S);
  EXPECT_EQ(s.ChapNumber, 5);
}

TEST(MultiChapsCore, OnlyOneOfNestedNewEditionAndDeleteExisting) {
  TMultiChapsSettings s;
  MultiChapsSetOption(s, MultiChapsOption::NewEdition, true);
  MultiChapsSetOption(s, MultiChapsOption::Nested, true);
  EXPECT_TRUE(s.ChapsNested);
  EXPECT_FALSE(s.NewEdition);
  MultiChapsSetOption(s, MultiChapsOption::DeleteExisting, true);
  EXPECT_FALSE(s.ChapsNested);
  EXPECT_TRUE(s.DelExistChaps);
  MultiChapsSetOption(s, MultiChapsOption::NewEdition, false);  // unchecking clears nothing else
  EXPECT_TRUE(s.DelExistChaps);
  const TMultiChapsCall call = MultiChapsPrepareCall(s, false);
  EXPECT_TRUE(call.deleteExisting);
  EXPECT_FALSE(call.nested || call.newEdition || call.append);
}

// Sub-second intervals used to come back as one second after a restart.
TEST(MultiChapsCore, SubSecondIntervalSurvivesTheSettingsFile) {
  SetMultiChapsDuration(S / 10);
  EXPECT_EQ(MultiChapsSettings().ChapDuration, S / 10);
  // One nanosecond is below the lower limit of 0.1 s, so 0.1 s is read back.
  SetMultiChapsDuration(1);
  EXPECT_EQ(MultiChapsSettings().ChapDuration, S / 10);
  SetMultiChapsDuration(300 * S);
  EXPECT_EQ(MultiChapsSettings().ChapDuration, 300 * S);
}

}  // namespace
}  // namespace quillon
