#include "model/base/BitHexTexts.h"
#include "model/base/ByteStreams.h"
#include "model/base/FileHelpers.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QTemporaryDir>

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

TEST(BitTexts, FieldsOfAByte) {
  EXPECT_EQ(ByteToBinText(0x13), "00010011");
  EXPECT_EQ(BinTextToInt(ByteToBinText(0x13).left(4)), 1);
  EXPECT_EQ(BinTextToInt(ByteToBinText(0x13).mid(4)), 3);
  EXPECT_EQ(BinTextToInt(""), 0);
  EXPECT_EQ(BinTextToInt("1x1"), 5);  // other characters count as 0
  EXPECT_EQ(BinTextToInt(QString(32, u'1')), -1);
  EXPECT_EQ(BinTextToInt64(QString(40, u'1')), (int64_t(1) << 40) - 1);
  // Longer texts keep the bits that fit instead of overflowing.
  EXPECT_EQ(BinTextToInt(QString("1") + QString(32, u'0')), 0);
  EXPECT_EQ(BinTextToInt64(QString(70, u'1')), -1);
}

TEST(HexTexts, HexTextFormatShapes) {
  const struct {
    const char *text;
    bool pairsOnly;
    int shape;
  } cases[] = {
      {"", true, 1},         {"", false, 1},         {"0A1b", true, 2},   {"0A1b", false, 2},
      {"0A1", true, 0},      {"0A1", false, 2},      {"0A 1B", true, 3},  {"0A 1B", false, 3},
      {"0x0A0x1B", true, 4}, {"0x0A 0x1B", true, 5}, {"0A  1B", true, 0}, {"0A,1B", true, 0},
      {"0A,1B", false, 0},   {" 0A 1B", true, 0},    {"0A 1B ", true, 0}, {"0X0A", true, 0},
      {"0A\n", true, 0},     {"0A", true, 2},        {"0A 1", false, 0},  {"0x0A", true, 4},
  };
  for (const auto &c : cases)
    EXPECT_EQ(HexTextFormat(QString::fromLatin1(c.text), c.pairsOnly), c.shape) << '"' << c.text << '"';
}

TEST(HexTexts, TextToHexAndRandomHex) {
  EXPECT_EQ(TextToHex("Az"), "417A");
  EXPECT_EQ(TextToHex(QByteArray("\x00\xff", 2)), "00FF");
  EXPECT_EQ(TextToHex(""), "");
  EXPECT_EQ(RandomHexText(0), "");
  EXPECT_EQ(RandomHexText(-3), "");
  EXPECT_EQ(RandomHexText(300).size(), 255);
  const QString uid = RandomHexText(32);
  ASSERT_EQ(uid.size(), 32);
  for (QChar c : uid) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << c.toLatin1();
  EXPECT_EQ(HexTextFormat(uid, true), 2);
}

TEST(CodePage1250, ConvertsToUtf8) {
  const struct {
    QByteArray in;
    QByteArray out;
  } cases[] = {
      {QByteArray("\x8a"), QByteArray("\xc5\xa0")},      // Š
      {QByteArray("\xe8"), QByteArray("\xc4\x8d")},      // č
      {QByteArray("\x80"), QByteArray("\xe2\x82\xac")},  // €
      {QByteArray("\x81"), QByteArray("\xc2\x81")},      // undefined: the C1 control of that number
      {QByteArray("\x98"), QByteArray("\xc2\x98")},
      {QByteArray("\xff"), QByteArray("\xcb\x99")},  // ˙
      {QByteArray("plain ASCII"), QByteArray("plain ASCII")},
      {QByteArray("a\0b", 3), QByteArray("a\0b", 3)},
      {QByteArray(), QByteArray()},
  };
  for (const auto &c : cases) {
    QByteArray text = c.in;
    TextToUTF8InPlace(text);
    EXPECT_EQ(text, c.out) << c.in.toHex().toStdString();
  }
}

TEST(SystemHelpers, FreeSpaceIsComparedInWholeGiB) {
  constexpr uint64_t GiB = uint64_t(1) << 30;
  EXPECT_FALSE(HasEnoughFreeBytes(10 * GiB, 10));
  EXPECT_FALSE(HasEnoughFreeBytes(11 * GiB - 1, 10));
  EXPECT_TRUE(HasEnoughFreeBytes(11 * GiB, 10));
  EXPECT_TRUE(HasEnoughFreeBytes(0, -1));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(HasEnoughDiskSpace(dir.path(), -1));
  EXPECT_FALSE(HasEnoughDiskSpace(dir.path(), std::numeric_limits<int32_t>::max()));
  // A folder that does not exist yet is judged by the volume it will be made on.
  EXPECT_TRUE(HasEnoughDiskSpace(dir.filePath("not/yet/made"), -1));
  EXPECT_FALSE(HasEnoughDiskSpace("", 0));
}

TEST(SystemHelpers, OpenDocumentUsesTheInstalledOpener) {
  QStringList opened;
  SetDocumentOpener([&](const QString &path) {
    opened << path;
    return path != "fails";
  });
  EXPECT_TRUE(OpenDocumentChecked("/tmp/a file.mkv"));
  EXPECT_FALSE(OpenDocumentChecked("fails"));
  SetDocumentOpener([](const QString &) -> bool { throw std::runtime_error("no desktop"); });
  EXPECT_FALSE(OpenDocumentChecked("/tmp/x"));
  EXPECT_EQ(opened, QStringList({"/tmp/a file.mkv", "fails"}));
  SetDocumentOpener([](const QString &) { return true; });
}

TEST(FileNames, InvalidCharacters) {
  EXPECT_FALSE(HasInvalidFileNameChars(""));
  EXPECT_FALSE(HasInvalidFileNameChars("Title 01 - Chapter.mkv"));
  for (const char *bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\"b"})
    EXPECT_TRUE(HasInvalidFileNameChars(bad)) << bad;

  QString text = "a:b*c?d\"";
  ReplaceInvalidFileNameChars(text, "");
  EXPECT_EQ(text, "abcd");
  text = "x<y>z|w/v\\u";
  ReplaceInvalidFileNameChars(text, "_");
  EXPECT_EQ(text, "x_y_z_w_v_u");
}

TEST(ByteHelpers, ByteToBoolean) {
  EXPECT_FALSE(ByteToBoolean(0));
  EXPECT_TRUE(ByteToBoolean(1));
  EXPECT_TRUE(ByteToBoolean(255));
}
