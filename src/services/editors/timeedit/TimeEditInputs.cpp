#include "services/editors/timeedit/TimeEditInputs.h"

#include "model/time/TimeTexts.h"

#include <cmath>

namespace quillon {

TRateReading ReadFrameRateText(const QString &text, FrameRate &rate) {
  const int format = DetectFpsFormat(text);
  if (format == FpsFormat::Invalid)
    return TRateReading::Unrecognised;
  if (format == FpsFormat::Rational) {
    // The rate reader takes a zero denominator for the default rate, and a part past 32 bits for
    // 1; typed, these are no rate at all.
    const qsizetype slash = text.indexOf(u'/');
    bool numeratorRead = false;
    bool denominatorRead = false;
    text.left(slash).toInt(&numeratorRead);
    const int denominator = text.mid(slash + 1).toInt(&denominatorRead);
    if (!numeratorRead || !denominatorRead || denominator == 0)
      return TRateReading::Unusable;
  } else if (format == FpsFormat::Integer) {
    // A whole number past 64 bits would be read as 1.
    bool read = false;
    text.toLongLong(&read);
    if (!read)
      return TRateReading::Unusable;
  }
  const FrameRate value = FpsTextToValue(text, format);
  if (!std::isfinite(value) || !(value > 0))
    return TRateReading::Unusable;
  rate = value;
  return TRateReading::Read;
}

std::optional<long double> StretchFactorOf(FrameRate source, FrameRate target) {
  if (!(source > 0) || !(target > 0) || !std::isfinite(source) || !std::isfinite(target))
    return std::nullopt;
  const long double factor = source / target;
  if (!(factor >= MinimumStretchFactor && factor <= MaximumStretchFactor))
    return std::nullopt;
  return factor;
}

std::optional<int64_t> ReadShiftTime(const QString &text, bool signAllowed, FrameRate sourceRate) {
  QString rest = text;
  const bool negative = signAllowed && rest.startsWith(u'-');
  if (negative)
    rest.remove(0, 1);
  const bool frames = rest.endsWith(u'f');
  if (frames)
    rest.chop(1);
  const int format = DetectTimeFormat(rest);
  int64_t value = 0;
  if (frames) {
    // Frames need a plain count, read in full: a count past 32 bits is no shift of 0, and one
    // whose time leaves the 64-bit range is no time.
    const std::optional<int64_t> time =
        format == TimeFormat::WholeSeconds ? ParseFrameCount(rest, sourceRate) : std::nullopt;
    if (!time)
      return std::nullopt;
    value = *time;
  } else if (format != TimeFormat::None) {
    // Every time shape as in every other time field: a plain number is seconds ("2" moves by two
    // seconds). A time beyond the 64-bit range is no time, never a shift of 0.
    const std::optional<int64_t> time = ParseTimeText(rest);
    if (!time)
      return std::nullopt;
    value = *time;
  } else {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace quillon
