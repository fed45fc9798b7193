/*
 * Turns bytes into binary or hex text and binary text back into numbers, sorts hex texts by shape,
 * and re-encodes single-byte text as UTF-8. The public functions do not call one another. Both
 * binary-text readers share one template that works unsigned, so that the top bit can be set by a
 * plain shift and becomes a sign in the final cast.
 */
#include "model/base/BitHexTexts.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace quillon {

namespace {
// Patterns anchor at the very end of the text ("\z"): a trailing line break is no match.
QRegularExpression pattern(const char *text) {
  return QRegularExpression(QString::fromLatin1(text));
}
bool matches(const QRegularExpression &re, const QString &text) {
  return re.match(text).hasMatch();
}
}  // namespace

// The number text has no leading zeros, so it is padded on the left: 5 gives "101", then
// "00000101".
QString ByteToBinText(uint8_t value) {
  return QString::number(value, 2).rightJustified(8, u'0');
}

namespace {
template <typename Unsigned>
Unsigned bitsValue(const QString &bits) {
  Unsigned value = 0;
  const qsizetype length = bits.size();
  // Reads from the right end and stops at the width of the type, which keeps the shift in range;
  // further digits on the left are ignored. "101" sets bits 0 and 2, giving 5; an empty text gives
  // 0.
  for (qsizetype k = 0; k < length && k < qsizetype(sizeof(Unsigned) * 8); ++k)
    if (bits[length - 1 - k] == u'1')
      value |= Unsigned(1) << k;
  return value;
}
}  // namespace

// Thirty-two "1" digits give -1, while a shorter text cannot reach the sign bit and is never
// negative.
int32_t BinTextToInt(const QString &bits) {
  return static_cast<int32_t>(bitsValue<uint32_t>(bits));
}

int64_t BinTextToInt64(const QString &bits) {
  return static_cast<int64_t>(bitsValue<uint64_t>(bits));
}

int HexTextFormat(const QString &text, bool pairsOnly) {
  static const QRegularExpression pairs(pattern(R"(^(?:[0-9a-fA-F]{2})+\z)"));
  static const QRegularExpression digits(pattern(R"(^[0-9a-fA-F]+\z)"));
  static const QRegularExpression blankPairs(pattern(R"(^[0-9a-fA-F]{2}(?: [0-9a-fA-F]{2})+\z)"));
  static const QRegularExpression prefixedPairs(pattern(R"(^(?:0x[0-9a-fA-F]{2})+\z)"));
  static const QRegularExpression blankPrefixedPairs(pattern(R"(^0x[0-9a-fA-F]{2}(?: 0x[0-9a-fA-F]{2})+\z)"));
  if (text.isEmpty())
    return 1;
  // "ABC" is 2 without the flag, but 0 with it, as its odd length fits none of the pair patterns.
  // A lone pair ends here too, since the blank-separated shapes need at least two.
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
  // A count of 0 or less gives an empty text, and one above 255 is cut to 255.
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
  // Decoded in full before the bytes are replaced, because the result can be longer: byte 0x8A
  // takes entry 10, U+0160, which is two bytes in UTF-8. Converting a text twice would garble its
  // non-ASCII letters.
  QString decoded;
  decoded.reserve(text.size());
  for (const char c : std::as_const(text)) {
    const auto byte = static_cast<uint8_t>(c);
    decoded.append(QChar(byte < 0x80 ? char16_t(byte) : upper[byte - 0x80]));
  }
  text = decoded.toUtf8();
}

}  // namespace quillon
