/*
 * Converts between nanosecond counts and written times, both clock texts with fractions and texts
 * that count frames. Reading finds the shape of a text, takes its fields apart and joins them with
 * range checks; writing splits the count into fields and pads them. The readers fail in two ways:
 * some, such as TimeToNs, give 0, which looks like a real zero, while others, such as
 * ParseTimeText, return nothing, so a caller that must tell the two apart needs the second kind.
 * Frame-based conversions also depend on the rate the caller passes in.
 */
#include "model/time/TimeTexts.h"

#include "model/time/TimeArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillon {

using namespace time_arithmetic;

// --- Time texts ---------------------------------------------------------------------------

int DetectTimeFormat(const QString &text) {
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
  // No text fits two of these shapes: the number of colons, the mark and the fraction length keep
  // them apart. The order of the table therefore does not affect the result; a new shape that
  // overlaps another would make it matter.
  for (const auto &[re, code] : shapes)
    if (matches(re, text))
      return code;
  return TimeFormat::None;
}

namespace {

// The clock shape "H:MM:SS" with an optional separator and fraction after it, read without a
// pattern: chapter files hold tens of thousands of these. Minutes and seconds are two digits,
// the first of them 0 to 5; the hours and the fraction are runs of ASCII digits of any length.
struct ClockText {
  // The fields are views into the text given to readClock, so they are valid only as long as that
  // text lives.
  QStringView Hours;
  QStringView Minutes;
  QStringView Seconds;
  QChar Separator;       // after the seconds, or nul at the end of the text
  QStringView Fraction;  // the digits right after the separator
  qsizetype End = 0;     // where the fraction's digits end
};

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

qsizetype digitRun(QStringView text, qsizetype from) {
  qsizetype end = from;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - from;
}

// Success means only that the text starts with a clock. What follows the seconds is reported, not
// judged: callers check Separator, Fraction and End themselves. On failure `clock` is left as it
// was.
bool readClock(QStringView text, ClockText &clock) {
  const qsizetype hours = digitRun(text, 0);
  // Six characters, ":MM:SS", must follow the hours. This check is what keeps the fixed positions
  // read below inside the text.
  if (hours == 0 || text.size() < hours + 6)
    return false;
  const auto sexagesimal = [&](qsizetype at) {
    return text[at] == u':' && text[at + 1] >= u'0' && text[at + 1] <= u'5' && isDigit(text[at + 2]);
  };
  if (!sexagesimal(hours) || !sexagesimal(hours + 3))
    return false;
  clock.Hours = text.first(hours);
  clock.Minutes = text.sliced(hours + 1, 2);
  clock.Seconds = text.sliced(hours + 4, 2);
  const qsizetype after = hours + 6;
  clock.Separator = after < text.size() ? text[after] : QChar();
  const qsizetype fraction = after < text.size() ? digitRun(text, after + 1) : 0;
  // When the text stops at the seconds, the start is held at the text's size, because slicing from
  // beyond it is not allowed; the fraction is then empty.
  clock.Fraction = text.sliced(std::min(after + 1, text.size()), fraction);
  clock.End = after < text.size() ? after + 1 + fraction : after;
  return true;
}

// The fields of the clock shapes ParseTimeText reads, "[h:]m:s" with an optional fraction after
// "." or ":": digit runs parted by single characters. With three runs parted by two colons the
// first run is the hours (never minutes, seconds and a fraction after ":").
struct ClockFields {
  QStringView Hours;  // empty when the text has none
  QStringView Minutes;
  QStringView Seconds;
  QStringView Fraction;
};

// Collects up to four digit runs and the single characters between them, then picks the meaning
// from their number and marks. "2:3.5" gives the runs 2, 3, 5 and the marks ":" and ".", so it is
// 2 min 3.5 s. A run of length zero, as in "1::2" or after a trailing colon, rejects the text, and
// so does a plain number, which has no mark. Ranges are left to the caller.
std::optional<ClockFields> clockFields(QStringView text) {
  QStringView runs[4];
  QChar parts[3];
  int count = 0;
  for (qsizetype at = 0;;) {
    const qsizetype run = digitRun(text, at);
    if (run == 0 || count == 4)
      return std::nullopt;
    runs[count++] = text.sliced(at, run);
    at += run;
    if (at == text.size())
      break;
    // Four runs are the most a clock has; leaving here also keeps the mark below from being
    // written past the end of `parts`.
    if (count == 4)
      return std::nullopt;
    parts[count - 1] = text[at++];
  }
  const auto fractionMark = [](QChar c) { return c == u'.' || c == u':'; };
  if (count == 3 && parts[0] == u':' && parts[1] == u':')
    return ClockFields{runs[0], runs[1], runs[2], {}};
  if (count == 4 && parts[0] == u':' && parts[1] == u':' && fractionMark(parts[2]))
    return ClockFields{runs[0], runs[1], runs[2], runs[3]};
  if (count == 2 && parts[0] == u':')
    return ClockFields{{}, runs[0], runs[1], {}};
  if (count == 3 && parts[0] == u':' && fractionMark(parts[1]))
    return ClockFields{{}, runs[0], runs[1], runs[2]};
  return std::nullopt;
}

}  // namespace

// Stricter than DetectTimeFormat: exactly three or nine fraction digits, which is the form
// NsToTime writes for these codes. "00:00:01.5" has the Millis shape but is not exact.
bool IsExactTimeFormat(const QString &text, int code) {
  if (code != TimeFormat::Millis && code != TimeFormat::Nanos)
    return false;
  ClockText clock;
  return readClock(text, clock) && clock.Hours.size() >= 2 && clock.Hours.size() <= 18 &&
         clock.Separator == u'.' && clock.Fraction.size() == (code == TimeFormat::Millis ? 3 : 9) &&
         clock.End == text.size();
}

// The code is taken at its word and the text is only checked against that one form, so a code that
// does not suit the text gives 0. A total beyond the 64-bit range gives 0 as well.
int64_t TimeToNs(const QString &text, int code) {
  static const QRegularExpression hundredths(
      pattern(R"(^([0-9]{2,19}):([0-5][0-9]):([0-5][0-9]):([0-9][0-9])\z)"));
  static const QRegularExpression minSec(pattern(R"(^([0-5]?[0-9])[:]([0-5][0-9])\z)"));
  static const QRegularExpression seconds(pattern(R"(^([0-9]{1,18})[\.,]([0-9]{1,18})\z)"));
  static const QRegularExpression wholeNumber(pattern(R"(^[0-9]+\z)"));

  int64_t h = 0, m = 0, s = 0, f = 0;
  // Matches are made only where a pattern is used: even an empty one costs an allocation,
  // which the clock shapes of chapter files would pay tens of thousands of times.
  switch (code) {
    case TimeFormat::HMS:
    case TimeFormat::Millis:
    case TimeFormat::Nanos: {
      // H:MM:SS to the end for HMS (1 to 18 hour digits); for the others 2 to 18 hour digits,
      // a point or comma, and 1 to 3 or 4 to 18 fraction digits, of which that many are read.
      ClockText clock;
      if (!readClock(text, clock) || clock.Hours.size() > 18)
        break;
      bool ok = false;
      QStringView fraction;
      if (code == TimeFormat::HMS) {
        // A null separator means the text ended at the seconds, so "1:02:03.5" is no HMS time.
        ok = clock.Separator.isNull();
      } else if (clock.Hours.size() >= 2 && (clock.Separator == u'.' || clock.Separator == u',')) {
        // Surplus digits are dropped, not rounded: as Millis, "00:00:01.2349" reads "234" and
        // gives 1,234,000,000 ns. For Nanos up to 18 digits are taken, but fractionToNs uses just
        // the first nine.
        fraction = clock.Fraction.first(
            std::min<qsizetype>(clock.Fraction.size(), code == TimeFormat::Millis ? 3 : 18));
        ok = code == TimeFormat::Millis ? !fraction.isEmpty() : fraction.size() >= 4;
      }
      if (ok) {
        h = field32(clock.Hours);
        m = field32(clock.Minutes);
        s = field32(clock.Seconds);
        f = fraction.isEmpty() ? 0 : fractionToNs(fraction);
      }
      break;
    }
    case TimeFormat::Hundredths: {
      const QRegularExpressionMatch match = hundredths.match(text);
      if (match.hasMatch()) {
        h = field32(match.capturedView(1));
        m = field32(match.capturedView(2));
        s = field32(match.capturedView(3));
        f = fractionToNs(match.capturedView(4));
      }
      break;
    }
    case TimeFormat::MinSec: {
      const QRegularExpressionMatch match = minSec.match(text);
      if (match.hasMatch()) {
        m = field32(match.capturedView(1));
        s = field32(match.capturedView(2));
      }
      break;
    }
    case TimeFormat::SecondsPoint:
    case TimeFormat::SecondsComma: {
      const QRegularExpressionMatch match = seconds.match(text);
      if (match.hasMatch()) {
        s = field32(match.capturedView(1));
        f = fractionToNs(match.capturedView(2));
      }
      break;
    }
    case TimeFormat::WholeSeconds:
      if (matches(wholeNumber, text))
        s = parseDigits64(text).value_or(0);
      break;
    case TimeFormat::Minutes: {
      // The last character is dropped without a look at it, as the code already says it is the
      // "m"; the length test keeps an empty text from being chopped. "90m" leaves 90, which
      // becomes 5,400 s.
      const QStringView number = QStringView(text).chopped(text.isEmpty() ? 0 : 1);
      m = parseDigits64(number).value_or(0);
      break;
    }
    default:
      break;
  }
  return composeNs(h, m, s, f).value_or(0);
}

int64_t AnyTimeToNs(const QString &text) {
  return TimeToNs(text, DetectTimeFormat(text));
}

// Wider than the shapes of DetectTimeFormat: single-digit minutes and seconds are read, and the
// hours may have any length that fits. Clock shapes are tried first and only the remaining forms
// go through detection. Overflow returns nothing, where TimeToNs would give 0.
std::optional<int64_t> ParseTimeText(const QString &text) {
  // Hours are optional, so "1:2:3" is h:m:s and "2:3" m:s; a fraction after ":" is what some
  // tools write for hundredths ("00:00:01:50").
  static const QRegularExpression seconds(pattern(R"(^([0-9]+)[\.,]([0-9]+)\z)"));
  if (const std::optional<ClockFields> clock = clockFields(text)) {
    const auto h = clock->Hours.isEmpty() ? std::optional<int64_t>(0) : parseDigits64(clock->Hours);
    const auto m = parseDigits64(clock->Minutes);
    const auto s = parseDigits64(clock->Seconds);
    // Digit runs carry no range of their own, so the limit of 59 is enforced here: "1:60" is
    // refused, not read as two minutes.
    if (!h || !m || !s || *m > 59 || *s > 59)
      return std::nullopt;
    return composeNs(*h, *m, *s, fractionToNs(clock->Fraction));
  }
  switch (DetectTimeFormat(text)) {
    case TimeFormat::SecondsPoint:
    case TimeFormat::SecondsComma: {
      // Detection has already accepted the text with a stricter pattern, so this match succeeds
      // and both captures are filled.
      const QRegularExpressionMatch parts = seconds.match(text);
      const auto s = parseDigits64(parts.capturedView(1));
      return s ? composeNs(0, 0, *s, fractionToNs(parts.capturedView(2))) : std::nullopt;
    }
    case TimeFormat::WholeSeconds: {
      const auto s = parseDigits64(text);
      return s ? composeNs(0, 0, *s, 0) : std::nullopt;
    }
    case TimeFormat::Minutes: {
      const auto m = parseDigits64(QStringView(text).chopped(1));
      return m ? composeNs(0, *m, 0, 0) : std::nullopt;
    }
    default:
      // The clock shapes (codes 1 to 5) are all read above.
      return std::nullopt;
  }
}

// Both tests are needed: detection demands one of the listed shapes, and parsing then demands a
// value that fits. "1:2:3" passes ParseTimeText alone but is refused here, since its minutes and
// seconds lack their second digit.
std::optional<int64_t> ParseTypedTime(const QString &text) {
  if (DetectTimeFormat(text) == TimeFormat::None)
    return std::nullopt;
  return ParseTimeText(text);
}

void NsToTime(int code, int64_t ns, QString &out) {
  out.clear();
  // Chapter times are never negative: a negative result is 0, never an empty text that a file
  // would then hold where its time belongs.
  ns = std::max<int64_t>(ns, 0);
  if (ns == 0) {
    if (code == TimeFormat::Millis)
      out = QStringLiteral("00:00:00.000");
    else if (code == TimeFormat::Nanos)
      out = QStringLiteral("00:00:00.000000000");
    return;
  }
  // Each unit is taken from what the larger ones leave. 3,723,004,000,000 ns gives 1 h, then 2 min
  // and 3 s, with 4,000,000 ns left, written "01:02:03.004" as Millis. The largest count has seven
  // hour digits, so the text stays well within the buffer.
  const int64_t h = ns / (3600 * kNsPerSecond);
  const int64_t r1 = ns - h * 3600 * kNsPerSecond;
  const int64_t m = r1 / (60 * kNsPerSecond);
  const int64_t s = (r1 - m * 60 * kNsPerSecond) / kNsPerSecond;
  const int64_t f = r1 - m * 60 * kNsPerSecond - s * kNsPerSecond;
  // Written into one buffer: chapter sets make tens of thousands of these.
  char16_t text[48];
  qsizetype length = 0;
  // Digits come out lowest first, are padded with zeros up to the width and then copied in
  // reverse. The width is a minimum: 4 at width 3 is "004", while 123 at width 2 keeps all three
  // digits.
  const auto put = [&](int64_t value, int width) {
    char16_t digits[20];
    int count = 0;
    do {
      digits[count++] = char16_t(u'0' + value % 10);
      value /= 10;
    } while (value > 0);
    for (; count < width; ++count) digits[count] = u'0';
    while (count > 0) text[length++] = digits[--count];
  };
  put(h, 2);
  text[length++] = u':';
  put(m, 2);
  text[length++] = u':';
  put(s, 2);
  text[length++] = u'.';
  // Milliseconds are cut, not rounded, so 1,999,999 ns is written as ".001" and no carry into the
  // seconds can arise.
  put(code == TimeFormat::Millis ? f / 1000000 : f, code == TimeFormat::Millis ? 3 : 9);
  out = QString(reinterpret_cast<const QChar *>(text), length);
}

QString NsToTime(int code, int64_t ns) {
  QString out;
  NsToTime(code, ns, out);
  return out;
}

// --- Frame-based times --------------------------------------------------------------------

int DetectFrameTimeFormat(const QString &text) {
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

// Frames are divided by the passed rate for every shape, Cue included: 75 is not filled in here,
// although NsToFrameTime uses it for writing. With rate 75, "01:02:37" is 62 s plus 37/75 s, or
// 62,493,333,333 ns.
std::optional<int64_t> ReadFrameTime(const QString &text, FrameRate rate) {
  static const QRegularExpression longRuns(pattern(R"([0-9]{2,18})"));
  static const QRegularExpression anyRuns(pattern(R"([0-9]{1,18})"));
  const int code = DetectFrameTimeFormat(text);
  if (code == FrameTimeFormat::None)
    return std::nullopt;
  std::vector<int64_t> runs;
  // A bare frame count may be a single digit, while each field of the other shapes has at least
  // two. A run too large for 32 bits counts as 0.
  auto it = (code == FrameTimeFormat::Frames ? anyRuns : longRuns).globalMatch(text);
  while (it.hasNext()) runs.push_back(field32(it.next().capturedView(0)));

  int64_t hours = 0, minutes = 0, seconds = 0, frames = 0;
  if (code == FrameTimeFormat::Frames && runs.size() >= 1) {
    frames = runs[0];
  } else if (code == FrameTimeFormat::Cue && runs.size() >= 3) {
    minutes = runs[0];
    seconds = runs[1];
    frames = runs[2];
  } else if (runs.size() >= 4) {
    hours = runs[0];
    minutes = runs[1];
    seconds = runs[2];
    frames = runs[3];
  } else {
    return std::nullopt;
  }
  long double total = static_cast<long double>(hours * 3600 + minutes * 60 + seconds);
  // The rate matters only when there are frames to divide, so "00:00:10:00" is read even with an
  // unusable rate.
  if (frames != 0) {
    if (!usableRate(rate))
      return std::nullopt;
    total += static_cast<long double>(frames) / rate;
  }
  return cutToNs(total * 1000000000.0L);
}

int64_t FrameTimeToNs(const QString &text, FrameRate rate) {
  return ReadFrameTime(text, rate).value_or(0);
}

// Takes the count as a 64-bit number, whereas ReadFrameTime reads it as a 32-bit field. 100 frames
// at 25 a second give 4,000,000,000 ns; zero frames need no usable rate.
std::optional<int64_t> ParseFrameCount(const QString &text, FrameRate rate) {
  const std::optional<int64_t> frames = parseDigits64(text);
  if (!frames)
    return std::nullopt;
  if (*frames == 0)
    return 0;
  if (!usableRate(rate))
    return std::nullopt;
  // As FrameTimeToNs reckons: frames / rate seconds, cut to whole nanoseconds.
  return cutToNs(static_cast<long double>(*frames) / rate * 1000000000.0L);
}

// An empty `out` is the sign of failure: an unknown code, an unusable rate or a frame number that
// does not fit. Cue alone ignores `rate`.
void NsToFrameTime(int code, FrameRate rate, int64_t ns, QString &out) {
  out.clear();
  // This range test relies on Colon being the lowest and Frames the highest of the format codes.
  if (code < FrameTimeFormat::Colon || code > FrameTimeFormat::Frames)
    return;
  ns = std::max<int64_t>(ns, 0);  // as NsToTime: a negative time is 0
  const long double t = static_cast<long double>(ns) / 1000000000.0L;

  if (code == FrameTimeFormat::Frames) {
    if (!usableRate(rate))
      return;
    if (const auto frames = toInt64(std::rint(t * rate)))
      out = QString::number(*frames);
    return;
  }

  int64_t h = static_cast<int64_t>(std::trunc(t)) / 3600;
  int64_t m = static_cast<int64_t>(std::trunc(t - 3600.0L * h)) / 60;
  int64_t s = static_cast<int64_t>(std::trunc(t - 3600.0L * h - 60.0L * m));
  const long double fraction = t - 3600.0L * h - 60.0L * m - s;

  if (code == FrameTimeFormat::Cue) {
    // This form has no hours field, so they are folded into the minutes, which may pass 59: 1 h 2
    // min is written as 62.
    int64_t minutes = 60 * h + m;
    const long double frames = std::rint(fraction * 75.0L);
    QString frameField;
    // Rounding can reach 75, which is a full second and not a valid frame. 0.995 s is 74.625
    // frames, rounds to 75 and becomes "00:01:00".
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

  if (!usableRate(rate))
    return;
  const auto frames = toInt64(std::rint(fraction * rate));
  if (!frames)
    return;
  QString frameField;
  // Here too a rounded-up frame number can fill the second, and the carry may run on into minutes
  // and hours. At 25 frames a second, 59.99 s has 24.75 frames left over, which round to 25, so
  // the Colon form is "00:01:00:00". Without the carry the text would name a frame 25 that the
  // second does not have.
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
  const QChar separator = code == FrameTimeFormat::Point       ? u'.'
                          : code == FrameTimeFormat::Semicolon ? u';'
                                                               : u':';
  out = twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s) + separator + frameField;
  // The Comma form was built with colons in all places, so one replacement turns every separator.
  if (code == FrameTimeFormat::Comma)
    out.replace(u':', u',');
}

QString NsToFrameTime(int code, FrameRate rate, int64_t ns) {
  QString out;
  NsToFrameTime(code, rate, ns, out);
  return out;
}

}  // namespace quillon
