#include "services/editors/timeedit/TimeEditInputs.h"

#include "model/time/TimeTexts.h"

#include <cmath>

namespace quillon {

TRateReading ReadFrameRateText(const QString &text, FrameRate &rate) {
  const int format = DetectFpsFormat(text);
  if (format == FpsFormat::Invalid)
    return TRateReading::Unrecognised;
  if (format == FpsFormat::Rational) {
    // The rate reader takes a zero denominator for the default rate; here it is no rate at all.
    bool read = false;
    const qulonglong denominator = text.mid(text.indexOf(u'/') + 1).toULongLong(&read);
    if (read && denominator == 0)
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
    // Frames need a plain count.
    if (format != TimeFormat::WholeSeconds || DetectFrameTimeFormat(rest) != FrameTimeFormat::Frames)
      return std::nullopt;
    value = FrameTimeToNs(rest, sourceRate);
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
