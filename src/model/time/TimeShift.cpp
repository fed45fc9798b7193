#include "model/time/TimeShift.h"

#include "model/time/TimeArithmetic.h"

#include <algorithm>

namespace quillon {

using time_arithmetic::checkedAdd;
using time_arithmetic::checkedMul;

std::optional<int64_t> ShiftedTime(int64_t time, int64_t shift) {
  const std::optional<int64_t> moved = checkedAdd(time, shift);
  if (!moved)
    return std::nullopt;
  return std::max<int64_t>(*moved, 0);
}

int64_t CutTime(int64_t time, int64_t cutStart, int64_t cutEnd) {
  if (time <= cutStart)
    return std::max<int64_t>(time, 0);
  // The result lies between the cut start and the time: a length or difference that does not
  // fit can only mean the cut start.
  int64_t length = 0;
  int64_t moved = cutStart;
  if (__builtin_sub_overflow(cutEnd, cutStart, &length) || __builtin_sub_overflow(time, length, &moved))
    moved = cutStart;
  return std::max<int64_t>(std::max(moved, cutStart), 0);
}

std::optional<int64_t> RunTime(int64_t first, int64_t index, int64_t interval) {
  const std::optional<int64_t> offset = checkedMul(index, interval);
  return offset ? checkedAdd(first, *offset) : std::nullopt;
}

bool RunFits(int64_t first, int count, int64_t interval, bool withEnds) {
  if (count < 1)
    return true;
  // The times grow (or shrink) evenly from the first: when the last fits, every one between does.
  return RunTime(first, withEnds ? count : count - 1, interval).has_value();
}

}  // namespace quillon
