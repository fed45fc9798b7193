// The factors of the time edit page's stretch slider: 21 ratios between common frame rates,
// each with its neighbours for the 1000/1001 rates, in ascending order. Position 31 is 1.
#pragma once

#include <cstdint>

namespace quillon {

inline constexpr int StretchPositionCount = 63;
inline constexpr int StretchNeutralPosition = 31;

// A factor as the exact fraction it stands for.
struct StretchFraction {
  int64_t numerator;
  int64_t denominator;
};

// The fraction of a slider position (0 to 62; other positions are clamped).
StretchFraction StretchFractionAt(int position);
// The factor of a slider position in extended precision: the fraction divided out once, so
// that it is the extended value nearest to the exact ratio.
long double StretchFactorAt(int position);

}  // namespace quillon
