// Stretching chapter times by a factor, again and again, without drift. Each time remembers
// its unstretched distance from the point it is stretched around and the time the last stretch
// gave it; a later stretch starts from that distance again, so every result is rounded once from
// the original and any way back to an earlier factor gives the earlier times exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace quillon {

// What a time remembers of its stretches. Unknown until the first stretch.
struct TStretchOrigin {
  bool Known = false;
  long double Distance = 0;  // unstretched distance from Pivot
  int64_t Pivot = 0;         // 0, or the offset the time was stretched around
  int64_t Produced = 0;      // the time the last stretch set
};

// The time `time` at `factor`, when it was last stretched with `lastFactor` (1 for a time never
// stretched): times at or after a positive `offset` stretch around the offset, earlier ones
// around 0; the result is rounded to the nearest nanosecond (halves to even) and never
// negative. When `time` is still what the last stretch around the same point produced, the
// remembered distance is used; otherwise (the time was edited since, or the offset changed) the
// distance is taken from the time as it stands, divided by `lastFactor`. `origin` is updated.
int64_t StretchTime(int64_t time, long double lastFactor, long double factor, int64_t offset,
                    TStretchOrigin &origin);

// A stretch by the same rule that a tool can refuse: the time and the origin it leaves, or
// nothing when the time would lie beyond the 64-bit range (StretchTime stops it at the largest
// time). `origin` is only read.
struct TStretchedTime {
  int64_t Time = 0;
  TStretchOrigin Origin;
};
std::optional<TStretchedTime> StretchedTime(int64_t time, long double lastFactor, long double factor,
                                            int64_t offset, const TStretchOrigin &origin);

}  // namespace quillon
