#include "model/base/TextFiles.h"

#include "model/base/FileHelpers.h"
#include "model/base/ModelTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <new>
#include <utility>

#include <unistd.h>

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

// Magic numbers of the files most often handed to a chapter reader by mistake.
struct FileMagic {
  qsizetype offset;
  QByteArrayView bytes;
  Mdl kind;
};

constexpr FileMagic kFileMagics[] = {
    {0, "\x1A\x45\xDF\xA3", Mdl::KindMatroskaFile},
    {4, "ftyp", Mdl::KindMp4File},
    {4, "moov", Mdl::KindMp4File},
    {4, "mdat", Mdl::KindMp4File},
    {0, "RIFF", Mdl::KindRiffFile},
    {0, "OggS", Mdl::KindOggFile},
    {0, "fLaC", Mdl::KindFlacFile},
    {0, "ID3", Mdl::KindMp3File},
    {0, "FLV\x01", Mdl::KindFlashVideoFile},
    {0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11", Mdl::KindWindowsMediaFile},
    {0, QByteArrayView("\x00\x00\x01\xBA", 4), Mdl::KindMpegProgramStream},
    {0, "DVDVIDEO-", Mdl::KindDvdInformationFile},
    {0, "MPLS0", Mdl::KindBlurayPlaylist},
    {0, "\x89PNG", Mdl::KindPngImage},
    {0, "\xFF\xD8\xFF", Mdl::KindJpegImage},
    {0, "GIF8", Mdl::KindGifImage},
    {0, "%PDF-", Mdl::KindPdfDocument},
    {0, "PK\x03\x04", Mdl::KindZipArchive},
    {0, "\x1F\x8B", Mdl::KindGzipArchive},
    {0, "7z\xBC\xAF\x27\x1C", Mdl::Kind7ZipArchive},
    {0, "Rar!", Mdl::KindRarArchive},
    {0, "\x7F\x45LF", Mdl::KindProgram},
};

// MPEG transport streams have no header, but a sync byte every 188 bytes (192 in Blu-ray's
// M2TS, after a 4-byte time code).
bool isTransportStream(const QByteArray &head) {
  constexpr std::pair<qsizetype, qsizetype> kLayouts[] = {{0, 188}, {4, 192}};
  for (const auto &[first, packet] : kLayouts) {
    if (head.size() < first + 2 * packet + 1)
      continue;
    if (head[first] == 0x47 && head[first + packet] == 0x47 && head[first + 2 * packet] == 0x47)
      return true;
  }
  return false;
}

}  // namespace

QString NonTextReason(const QByteArray &head) {
  const QByteArray probe = head.left(kTextProbeBytes);
  auto notText = [](Mdl kind) { return GetMdlText(Mdl::NotATextFile).arg(GetMdlText(kind)); };
  for (const FileMagic &magic : kFileMagics)
    if (probe.size() >= magic.offset + magic.bytes.size() &&
        QByteArrayView(probe).sliced(magic.offset).startsWith(magic.bytes))
      return notText(magic.kind);
  if (isTransportStream(probe))
    return notText(Mdl::KindMpegTransportStream);
  // UTF-16 text is full of NUL bytes: with its byte-order mark, and XML without one.
  if (probe.startsWith("\xFF\xFE") || probe.startsWith("\xFE\xFF") ||
      probe.startsWith(QByteArrayView("<\0?\0", 4)) || probe.startsWith(QByteArrayView("\0<\0?", 4)))
    return {};
  if (probe.contains('\0'))
    return GetMdlText(Mdl::NulBytesNotTextFile);
  return {};
}

QString NonTextFileReason(const QString &fileName) {
  // Opening a named pipe would wait for a writer, and a device may never end.
  if (QString reason = NotAFileReason(fileName); !reason.isEmpty())
    return reason;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return NonTextReason(file.read(kTextProbeBytes));
}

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
  errorText = NotAFileReason(fileName);
  if (!errorText.isEmpty())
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
  if (!file.seek(startPos)) {
    errorText = file.errorString();
    return;
  }
  // The first bytes tell a media file or other binary handed over by mistake; such a file is
  // refused before the rest of it (possibly gigabytes) is read.
  QByteArray bytes = file.read(qMin<qint64>(endPos - startPos, kTextProbeBytes));
  errorText = NonTextReason(bytes);
  if (!errorText.isEmpty())
    return;
  try {
    if (bytes.size() < endPos - startPos && file.error() == QFile::NoError)
      bytes += file.read(endPos - startPos - bytes.size());
    if (bytes.size() != endPos - startPos && file.error() != QFile::NoError) {
      errorText = file.errorString();
      return;
    }
    if (!bytes.isEmpty())
      text = DecodeTextBytes(bytes);
  } catch (const std::bad_alloc &) {
    text.clear();
    errorText = GetMdlText(Mdl::NotEnoughMemoryToReadFile);
  }
}

namespace {

// The new bytes of a file until they replace it. QSaveFile writes them beside the file under the
// file's name and a suffix of seven characters: a name within that much of the file system's
// limit on a name (long titles, about 80 CJK characters) gets a short name of its own beside
// the file instead, which is renamed over the file the same way once all bytes are on the disk.
class TReplacement {
public:
  explicit TReplacement(const QString &fileName) : m_save(fileName) {
    // Links are followed, as QSaveFile does: the file they lead to is the one replaced.
    QFileInfo target(fileName);
    for (int depth = 0; depth < 128 && target.isSymLink(); ++depth) target.setFile(target.symLinkTarget());
    m_target = target.filePath();
    m_shortName = QFile::encodeName(target.fileName()).size() > NAME_MAX - 7;
  }
  TReplacement(const TReplacement &) = delete;
  TReplacement &operator=(const TReplacement &) = delete;
  ~TReplacement() { cancel(); }

  // Unbuffered, so that every write reaches the file system at once and reports its own
  // failure: a failed flush of buffered bytes inside commit() can go unnoticed there.
  bool open(QFileDevice::Permissions permissions) {
    if (!m_shortName) {
      if (!m_save.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(m_save.errorString());
      if (permissions && !m_save.setPermissions(permissions))
        return fail(m_save.errorString());
      return true;
    }
    const QFileInfo target(m_target);
    if (target.isDir())
      return fail(GetMdlText(Mdl::FolderNotFile));
    if (target.exists() && !target.isWritable())
      return fail(GetMdlText(Mdl::FileNotWritable));
    // A new file of its own: created by this open (never an existing one), with the mode a new
    // file gets until the target's own is set.
    const QDir folder = target.absoluteDir();
    for (int attempt = 0; attempt < 100 && !m_file.isOpen(); ++attempt) {
      m_file.setFileName(
          folder.filePath(QStringLiteral(".quillon-%1.tmp")
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
      if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) && !m_file.exists())
        return fail(m_file.errorString());
    }
    if (!m_file.isOpen())
      return fail(GetMdlText(Mdl::NoFreeNameForNewFile));
    const QFileDevice::Permissions keep = permissions       ? permissions
                                          : target.exists() ? target.permissions()
                                                            : QFileDevice::Permissions();
    if (keep && !m_file.setPermissions(keep))
      return fail(m_file.errorString());
    return true;
  }

  qint64 write(const char *data, qint64 size) { return device().write(data, size); }

  QString errorString() const {
    if (!m_error.isEmpty())
      return m_error;
    const QFileDevice &used = m_shortName ? static_cast<const QFileDevice &>(m_file) : m_save;
    return used.error() != QFileDevice::NoError ? used.errorString() : QString();
  }

  // Puts the new bytes in place of the old file; false (the old file untouched) on failure.
  bool commit() {
    if (device().error() != QFileDevice::NoError)
      return fail(device().errorString());
    if (!m_shortName) {
      if (!m_save.commit())
        return fail(m_save.errorString());
      return true;
    }
    if (::fsync(m_file.handle()) != 0)
      return fail(qt_error_string(errno));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
      return fail(m_file.errorString());
    if (::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_target).constData()) !=
        0)
      return fail(qt_error_string(errno));
    m_committed = true;
    return true;
  }

  void cancel() {
    if (!m_shortName) {
      if (m_save.isOpen())
        m_save.cancelWriting();
    } else if (!m_committed && !m_file.fileName().isEmpty() && (m_file.isOpen() || m_file.exists())) {
      m_file.close();
      m_file.remove();
    }
  }

private:
  QFileDevice &device() { return m_shortName ? static_cast<QFileDevice &>(m_file) : m_save; }
  bool fail(const QString &reason) {
    m_error = reason.isEmpty() ? GetMdlText(Mdl::FileCouldNotBeWritten) : reason;
    cancel();
    return false;
  }

  QSaveFile m_save;
  QFile m_file;  // the new file of a short name
  QString m_target;
  bool m_shortName = false;
  bool m_committed = false;
  QString m_error;
};

// The writer of pieces into `file`: every write checked; a short one (the disk filled up, a size
// limit) is followed by one more that then fails with the reason, left in `reason`.
template <typename File>
TPieceWriter piecesInto(File &file, QString &reason) {
  return [&file, &reason](QByteArrayView piece) {
    const char *data = piece.data();
    qint64 left = piece.size();
    while (left > 0 && reason.isEmpty()) {
      const qint64 written = file.write(data, left);
      if (written <= 0) {
        reason = file.errorString();
        if (reason.isEmpty())
          reason = GetMdlText(Mdl::FileCouldNotBeWritten);
        break;
      }
      data += written;
      left -= written;
    }
    return reason.isEmpty();
  };
}

}  // namespace

QString WriteFailureText(const QString &fileName, const QString &reason) {
  return GetMdlText(Mdl::CannotWriteFile).arg(fileName, reason);
}

bool WriteTextFileInPieces(const QString &fileName,
                           const std::function<bool(const TPieceWriter &write)> &produce, QString &errorText,
                           QFileDevice::Permissions permissions) {
  errorText.clear();
  // Written beside the target and renamed over it, so a full disk or a crash halfway leaves
  // the old file whole instead of a truncated one. No direct-write fallback: it would
  // truncate the target in place when its folder does not allow a new file.
  TReplacement file(fileName);
  QString reason;
  const auto failed = [&] {
    file.cancel();
    if (!reason.isEmpty())
      errorText = WriteFailureText(fileName, reason);
    return false;
  };
  if (!file.open(permissions)) {
    reason = file.errorString();
    return failed();
  }
  if (!produce(piecesInto(file, reason)) || !reason.isEmpty())
    return failed();
  if (!file.commit()) {
    reason = file.errorString();
    return failed();
  }
  return true;
}

bool WritePrivateFileInPieces(const QString &fileName,
                              const std::function<bool(const TPieceWriter &write)> &produce,
                              QString &errorText) {
  errorText.clear();
  QFile file(fileName);
  QString reason;
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered, ownerOnly) &&
      file.setPermissions(ownerOnly) && produce(piecesInto(file, reason)) && reason.isEmpty()) {
    file.close();
    if (file.error() == QFileDevice::NoError)
      return true;
  }
  if (reason.isEmpty())
    reason = file.errorString();
  file.close();
  file.remove();
  if (!reason.isEmpty())
    errorText = WriteFailureText(fileName, reason);
  return false;
}

bool WriteTextFile(const QString &fileName, const QByteArray &bytes, QString &errorText,
                   QFileDevice::Permissions permissions) {
  return WriteTextFileInPieces(
      fileName, [&](const TPieceWriter &write) { return write(bytes); }, errorText, permissions);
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
