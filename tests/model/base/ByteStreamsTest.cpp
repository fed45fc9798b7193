#include "model/base/ByteStreams.h"

#include <gtest/gtest.h>
#include <QBuffer>

#include <cmath>

using namespace quillon;

namespace {

// A read-only stream over fixed bytes, as the binary readers see a file.
class ByteStream {
public:
  explicit ByteStream(const char *hex) : m_data(QByteArray::fromHex(hex)), m_buffer(&m_data) {
    m_buffer.open(QIODevice::ReadOnly);
  }
  QIODevice &device() { return m_buffer; }

private:
  QByteArray m_data;
  QBuffer m_buffer;
};

}  // namespace

TEST(ByteStreams, BigEndianIntegers) {
  ByteStream s("0000012c ff");
  EXPECT_EQ(ReadBEInt(s.device(), 0, 4), 300);
  EXPECT_EQ(ReadBEInt(s.device(), 2, 2), 300);
  EXPECT_EQ(ReadBEInt(s.device(), 4, 1), 255);
  EXPECT_EQ(ReadBEUInt32(s.device(), 0, 4), 300u);
  EXPECT_EQ(ReadBEUInt64(s.device(), 0, 5), 0x12cffULL);

  ByteStream high("ffffffff ffffffff");
  EXPECT_EQ(ReadBEInt(high.device(), 0, 4), -1);  // unsigned bytes in a signed result
  EXPECT_EQ(ReadBEUInt32(high.device(), 0, 4), 0xffffffffu);
  EXPECT_EQ(ReadBEUInt64(high.device(), 0, 8), ~0ULL);
}

TEST(ByteStreams, ShortStreams) {
  ByteStream s("0102");
  // ReadBEInt fails when the stream ends; the others take the missing bytes as 0.
  EXPECT_THROW(ReadBEInt(s.device(), 1, 2), EReadError);
  EXPECT_THROW(ReadBEInt(s.device(), 100, 1), EReadError);
  EXPECT_THROW(ReadBEInt(s.device(), -1, 1), EReadError);
  EXPECT_EQ(ReadBEUInt32(s.device(), 0, 4), 0x01020000u);
  EXPECT_EQ(ReadBEUInt64(s.device(), 1, 3), 0x020000ULL);
  EXPECT_EQ(ReadRawText(s.device(), 1, 3), QByteArray("\x02\0\0", 3));
  EXPECT_EQ(ReadHexText(s.device(), 0, 3), "010200");
  // A corrupt length far past the end is refused instead of allocated.
  EXPECT_THROW(ReadRawText(s.device(), 0, int64_t(1) << 40), EReadError);
  EXPECT_THROW(ReadHexText(s.device(), 0, int64_t(1) << 40), EReadError);
  EXPECT_THROW(ReadBEInt(s.device(), 0, 5), std::invalid_argument);
}

TEST(ByteStreams, Floats) {
  ByteStream single("40490fdb");  // pi as an IEEE single
  EXPECT_EQ(ReadBEFloat(single.device(), 0, 4), static_cast<long double>(3.14159274101257324f));
  ByteStream dbl("400921fb54442d18");  // pi as an IEEE double
  EXPECT_EQ(ReadBEFloat(dbl.device(), 0, 8), static_cast<long double>(3.141592653589793));
}

TEST(ByteStreams, HexTextCaseDependsOnLength) {
  ByteStream uid("00112233445566778899aabbccddeeff");
  EXPECT_EQ(ReadHexText(uid.device(), 0, 16), "00112233445566778899aabbccddeeff");
  ByteStream two("0a1b");
  EXPECT_EQ(ReadHexText(two.device(), 0, 2), "0A1B");
  EXPECT_EQ(ReadHexText(uid.device(), 8, 8), "8899AABBCCDDEEFF");
  EXPECT_EQ(ReadHexText(uid.device(), 0, 0), "");
  EXPECT_EQ(ReadRawText(two.device(), 0, 2), QByteArray::fromHex("0a1b"));
}
