#include "model/time/FrameRates.h"
#include "model/time/TimeStretch.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

using namespace quillon;

namespace {

// One time stretched again and again, as a chapter keeps it.
struct Stretched {
  explicit Stretched(int64_t start) : time(start) {}
  int64_t time;
  long double factor = 1.0L;
  TStretchOrigin origin;
  void to(long double next, int64_t offset = 0) {
    time = StretchTime(time, factor, next, offset, origin);
    factor = next;
  }
};

constexpr int64_t kSecond = 1'000'000'000;

// Every factor a user reaches by changing the source and then the target rate of the lists.
std::vector<long double> RateWalk() {
  std::vector<long double> factors;
  for (const StandardFrameRate &source : StandardFrameRates)
    for (const StandardFrameRate &target : StandardFrameRates) {
      factors.push_back(source.value / DefaultFrameRate);
      factors.push_back(source.value / target.value);
    }
  return factors;
}

}  // namespace

TEST(TimeStretch, BackAndForthGivesTheOriginalTimesExactly) {
  const int64_t times[] = {372'680'000'000, 1, 0, 5'999'999'999, 360'000 * kSecond + 123'456'789};
  const int64_t offsets[] = {0, 60 * kSecond};
  for (const int64_t offset : offsets) {
    for (const int64_t original : times) {
      SCOPED_TRACE(testing::Message() << original << " ns, offset " << offset);
      Stretched t(original);
      t.to(25.0L / DefaultFrameRate, offset);
      const int64_t once = t.time;
      for (const long double factor : RateWalk()) t.to(factor, offset);
      t.to(25.0L / DefaultFrameRate, offset);
      EXPECT_EQ(t.time, once);  // the same factor again gives the same time
      t.to(1.0L, offset);
      EXPECT_EQ(t.time, original);
    }
  }
}

TEST(TimeStretch, SingleStretchesRoundOnceHalvesToEven) {
  const struct {
    int64_t time;
    long double factor;
    int64_t offset;
    int64_t expected;
  } cases[] = {
      {100 * kSecond, 25.0L / 23.976L, 0, 104'270'937'604},
      {5, 0.5L, 0, 2},                                  // 2.5 -> 2
      {7, 0.5L, 0, 4},                                  // 3.5 -> 4
      {5 * kSecond, 2.0L, 10 * kSecond, 10 * kSecond},  // before the offset: around 0
      {110 * kSecond, 2.0L, 10 * kSecond, 210 * kSecond},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.time);
    TStretchOrigin origin;
    EXPECT_EQ(StretchTime(c.time, 1.0L, c.factor, c.offset, origin), c.expected);
  }
}

TEST(TimeStretch, ATimeChangedSinceTheLastStretchIsTakenAsItStands) {
  {
    SCOPED_TRACE("edited after a stretch by 2");
    Stretched t(10 * kSecond);
    t.to(2.0L);
    t.time = 30 * kSecond;  // the user typed a new time
    t.to(1.0L);
    EXPECT_EQ(t.time, 15 * kSecond);
    t.to(3.0L);
    t.to(1.0L);
    EXPECT_EQ(t.time, 15 * kSecond);
  }
  {
    SCOPED_TRACE("another offset");
    Stretched t(110 * kSecond);
    t.to(2.0L, 10 * kSecond);  // 210 s
    t.to(1.0L, 20 * kSecond);  // (210 - 20) / 2 + 20
    EXPECT_EQ(t.time, 115 * kSecond);
  }
}

// A stretch a tool can refuse: beyond the largest time there is no result, and the time's
// origin is left as it was, so that the time can still go back to where it came from.
TEST(TimeStretch, AStretchBeyondTheLargestTimeGivesNothing) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t time;
    long double factor;
    int64_t offset;
    std::optional<int64_t> expected;
  } cases[] = {
      {kLargest / 2 + 1, 2.0L, 0, std::nullopt},
      {kLargest, 1.0L + 1e-9L, 0, std::nullopt},
      {1'000'000 * kSecond * 1000, 10000.0L, 0, std::nullopt},
      {kLargest - 10, 2.0L, kLargest - 30, std::nullopt},  // the offset plus the stretched rest
      {kLargest, 1.0L, 0, kLargest},
      {kLargest - 20, 2.0L, kLargest - 40, kLargest},
      {kLargest, 0.5L, 0, kLargest / 2 + 1},  // halves to even
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " x " << double(c.factor));
    const TStretchOrigin origin{true, 123.0L, 0, 456};
    const std::optional<TStretchedTime> stretched = StretchedTime(c.time, 1.0L, c.factor, c.offset, origin);
    ASSERT_EQ(stretched.has_value(), c.expected.has_value());
    if (stretched) {
      EXPECT_EQ(stretched->Time, *c.expected);
      EXPECT_EQ(stretched->Origin.Produced, *c.expected);
    }
    EXPECT_EQ(origin.Distance, 123.0L);
  }
}
