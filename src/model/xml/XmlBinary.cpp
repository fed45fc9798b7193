#include "model/xml/XmlBinary.h"

#include "model/base/ModelTexts.h"

#include <algorithm>

namespace quillon {

namespace {

bool isLayout(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= u'a' && c <= u'f')
    return c - u'a' + 10;
  if (c >= u'A' && c <= u'F')
    return c - u'A' + 10;
  return -1;
}

int base64Value(char16_t c) {
  if (c >= u'A' && c <= u'Z')
    return c - u'A';
  if (c >= u'a' && c <= u'z')
    return c - u'a' + 26;
  if (c >= u'0' && c <= u'9')
    return c - u'0' + 52;
  if (c == u'+')
    return 62;
  if (c == u'/')
    return 63;
  return -1;
}

std::optional<QByteArray> hexBytes(const QString &text, QString &problem) {
  QString digits = text;
  digits.removeIf([](QChar c) { return isLayout(c.unicode()); });
  digits.remove(QStringLiteral("0x"), Qt::CaseInsensitive);
  QByteArray bytes;
  bytes.reserve(digits.size() / 2);
  for (qsizetype i = 0; i < digits.size(); i += 2) {
    const int high = hexValue(digits[i].unicode());
    const int low = i + 1 < digits.size() ? hexValue(digits[i + 1].unicode()) : 0;
    if (high < 0 || low < 0) {
      problem = GetMdlText(Mdl::NoHexDigit);
      return std::nullopt;
    }
    bytes.append(char(high << 4 | low));
  }
  if (digits.size() % 2 != 0) {
    problem = GetMdlText(Mdl::OddNumberOfHexDigits);
    return std::nullopt;
  }
  return bytes;
}

// Whether a "hex" text is plainly good: hex digits, an even number of them, with nothing but
// layout between them. Nearly every value is, and so needs neither a copy nor its bytes made;
// anything else ("0x" prefixes, a fault) takes the full reading.
bool isPlainHex(const QString &text) {
  qsizetype digits = 0;
  for (const QChar character : text) {
    const char16_t c = character.unicode();
    if (hexValue(c) >= 0)
      ++digits;
    else if (!isLayout(c))
      return false;
  }
  return digits % 2 == 0;
}

bool isHexFormat(const std::optional<QString> &format) {
  return format && format->compare(QLatin1String("hex"), Qt::CaseInsensitive) == 0;
}

// Base64 read group by group as MKVToolNix reads it: a group is the next four base64
// characters, with the layout and "=" between them; a group that runs out of text is filled up
// with zero bits. Each "=" in a group takes one of its three bytes (two at most) and makes it the
// last group: what follows it is not read. A character that is none of these, met while a group
// is read, makes the text no base64. Blanks and tabs at the end of the text are left out, but a
// line end there starts a group of zero bits; a text of layout alone holds no bytes.
std::optional<QByteArray> base64Bytes(const QString &text, QString &problem) {
  QStringView rest(text);
  if (std::all_of(rest.begin(), rest.end(), [](QChar c) { return isLayout(c.unicode()); }))
    return QByteArray();
  while (!rest.isEmpty() && (rest.back() == u' ' || rest.back() == u'\t')) rest.chop(1);
  QByteArray bytes;
  bytes.reserve(rest.size() * 3 / 4 + 3);
  qsizetype at = 0;
  bool last = false;
  while (at < rest.size() && !last) {
    int group[4] = {0, 0, 0, 0};
    int filled = 0;
    int padding = 0;
    while (at < rest.size() && filled < 4) {
      const char16_t c = rest[at++].unicode();
      if (const int value = base64Value(c); value >= 0) {
        group[filled++] = value;
      } else if (c == u'=') {
        ++padding;
        last = true;
      } else if (!isLayout(c)) {
        problem = GetMdlText(Mdl::NoBase64Data);
        return std::nullopt;
      }
    }
    const uint32_t bits =
        uint32_t(group[0]) << 18 | uint32_t(group[1]) << 12 | uint32_t(group[2]) << 6 | uint32_t(group[3]);
    const char three[3] = {char(bits >> 16), char(bits >> 8), char(bits)};
    bytes.append(three, 3 - std::min(padding, 2));
  }
  return bytes;
}

bool isBase64Format(const std::optional<QString> &format) {
  return !format || format->isEmpty() || format->compare(QLatin1String("base64"), Qt::CaseInsensitive) == 0;
}

// Base64 short of its padding whose filled-up reading holds more than `size` bytes, while its
// characters encode just `size` bytes and the filling added only zeros: `bytes` cut to `size`.
void cutUnpaddedBase64Filling(const QString &text, qsizetype size, QByteArray &bytes) {
  if (bytes.size() <= size)
    return;
  const qsizetype characters =
      std::count_if(text.begin(), text.end(), [](QChar c) { return base64Value(c.unicode()) >= 0; });
  const QByteArrayView beyond = QByteArrayView(bytes).sliced(size);
  if (characters * 6 / 8 == size && std::all_of(beyond.begin(), beyond.end(), [](char b) { return b == 0; }))
    bytes.truncate(size);
}

}  // namespace

std::optional<QString> XmlFixedSizeBinaryAsHex(const std::optional<QString> &format, const QString &text,
                                               qsizetype size, QString &problem) {
  if (!isBase64Format(format))
    return XmlBinaryAsHex(format, text, problem);
  std::optional<QByteArray> bytes = XmlBinaryBytes(format, text, problem);
  if (!bytes)
    return std::nullopt;
  cutUnpaddedBase64Filling(text, size, *bytes);
  return QString::fromLatin1(bytes->toHex());
}

qsizetype HexValueSize(const QString &hex) {
  QString ignored;
  const std::optional<QByteArray> bytes = hexBytes(hex, ignored);
  return bytes ? bytes->size() : -1;
}

std::optional<QByteArray> XmlBinaryBytes(const std::optional<QString> &format, const QString &text,
                                         QString &problem) {
  const QString kind = format.value_or(QString()).toLower();
  if (kind == QLatin1String("hex"))
    return hexBytes(text, problem);
  if (kind == QLatin1String("ascii"))
    return text.trimmed().toUtf8();
  if (kind.isEmpty() || kind == QLatin1String("base64"))
    return base64Bytes(text, problem);
  problem = GetMdlText(Mdl::FormatNoneOfHexAsciiBase64).arg(format->left(20));
  return std::nullopt;
}

std::optional<QString> XmlBinaryAsHex(const std::optional<QString> &format, const QString &text,
                                      QString &problem) {
  if (isHexFormat(format) && isPlainHex(text))
    return text;
  const std::optional<QByteArray> bytes = XmlBinaryBytes(format, text, problem);
  if (!bytes)
    return std::nullopt;
  if (isHexFormat(format))
    return text;
  return QString::fromLatin1(bytes->toHex());
}

}  // namespace quillon
