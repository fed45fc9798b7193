// Checked integer and extended-precision arithmetic shared by the readers of time and frame-rate
// texts. Internal to the time helpers: every function leaves the 64-bit range as "nothing".
#pragma once

#include "model/time/FrameRates.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace quillon::time_arithmetic {

inline constexpr int64_t kNsPerSecond = 1000000000;

// Patterns anchor at the very end of the text ("\z"): a trailing line break is not a time.
inline QRegularExpression pattern(const char *text) {
  return QRegularExpression(QString::fromLatin1(text));
}

inline bool matches(const QRegularExpression &re, const QString &text) {
  return re.match(text).hasMatch();
}

// Decimal digits (already checked by a pattern) into a signed 64-bit integer; nothing when
// the text is empty, holds anything but digits or does not fit.
inline std::optional<int64_t> parseDigits64(QStringView digits) {
  if (digits.isEmpty())
    return std::nullopt;
  int64_t value = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    if (__builtin_mul_overflow(value, int64_t(10), &value) ||
        __builtin_add_overflow(value, int64_t(c.unicode() - u'0'), &value))
      return std::nullopt;
  }
  return value;
}

inline std::optional<int32_t> parseDigits32(QStringView digits) {
  const auto wide = parseDigits64(digits);
  if (!wide || *wide > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*wide);
}

// A field read into a 32-bit integer counts as 0 when it does not fit.
inline int64_t field32(QStringView digits) {
  return parseDigits32(digits).value_or(0);
}

// a + b and a * b, or nothing when the result leaves the 64-bit range.
inline std::optional<int64_t> checkedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return std::nullopt;
  return sum;
}

inline std::optional<int64_t> checkedMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product))
    return std::nullopt;
  return product;
}

// "5" -> 500,000,000; digits beyond the ninth are cut off.
inline int64_t fractionToNs(QStringView digits) {
  int64_t ns = 0;
  for (qsizetype i = 0; i < 9; ++i) {
    const QChar c = i < digits.size() ? digits[i] : QChar(u'0');
    if (c < u'0' || c > u'9')
      return 0;
    ns = ns * 10 + (c.unicode() - u'0');
  }
  return ns;
}

// (h * 3600 + m * 60 + s) * 10^9 + f, or nothing when it leaves the 64-bit range.
inline std::optional<int64_t> composeNs(int64_t h, int64_t m, int64_t s, int64_t f) {
  int64_t total = 0;
  int64_t part = 0;
  if (__builtin_mul_overflow(h, int64_t(3600), &total) || __builtin_mul_overflow(m, int64_t(60), &part) ||
      __builtin_add_overflow(total, part, &total) || __builtin_add_overflow(total, s, &total) ||
      __builtin_mul_overflow(total, kNsPerSecond, &total) || __builtin_add_overflow(total, f, &total))
    return std::nullopt;
  return total;
}

// An integer-valued long double into int64_t, when it is finite and fits.
inline std::optional<int64_t> toInt64(long double value) {
  // 2^63 is exact in long double; every smaller integral value converts without UB.
  constexpr long double limit = 9223372036854775808.0L;
  if (!std::isfinite(value) || value >= limit || value < -limit)
    return std::nullopt;
  return static_cast<int64_t>(value);
}

// Rounds to the nearest tenth of a nanosecond (ties to even), then cuts toward zero: this
// absorbs the float error of frame and tick arithmetic (41,999,999.96 ns becomes 42,000,000).
inline std::optional<int64_t> cutToNs(long double ns) {
  const long double tenths = std::rint(ns * 10.0L);
  if (!std::isfinite(tenths))
    return std::nullopt;
  return toInt64((tenths - std::fmod(tenths, 10.0L)) / 10.0L);
}

inline QString twoDigits(int64_t value) {
  return QString::number(value).rightJustified(2, u'0');
}

inline bool usableRate(FrameRate rate) {
  return std::isfinite(rate) && rate > 0;
}

}  // namespace quillon::time_arithmetic
