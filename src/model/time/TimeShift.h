// The rules by which the chapter tools move times and lay out runs of new chapters. A result
// that is merely negative becomes 0; one beyond the 64-bit range is no time at all: nothing is
// returned, and the tool refuses the whole change rather than store a wrapped or clipped time.
#pragma once

#include <cstdint>
#include <optional>

namespace quillon {

// `time` moved by `shift`, at least 0.
std::optional<int64_t> ShiftedTime(int64_t time, int64_t shift);

// `time` with the span from `cutStart` to `cutEnd` taken out: a later time moves back by the
// span's length, never before `cutStart`, so the result always lies in the range; at least 0.
int64_t CutTime(int64_t time, int64_t cutStart, int64_t cutEnd);

// The time of chapter `index` (from 0) of a run that starts at `first`, `interval` apart.
std::optional<int64_t> RunTime(int64_t first, int64_t index, int64_t interval);

// Whether every time of a run of `count` chapters from `first`, `interval` apart, is a time; with
// `withEnds` the last chapter's end (one interval after its start) must be one as well.
bool RunFits(int64_t first, int count, int64_t interval, bool withEnds);

}  // namespace quillon
