#include "model/base/TextFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace quillon {

namespace {

// On Windows the fallback is the system's ANSI code page; the common Western one stands in.
constexpr const char *kFallbackEncoding = "cp1252";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray &bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
  const auto *end = p + bytes.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int length;
    uint32_t code;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (end - p < length)
      return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80)
        return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    p += length;
  }
  return true;
}

// The word after "{%encoding " (blanks and tabs skipped), lower case, hyphens removed.
QString encodingDirective(const QByteArray &bytes) {
  static const QByteArray kDirective = "{%encoding ";
  if (bytes.size() < kDirective.size() ||
      qstrnicmp(bytes.constData(), kDirective.constData(), kDirective.size()) != 0)
    return {};
  qsizetype pos = kDirective.size();
  while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
  const qsizetype start = pos;
  while (pos < bytes.size() && bytes[pos] != '}' && bytes[pos] != ' ' && bytes[pos] != '\t') ++pos;
  return QString::fromLatin1(bytes.mid(start, pos - start)).toLower().remove(QLatin1Char('-'));
}

}  // namespace

QString GuessTextEncoding(const QByteArray &bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return QStringLiteral("utf8bom");
  if (bytes.startsWith("\xFF\xFE"))
    return QStringLiteral("ucs2le");
  if (bytes.startsWith("\xFE\xFF"))
    return QStringLiteral("ucs2be");
  const QString directive = encodingDirective(bytes);
  if (!directive.isEmpty())
    return directive;
  if (isValidUtf8(bytes))
    return QStringLiteral("utf8");
  return QString::fromLatin1(kFallbackEncoding);
}

QString DecodeTextBytes(const QByteArray &bytes) {
  const QString encoding = GuessTextEncoding(bytes);
  if (encoding == QLatin1String("utf8"))
    return QString::fromUtf8(bytes);
  if (encoding == QLatin1String("utf8bom"))
    return QString::fromUtf8(bytes.mid(3));
  if (encoding == QLatin1String("ucs2le"))
    return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
  if (encoding == QLatin1String("ucs2be"))
    return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
  QStringDecoder decoder(encoding.toLatin1().constData());
  if (!decoder.isValid()) {
    // An encoding we do not know leaves the text as it is.
    return QString::fromUtf8(bytes);
  }
  return decoder.decode(bytes);
}

void ReadTextFile(const QString &fileName, QString &errorText, qint64 startPos, qint64 endPos,
                  QString &text) {
  text.clear();
  errorText.clear();
  QFile file(fileName);
  if (!file.exists())
    return;
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = file.errorString();
    return;
  }
  startPos = qMax<qint64>(startPos, 0);
  const qint64 size = file.size();
  if (endPos <= 0 || endPos > size)
    endPos = size;
  if (startPos >= endPos)
    return;
  QByteArray bytes;
  if (!file.seek(startPos)) {
    errorText = file.errorString();
    return;
  }
  bytes = file.read(endPos - startPos);
  if (bytes.size() != endPos - startPos && file.error() != QFile::NoError) {
    errorText = file.errorString();
    return;
  }
  if (!bytes.isEmpty())
    text = DecodeTextBytes(bytes);
}

bool WriteTextFile(const QString &fileName, const QByteArray &bytes, QString &errorText,
                   QFileDevice::Permissions permissions) {
  errorText.clear();
  // Written beside the target and renamed over it, so a full disk or a crash halfway leaves
  // the old file whole instead of a truncated one. No direct-write fallback: it would
  // truncate the target in place when its folder does not allow a new file.
  QSaveFile file(fileName);
  // Unbuffered, so that every write reaches the file system at once and reports its own
  // failure: a failed flush of buffered bytes inside commit() can go unnoticed there.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    errorText = file.errorString();
    return false;
  }
  if (permissions && !file.setPermissions(permissions)) {
    errorText = file.errorString();
    file.cancelWriting();
    return false;
  }
  const char *data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    // A short write (the disk filled up, a size limit) is followed by one more that then
    // fails with the reason.
    const qint64 written = file.write(data, left);
    if (written <= 0) {
      errorText = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QStringLiteral("The file could not be written.");
      file.cancelWriting();
      return false;
    }
    data += written;
    left -= written;
  }
  if (file.error() != QFileDevice::NoError || !file.commit()) {
    errorText = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

bool WriteTextFile(const QString &fileName, const QString &text, QString &errorText) {
  return WriteTextFile(fileName, text.toUtf8(), errorText);
}

QStringList SplitTextLines(const QString &text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
      continue;
    lines.append(text.mid(start, i - start));
    if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
      ++i;
    start = i + 1;
  }
  if (start < n)
    lines.append(text.mid(start));
  return lines;
}

}  // namespace quillon
