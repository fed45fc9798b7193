/*
 * Pins the conversions between bytes, bit texts and hex texts, and the step from Windows-1250 to
 * UTF-8. The tests feed fixed inputs to free functions, so none depends on another. The edge rows
 * matter most: empty, odd, overlong and malformed input gives a defined result here instead of an
 * error.
 */
#include "model/base/BitHexTexts.h"

#include <gtest/gtest.h>

using namespace quillon;

TEST(BitTexts, FieldsOfAByte) {
  EXPECT_EQ(ByteToBinText(0x13), "00010011");
  // 0x13 is 00010011: left(4) is the high half 0001, giving 1, and mid(4) the low half 0011,
  // giving 3.
  EXPECT_EQ(BinTextToInt(ByteToBinText(0x13).left(4)), 1);
  EXPECT_EQ(BinTextToInt(ByteToBinText(0x13).mid(4)), 3);
  EXPECT_EQ(BinTextToInt(""), 0);
  EXPECT_EQ(BinTextToInt("1x1"), 5);  // other characters count as 0
  EXPECT_EQ(BinTextToInt(QString(32, u'1')), -1);
  EXPECT_EQ(BinTextToInt64(QString(40, u'1')), (int64_t(1) << 40) - 1);
  // Longer texts keep the bits that fit instead of overflowing.
  EXPECT_EQ(BinTextToInt(QString("1") + QString(32, u'0')), 0);
  // Of seventy ones the low 64 remain, all set, which reads as -1 in a signed result.
  EXPECT_EQ(BinTextToInt64(QString(70, u'1')), -1);
}

TEST(HexTexts, HexTextFormatShapes) {
  const struct {
    const char *text;
    // Matters for an odd number of digits: 0A1 gives 0 when set and 2 when not. The spaced 0A 1
    // stays 0 even without it.
    bool pairsOnly;
    // 0 is refused text, 1 empty, 2 plain digits, 3 pairs with single spaces between, 4 joined 0x
    // pairs, 5 0x pairs with spaces.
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
  // The length is given because the literal starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(TextToHex(QByteArray("\x00\xff", 2)), "00FF");
  EXPECT_EQ(TextToHex(""), "");
  EXPECT_EQ(RandomHexText(0), "");
  EXPECT_EQ(RandomHexText(-3), "");
  // The length is held to 0 to 255: -3 gives no text, 300 gives 255 digits.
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

TEST(BitTexts, ByteToBoolean) {
  EXPECT_FALSE(ByteToBoolean(0));
  EXPECT_TRUE(ByteToBoolean(1));
  EXPECT_TRUE(ByteToBoolean(255));
}
