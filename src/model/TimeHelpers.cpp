/*
 * Converts chapter times between texts and signed 64-bit nanoseconds, and holds the byte, hex,
 * file-name and system helpers used around that work. Reading a text takes two steps: a Detect
 * function tries anchored patterns and returns a shape code, then a reader takes the text with
 * that code and gathers hours, minutes, seconds and a fraction or frame count. Plain times are
 * composed in overflow-checked integers, while frame and tick times go through long double and are
 * cut back to whole nanoseconds. The stream readers share one bounded read and differ in how they
 * treat missing bytes. The replaceable document opener is the one setting kept between calls.
 */
#include "model/TimeHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace quillon {

// The order is part of the contract: FrameRateFromListItem uses the list row directly as the
// index, so inserting or moving an entry changes the meaning of every row after it.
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

namespace {

constexpr int64_t kNsPerSecond = 1000000000;

// Patterns anchor at the very end of the text ("\z"): a trailing line break is not a time.
QRegularExpression pattern(const char *text) {
  return QRegularExpression(QString::fromLatin1(text));
}

bool matches(const QRegularExpression &re, const QString &text) {
  return re.match(text).hasMatch();
}

// Decimal digits (already checked by a pattern) into a signed 64-bit integer; nothing when
// the text is empty, holds anything but digits or does not fit.
std::optional<int64_t> parseDigits64(QStringView digits) {
  // An empty view is refused here because the loop would otherwise leave 0, which looks like a
  // real number.
  if (digits.isEmpty())
    return std::nullopt;
  int64_t value = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    // The patterns let 19 digits through, and not every such number fits: 9223372036854775807 is
    // read, 9223372036854775808 gives nothing instead of wrapping to a negative value.
    if (__builtin_mul_overflow(value, int64_t(10), &value) ||
        __builtin_add_overflow(value, int64_t(c.unicode() - u'0'), &value))
      return std::nullopt;
  }
  return value;
}

std::optional<int32_t> parseDigits32(QStringView digits) {
  const auto wide = parseDigits64(digits);
  // The digits are read in 64 bits first so that the range can be compared before narrowing:
  // 2147483647 passes and 2147483648 gives nothing.
  if (!wide || *wide > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*wide);
}

// A field read into a 32-bit integer counts as 0 when it does not fit.
int64_t field32(QStringView digits) {
  // Only the oversized field is lost, not the whole time: "3000000000:00:05" read as HMS gives 5
  // seconds.
  return parseDigits32(digits).value_or(0);
}

// "5" -> 500,000,000; digits beyond the ninth are cut off.
int64_t fractionToNs(QStringView digits) {
  // Padding comes before the cut so that both short and long fractions end up nine digits wide:
  // "0415" becomes "041500000", which is 41,500,000 ns.
  const QString nine = (digits.toString() + QStringLiteral("000000000")).left(9);
  return parseDigits64(nine).value_or(0);
}

// (h * 3600 + m * 60 + s) * 10^9 + f, or nothing when it leaves the 64-bit range.
std::optional<int64_t> composeNs(int64_t h, int64_t m, int64_t s, int64_t f) {
  int64_t total = 0;
  int64_t part = 0;
  // Each step is checked because signed overflow is undefined, and the && and || chain stops at
  // the first failure. The largest whole hour that fits is 2,562,047; 2,562,048 hours are
  // 9,223,372,800 seconds, too many once multiplied by 10^9.
  if (__builtin_mul_overflow(h, int64_t(3600), &total) || __builtin_mul_overflow(m, int64_t(60), &part) ||
      __builtin_add_overflow(total, part, &total) || __builtin_add_overflow(total, s, &total) ||
      __builtin_mul_overflow(total, kNsPerSecond, &total) || __builtin_add_overflow(total, f, &total))
    return std::nullopt;
  return total;
}

// An integer-valued long double into int64_t, when it is finite and fits.
std::optional<int64_t> toInt64(long double value) {
  // 2^63 is exact in long double; every smaller integral value converts without UB.
  constexpr long double limit = 9223372036854775808.0L;
  // The bounds are deliberately uneven: -2^63 is a valid int64_t, while 2^63 is one too many. NaN
  // and infinities must be refused first, since converting them to an integer is undefined.
  if (!std::isfinite(value) || value >= limit || value < -limit)
    return std::nullopt;
  return static_cast<int64_t>(value);
}

// Rounds to the nearest tenth of a nanosecond (ties to even), then cuts toward zero: this
// absorbs the float error of frame and tick arithmetic (41,999,999.96 ns becomes 42,000,000).
std::optional<int64_t> cutToNs(long double ns) {
  // With 41,999,999.96 the tenths round to 420,000,000 and nothing is cut. With 41,999,999.94 they
  // round to 419,999,999, the last digit 9 is removed and 41,999,999 remains.
  const long double tenths = std::rint(ns * 10.0L);
  if (!std::isfinite(tenths))
    return std::nullopt;
  return toInt64((tenths - std::fmod(tenths, 10.0L)) / 10.0L);
}

QString twoDigits(int64_t value) {
  // Two is a minimum width, not a limit, so 100 hours print as "100".
  return QString::number(value).rightJustified(2, u'0');
}

bool usableRate(FrameRate rate) {
  // Guards the divisions and multiplications by a rate: zero, negative, infinite and NaN rates are
  // all refused, the last because it is not finite.
  return std::isfinite(rate) && rate > 0;
}

}  // namespace

FrameRate FrameRateFromListItem(int itemIndex, const QString &typedText) {
  // An index outside the table, not just -1, falls through to the typed text, so the array is
  // never read out of bounds.
  if (itemIndex >= 0 && itemIndex < static_cast<int>(StandardFrameRates.size()))
    return StandardFrameRates[itemIndex].value;
  return FpsTextToValue(typedText, DetectFpsFormat(typedText));
}

// --- Time texts ---------------------------------------------------------------------------

int DetectTimeFormat(const QString &text) {
  // Built once, at the first call. The shapes exclude one another, so a new one must not overlap
  // those before it, or the earlier entry wins. Hours need two digits as soon as a fraction
  // follows: "1:02:03" is HMS, but "1:02:03.5" has no shape.
  static const std::array<std::pair<QRegularExpression, int>, 9> shapes = {{
      {pattern(R"(^[0-9]{2,18}[:][0-5][0-9][:][0-5][0-9][\.][0-9]{4,18}\z)"), TimeFormat::Nanos},
      {pattern(R"(^[0-9]{2,18}[:][0-5][0-9][:][0-5][0-9][\.][0-9]{1,3}\z)"), TimeFormat::Millis},
      {pattern(R"(^[0-9]{1,19}\z)"), TimeFormat::WholeSeconds},
      {pattern(R"(^[0-9]{1,19}[\.][0-9]{1,19}\z)"), TimeFormat::SecondsPoint},
      {pattern(R"(^[0-9]{1,19}[\,][0-9]{1,19}\z)"), TimeFormat::SecondsComma},
      {pattern(R"(^[0-9]{1,19}[m]\z)"), TimeFormat::Minutes},
      {pattern(R"(^[0-9]{1,19}[:][0-5][0-9][:][0-5][0-9]\z)"), TimeFormat::HMS},
      {pattern(R"(^[0-5]?[0-9][:][0-5][0-9]\z)"), TimeFormat::MinSec},
      {pattern(R"(^[0-9]{2,19}[:][0-5][0-9][:][0-5][0-9]:[0-9][0-9]\z)"), TimeFormat::Hundredths},
  }};
  if (text.isEmpty())
    return TimeFormat::None;
  for (const auto &[re, code] : shapes)
    if (matches(re, text))
      return code;
  return TimeFormat::None;
}

bool IsExactTimeFormat(const QString &text, int code) {
  // Stricter than DetectTimeFormat, which reports Millis for one to three fraction digits and
  // Nanos for four to eighteen. "00:00:01.5" is therefore detected as Millis but is not exact.
  static const QRegularExpression millis(pattern(R"(^[0-9]{2,18}[:][0-5][0-9][:][0-5][0-9][\.][0-9]{3}\z)"));
  static const QRegularExpression nanos(pattern(R"(^[0-9]{2,18}[:][0-5][0-9][:][0-5][0-9][\.][0-9]{9}\z)"));
  if (code == TimeFormat::Millis)
    return matches(millis, text);
  if (code == TimeFormat::Nanos)
    return matches(nanos, text);
  return false;
}

int64_t TimeToNs(const QString &text, int code) {
  static const QRegularExpression hms(pattern(R"(^([0-9]{1,18})[:]([0-5][0-9])[:]([0-5][0-9])\z)"));
  // A comma is accepted beside the point here, although DetectTimeFormat reports Millis and Nanos
  // for a point only. A caller that passes the code itself can thus read "00:00:01,500".
  static const QRegularExpression millis(
      pattern(R"(^([0-9]{2,18})[:]([0-5][0-9])[:]([0-5][0-9])[\.,]([0-9]{1,3}))"));
  static const QRegularExpression nanos(
      pattern(R"(^([0-9]{2,18})[:]([0-5][0-9])[:]([0-5][0-9])[\.,]([0-9]{4,18}))"));
  static const QRegularExpression hundredths(
      pattern(R"(^([0-9]{2,19}):([0-5][0-9]):([0-5][0-9]):([0-9][0-9])\z)"));
  static const QRegularExpression minSec(pattern(R"(^([0-5]?[0-9])[:]([0-5][0-9])\z)"));
  static const QRegularExpression seconds(pattern(R"(^([0-9]{1,18})[\.,]([0-9]{1,18})\z)"));
  static const QRegularExpression wholeNumber(pattern(R"(^[0-9]+\z)"));

  // All parts start at 0 and are set only after a match, so a text that does not fit its code ends
  // as 0 ns without a separate error path.
  int64_t h = 0, m = 0, s = 0, f = 0;
  QRegularExpressionMatch match;
  switch (code) {
    case TimeFormat::HMS:
    case TimeFormat::Millis:
    case TimeFormat::Nanos:
    case TimeFormat::Hundredths: {
      const QRegularExpression &re = code == TimeFormat::HMS      ? hms
                                     : code == TimeFormat::Millis ? millis
                                     : code == TimeFormat::Nanos  ? nanos
                                                                  : hundredths;
      match = re.match(text);
      if (match.hasMatch()) {
        h = field32(match.capturedView(1));
        m = field32(match.capturedView(2));
        s = field32(match.capturedView(3));
        // HMS has no fourth group. Hundredths need no branch of their own because two digits are
        // simply a short fraction: "25" gives 250,000,000 ns.
        if (code != TimeFormat::HMS)
          f = fractionToNs(match.capturedView(4));
      }
      break;
    }
    case TimeFormat::MinSec:
      match = minSec.match(text);
      if (match.hasMatch()) {
        m = field32(match.capturedView(1));
        s = field32(match.capturedView(2));
      }
      break;
    case TimeFormat::SecondsPoint:
    case TimeFormat::SecondsComma:
      match = seconds.match(text);
      if (match.hasMatch()) {
        s = field32(match.capturedView(1));
        f = fractionToNs(match.capturedView(2));
      }
      break;
    case TimeFormat::WholeSeconds:
      // Read in 64 bits, unlike the fields of the other shapes: "3000000000" counts in full here
      // and still fits once turned into nanoseconds.
      if (matches(wholeNumber, text))
        s = parseDigits64(text).value_or(0);
      break;
    case TimeFormat::Minutes: {
      // Drops the closing "m", so "90m" leaves 90 minutes. The length test is needed because
      // chopped must not be asked to remove more than the view holds.
      const QStringView number = QStringView(text).chopped(text.isEmpty() ? 0 : 1);
      m = parseDigits64(number).value_or(0);
      break;
    }
    default:
      break;
  }
  // The range check covers the finished sum, so a time too large for 64 bits becomes 0 rather than
  // a wrapped value.
  return composeNs(h, m, s, f).value_or(0);
}

int64_t AnyTimeToNs(const QString &text) {
  // An unrecognised text and a genuine zero time both give 0. A caller that must tell them apart
  // has to ask DetectTimeFormat.
  return TimeToNs(text, DetectTimeFormat(text));
}

void NsToTime(int code, int64_t ns, QString &out) {
  // Cleared before any test, so that no early return leaves an older text in the caller's string.
  out.clear();
  if (ns < 0)
    return;
  if (ns == 0) {
    if (code == TimeFormat::Millis)
      out = QStringLiteral("00:00:00.000");
    else if (code == TimeFormat::Nanos)
      out = QStringLiteral("00:00:00.000000000");
    return;
  }
  // Integer division keeps every step exact. For 3,723,004,500,000 ns, h is 1 and 123,004,500,000
  // remain; m is 2, s is 3 and f is 4,500,000, which gives "01:02:03.004500000".
  const int64_t h = ns / (3600 * kNsPerSecond);
  const int64_t r1 = ns - h * 3600 * kNsPerSecond;
  const int64_t m = r1 / (60 * kNsPerSecond);
  const int64_t s = (r1 - m * 60 * kNsPerSecond) / kNsPerSecond;
  const int64_t f = r1 - m * 60 * kNsPerSecond - s * kNsPerSecond;
  QString fraction = QString::number(f).rightJustified(9, u'0');
  // Cutting the padded text is what makes milliseconds truncate: 999,999 ns is "000999999" and
  // shows as "000". Without the padding the leading zeros would be missing and the digits would
  // move up.
  if (code == TimeFormat::Millis)
    fraction.truncate(3);
  out = twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s) + u'.' + fraction;
}

QString NsToTime(int code, int64_t ns) {
  QString out;
  NsToTime(code, ns, out);
  return out;
}

// --- Frame-based times --------------------------------------------------------------------

int DetectFrameTimeFormat(const QString &text) {
  // A three-field text is a Cue time only while its last field stays within 00 to 74, so
  // "10:20:75" has no shape. The other frame fields are not checked, as the rate is unknown at
  // this point.
  static const std::array<std::pair<QRegularExpression, int>, 6> shapes = {{
      {pattern(R"(^[0-9]{2,18}:[0-5][0-9]:[0-5][0-9]:[0-9]{2}\z)"), FrameTimeFormat::Colon},
      {pattern(R"(^[0-9]{1,18}\z)"), FrameTimeFormat::Frames},
      {pattern(R"(^[0-9]{2,18}:[0-5][0-9]:[0-5][0-9]\.[0-9]{2}\z)"), FrameTimeFormat::Point},
      {pattern(R"(^[0-9]{2,18}:[0-5][0-9]:(([0-6][0-9])|([7][0-4]))\z)"), FrameTimeFormat::Cue},
      {pattern(R"(^[0-9]{2,18},[0-5][0-9],[0-5][0-9],[0-9]{2}\z)"), FrameTimeFormat::Comma},
      {pattern(R"(^[0-9]{2,18}:[0-5][0-9]:[0-5][0-9];[0-9]{2}\z)"), FrameTimeFormat::Semicolon},
  }};
  if (text.isEmpty())
    return FrameTimeFormat::None;
  for (const auto &[re, code] : shapes)
    if (matches(re, text))
      return code;
  return FrameTimeFormat::None;
}

int64_t FrameTimeToNs(const QString &text, FrameRate rate) {
  // A plain frame number may be a single digit such as "7", which the two-digit pattern would
  // miss. In the other shapes every field has at least two digits.
  static const QRegularExpression longRuns(pattern(R"([0-9]{2,18})"));
  static const QRegularExpression anyRuns(pattern(R"([0-9]{1,18})"));
  const int code = DetectFrameTimeFormat(text);
  if (code == FrameTimeFormat::None)
    return 0;
  std::vector<int64_t> runs;
  auto it = (code == FrameTimeFormat::Frames ? anyRuns : longRuns).globalMatch(text);
  while (it.hasNext()) runs.push_back(field32(it.next().capturedView(0)));

  int64_t hours = 0, minutes = 0, seconds = 0, frames = 0;
  if (code == FrameTimeFormat::Frames && runs.size() >= 1) {
    frames = runs[0];
  } else if (code == FrameTimeFormat::Cue && runs.size() >= 3) {
    // A Cue time has no hours, so its first field may pass 59: "75:10:30" at rate 75 is 4,510
    // seconds plus 30/75, or 4,510.4 seconds.
    minutes = runs[0];
    seconds = runs[1];
    frames = runs[2];
  } else if (runs.size() >= 4) {
    hours = runs[0];
    minutes = runs[1];
    seconds = runs[2];
    frames = runs[3];
  } else {
    return 0;
  }
  // The sum cannot overflow, because field32 keeps each part within 32 bits before the 64-bit
  // multiplication.
  long double total = static_cast<long double>(hours * 3600 + minutes * 60 + seconds);
  // The rate matters only when there are frames to divide: "00:00:10:00" gives 10 seconds even
  // with an unusable rate, while "00:00:10:01" then gives 0.
  if (frames != 0) {
    if (!usableRate(rate))
      return 0;
    // The frame field may exceed the rate and simply carries on: "00:00:01:30" at 25 is 1 + 1.2 =
    // 2.2 seconds.
    total += static_cast<long double>(frames) / rate;
  }
  return cutToNs(total * 1000000000.0L).value_or(0);
}

void NsToFrameTime(int code, FrameRate rate, int64_t ns, QString &out) {
  out.clear();
  // The range test relies on Colon being the lowest code and Frames the highest. A new code
  // outside that span would always produce an empty text.
  if (ns < 0 || code < FrameTimeFormat::Colon || code > FrameTimeFormat::Frames)
    return;
  const long double t = static_cast<long double>(ns) / 1000000000.0L;

  if (code == FrameTimeFormat::Frames) {
    if (!usableRate(rate))
      return;
    // Rounding to the nearest frame undoes the cut made by FrameTimeToNs: frame 1 at 24000/1001 is
    // stored as 41,708,333 ns, a hair below one frame, and still returns as "1".
    if (const auto frames = toInt64(std::rint(t * rate)))
      out = QString::number(*frames);
    return;
  }

  int64_t h = static_cast<int64_t>(std::trunc(t)) / 3600;
  int64_t m = static_cast<int64_t>(std::trunc(t - 3600.0L * h)) / 60;
  int64_t s = static_cast<int64_t>(std::trunc(t - 3600.0L * h - 60.0L * m));
  const long double fraction = t - 3600.0L * h - 60.0L * m - s;

  if (code == FrameTimeFormat::Cue) {
    int64_t minutes = 60 * h + m;
    // Cue output uses 75 frames per second whatever rate is passed in. Rounding can reach 75,
    // which is no valid frame, so it carries: 1.995 s gives 74.625, then 75, and prints
    // "00:02:00". Minutes go on past 59 because there is no hour field.
    const long double frames = std::rint(fraction * 75.0L);
    QString frameField;
    if (frames > 74) {
      frameField = QStringLiteral("00");
      if (++s > 59) {
        s = 0;
        ++minutes;
      }
    } else {
      frameField = twoDigits(static_cast<int64_t>(frames));
    }
    out = twoDigits(minutes) + u':' + twoDigits(s) + u':' + frameField;
    return;
  }

  // Needed even when the time falls on a whole second, unlike in FrameTimeToNs, because the frame
  // field is always computed from the rate.
  if (!usableRate(rate))
    return;
  const auto frames = toInt64(std::rint(fraction * rate));
  if (!frames)
    return;
  QString frameField;
  // Compared with the exact rate, so frame 24 already carries at 24000/1001. The carry can run
  // through all fields: 3,599,990,000,000 ns at 25 has fraction 0.99, which rounds from 24.75 to
  // 25 and turns 00:59:59 into "01:00:00:00".
  if (static_cast<long double>(*frames) >= rate) {
    frameField = QStringLiteral("00");
    if (++s > 59) {
      s = 0;
      if (++m > 59) {
        m = 0;
        ++h;
      }
    }
  } else {
    frameField = twoDigits(*frames);
  }
  // Comma takes the colon here as well; all its separators are exchanged together once the text is
  // complete.
  const QChar separator = code == FrameTimeFormat::Point       ? u'.'
                          : code == FrameTimeFormat::Semicolon ? u';'
                                                               : u':';
  out = twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s) + separator + frameField;
  if (code == FrameTimeFormat::Comma)
    out.replace(u':', u',');
}

QString NsToFrameTime(int code, FrameRate rate, int64_t ns) {
  QString out;
  NsToFrameTime(code, rate, ns, out);
  return out;
}

// --- Disc clock units ---------------------------------------------------------------------

int64_t Ticks45kToNs(int32_t ticks) {
  // The product is formed in 64 bits, where even the largest 32-bit tick count fits, so the
  // division is the only inexact step. One tick is 22,222.22 ns and gives 22,222.
  const long double ns = static_cast<long double>(int64_t(ticks) * kNsPerSecond) / 45000.0L;
  return cutToNs(ns).value_or(0);
}

namespace {

// A byte written as two hex digits and read back as a decimal number (0x59 is 59). A digit
// above 9, or a negative difference, is not a decimal number.
int64_t bcdValue(int value) {
  // Each hex digit is tested by itself: 0x5A is refused for its low digit. A negative value
  // appears in the message as its 32-bit pattern, so -1 reads "FFFFFFFF".
  if (value < 0 || value > 0xFF || (value >> 4) > 9 || (value & 0x0F) > 9) {
    const QString hex = QString::number(static_cast<uint32_t>(value), 16).toUpper().rightJustified(2, u'0');
    throw EConvertError("'" + hex.toStdString() + "' is not a valid integer value");
  }
  return (value >> 4) * 10 + (value & 0x0F);
}

}  // namespace

int64_t DvdBcdTimeToNs(const uint8_t bytes[4]) {
  // Must come before the frame byte is decoded: a zero there would reach bcdValue as -0x40 and
  // raise.
  if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0)
    return 0;  // unused program chains carry an all-zero time
  const int64_t hours = bcdValue(bytes[0]);
  const int64_t minutes = bcdValue(bytes[1]);
  const int64_t seconds = bcdValue(bytes[2]);
  // The top two bits of the frame byte carry the rate: 01 is 25 fps, 11 is 30 fps.
  const int frameByte = bytes[3];
  // The rate bits are subtracted before the BCD check: 0x52 leaves 0x12, 12 frames at 25 fps or
  // 480,000,000 ns, and 0xD5 leaves 0x15, 15 frames at 30 fps or 500,000,000 ns. Bytes from 0x96
  // to 0xBF give a negative difference, which bcdValue refuses.
  const bool pal = frameByte < 0x96;
  const int64_t frames = bcdValue(pal ? frameByte - 0x40 : frameByte - 0xC0);
  const long double rate = pal ? 25.0L : 30.0L;
  // Rounds to the nearest nanosecond, unlike cutToNs: two frames at 30 fps are 66,666,667 ns,
  // where cutting would give 66,666,666.
  const auto frameNs = static_cast<int64_t>(std::rint(frames * 1000000000.0L / rate));
  return (hours * 3600 + minutes * 60 + seconds) * kNsPerSecond + frameNs;
}

int64_t DvdBcdTimeToNs(QIODevice &stream, int64_t position) {
  // ReadBEInt is the reader that raises at the end of the stream. One that fills with zeros would
  // let a cut-off stream pass for an unused, all-zero time. The unsigned cast keeps the shifts
  // below free of the sign.
  const auto value = static_cast<uint32_t>(ReadBEInt(stream, position, 4));
  const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
  return DvdBcdTimeToNs(bytes);
}

// --- Frame-rate texts ---------------------------------------------------------------------

int DetectFpsFormat(const QString &text) {
  // Signs, blanks and exponents fit no class. The classes check form only, so "0" or "25/0" still
  // pass and are dealt with when the value is read or used.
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
      // A number too large for 64 bits gives 1, not the default rate. "0" gives a rate of 0, which
      // the frame functions reject through usableRate.
      return static_cast<FrameRate>(parseDigits64(text).value_or(1));
    case FpsFormat::Rational: {
      const qsizetype slash = text.indexOf(u'/');
      const QStringView whole(text);
      // Each side falls back to 1 by itself when it is empty, not numeric or beyond 32 bits, so
      // "3000000000/1" gives 1.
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
      // The end pointer must reach the end of the text, otherwise a number followed by other
      // characters would be accepted in part. The finite test is needed because from_chars also
      // reads "inf" and "nan".
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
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
  // Compared character by character, so an equal rate written differently passes unchanged. The
  // decimals are rounded: reading "29.97" back with FpsTextToValue does not give exactly
  // 30000/1001.
  for (const auto &[rational, decimal] : decimals)
    if (text == QStringView(rational))
      return QString::fromUtf16(decimal);
  return text;
}

// --- Byte streams -------------------------------------------------------------------------

namespace {

// A corrupt length may ask for far more than a file holds: such a read fails instead of
// allocating the padding.
constexpr int64_t kMaxPaddedRead = 1 << 20;

// The bytes present at the position, at most count of them.
// Whether the position can be sought to (QBuffer and QFile warn about positions past the end).
bool canSeek(QIODevice &stream, int64_t position) {
  // A position equal to the size is allowed, since it is the end of the stream and merely yields
  // no bytes. A sequential device has no meaningful size to compare with.
  return position >= 0 && (stream.isSequential() || position <= stream.size());
}

QByteArray readPresent(QIODevice &stream, int64_t position, int64_t count) {
  // The tests run in this order so that seek is not called with a position canSeek has refused. A
  // successful call moves the stream, and the result may be shorter than count; each caller
  // decides what that means.
  if (count <= 0 || !canSeek(stream, position) || !stream.seek(position))
    return {};
  int64_t available = count;
  if (!stream.isSequential())
    available = std::min<int64_t>(count, std::max<int64_t>(0, stream.size() - position));
  if (available <= 0)
    return {};
  return stream.read(available);
}

uint64_t bigEndian(const QByteArray &bytes, int count) {
  // Missing bytes count as zeros at the low end, so the bytes present keep their place: 01 02 read
  // with count 4 gives 0x01020000.
  uint64_t value = 0;
  for (int i = 0; i < count; ++i)
    value = (value << 8) | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0);
  return value;
}

void checkCount(int count, int maximum) {
  // A wrong count is a mistake of the caller, not of the stream, hence an exception type other
  // than EReadError.
  if (count < 1 || count > maximum)
    throw std::invalid_argument("Unsupported byte count " + std::to_string(count));
}

}  // namespace

int32_t ReadBEInt(QIODevice &stream, int64_t position, int count) {
  checkCount(count, 4);
  const QByteArray bytes = readPresent(stream, position, count);
  if (bytes.size() < count)
    throw EReadError();
  // No sign is extended for short counts: one byte FF is 255, while four bytes FF give -1.
  return static_cast<int32_t>(static_cast<uint32_t>(bigEndian(bytes, count)));
}

uint32_t ReadBEUInt32(QIODevice &stream, int64_t position, int count) {
  checkCount(count, 4);
  // The result does not show whether zeros were stored or filled in. Where a cut-off stream must
  // be noticed, ReadBEInt is the reader to use.
  return static_cast<uint32_t>(bigEndian(readPresent(stream, position, count), count));
}

uint64_t ReadBEUInt64(QIODevice &stream, int64_t position, int count) {
  checkCount(count, 8);
  return bigEndian(readPresent(stream, position, count), count);
}

long double ReadBEFloat(QIODevice &stream, int64_t position, int count) {
  if (count <= 4) {
    checkCount(count, 4);
    // The bits are reinterpreted, not converted: 3F 80 00 00 is 1.0.
    return std::bit_cast<float>(ReadBEUInt32(stream, position, count));
  }
  return std::bit_cast<double>(ReadBEUInt64(stream, position, std::min(count, 8)));
}

QByteArray ReadRawText(QIODevice &stream, int64_t position, int64_t count) {
  // The seek comes before the count test, so a read of zero bytes still leaves the stream at the
  // requested position.
  if (canSeek(stream, position))
    stream.seek(position);
  if (count <= 0)
    return {};
  QByteArray bytes = readPresent(stream, position, count);
  if (bytes.size() < count) {
    // The limit of 1,048,576 applies to the requested count and only when bytes are missing. Ten
    // bytes asked with four present give those four and six zeros; two million bytes that are all
    // present are returned in full.
    if (count > kMaxPaddedRead)
      throw EReadError();
    bytes.append(static_cast<qsizetype>(count - bytes.size()), '\0');
  }
  return bytes;
}

QString ReadHexText(QIODevice &stream, int64_t position, int64_t count) {
  if (count <= 0)
    return {};
  if (count <= 8) {
    // The padding restores leading zeros that the number form drops: 00 1A gives "001A".
    const uint64_t value = ReadBEUInt64(stream, position, static_cast<int>(count));
    return QString::number(value, 16).toUpper().rightJustified(static_cast<qsizetype>(2 * count), u'0');
  }
  return QString::fromLatin1(ReadRawText(stream, position, count).toHex());
}

// --- Bit and hex texts --------------------------------------------------------------------

QString ByteToBinText(uint8_t value) {
  return QString::number(value, 2).rightJustified(8, u'0');
}

namespace {
template <typename Unsigned>
Unsigned bitsValue(const QString &bits) {
  // Places are counted from the right, so "101" is 5. Characters beyond the width of the type are
  // ignored, which also keeps the shift below that width, where it is defined. Thirty-two ones
  // become -1 in BinTextToInt.
  Unsigned value = 0;
  const qsizetype length = bits.size();
  for (qsizetype k = 0; k < length && k < qsizetype(sizeof(Unsigned) * 8); ++k)
    if (bits[length - 1 - k] == u'1')
      value |= Unsigned(1) << k;
  return value;
}
}  // namespace

int32_t BinTextToInt(const QString &bits) {
  return static_cast<int32_t>(bitsValue<uint32_t>(bits));
}

int64_t BinTextToInt64(const QString &bits) {
  return static_cast<int64_t>(bitsValue<uint64_t>(bits));
}

int HexTextFormat(const QString &text, bool pairsOnly) {
  // The forms with blanks require at least two pairs, so a lone "1A" is code 2 and a lone "0x1A"
  // is code 4. With pairsOnly an odd number of digits, such as "ABC", matches nothing and gives 0.
  static const QRegularExpression pairs(pattern(R"(^(?:[0-9a-fA-F]{2})+\z)"));
  static const QRegularExpression digits(pattern(R"(^[0-9a-fA-F]+\z)"));
  static const QRegularExpression blankPairs(pattern(R"(^[0-9a-fA-F]{2}(?: [0-9a-fA-F]{2})+\z)"));
  static const QRegularExpression prefixedPairs(pattern(R"(^(?:0x[0-9a-fA-F]{2})+\z)"));
  static const QRegularExpression blankPrefixedPairs(pattern(R"(^0x[0-9a-fA-F]{2}(?: 0x[0-9a-fA-F]{2})+\z)"));
  if (text.isEmpty())
    return 1;
  if (matches(pairsOnly ? pairs : digits, text))
    return 2;
  if (matches(blankPairs, text))
    return 3;
  if (matches(prefixedPairs, text))
    return 4;
  if (matches(blankPrefixedPairs, text))
    return 5;
  return 0;
}

QString TextToHex(const QByteArray &bytes) {
  return QString::fromLatin1(bytes.toHex()).toUpper();
}

QString RandomHexText(int count) {
  static const char digits[] = "0123456789abcdef";
  QString text;
  // Larger counts are cut to 255 and negative ones give an empty text. The upper bound 16 is
  // exclusive, so the index stays within the sixteen digits.
  for (int i = 0; i < std::min(count, 255); ++i)
    text.append(QLatin1Char(digits[QRandomGenerator::global()->bounded(16)]));
  return text;
}

void TextToUTF8InPlace(QByteArray &text) {
  // Windows code page 1250 from 0x80 to 0xFF; the five undefined positions map to the C1
  // control character of the same number.
  static constexpr char16_t upper[128] = {
      0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
      0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
      0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
      0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
      0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
      0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
      0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
      0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
      0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
      0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
  };
  QString decoded;
  decoded.reserve(text.size());
  // Every byte is taken as code page 1250, so a text must be converted only once: in one that is
  // already UTF-8, the bytes from 0x80 up would be encoded again.
  for (const char c : std::as_const(text)) {
    // A plain char may be signed, and a byte from 0x80 up would then be a negative index into the
    // table.
    const auto byte = static_cast<uint8_t>(c);
    decoded.append(QChar(byte < 0x80 ? char16_t(byte) : upper[byte - 0x80]));
  }
  text = decoded.toUtf8();
}

// --- System helpers -----------------------------------------------------------------------

bool HasEnoughFreeBytes(uint64_t freeBytes, int32_t requiredGiB) {
  // Whole GiB are compared, and strictly: with 10.9 GiB free the value is 10, so a need of 10
  // fails and a need of 9 passes.
  const int64_t freeGiB = static_cast<int64_t>(freeBytes / (uint64_t(1) << 30));
  return freeGiB > requiredGiB;
}

bool HasEnoughDiskSpace(const QString &path, int32_t requiredGiB) {
  // Stays 0 for an empty path or an unusable volume, so any need of 0 or more is then reported as
  // not met.
  uint64_t freeBytes = 0;
  if (!path.isEmpty()) {
    // A target folder may not exist yet: its nearest existing parent lies on the same volume.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
      // The climb ends at the root, whose parent is itself; without that test a path with no
      // existing ancestor would loop forever.
      const QString parent = QFileInfo(existing).absolutePath();
      if (parent == existing)
        break;
      existing = parent;
    }
    const QStorageInfo volume(existing);
    // bytesAvailable is signed, and a negative answer cast to unsigned would look like an enormous
    // amount of free space.
    if (volume.isValid() && volume.isReady() && volume.bytesAvailable() > 0)
      freeBytes = static_cast<uint64_t>(volume.bytesAvailable());
  }
  return HasEnoughFreeBytes(freeBytes, requiredGiB);
}

namespace {
DocumentOpener &documentOpener() {
  // Created at first use and returned by reference, so SetDocumentOpener replaces the very object
  // that OpenDocumentChecked calls. The default reports only whether xdg-open was started, not
  // whether the document was shown.
  static DocumentOpener opener = [](const QString &path) {
    // The absolute path keeps a name starting with "-" from becoming an option.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
  };
  return opener;
}
}  // namespace

void SetDocumentOpener(DocumentOpener opener) {
  // An empty function is ignored and the current opener stays, since calling an empty
  // std::function would throw.
  if (opener)
    documentOpener() = std::move(opener);
}

bool OpenDocumentChecked(const QString &path) {
  // A replaced opener may throw anything, and callers expect a plain false in that case.
  try {
    return documentOpener()(path);
  } catch (...) {
    return false;
  }
}

bool HasInvalidFileNameChars(const QString &text) {
  static const QRegularExpression invalid(pattern(R"([\\\/\:\*\?\<\>\|"])"));
  // Unlike the shape patterns this one has no anchors, so a single forbidden character at any
  // place is enough. An empty name is not reported here.
  return !text.isEmpty() && invalid.match(text).hasMatch();
}

void ReplaceInvalidFileNameChars(QString &text, const QString &replacement) {
  // The characters are replaced one after another, so the replacement should hold none of them, or
  // the text still contains one afterwards or is replaced again. With "_" the name "a:b?c" becomes
  // "a_b_c"; an empty replacement deletes them.
  for (const char16_t c : {u'\\', u'/', u':', u'*', u'?', u'<', u'>', u'|', u'"'})
    text.replace(QChar(c), replacement);
}

}  // namespace quillon
