/*
 * Reads numbers, raw bytes and hex texts from given positions of a device. Reads go through one
 * helper that returns just the bytes present, and its callers decide whether a short result is an
 * error or is filled with zeros. The device's own position moves with the reads, so callers
 * sharing a device cannot rely on it staying put.
 */
#include "model/base/ByteStreams.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <string>

namespace quillon {

namespace {

// A corrupt length may ask for far more than a file holds: such a read fails instead of
// allocating the padding.
constexpr int64_t kMaxPaddedRead = 1 << 20;

// The bytes present at the position, at most count of them.
// Whether the position can be sought to (QBuffer and QFile warn about positions past the end).
bool canSeek(QIODevice &stream, int64_t position) {
  return position >= 0 && (stream.isSequential() || position <= stream.size());
}

QByteArray readPresent(QIODevice &stream, int64_t position, int64_t count) {
  if (count <= 0 || !canSeek(stream, position) || !stream.seek(position))
    return {};
  int64_t available = count;
  // Cuts the request to what is left, so a corrupt count does not reach the read. A position
  // exactly at the end passes the seek test and gives an empty result here.
  if (!stream.isSequential())
    available = std::min<int64_t>(count, std::max<int64_t>(0, stream.size() - position));
  if (available <= 0)
    return {};
  return stream.read(available);
}

uint64_t bigEndian(const QByteArray &bytes, int count) {
  uint64_t value = 0;
  // Missing bytes count as zeros at the low end, so the bytes present keep their weight: 0x12
  // alone with a count of 2 gives 0x1200.
  for (int i = 0; i < count; ++i)
    value = (value << 8) | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0);
  return value;
}

void checkCount(int count, int maximum) {
  if (count < 1 || count > maximum)
    throw std::invalid_argument("Unsupported byte count " + std::to_string(count));
}

}  // namespace

int32_t ReadBEInt(QIODevice &stream, int64_t position, int count) {
  checkCount(count, 4);
  const QByteArray bytes = readPresent(stream, position, count);
  if (bytes.size() < count)
    throw EReadError();
  // Fewer than four bytes are not sign-extended: FF FF gives 65535, whereas FF FF FF FF gives -1.
  return static_cast<int32_t>(static_cast<uint32_t>(bigEndian(bytes, count)));
}

uint32_t ReadBEUInt32(QIODevice &stream, int64_t position, int count) {
  checkCount(count, 4);
  return static_cast<uint32_t>(bigEndian(readPresent(stream, position, count), count));
}

uint64_t ReadBEUInt64(QIODevice &stream, int64_t position, int count) {
  checkCount(count, 8);
  return bigEndian(readPresent(stream, position, count), count);
}

// The bits are reinterpreted, not converted: 3F 80 00 00 gives 1.0. A count below 1 throws
// std::invalid_argument, and one above 8 reads 8 bytes.
long double ReadBEFloat(QIODevice &stream, int64_t position, int count) {
  if (count <= 4) {
    checkCount(count, 4);
    return std::bit_cast<float>(ReadBEUInt32(stream, position, count));
  }
  return std::bit_cast<double>(ReadBEUInt64(stream, position, std::min(count, 8)));
}

QByteArray ReadRawText(QIODevice &stream, int64_t position, int64_t count) {
  // Done before the count is tested, so that an empty read still moves the device to the position.
  if (canSeek(stream, position))
    stream.seek(position);
  if (count <= 0)
    return {};
  QByteArray bytes = readPresent(stream, position, count);
  if (bytes.size() < count) {
    // The limit applies to short reads alone; a larger count succeeds when all its bytes are
    // present. With 4 of 10 bytes present, 6 zeros are added.
    if (count > kMaxPaddedRead)
      throw EReadError();
    bytes.append(static_cast<qsizetype>(count - bytes.size()), '\0');
  }
  return bytes;
}

QString ReadHexText(QIODevice &stream, int64_t position, int64_t count) {
  if (count <= 0)
    return {};
  if (count <= 8) {
    const uint64_t value = ReadBEUInt64(stream, position, static_cast<int>(count));
    // The number drops leading zeros, so they are put back: bytes 0A BC give "ABC", then "0ABC".
    return QString::number(value, 16).toUpper().rightJustified(static_cast<qsizetype>(2 * count), u'0');
  }
  return QString::fromLatin1(ReadRawText(stream, position, count).toHex());
}

}  // namespace quillon
