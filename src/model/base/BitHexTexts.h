// Bit and hex texts: bytes as binary digits, binary digits as numbers, the accepted shapes of
// hex data texts, random hex UIDs and the code page 1250 conversion of old name files.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace quillon {

// A byte as eight binary digits, most significant first.
QString ByteToBinText(uint8_t value);
// Sum of 2^k for every "1" k places from the right end; other characters count as "0".
int32_t BinTextToInt(const QString &bits);
int64_t BinTextToInt64(const QString &bits);
// 1 empty, 2 plain digits (pairs only with the flag), 3 pairs separated by single blanks,
// 4 pairs written 0x.., 5 0x pairs separated by single blanks, 0 anything else.
int HexTextFormat(const QString &text, bool pairsOnly);
QString TextToHex(const QByteArray &bytes);
// n random lower-case hex digits (n from 0 to 255).
QString RandomHexText(int count);
// Converts Windows code page 1250 bytes to UTF-8, in place.
void TextToUTF8InPlace(QByteArray &text);
inline bool ByteToBoolean(uint8_t value) {
  return value != 0;
}

}  // namespace quillon
