// A small EBML writer for tests: builds Matroska files that mkvmerge will not write (SeekHead
// chains, unknown sizes, damaged headers, negative block times) byte by byte.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <bit>
#include <cstdint>

namespace quillon::test::ebml {

// The ID bytes as written (the ID keeps its length marker).
inline QByteArray id(uint32_t value) {
  QByteArray bytes;
  bool started = false;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto byte = char((value >> shift) & 0xFF);
    if (byte != 0 || started || shift == 0) {
      started = true;
      bytes.append(byte);
    }
  }
  return bytes;
}

// A size field of `length` bytes (0: the shortest that holds the value).
inline QByteArray size(uint64_t value, int length = 0) {
  if (length == 0) {
    length = 1;
    while (length < 8 && value >= (uint64_t(1) << (7 * length)) - 1) ++length;
  }
  QByteArray bytes(length, '\0');
  for (int i = length - 1; i >= 0; --i) {
    bytes[i] = char(value & 0xFF);
    value >>= 8;
  }
  bytes[0] = char(uint8_t(bytes[0]) | (0x80 >> (length - 1)));
  return bytes;
}

// EBML's "unknown size" in 8 bytes.
inline QByteArray unknownSize() {
  return QByteArray::fromHex("01FFFFFFFFFFFFFF");
}

inline QByteArray element(uint32_t elementId, const QByteArray &payload) {
  return id(elementId) + size(uint64_t(payload.size())) + payload;
}

inline QByteArray unknownSizeElement(uint32_t elementId, const QByteArray &payload) {
  return id(elementId) + unknownSize() + payload;
}

// An unsigned number in `length` bytes (0: the shortest form).
inline QByteArray uintElement(uint32_t elementId, uint64_t value, int length = 0) {
  if (length == 0)
    length = value == 0 ? 1 : (64 - std::countl_zero(value) + 7) / 8;
  QByteArray bytes(length, '\0');
  for (int i = length - 1; i >= 0; --i) {
    bytes[i] = char(value & 0xFF);
    value >>= 8;
  }
  return element(elementId, bytes);
}

inline QByteArray floatElement(uint32_t elementId, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  QByteArray bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = char((bits >> (56 - 8 * i)) & 0xFF);
  return element(elementId, bytes);
}

inline QByteArray textElement(uint32_t elementId, const QString &text) {
  return element(elementId, text.toUtf8());
}

inline QByteArray header() {
  return element(0x1A45DFA3,
                 textElement(0x4282, "matroska") + uintElement(0x4287, 4) + uintElement(0x4285, 2));
}

inline QByteArray segment(const QByteArray &payload) {
  return element(0x18538067, payload);
}

// A SeekHead whose entries use 8-byte positions, so that its length does not depend on them.
inline QByteArray seekHead(const QList<QPair<uint32_t, int64_t>> &entries) {
  QByteArray payload;
  for (const auto &[target, position] : entries)
    payload += element(0x4DBB, element(0x53AB, id(target)) + uintElement(0x53AC, uint64_t(position), 8));
  return element(0x114D9B74, payload);
}

// A SimpleBlock (or Block) payload: track number, relative timestamp, flags, frame bytes.
inline QByteArray blockPayload(int track, int16_t relative, bool key = true) {
  QByteArray bytes = size(uint64_t(track), 1);
  bytes.append(char((uint16_t(relative) >> 8) & 0xFF));
  bytes.append(char(uint16_t(relative) & 0xFF));
  bytes.append(char(key ? 0x80 : 0x00));
  bytes.append("frame");
  return bytes;
}

inline QByteArray simpleBlock(int track, int16_t relative) {
  return element(0xA3, blockPayload(track, relative));
}

inline QByteArray blockGroup(int track, int16_t relative, uint64_t duration) {
  QByteArray payload = element(0xA1, blockPayload(track, relative));
  if (duration > 0)
    payload += uintElement(0x9B, duration);
  return element(0xA0, payload);
}

inline QByteArray cluster(uint64_t timestamp, const QByteArray &blocks) {
  return element(0x1F43B675, uintElement(0xE7, timestamp) + blocks);
}

inline QByteArray trackEntry(int number, uint64_t uid, int type, bool isDefault = true, bool enabled = true,
                             uint64_t defaultDuration = 0, const QString &codec = "V_VP8") {
  QByteArray payload = uintElement(0xD7, uint64_t(number)) + uintElement(0x73C5, uid) +
                       uintElement(0x83, uint64_t(type)) + textElement(0x86, codec);
  if (!isDefault)
    payload += uintElement(0x88, 0);
  if (!enabled)
    payload += uintElement(0xB9, 0);
  if (defaultDuration > 0)
    payload += uintElement(0x23E383, defaultDuration);
  return element(0xAE, payload);
}

}  // namespace quillon::test::ebml
