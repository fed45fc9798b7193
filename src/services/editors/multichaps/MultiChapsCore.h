// The arithmetic of the multiple-chapter generator, free of widgets: the values that follow
// from the movie's playing time, the changes each page input makes to the options, the
// exclusive insertion options and the arguments handed to an editor's generator.
#pragma once

#include "services/editors/multichaps/MultiChapsSettings.h"

#include <QString>

#include <cstdint>

namespace quillon {

// The largest number of chapters one insertion makes and the shortest interval the page takes.
inline constexpr int MaxMultiChapsNumber = 10000;
inline constexpr int64_t MinTypedMultiChapsDuration = MinMultiChapsDuration;

// Movie duration / interval, truncated toward zero (0 for an interval of 0 or less).
int64_t MultiChapsCountFromInterval(int64_t movieDuration, int64_t interval);
// Movie duration / count, rounded to the nearest nanosecond with halves going to even.
int64_t MultiChapsIntervalFromCount(int64_t movieDuration, int count);
// The same as a nine-digit time text.
QString MultiChapsIntervalTextFromCount(int64_t movieDuration, int count);

// Mode changes and typed values; each keeps the options consistent.
void MultiChapsFixMode(TMultiChapsSettings &s, int count, int64_t interval);
void MultiChapsDependTime(TMultiChapsSettings &s, int64_t interval);
void MultiChapsDependCount(TMultiChapsSettings &s, int count);
// A typed interval: at least 0.1 s; in mode 1 the count follows.
void MultiChapsTypedInterval(TMultiChapsSettings &s, int64_t interval);
// A typed playing time: raised to the interval when below it; then the count follows the
// interval (mode 1) or the interval follows the count (otherwise).
void MultiChapsTypedMovieDuration(TMultiChapsSettings &s, int64_t movieDuration);

// At most one of "sub-chapters", "new edition" and "delete existing" is on: checking one
// clears the other two.
enum class MultiChapsOption { Nested, NewEdition, DeleteExisting };
void MultiChapsSetOption(TMultiChapsSettings &s, MultiChapsOption option, bool checked);

// What an editor's generator receives for one insertion.
struct TMultiChapsCall {
  int count = 0;
  bool append = false;
  int64_t interval = 0;
  int64_t movieDuration = 0;  // 0 in mode 0
  bool nested = false;
  bool newEdition = false;
  bool moveTimes = false;
  bool allTabs = false;
  bool deleteExisting = false;
  int insertType = 1;
};
// Caps the count of mode 1 at MaxMultiChapsNumber (stored) and gathers the arguments.
TMultiChapsCall MultiChapsPrepareCall(TMultiChapsSettings &s, bool append);

}  // namespace quillon
