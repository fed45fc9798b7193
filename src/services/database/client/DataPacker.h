// The packed value format of the chapter database: a stream of named records, compressed as one
// zlib stream. The chapter and tag sets of each movie are stored this way, as one record with an
// empty name whose value is the XML text; rows written by every client of the database must
// read back, so the layout below is fixed.
//
// Record (lengths unsigned, little-endian):
//   header byte: bits 0-4 name length N (0..31), bit 5 a parameter block follows the name,
//                bit 6 value length > 255, bit 7 value length > 65535 (bit 6 set too)
//   N bytes name (lower-cased A-Z), [2 bytes parameter length P, P bytes] (bit 5 only),
//   value length in 1, 2 or 4 bytes (by bits 6 and 7; bit 7 decides first), the value bytes.
// Compressed form: zlib (RFC 1950) at the default level, so it starts with 0x78 0x9C; a stream
// that starts otherwise is read as uncompressed records.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace quillon {

// The packer's own failures: refused records, missing names, wrong value sizes, a stream that
// ends inside a record, damaged or oversized compressed data.
class EPackerError : public std::runtime_error {
public:
  explicit EPackerError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// How a record's value is read: the fixed kinds check the stored length.
enum class TPackedKind { Stream, String, Boolean, Integer, Byte, Double };

class TCustomDataPacker {
public:
  static constexpr int MaxNameLength = 31;
  static constexpr int MaxParamsLength = 65535;

  bool HasParams = false;  // of the record last encoded or decoded
  int LengthWidth = 0;     // of that record's value length: 0 one byte, 1 two bytes, 2 four bytes

  // The record stream and the position that reads and writes start from.
  QByteArray &Stream() { return m_stream; }
  const QByteArray &Stream() const { return m_stream; }
  qint64 Position() const { return m_position; }
  void SetPosition(qint64 position) { m_position = qBound<qint64>(0, position, m_stream.size()); }

  // Appends one record at the end of the stream.
  void WriteValue(const QString &name, const QByteArray &params, const QByteArray &value);
  void WriteString(const QString &value, const QString &name = QString(), const QByteArray &params = {});

  // Scans from the current position for a record of that name (case-insensitively); gives the
  // position just after its name, or the stream size when there is none.
  qint64 FindName(const QString &name);
  // FindName from the current position, then once more from the start.
  qint64 Locate(const QString &name);
  // Reads the record found by Locate; returns the value length.
  quint32 ReadValueByName(const QString &name, TPackedKind kind, QByteArray &params, QByteArray &value);
  // Reads the record at the current position whatever its name (after the last: the first).
  quint32 ReadNextValue(TPackedKind kind, QByteArray &params, QByteArray &value);
  // ReadValueByName for a name, ReadNextValue for an empty name; the value as UTF-8 text.
  void ReadValue(const QString &name, QByteArray &params, QString &value);
  QString ReadString(const QString &name);

protected:
  QByteArray m_stream;
  qint64 m_position = 0;

private:
  void DecodeHeader(quint8 header);
  QByteArray ReadBytes(qint64 count);
  quint32 ReadLength(int width);
  quint32 ReadRecordRest(TPackedKind kind, QByteArray &params, QByteArray &value);
};

class TMemoryDataPacker : public TCustomDataPacker {
public:
  // The largest unpacked stream this program accepts: far beyond any real chapter or tag set,
  // small enough that a damaged or hostile row cannot exhaust the memory.
  static constexpr qint64 MaxUnpackedSize = 64 * 1024 * 1024;

  explicit TMemoryDataPacker(quint32 minCompressSize = 0) : MinCompressSize(minCompressSize) {}

  quint32 MinCompressSize;

  // When the stream is longer than MinCompressSize: replaces it by its zlib form.
  bool Compress();
  // When IsCompressed: replaces the stream by its decompressed content.
  void Decompress();
  bool IsCompressed() const;
  void CompressTo(QByteArray &target) const;
  void DecompressFrom(const QByteArray &source);
};

// A text as the database stores it: empty for an empty text (stored as NULL), otherwise one
// record with an empty name holding the text, compressed.
QByteArray PackBytes(const QString &text);
// The same as a hexadecimal literal ("0x..." with lower-case digits), or "NULL".
QString PackText(const QString &text);
// Reads a stored value back (compressed or not). Empty bytes give an empty text. A damaged
// value gives false and a readable message.
bool UnpackText(const QByteArray &bytes, QString &text, QString &errorText);

}  // namespace quillon
