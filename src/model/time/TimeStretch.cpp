#include "model/time/TimeStretch.h"

#include <cmath>
#include <limits>

namespace quillon {

namespace {

constexpr int64_t kMaxNs = std::numeric_limits<int64_t>::max();

int64_t RoundedDistance(long double distance) {
  if (!std::isfinite(distance))
    return distance < 0 ? 0 : kMaxNs;
  const long double rounded = std::nearbyint(distance);
  if (rounded <= 0)
    return 0;
  // 2^63 is exact in long double; anything at or above it does not fit.
  if (rounded >= 9223372036854775808.0L)
    return kMaxNs;
  return static_cast<int64_t>(rounded);
}

}  // namespace

int64_t StretchTime(int64_t time, long double lastFactor, long double factor, int64_t offset,
                    TStretchOrigin &origin) {
  if (!(lastFactor > 0) || !std::isfinite(lastFactor))
    lastFactor = 1.0L;
  const int64_t pivot = offset > 0 && time >= offset ? offset : 0;
  const bool remembered = origin.Known && origin.Produced == time && origin.Pivot == pivot;
  const long double distance =
      remembered ? origin.Distance : static_cast<long double>(time - pivot) / lastFactor;
  int64_t result = 0;
  if (__builtin_add_overflow(pivot, RoundedDistance(distance * factor), &result))
    result = kMaxNs;
  origin = {true, distance, pivot, result};
  return result;
}

}  // namespace quillon
