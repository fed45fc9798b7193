#include "model/time/TimeStretch.h"

#include <cmath>
#include <limits>

namespace quillon {

namespace {

constexpr int64_t kMaxNs = std::numeric_limits<int64_t>::max();

// The distance times the factor, rounded to the nearest nanosecond (halves to even); a negative
// one is 0. Nothing when it does not fit into 64 bits.
std::optional<int64_t> RoundedDistance(long double distance) {
  if (!std::isfinite(distance))
    return distance < 0 ? std::optional<int64_t>(0) : std::nullopt;
  const long double rounded = std::nearbyint(distance);
  if (rounded <= 0)
    return 0;
  // 2^63 is exact in long double; anything at or above it does not fit.
  if (rounded >= 9223372036854775808.0L)
    return std::nullopt;
  return static_cast<int64_t>(rounded);
}

struct TStretchStart {
  int64_t pivot;
  long double distance;
};

// Where a stretch of `time` starts from: its pivot and its unstretched distance from it.
TStretchStart StretchStartOf(int64_t time, long double lastFactor, int64_t offset,
                             const TStretchOrigin &origin) {
  if (!(lastFactor > 0) || !std::isfinite(lastFactor))
    lastFactor = 1.0L;
  const int64_t pivot = offset > 0 && time >= offset ? offset : 0;
  const bool remembered = origin.Known && origin.Produced == time && origin.Pivot == pivot;
  return {pivot, remembered ? origin.Distance : static_cast<long double>(time - pivot) / lastFactor};
}

}  // namespace

std::optional<TStretchedTime> StretchedTime(int64_t time, long double lastFactor, long double factor,
                                            int64_t offset, const TStretchOrigin &origin) {
  const TStretchStart start = StretchStartOf(time, lastFactor, offset, origin);
  const std::optional<int64_t> stretched = RoundedDistance(start.distance * factor);
  int64_t result = 0;
  if (!stretched || __builtin_add_overflow(start.pivot, *stretched, &result))
    return std::nullopt;
  return TStretchedTime{result, {true, start.distance, start.pivot, result}};
}

int64_t StretchTime(int64_t time, long double lastFactor, long double factor, int64_t offset,
                    TStretchOrigin &origin) {
  if (const std::optional<TStretchedTime> stretched =
          StretchedTime(time, lastFactor, factor, offset, origin)) {
    origin = stretched->Origin;
    return stretched->Time;
  }
  const TStretchStart start = StretchStartOf(time, lastFactor, offset, origin);
  origin = {true, start.distance, start.pivot, kMaxNs};
  return kMaxNs;
}

}  // namespace quillon
