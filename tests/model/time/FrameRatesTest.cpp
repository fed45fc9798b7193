/*
 * Checks how frame rate texts are classified, read as numbers and shortened for display.
 * DetectFpsFormat yields a code that FpsTextToValue takes along with the text: 1 for whole
 * numbers, 2 for fractions, 3 for a decimal comma, 4 for a decimal point, 0 for the rest. Rates
 * are compared exactly, without a tolerance.
 */
#include "model/time/FrameRates.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace quillon;

TEST(FrameRates, DetectFpsFormat) {
  const struct {
    const char *text;
    int code;
  } cases[] = {
      {"23.976", 4}, {"23,976", 3}, {"24000/1001", 2}, {"25", 1},   {"25fps", 0}, {"", 0},
      {"24/", 0},    {"/24", 0},    {"1.", 0},         {"25\n", 0}, {"24 ", 0},   {"12345678901234567890", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(DetectFpsFormat(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST(FrameRates, FpsTextToValueIgnoresTheLocale) {
  const char *previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the returned string; Restore then resets
  // the process-wide locale even when an ASSERT leaves early.
  const std::string saved = previous ? previous : "C";
  struct Restore {
    std::string locale;
    ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
  } restore{saved};
  // A locale with a decimal comma; the reading must not change.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "the locale de_DE.UTF-8 is missing: test.sh generates it (quillon_ensure_locale)";
  // Without a comma in force, the next two readings would prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FpsTextToValue("23.976", 4), 23.976L);
  EXPECT_EQ(FpsTextToValue("23,976", 3), 23.976L);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(FpsTextToValue("23.976", 4), 23.976L);
}

// The code alone picks the reading: "25" under 17 gives the default, while an unreadable number
// under a known code counts as 1.
TEST(FrameRates, FpsTextToValueReadsEachClass) {
  const struct {
    const char *text;
    int fpsFormat;
    FrameRate value;
  } cases[] = {
      {"25", 1, 25.0L},
      {"9999999999999999999", 1, 1.0L},
      {"24000/1001", 2, 24000.0L / 1001.0L},
      {"30000/1001", 2, 30000.0L / 1001.0L},
      {"99999999999/1", 2, 1.0L},  // does not fit 32 bits: read as 1
      {"24/0", 2, DefaultFrameRate},
      {"29.97", 4, 29.97L},
      {"0,5", 3, 0.5L},
      {"anything", 0, DefaultFrameRate},
      {"25", 17, DefaultFrameRate},
      {"x.y", 4, 1.0L},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FpsTextToValue(QString::fromLatin1(c.text), c.fpsFormat), c.value) << c.text;
}

TEST(FrameRates, StandardTableAndListItems) {
  ASSERT_EQ(StandardFrameRates.size(), 12u);
  for (const auto &rate : StandardFrameRates) {
    const QString text = QString::fromLatin1(rate.text);
    // A new entry's text must read back to exactly its value.
    EXPECT_EQ(FpsTextToValue(text, DetectFpsFormat(text)), rate.value) << rate.text;
  }
  EXPECT_EQ(StandardFrameRates[0].value, DefaultFrameRate);
  // Index 3 picks the fourth entry; -1 falls back to the text.
  EXPECT_EQ(FrameRateFromListItem(3, "ignored"), 25.0L);
  EXPECT_EQ(FrameRateFromListItem(-1, "29.97"), 29.97L);
  EXPECT_EQ(FrameRateFromListItem(-1, "25fps"), DefaultFrameRate);
}

TEST(FrameRates, FpsRationalToDecimal) {
  EXPECT_EQ(FpsRationalToDecimal("25"), "25");
  // 30000/1001 is 29.97003, shown without the tail.
  EXPECT_EQ(FpsRationalToDecimal("30000/1001"), "29.97");
  EXPECT_EQ(FpsRationalToDecimal("24000/1001"), "23.976");
  EXPECT_EQ(FpsRationalToDecimal("60000/1001"), "59.94");
  EXPECT_EQ(FpsRationalToDecimal("48000/1001"), "47.952");
  // The trailing space prevents a match, so the text returns unchanged.
  EXPECT_EQ(FpsRationalToDecimal("24000/1001 "), "24000/1001 ");
}
