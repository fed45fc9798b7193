// Frame rates: the extended-precision rate type, the twelve rates of every frame-rate list and
// the reading of typed rate texts ("25", "30000/1001", "29,97", "23.976") on every locale.
#pragma once

#include <QString>

#include <array>

namespace quillon {

// Extended precision: all frame-rate rounding rules are defined on 80-bit values.
using FrameRate = long double;

// Classes of frame-rate texts (DetectFpsFormat).
namespace FpsFormat {
constexpr int Invalid = 0;
constexpr int Integer = 1;
constexpr int Rational = 2;
constexpr int DecimalComma = 3;
constexpr int DecimalPoint = 4;
}  // namespace FpsFormat

struct StandardFrameRate {
  const char *text;
  FrameRate value;
};

// The twelve rates of every frame-rate list, indexed by the list's item index.
extern const std::array<StandardFrameRate, 12> StandardFrameRates;

// 24000/1001: the rate used wherever a rate is missing or invalid.
constexpr FrameRate DefaultFrameRate = 24000.0L / 1001.0L;

// A rate picked from a frame-rate list (index 0 to 11) or typed into it (index -1: the text
// is classified and read).
FrameRate FrameRateFromListItem(int itemIndex, const QString &typedText);

int DetectFpsFormat(const QString &text);
// Read the same on every locale. Class 0 or an unknown class gives 24000/1001; a fraction
// with denominator 0 gives 24000/1001 as well.
FrameRate FpsTextToValue(const QString &text, int fpsFormat);
// "30000/1001" -> "29.97" and so on for the six 1001-rates; any other text unchanged.
QString FpsRationalToDecimal(const QString &text);

}  // namespace quillon
