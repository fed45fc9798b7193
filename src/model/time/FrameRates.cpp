/*
 * Turns a frame rate picked from a list or typed as text into an extended-precision value, and
 * gives the 1001-rates their decimal spelling. A typed text is first classified by its shape, and
 * that class decides how the same text is then read, so both steps must see the same text.
 * Unreadable text ends in a fallback rate, not in an error.
 */
#include "model/time/FrameRates.h"

#include "model/time/TimeArithmetic.h"

#include <charconv>
#include <cmath>

namespace quillon {

using namespace time_arithmetic;

const std::array<StandardFrameRate, 12> StandardFrameRates = {{
    {"24000/1001", 24000.0L / 1001.0L},
    {"24", 24.0L},
    {"25000/1001", 25000.0L / 1001.0L},
    {"25", 25.0L},
    {"30000/1001", 30000.0L / 1001.0L},
    {"30", 30.0L},
    {"48000/1001", 48000.0L / 1001.0L},
    {"48", 48.0L},
    {"50000/1001", 50000.0L / 1001.0L},
    {"50", 50.0L},
    {"60000/1001", 60000.0L / 1001.0L},
    {"60", 60.0L},
}};

// Any index outside the table, not just -1, falls through to the typed text.
FrameRate FrameRateFromListItem(int itemIndex, const QString &typedText) {
  if (itemIndex >= 0 && itemIndex < static_cast<int>(StandardFrameRates.size()))
    return StandardFrameRates[itemIndex].value;
  return FpsTextToValue(typedText, DetectFpsFormat(typedText));
}

int DetectFpsFormat(const QString &text) {
  static const std::array<std::pair<QRegularExpression, int>, 4> shapes = {{
      {pattern(R"(^[0-9]{1,19}\z)"), FpsFormat::Integer},
      {pattern(R"(^[0-9]{1,19}[/][0-9]{1,}\z)"), FpsFormat::Rational},
      {pattern(R"(^[0-9]{1,19}[\,][0-9]{1,19}\z)"), FpsFormat::DecimalComma},
      {pattern(R"(^[0-9]{1,19}[\.][0-9]{1,19}\z)"), FpsFormat::DecimalPoint},
  }};
  if (text.isEmpty())
    return FpsFormat::Invalid;
  for (const auto &[re, code] : shapes)
    if (matches(re, text))
      return code;
  return FpsFormat::Invalid;
}

FrameRate FpsTextToValue(const QString &text, int fpsFormat) {
  switch (fpsFormat) {
    case FpsFormat::Integer:
      // The pattern lets 19 digits through, which may exceed 64 bits; such a number reads as 1,
      // not as the default rate.
      return static_cast<FrameRate>(parseDigits64(text).value_or(1));
    case FpsFormat::Rational: {
      const qsizetype slash = text.indexOf(u'/');
      const QStringView whole(text);
      // Each side has to fit into 32 bits or it counts as 1: "30000/1001" gives about 29.97, but
      // "3000000000/1001" gives 1/1001. Without a slash the whole text is the numerator over 1.
      const int32_t numerator = parseDigits32(slash < 0 ? whole : whole.left(slash)).value_or(1);
      const int32_t denominator = slash < 0 ? 1 : parseDigits32(whole.mid(slash + 1)).value_or(1);
      if (denominator == 0)
        return DefaultFrameRate;  // a rate that cannot be divided out is no rate
      return static_cast<FrameRate>(numerator) / static_cast<FrameRate>(denominator);
    }
    case FpsFormat::DecimalComma:
    case FpsFormat::DecimalPoint: {
      // std::from_chars reads the C form whatever the user's locale says.
      const std::string number = QString(text).replace(u',', u'.').toStdString();
      long double value = 1.0L;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // The number must use up the whole text, so "25.0x" gives 1 and not 25.
      if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return 1.0L;
      return value;
    }
    default:
      return DefaultFrameRate;
  }
}

QString FpsRationalToDecimal(const QString &text) {
  static const std::array<std::pair<const char16_t *, const char16_t *>, 6> decimals = {{
      {u"60000/1001", u"59.94"},
      {u"50000/1001", u"49.95"},
      {u"48000/1001", u"47.952"},
      {u"30000/1001", u"29.97"},
      {u"25000/1001", u"24.975"},
      {u"24000/1001", u"23.976"},
  }};
  for (const auto &[rational, decimal] : decimals)
    if (text == QStringView(rational))
      return QString::fromUtf16(decimal);
  return text;
}

}  // namespace quillon
