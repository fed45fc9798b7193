/*
 * Builds and parses a byte stream of named records and wraps the whole stream in zlib for storage.
 * PackBytes writes one unnamed record and compresses the stream; UnpackText decompresses it and
 * reads the first record. Reading moves one shared position: the header byte is decoded into
 * HasParams and LengthWidth, the name is passed, and ReadRecordRest then relies on those two
 * fields, so the steps must keep this order. Bad data raises EPackerError, which UnpackText turns
 * into false and a message, while PackBytes lets it through.
 */
#include "services/database/client/DataPacker.h"

#include "headless/texts/TextCatalogue.h"

#include <zlib.h>

#include <cstring>

namespace quillon {

namespace {

// Works on single UTF-8 bytes. Those of non-ASCII letters are 0x80 or above and stay as they are,
// so "ÄB" becomes "Äb". WriteValue and FindName both use it, which makes names match without
// regard to A-Z case.
QByteArray LowerAsciiName(const QString &name) {
  QByteArray bytes = name.toUtf8();
  for (char &c : bytes) {
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  }
  return bytes;
}

// 300 in 2 bytes gives 2C 01. The caller must pick a width that holds the value, as higher bits
// are dropped.
void AppendLittleEndian(QByteArray &target, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) target.append(char((value >> (8 * i)) & 0xFF));
}

const char *KindName(TPackedKind kind) {
  switch (kind) {
    case TPackedKind::Boolean:
      return "Boolean";
    case TPackedKind::Integer:
      return "Integer";
    case TPackedKind::Byte:
      return "Byte";
    case TPackedKind::Double:
      return "Double";
    default:
      return "";
  }
}

int FixedLength(TPackedKind kind) {
  switch (kind) {
    case TPackedKind::Boolean:
    case TPackedKind::Byte:
      return 1;
    case TPackedKind::Integer:
      return 4;
    case TPackedKind::Double:
      return 8;
    default:
      return -1;
  }
}

}  // namespace

// ---- TCustomDataPacker

void TCustomDataPacker::WriteValue(const QString &name, const QByteArray &params, const QByteArray &value) {
  m_position = m_stream.size();
  const QByteArray storedName = LowerAsciiName(name);
  // The header has five bits for the length, counted in UTF-8 bytes, so 32 would run into the
  // parameter bit. All checks come before the append, so a refused record leaves the stream
  // unchanged.
  if (storedName.size() > MaxNameLength)
    throw EPackerError(QStringLiteral("TCustomDataPacker: Name length exceeds %1 chars").arg(MaxNameLength));
  if (params.size() > MaxParamsLength)
    throw EPackerError(
        QStringLiteral("TCustomDataPacker: Parameters length exceeds %1 bytes").arg(MaxParamsLength));
  if (quint64(value.size()) > 0xFFFFFFFFu)
    throw EPackerError(QStringLiteral("TCustomDataPacker: Value too large"));

  const quint32 count = quint32(value.size());
  quint8 header = quint8(storedName.size());
  HasParams = !params.isEmpty();
  if (HasParams)
    header |= 0x20;
  LengthWidth = 0;
  // Without name and parameters, a 300-byte value gets header 0x40 and length bytes 2C 01; one of
  // 70000 bytes passes both tests and gets 0xC0 and 70 11 01 00.
  if (count > 255) {
    header |= 0x40;
    LengthWidth = 1;
  }
  if (count > 65535) {
    header |= 0x80;
    LengthWidth = 2;
  }
  QByteArray record;
  record.append(char(header));
  record.append(storedName);
  if (HasParams) {
    AppendLittleEndian(record, quint32(params.size()), 2);
    record.append(params);
  }
  AppendLittleEndian(record, count, LengthWidth == 0 ? 1 : LengthWidth == 1 ? 2 : 4);
  record.append(value);
  m_stream.append(record);
  m_position = m_stream.size();
}

void TCustomDataPacker::WriteString(const QString &value, const QString &name, const QByteArray &params) {
  WriteValue(name, params, value.toUtf8());
}

void TCustomDataPacker::DecodeHeader(quint8 header) {
  HasParams = header & 0x20;
  LengthWidth = (header & 0x80) ? 2 : (header & 0x40) ? 1 : 0;
}

QByteArray TCustomDataPacker::ReadBytes(qint64 count) {
  // Comparing with the bytes left also refuses a position past the end, where the difference is
  // negative.
  if (count < 0 || count > m_stream.size() - m_position)
    throw EPackerError(GetDlgText(Dlg::StreamReadError));
  const QByteArray bytes = m_stream.mid(m_position, count);
  m_position += count;
  return bytes;
}

quint32 TCustomDataPacker::ReadLength(int width) {
  const int bytes = width == 0 ? 1 : width == 1 ? 2 : 4;
  const QByteArray raw = ReadBytes(bytes);
  quint32 value = 0;
  // The cast through quint8 keeps a byte such as 0xFF from being sign-extended where char is
  // signed.
  for (int i = 0; i < bytes; ++i) value |= quint32(quint8(raw[i])) << (8 * i);
  return value;
}

// Must start at a record's header. After a match the position is inside that record, before its
// parameters and length, so ReadRecordRest has to finish it before another scan goes on from
// there.
qint64 TCustomDataPacker::FindName(const QString &name) {
  const QByteArray wanted = LowerAsciiName(name);
  const qint64 size = m_stream.size();
  while (m_position < size) {
    const quint8 header = quint8(ReadBytes(1)[0]);
    DecodeHeader(header);
    const QByteArray found = ReadBytes(header & 0x1F);
    if (found == wanted)
      return m_position;
    // ReadLength moves past the length field before its result is added, so a block of 5 bytes
    // advances the position by 2 + 5.
    if (HasParams)
      m_position += ReadLength(1);
    if (m_position < size)
      m_position += ReadLength(LengthWidth);
  }
  // The skips above are not checked against the stream, so a truncated last record may have
  // carried the position past the end.
  m_position = qMin(m_position, size);
  return size;
}

qint64 TCustomDataPacker::Locate(const QString &name) {
  if (m_position >= m_stream.size())
    m_position = 0;
  const qint64 found = FindName(name);
  if (found < m_stream.size())
    return found;
  // The second pass covers records before the starting position: standing after A in A, B, C, a
  // search for A fails on B and C, then succeeds from 0.
  m_position = 0;
  return FindName(name);
}

quint32 TCustomDataPacker::ReadRecordRest(TPackedKind kind, QByteArray &params, QByteArray &value) {
  params.clear();
  if (HasParams)
    params = ReadBytes(ReadLength(1));
  const quint32 length = ReadLength(LengthWidth);
  const int fixed = FixedLength(kind);
  if (fixed >= 0 && length != quint32(fixed))
    throw EPackerError(QStringLiteral("TCustomDataPacker: %1 expected").arg(QLatin1String(KindName(kind))));
  value = ReadBytes(length);
  return length;
}

quint32 TCustomDataPacker::ReadValueByName(const QString &name, TPackedKind kind, QByteArray &params,
                                           QByteArray &value) {
  if (Locate(name) >= m_stream.size())
    throw EPackerError(QStringLiteral("TCustomDataPacker: Name %1 not found").arg(name));
  return ReadRecordRest(kind, params, value);
}

quint32 TCustomDataPacker::ReadNextValue(TPackedKind kind, QByteArray &params, QByteArray &value) {
  if (m_position >= m_stream.size())
    m_position = 0;
  const quint8 header = quint8(ReadBytes(1)[0]);
  DecodeHeader(header);
  ReadBytes(header & 0x1F);
  return ReadRecordRest(kind, params, value);
}

void TCustomDataPacker::ReadValue(const QString &name, QByteArray &params, QString &value) {
  QByteArray bytes;
  if (name.isEmpty())
    ReadNextValue(TPackedKind::String, params, bytes);
  else
    ReadValueByName(name, TPackedKind::String, params, bytes);
  value = QString::fromUtf8(bytes);
}

QString TCustomDataPacker::ReadString(const QString &name) {
  QByteArray params;
  QString value;
  ReadValue(name, params, value);
  return value;
}

// ---- TMemoryDataPacker

bool TMemoryDataPacker::IsCompressed() const {
  // A stream from WriteValue cannot be mistaken for this: 0x78 as a header means a 24-byte name,
  // and 0x9C never starts UTF-8 text.
  return m_stream.size() >= 2 && quint8(m_stream[0]) == 0x78 && quint8(m_stream[1]) == 0x9C;
}

void TMemoryDataPacker::CompressTo(QByteArray &target) const {
  target.clear();
  // compress2 takes size as the room available, here the worst case, and changes it to the length
  // written, to which the buffer is then cut.
  uLongf size = compressBound(uLong(m_stream.size()));
  target.resize(qsizetype(size));
  const int status = compress2(reinterpret_cast<Bytef *>(target.data()), &size,
                               reinterpret_cast<const Bytef *>(m_stream.constData()), uLong(m_stream.size()),
                               Z_DEFAULT_COMPRESSION);
  if (status != Z_OK)
    throw EPackerError(GetDlgText(Dlg::CompressionFailed).arg(status));
  target.resize(qsizetype(size));
}

void TMemoryDataPacker::DecompressFrom(const QByteArray &source) {
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  if (inflateInit(&zs) != Z_OK)
    throw EPackerError(GetDlgText(Dlg::PackedDataCannotBeUnpacked));
  zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.constData()));
  zs.avail_in = uInt(source.size());

  QByteArray output;
  char chunk[4096];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    zs.next_out = reinterpret_cast<Bytef *>(chunk);
    zs.avail_out = sizeof chunk;
    status = inflate(&zs, Z_NO_FLUSH);
    const qsizetype produced = qsizetype(sizeof chunk - zs.avail_out);
    // On a truncated stream inflate first hands out what it can, then returns Z_BUF_ERROR with
    // nothing produced. That case must end the loop, since Z_STREAM_END would never come.
    if (status != Z_OK && status != Z_STREAM_END && !(status == Z_BUF_ERROR && produced > 0)) {
      const QString reason = zs.msg                  ? QString::fromLatin1(zs.msg)
                             : status == Z_BUF_ERROR ? GetDlgText(Dlg::UnexpectedEndOfData)
                                                     : GetDlgText(Dlg::ZlibError).arg(status);
      inflateEnd(&zs);
      throw EPackerError(GetDlgText(Dlg::PackedDataDamaged).arg(reason));
    }
    // Tested before the append, so the output never grows past the limit, however far a small
    // input expands.
    if (output.size() + produced > MaxUnpackedSize) {
      inflateEnd(&zs);
      throw EPackerError(GetDlgText(Dlg::PackedDataTooLarge).arg(MaxUnpackedSize));
    }
    output.append(chunk, produced);
  }
  inflateEnd(&zs);
  // Assigned only after full success, so a failure leaves the packed stream in place.
  m_stream = output;
  m_position = 0;
}

bool TMemoryDataPacker::Compress() {
  m_position = 0;
  // With MinCompressSize 0 every non-empty stream is packed, even a short one that zlib makes
  // longer.
  if (quint64(m_stream.size()) <= MinCompressSize)
    return false;
  QByteArray packed;
  CompressTo(packed);
  m_stream = packed;
  m_position = 0;
  return true;
}

void TMemoryDataPacker::Decompress() {
  if (IsCompressed()) {
    const QByteArray packed = m_stream;
    DecompressFrom(packed);
  }
  m_position = 0;
}

// ---- Texts as the chapter database stores them

QByteArray PackBytes(const QString &text) {
  if (text.isEmpty())
    return QByteArray();
  TMemoryDataPacker packer(0);
  // "AB" becomes the record 00 02 41 42 before compression: empty name, no parameters, length 2,
  // then the text.
  packer.WriteString(text);
  packer.Compress();
  return packer.Stream();
}

QString PackText(const QString &text) {
  if (text.isEmpty())
    return QStringLiteral("NULL");
  return QStringLiteral("0x") + QString::fromLatin1(PackBytes(text).toHex());
}

bool UnpackText(const QByteArray &bytes, QString &text, QString &errorText) {
  text.clear();
  errorText.clear();
  if (bytes.isEmpty())
    return true;
  try {
    TMemoryDataPacker packer(0);
    packer.Stream() = bytes;
    packer.Decompress();
    text = packer.ReadString(QString());
    return true;
  } catch (const EPackerError &error) {
    errorText = QString::fromStdString(error.what());
  } catch (const std::bad_alloc &) {
    errorText = GetDlgText(Dlg::OutOfMemoryUnpacking);
  }
  text.clear();
  return false;
}

}  // namespace quillon
