#include "model/time/FrameRates.h"
#include "model/time/TimeTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace quillon;

namespace {

constexpr int64_t kSec = 1000000000;

}  // namespace

TEST(TimeTexts, DetectTimeFormatClassifiesEveryShape) {
  const struct {
    const char *text;
    int code;
  } cases[] = {
      {"00:00:00.000000000", 3},
      {"01:02:03.50000", 3},
      {"00:00:00.000", 2},
      {"01:02:03.5", 2},
      {"00:00:00", 1},
      {"1:02:03", 1},
      {"0:00", 5},
      {"2:03", 5},
      {"59:59", 5},
      {"00:00:00:00", 4},
      {"1.5", 6},
      {"1,5", 7},
      {"90", 8},
      {"90m", 9},
      {"", 0},
      {"01:60:00", 0},
      {"1:2:3", 0},
      {"00:00:00.000\n", 0},
      {"90\n", 0},
      {"-5", 0},
      {"12345678901234567890", 0},  // twenty digits
  };
  for (const auto &c : cases) EXPECT_EQ(DetectTimeFormat(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST(TimeTexts, IsExactTimeFormatOnlyKnowsCodesTwoAndThree) {
  EXPECT_TRUE(IsExactTimeFormat("01:02:03.123", 2));
  EXPECT_FALSE(IsExactTimeFormat("01:02:03.12", 2));
  EXPECT_TRUE(IsExactTimeFormat("01:02:03.123456789", 3));
  EXPECT_FALSE(IsExactTimeFormat("01:02:03.1234567891", 3));
  EXPECT_FALSE(IsExactTimeFormat("1:02:03.123456789", 3));
  EXPECT_FALSE(IsExactTimeFormat("01:02:03", 1));
}

TEST(TimeTexts, TimeToNsReadsEachCode) {
  const struct {
    const char *text;
    int code;
    int64_t ns;
  } cases[] = {
      {"00:00:01:50", 4, 1500000000},
      {"01:02:03,5", 2, 3723500000000},
      {"01:02:03.5", 2, 3723500000000},
      {"01:02:03.1234567891", 3, 3723123456789},
      {"01:02:03.123trailing", 2, 3723123000000},  // codes 2 and 3 need not end after the fraction
      {"90", 8, 90 * kSec},
      {"90m", 9, 5400 * kSec},
      {"01:02:03", 2, 0},
      {"1:02:03", 1, 3723 * kSec},
      {"2:03", 5, 123 * kSec},
      {"1.25", 6, 1250000000},
      {"1,25", 7, 1250000000},
      {"1,25", 6, 1250000000},
      {"01:02:03", 0, 0},
      {"abc", 8, 0},
      {"m", 9, 0},
      {"", 9, 0},
      {"01:02:03.5", 42, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TimeToNs(QString::fromLatin1(c.text), c.code), c.ns) << c.text << " code " << c.code;
}

TEST(TimeTexts, HugeFieldsGiveZeroInsteadOfOverflowing) {
  // Fields beyond 32 bits count as 0; totals beyond the 64-bit range give 0.
  const struct {
    const char *text;
    int code;
    int64_t ns;
  } cases[] = {
      {"9999999999999999999", 8, 0},  // 19 digits, above the signed 64-bit range
      {"9223372036854775807", 8, 0},  // fits, but not once multiplied into nanoseconds
      {"9223372036", 8, 9223372036 * kSec},
      {"9999999999999999999m", 9, 0},
      {"999999999999999999:00:00.000", 2, 0},  // hours do not fit 32 bits
      {"2147483647:00:00.000", 2, 0},          // fits 32 bits, overflows in nanoseconds
      {"2562047:00:00.000", 2, 2562047LL * 3600 * kSec},
      {"9999999999999999999:00:00:00", 4, 0},
      {"999999999999999999:00:00", 1, 0},
      {"999999999999999999.5", 6, 500000000},  // seconds do not fit 32 bits
  };
  for (const auto &c : cases) EXPECT_EQ(TimeToNs(QString::fromLatin1(c.text), c.code), c.ns) << c.text;
  EXPECT_EQ(AnyTimeToNs("9999999999999999999"), 0);
  EXPECT_EQ(AnyTimeToNs("9999999999999999999.9999999999999999999"), 0);
  EXPECT_EQ(AnyTimeToNs("99:59:59:99"), (99 * 3600 + 59 * 60 + 59) * kSec + 990000000);
}

// Clock shapes of any field width as Matroska tools read them, every shape DetectTimeFormat
// knows, and nothing (never a silent 0) for the rest.
TEST(TimeTexts, ParseTimeTextReadsOtherToolsShapesOrNothing) {
  const struct {
    const char *text;
    std::optional<int64_t> ns;
  } cases[] = {
      {"00:00:2.000000000", 2 * kSec},
      {"0:17:02.148", 1022148000000},
      {"00:00:0.05", 50000000},
      {"1:2:3", 3723 * kSec},
      {"1:2:3.5", 3723500000000},
      {"2:3", 123 * kSec},
      {"1:2", 62 * kSec},
      {"00:2.5", 2500000000},
      {"00:00:00:05", 50000000},  // a fraction after a colon
      {"1:2:3:1234", 3723123400000},
      {"000:00:01", kSec},
      {"00:000:01", kSec},
      {"123:00:00.0", 123 * 3600 * kSec},
      {"01:02:03.1234567891", 3723123456789},  // digits beyond the ninth are cut
      {"2562047:47:16.854775807", std::numeric_limits<int64_t>::max()},
      {"90", 90 * kSec},
      {"1.5", 1500000000},
      {"1,5", 1500000000},
      {"5m", 300 * kSec},
      {"9223372036", 9223372036 * kSec},
      // Not a time:
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1:60:00", std::nullopt},
      {"00:00:61.0", std::nullopt},
      {"90:00", std::nullopt},
      {"00:00:01.", std::nullopt},
      {"00:00:01,5", std::nullopt},
      {"-00:00:01", std::nullopt},
      {"1: 2:3", std::nullopt},
      {"1:2:3:4.5", std::nullopt},
      // Fields are digit runs parted by single characters; three runs parted by two colons are
      // hours, minutes and seconds.
      {"2:3:4", 7384 * kSec},
      {"1:2:", std::nullopt},
      {":1:2", std::nullopt},
      {"1::2", std::nullopt},
      {"2:3.", std::nullopt},
      {"1:2.3:4", std::nullopt},
      {"1:2:3:4:5", std::nullopt},
      {"1:2:3 ", std::nullopt},
      {"\xd9\xa1:\xd9\xa2", std::nullopt},        // digits of another script
      {"2562047:47:16.854775808", std::nullopt},  // one nanosecond beyond the 64-bit range
      {"99999999999:00:00", std::nullopt},
      {"9223372037", std::nullopt},
      {"9999999999999999999m", std::nullopt},
      {"999999999999999999.5", std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(ParseTimeText(QString::fromUtf8(c.text)), c.ns) << c.text;
}

// A typed time is read once: what the check accepts is the value stored, in full, and a time
// past the 64-bit range is refused rather than stored as 0 or as its fraction alone. Every shape
// agrees with TimeToNs wherever TimeToNs can hold the time.
TEST(TimeTexts, ParseTypedTimeStoresWhatTheCheckRead) {
  const struct {
    const char *text;
    std::optional<int64_t> ns;
  } cases[] = {
      {"00:01:02.500000000", 62500000000},
      {"00:01:02.500", 62500000000},
      {"00:01:02:50", 62500000000},
      {"1:02:03", 3723 * kSec},
      {"2:03", 123 * kSec},
      {"62.5", 62500000000},
      {"62,5", 62500000000},
      {"62", 62 * kSec},
      {"7m", 420 * kSec},
      {"00:01", kSec},  // a prefix typed on the way is a time of its own
      // Seconds past 32 bits: all of them, not the fraction alone.
      {"3000000000.5", 3000000000500000000},
      {"3000000000,25", 3000000000250000000},
      {"4294967296.1", 4294967296100000000},
      {"9223372036.854775807", std::numeric_limits<int64_t>::max()},
      {"2562047:47:16.854775807", std::numeric_limits<int64_t>::max()},
      {"2562047:47:16", 9223372036 * kSec},
      // Past the largest time: nothing, never 0.
      {"2562047:47:17", std::nullopt},
      {"2562047:47:16.854775808", std::nullopt},
      {"9223372037", std::nullopt},
      {"9223372037.5", std::nullopt},
      {"9999999999,9", std::nullopt},
      {"153722868m", std::nullopt},
      {"99999999999999999:00:00.000", std::nullopt},
      {"1234567890123456789", std::nullopt},
      // Shapes the fields do not take.
      {"00:01:3O", std::nullopt},
      {"00:61:00", std::nullopt},
      {"1:2:3", std::nullopt},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {" 5", std::nullopt},
  };
  for (const auto &c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(ParseTypedTime(text), c.ns) << c.text;
    const int code = DetectTimeFormat(text);
    if (c.ns && *c.ns < 2147483647LL * kSec) {
      EXPECT_EQ(TimeToNs(text, code), *c.ns) << c.text;
    }
  }
}

TEST(TimeTexts, NsToTimeFormatsAndCutsMilliseconds) {
  const struct {
    int code;
    int64_t ns;
    const char *text;
  } cases[] = {
      {2, 1999999999, "00:00:01.999"},
      {3, 0, "00:00:00.000000000"},
      {2, 0, "00:00:00.000"},
      // Chapter times are never negative: a negative one is written as 0, never as an empty
      // text that a file would hold in place of its time.
      {3, -1, "00:00:00.000000000"},
      {2, -1, "00:00:00.000"},
      {3, std::numeric_limits<int64_t>::min(), "00:00:00.000000000"},
      {3, 360000 * kSec, "100:00:00.000000000"},
      {3, 3723123456789, "01:02:03.123456789"},
      {1, 3723123456789, "01:02:03.123456789"},  // other codes behave like 3 ...
      {1, 0, ""},                                // ... except for 0
      {3, std::numeric_limits<int64_t>::max(), "2562047:47:16.854775807"},
  };
  for (const auto &c : cases) EXPECT_EQ(NsToTime(c.code, c.ns), QString::fromLatin1(c.text)) << c.ns;
}

TEST(TimeTexts, NsToTextToNsRoundTrips) {
  for (int64_t ns : {int64_t(0), int64_t(1), int64_t(999999999), int64_t(1000000000), int64_t(59999999999),
                     int64_t(3599999999999), int64_t(3723123456789), int64_t(360000) * kSec + 7,
                     std::numeric_limits<int64_t>::max()}) {
    const QString nanos = NsToTime(TimeFormat::Nanos, ns);
    EXPECT_EQ(DetectTimeFormat(nanos), TimeFormat::Nanos) << nanos.toStdString();
    EXPECT_TRUE(IsExactTimeFormat(nanos, TimeFormat::Nanos));
    EXPECT_EQ(AnyTimeToNs(nanos), ns);

    const QString millis = NsToTime(TimeFormat::Millis, ns);
    EXPECT_TRUE(IsExactTimeFormat(millis, TimeFormat::Millis));
    EXPECT_EQ(AnyTimeToNs(millis), ns / 1000000 * 1000000);
  }
}

TEST(FrameTimes, DetectFrameTimeFormatClassifiesEveryShape) {
  const struct {
    const char *text;
    int code;
  } cases[] = {
      {"00:00:01:12", 1}, {"123", 6},           {"00:00:01.12", 2}, {"02:30:74", 5},
      {"02:30:75", 0},    {"00,00,01,12", 4},   {"00:00:01;12", 3}, {"", 0},
      {"0:00:01:12", 0},  {"00:00:01:12\n", 0}, {"12a", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(DetectFrameTimeFormat(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST(FrameTimes, FrameTimeToNsReadsEachShape) {
  const struct {
    const char *text;
    FrameRate rate;
    int64_t ns;
  } cases[] = {
      {"00:00:01:12", 25, 1480000000},
      {"00:00:01.12", 25, 1480000000},
      {"00:00:01;12", 25, 1480000000},
      {"00,00,01,12", 25, 1480000000},
      {"24", 24, 1000000000},
      {"02:30:74", 75, 150986666666},
      {"1", 24000.0L / 1001.0L, 41708333},
      {"", 25, 0},
      {"nonsense", 25, 0},
      {"01:00:00:00", 0, 3600 * kSec},  // no frames: the rate does not matter
      {"00:00:00:01", 0, 0},            // a frame at rate 0 cannot be converted
      {"999999999999999999", 24, 0},    // beyond 32 bits
      {"2147483647", 0.0001L, 0},       // beyond the 64-bit range
  };
  for (const auto &c : cases) EXPECT_EQ(FrameTimeToNs(QString::fromLatin1(c.text), c.rate), c.ns) << c.text;
}

// A typed frame count is read in full: a count past 32 bits is a time, not 0, and one whose time
// leaves the 64-bit range is nothing.
TEST(FrameTimes, ParseFrameCountReadsEveryCountOrNothing) {
  const struct {
    const char *text;
    FrameRate rate;
    std::optional<int64_t> ns;
  } cases[] = {
      {"25", 25, kSec},
      {"0", 25, 0},
      {"0", 0, 0},
      {"1", 24000.0L / 1001.0L, 41708333},
      {"2147483647", 25, 85899345880000000},
      {"2147483648", 25, 85899345920000000},
      {"4294967296", 50, 85899345920000000},
      {"230584300921", 25, 9223372036840000000},
      {"230584300922", 25, std::nullopt},
      {"9223372036854775807", 25, std::nullopt},
      {"99999999999999999999", 25, std::nullopt},
      {"2147483647", 0.0001L, std::nullopt},
      {"1", 0, std::nullopt},
      {"", 25, std::nullopt},
      {"12x", 25, std::nullopt},
      {"-1", 25, std::nullopt},
  };
  for (const auto &c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(ParseFrameCount(text, c.rate), c.ns) << c.text;
    if (c.ns && text.size() < 10) {
      EXPECT_EQ(FrameTimeToNs(text, c.rate), *c.ns) << c.text;
    }
  }
}

TEST(FrameTimes, NsToFrameTimeFormatsEachShape) {
  const struct {
    int code;
    FrameRate rate;
    int64_t ns;
    const char *text;
  } cases[] = {
      {1, 25, 3600 * kSec, "01:00:00:00"},
      {2, 25, 3600 * kSec, "01:00:00.00"},
      {3, 25, 3600 * kSec, "01:00:00;00"},
      {4, 25, 3600 * kSec, "01,00,00,00"},
      {5, 25, 3600 * kSec, "60:00:00"},
      {6, 25, 3600 * kSec, "90000"},
      {1, 25, 59999000000, "00:01:00:00"},
      {1, 24, 999999999, "00:00:01:00"},
      {1, 25, 3599999000000, "01:00:00:00"},
      {5, 12345, 3661 * kSec, "61:01:00"},
      {5, 25, 59999000000, "01:00:00"},
      {1, 25, 1480000000, "00:00:01:12"},
      {1, 25, -1, "00:00:00:00"},  // a negative time is written as 0
      {5, 25, -kSec, "00:00:00"},
      {6, 25, -kSec, "0"},
      {0, 25, kSec, ""},
      {7, 25, kSec, ""},
      {1, 0, kSec, ""},
      {6, std::numeric_limits<FrameRate>::infinity(), kSec, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NsToFrameTime(c.code, c.rate, c.ns), QString::fromLatin1(c.text)) << c.code << " " << c.ns;
}

TEST(FrameTimes, FramesRoundTripAtEveryStandardRate) {
  for (const auto &rate : StandardFrameRates) {
    for (int64_t frames : {int64_t(0), int64_t(1), int64_t(23), int64_t(1001), int64_t(86399),
                           int64_t(172800), int64_t(5000000)}) {
      const int64_t ns = FrameTimeToNs(QString::number(frames), rate.value);
      EXPECT_EQ(NsToFrameTime(FrameTimeFormat::Frames, rate.value, ns), QString::number(frames))
          << rate.text << " frame " << frames;
      // The same instant in the other frame shapes reads back to the same nanoseconds
      // (within the float error of one frame fraction, which the tenth-rounding absorbs).
      for (int code = FrameTimeFormat::Colon; code <= FrameTimeFormat::Comma; ++code) {
        const QString text = NsToFrameTime(code, rate.value, ns);
        EXPECT_EQ(DetectFrameTimeFormat(text), code) << text.toStdString();
        const int64_t back = FrameTimeToNs(text, rate.value);
        // Fractional rates write whole-second frame counts that may differ by one frame.
        EXPECT_LE(std::llabs(back - ns), static_cast<int64_t>(kSec / rate.value) + 1)
            << rate.text << " " << text.toStdString();
      }
    }
  }
}

TEST(FrameTimes, IntegerRatesRoundTripExactly) {
  for (FrameRate rate : {24.0L, 25.0L, 30.0L, 48.0L, 50.0L, 60.0L})
    for (int64_t frames = 0; frames < 3 * int64_t(rate) + 2; ++frames) {
      const int64_t ns = FrameTimeToNs(QString::number(frames), rate);
      const QString text = NsToFrameTime(FrameTimeFormat::Colon, rate, ns);
      EXPECT_EQ(FrameTimeToNs(text, rate), ns) << text.toStdString();
    }
}
