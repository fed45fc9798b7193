#include "model/base/ByteStreams.h"
#include "model/time/DiscClocks.h"

#include <gtest/gtest.h>
#include <QBuffer>

#include <limits>

using namespace quillon;

namespace {

constexpr int64_t kSec = 1000000000;

}  // namespace

TEST(DiscClocks, Ticks45kToNs) {
  EXPECT_EQ(Ticks45kToNs(45000), 1000000000);
  EXPECT_EQ(Ticks45kToNs(1), 22222);
  EXPECT_EQ(Ticks45kToNs(0), 0);
  EXPECT_EQ(Ticks45kToNs(std::numeric_limits<int32_t>::max()), 47721858822222);
  EXPECT_EQ(Ticks45kToNs(-1), -22222);
}

TEST(DiscClocks, DvdBcdTimeToNs) {
  // NTSC: 30 frames counted per second, each lasting 1001/30000 s: 1:23:45 and 29 frames are
  // 150,779 frames, 5,030.9926333... s (not 5,025.9667 s, which would drift 1 s every 16.7 min).
  const uint8_t ntsc[4] = {0x01, 0x23, 0x45, 0xE9};
  EXPECT_EQ(DvdBcdTimeToNs(ntsc), 5030992633333);
  const uint8_t ntscHour[4] = {0x01, 0x49, 0x00, 0xC0};  // a film of 1 h 49 min: 6.54 s more
  EXPECT_EQ(DvdBcdTimeToNs(ntscHour), 6546540000000);
  const uint8_t ntscFrame[4] = {0x00, 0x00, 0x00, 0xC1};
  EXPECT_EQ(DvdBcdTimeToNs(ntscFrame), 33366667);
  const uint8_t pal[4] = {0x00, 0x00, 0x10, 0x52};
  EXPECT_EQ(DvdBcdTimeToNs(pal), 10480000000);
  const uint8_t unused[4] = {0, 0, 0, 0};
  EXPECT_EQ(DvdBcdTimeToNs(unused), 0);
  const uint8_t palZero[4] = {0, 0, 0, 0x40};
  EXPECT_EQ(DvdBcdTimeToNs(palZero), 0);
  const uint8_t largest[4] = {0x99, 0x99, 0x99, 0xF9};
  EXPECT_EQ(DvdBcdTimeToNs(largest), 362802740300000);  // 99:99:99 and 39 frames at 30000/1001
}

TEST(DiscClocks, MalformedBcdBytesRaiseConversionErrors) {
  const uint8_t malformed[][4] = {
      {0x0A, 0, 0, 0x40},  // nibble above 9
      {0, 0xA0, 0, 0x40}, {0, 0, 0x5F, 0x40},
      {0, 0, 1, 0x00},                      // frame byte below 0x40 with a non-zero time elsewhere
      {0, 0, 1, 0x3F},    {0, 0, 1, 0x96},  // 0x96 to 0xBF give a negative difference
      {0, 0, 1, 0xBF},    {0, 0, 1, 0x4A},
  };
  for (const auto &bytes : malformed) EXPECT_THROW(DvdBcdTimeToNs(bytes), EConvertError) << int(bytes[3]);
}

TEST(DiscClocks, DvdBcdTimeFromStream) {
  QByteArray data = QByteArray::fromHex("ffff0123 45e9 00000000");
  QBuffer buffer(&data);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  EXPECT_EQ(DvdBcdTimeToNs(buffer, 2), 5030992633333);
  EXPECT_EQ(DvdBcdTimeToNs(buffer, 6), 0);
  EXPECT_THROW(DvdBcdTimeToNs(buffer, 8), EReadError);
  EXPECT_THROW(DvdBcdTimeToNs(buffer, 0), EConvertError);
}
