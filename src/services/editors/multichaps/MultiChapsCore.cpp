/*
 * Keeps the chapter count, interval and playing time of the generator in step. The mode decides
 * which value follows: in mode 0 neither count nor interval is derived, in mode 1 the count comes
 * from the interval, and in mode 2 the interval comes from the count. The page's inputs change the
 * settings record through these functions, and MultiChapsPrepareCall finally copies it into the
 * arguments of one insertion.
 */
#include "services/editors/multichaps/MultiChapsCore.h"

#include "model/time/TimeTexts.h"

#include <algorithm>

namespace quillon {

int64_t MultiChapsCountFromInterval(int64_t movieDuration, int64_t interval) {
  return interval > 0 ? movieDuration / interval : 0;
}

int64_t MultiChapsIntervalFromCount(int64_t movieDuration, int count) {
  if (count <= 0)
    return 0;
  const int64_t q = movieDuration / count;
  const int64_t r = movieDuration % count;
  // Comparing twice the remainder with the count finds the half without floating point: 10 / 4 is
  // a tie and stays at the even 2, 14 / 4 is a tie and goes from 3 to 4.
  const int64_t twice = 2 * r;
  if (twice > count || (twice == count && (q % 2) != 0))
    return q + 1;
  return q;
}

QString MultiChapsIntervalTextFromCount(int64_t movieDuration, int count) {
  return NsToTime(TimeFormat::Nanos, MultiChapsIntervalFromCount(movieDuration, count));
}

void MultiChapsFixMode(TMultiChapsSettings &s, int count, int64_t interval) {
  s.MultiChapsType = 0;
  s.ChapNumber = std::max(count, MinMultiChapsNumber);
  s.ChapDuration = std::max(interval, MinTypedMultiChapsDuration);
}

void MultiChapsDependTime(TMultiChapsSettings &s, int64_t interval) {
  s.MultiChapsType = 1;
  s.ChapDuration = std::max(interval, MinTypedMultiChapsDuration);
  // The quotient is limited while still 64 bits wide, since a long movie with a short interval
  // could exceed an int.
  s.ChapNumber = static_cast<int>(
      std::min<int64_t>(MultiChapsCountFromInterval(s.MovieDuration, s.ChapDuration), INT32_MAX));
}

void MultiChapsDependCount(TMultiChapsSettings &s, int count) {
  s.MultiChapsType = 2;
  // The count is raised before the division, so the interval matches the stored count and not the
  // typed one.
  s.ChapNumber = std::max(count, MinMultiChapsNumber);
  s.ChapDuration = MultiChapsIntervalFromCount(s.MovieDuration, s.ChapNumber);
}

void MultiChapsTypedInterval(TMultiChapsSettings &s, int64_t interval) {
  if (s.MultiChapsType == 1)
    MultiChapsDependTime(s, interval);
  else
    s.ChapDuration = std::max(interval, MinTypedMultiChapsDuration);
}

void MultiChapsTypedMovieDuration(TMultiChapsSettings &s, int64_t movieDuration) {
  // The interval is the lower bound even in mode 2, where it is recomputed from the new playing
  // time right afterwards.
  s.MovieDuration = std::max(movieDuration, s.ChapDuration);
  if (s.MultiChapsType == 1)
    MultiChapsDependTime(s, s.ChapDuration);
  else if (s.MultiChapsType == 2)
    MultiChapsDependCount(s, s.ChapNumber);
}

void MultiChapsSetOption(TMultiChapsSettings &s, MultiChapsOption option, bool checked) {
  // Unchecking an option clears only its own flag; the other two keep their values.
  s.ChapsNested = option == MultiChapsOption::Nested ? checked : (checked ? false : s.ChapsNested);
  s.NewEdition = option == MultiChapsOption::NewEdition ? checked : (checked ? false : s.NewEdition);
  s.DelExistChaps =
      option == MultiChapsOption::DeleteExisting ? checked : (checked ? false : s.DelExistChaps);
}

TMultiChapsCall MultiChapsPrepareCall(TMultiChapsSettings &s, bool append) {
  if (s.MultiChapsType == 1 && s.ChapNumber > MaxMultiChapsNumber)
    s.ChapNumber = MaxMultiChapsNumber;
  TMultiChapsCall c;
  c.count = s.ChapNumber;
  c.append = append;
  c.interval = s.ChapDuration;
  c.movieDuration = s.MultiChapsType == 0 ? 0 : s.MovieDuration;
  c.nested = s.ChapsNested;
  c.newEdition = s.NewEdition;
  c.moveTimes = s.MoveChapTimes;
  c.allTabs = s.AllTabs;
  c.deleteExisting = s.DelExistChaps;
  c.insertType = s.ChapsInsertType;
  return c;
}

}  // namespace quillon
