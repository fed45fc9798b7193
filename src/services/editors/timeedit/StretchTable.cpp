#include "services/editors/timeedit/StretchTable.h"

#include <algorithm>
#include <array>

namespace quillon {

namespace {

// The base ratios between common frame rates (slower to faster); the table holds each of them
// divided by 1.001, itself and multiplied by 1.001.
constexpr std::array<StretchFraction, 21> kBaseRatios = {{
    {2, 5},   {5, 12},  {12, 25}, {1, 2},   {25, 48}, {3, 5},  {5, 8},
    {4, 5},   {5, 6},   {24, 25}, {1, 1},   {25, 24}, {6, 5},  {5, 4},
    {8, 5},   {5, 3},   {48, 25}, {2, 1},   {25, 12}, {12, 5}, {5, 2},
}};

}  // namespace

StretchFraction StretchFractionAt(int position) {
  position = std::clamp(position, 0, StretchPositionCount - 1);
  const StretchFraction base = kBaseRatios[std::size_t(position / 3)];
  switch (position % 3) {
    case 0:
      return {base.numerator * 1000, base.denominator * 1001};
    case 2:
      return {base.numerator * 1001, base.denominator * 1000};
    default:
      return base;
  }
}

long double StretchFactorAt(int position) {
  const StretchFraction fraction = StretchFractionAt(position);
  return static_cast<long double>(fraction.numerator) / static_cast<long double>(fraction.denominator);
}

}  // namespace quillon
