/*
 * Builds single EBML elements of an exact length and puts them in the place of others, so that no
 * byte after the edited element moves and positions stored elsewhere in the file stay right. An
 * edit finds its element with partsOf, composes new bytes from the header and children found, and
 * hands them to withElement, which refuses another length. What cannot be done (no such element,
 * no room) throws instead of giving back an unedited file.
 */
#include "support/MatroskaEdits.h"

#include "model/matroska/EbmlWriter.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

namespace quillon::test {

namespace e = ebml;

namespace {

constexpr uint32_t kVoid = 0xEC;
constexpr uint32_t kCRC32 = 0xBF;

// CRC-32 bit by bit, lowest bit first. The term 0u - (crc & 1u) is all ones when the bit shifted
// out is 1 and zero otherwise, so the polynomial is applied without a branch.
uint32_t crc32(const QByteArray &bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= uint8_t(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace

QByteArray filling(uint32_t id, const QByteArray &payload, qsizetype total) {
  const qsizetype sizeLength = total - e::id(id).size() - payload.size();
  // EBML size fields take 1 to 8 bytes. A checksum (ID of 1 byte, payload of 4) can thus fill 6 to
  // 13 bytes in all.
  if (sizeLength < 1 || sizeLength > 8)
    throw std::length_error("no size field fits");
  return e::id(id) + e::size(uint64_t(payload.size()), int(sizeLength)) + payload;
}

QByteArray emptyElement(uint32_t id, qsizetype total) {
  for (int sizeLength = 1; sizeLength <= 8; ++sizeLength) {
    const qsizetype payload = total - e::id(id).size() - sizeLength;
    // The size with all value bits set means "unknown", so one byte holds at most 126. A Void of
    // 128 bytes has a one-byte size and 126 zeros; one of 129 needs a two-byte size, again with
    // 126 zeros.
    if (payload >= 0 && payload < (qsizetype(1) << (7 * sizeLength)) - 1)
      return filling(id, QByteArray(payload, '\0'), total);
  }
  throw std::length_error("no size field fits");
}

QByteArray voidOf(qsizetype total) {
  return emptyElement(kVoid, total);
}

QByteArray checksumBefore(const QByteArray &rest, qsizetype room) {
  const auto checksum = [](const QByteArray &covered, qsizetype total) {
    const uint32_t crc = crc32(covered);
    QByteArray value(4, '\0');
    for (int i = 0; i < 4; ++i) value[i] = char((crc >> (8 * i)) & 0xFF);  // little-endian
    return filling(kCRC32, value, total);
  };
  // Up to 13 bytes the checksum's own size field stretches to fill the room. Beyond that it keeps
  // its shortest form of 6 bytes and a Void takes the rest, which the checksum must cover too
  // because it follows it.
  if (room <= 13)
    return checksum(rest, room);
  const QByteArray padding = voidOf(room - 6);
  return checksum(padding + rest, 6) + padding;
}

uint32_t idOf(const QByteArray &element) {
  // The leading zero bits of the first byte give the ID's length, and the marker bit stays part of
  // the ID: 0x53 has one leading zero, so 0x53 0xAC reads as 0x53AC. The element must not be
  // empty.
  const int length = std::countl_zero(uint8_t(element.at(0))) + 1;
  uint32_t id = 0;
  for (int i = 0; i < length; ++i) id = (id << 8) | uint8_t(element.at(i));
  return id;
}

ElementParts partsOf(const QByteArray &file, uint32_t id, int occurrence) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(file);
  for (size_t i = 0; i < elements.size(); ++i) {
    // The count goes down only on elements with the wanted ID, as the first test cuts the second
    // short.
    if (elements[i].id != id || occurrence-- != 0)
      continue;
    ElementParts parts{elements[i], {}, {}};
    const auto begin = qsizetype(elements[i].start);
    const qsizetype dataStart = qsizetype(elements[i].sizePosition + elements[i].sizeLength);
    parts.header = file.mid(begin, dataStart - begin);
    // Direct children only: deeper elements are already inside the bytes of the child that holds
    // them.
    for (const MatroskaElementAt &child : elements)
      if (child.parent == int(i))
        parts.children.append(file.mid(qsizetype(child.start), qsizetype(child.last - child.start + 1)));
    return parts;
  }
  throw std::out_of_range("no such element");
}

QByteArray withElement(const QByteArray &file, const ElementParts &parts, const QByteArray &replacement) {
  if (replacement.size() != parts.total())
    throw std::length_error("the replacement has another length");
  return QByteArray(file).replace(qsizetype(parts.at.start), parts.total(), replacement);
}

QByteArray withPayload(const QByteArray &file, const ElementParts &parts, const QByteArray &payload) {
  return withElement(file, parts, parts.header + payload);
}

QByteArray withID(const QByteArray &file, const ElementParts &parts, uint32_t id) {
  const qsizetype dataStart = qsizetype(parts.at.start) + parts.header.size();
  return withElement(
      file, parts, filling(id, file.mid(dataStart, qsizetype(parts.at.last) + 1 - dataStart), parts.total()));
}

namespace {

// The `occurrence`-th Void whose parent is the Segment.
ElementParts segmentVoid(const QByteArray &file, int occurrence) {
  // The loop ends without a match through partsOf, which throws once the file has no further Void.
  // Parent 1 is the Segment, the second element of the list after the EBML header.
  for (int i = 0;; ++i) {
    const ElementParts parts = partsOf(file, kVoid, i);
    if (parts.at.parent == 1 && occurrence-- == 0)
      return parts;
  }
}

}  // namespace

QByteArray withElementInVoid(const QByteArray &file, int voidOccurrence, const QByteArray &element) {
  const ElementParts room = segmentVoid(file, voidOccurrence);
  // At least 9 bytes must remain for the Void behind the element, so a Void of 100 bytes takes an
  // element of up to 91.
  if (element.size() + 9 > room.total())
    throw std::length_error("the element does not fit the Void");
  return withElement(file, room, element + voidOf(room.total() - element.size()));
}

QByteArray withSeekEntryToVoid(const QByteArray &file, uint32_t id, int voidOccurrence) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(file);
  const int64_t segmentData = elements[1].sizePosition + elements[1].sizeLength;
  // SeekHead positions count from the first data byte of the Segment, not from the start of the
  // file.
  const int64_t target = segmentVoid(file, voidOccurrence).at.start - segmentData;
  QByteArray changed = file;
  for (size_t i = 0; i + 2 < elements.size(); ++i) {
    const MatroskaElementAt &seekId = elements[i];
    const MatroskaElementAt &seekPosition = elements[i + 1];
    if (seekId.id != 0x53AB || seekPosition.id != 0x53AC)
      continue;
    const int64_t idStart = seekId.sizePosition + seekId.sizeLength;
    if (idOf(file.mid(qsizetype(idStart), qsizetype(seekId.last - idStart + 1))) != id)
      continue;
    const int64_t value = seekPosition.sizePosition + seekPosition.sizeLength;
    const int length = int(seekPosition.last - value + 1);
    // The entry keeps its length, so a two-byte position reaches 65535 at most. Eight bytes hold
    // any target and are left out, since a shift by 64 bits is undefined.
    if (length < 8 && (target >> (8 * length)) != 0)
      throw std::length_error("the entry cannot hold the Void's place");
    // Big-endian, written from the last byte backwards; leading bytes that the target does not
    // need become zeros.
    for (int b = 0; b < length; ++b)
      changed[qsizetype(seekPosition.last) - b] = char((target >> (8 * b)) & 0xFF);
    return changed;
  }
  throw std::out_of_range("no SeekHead entry for that ID");
}

QByteArray withSegmentUIDRunningOn(const QByteArray &file, int atomOccurrence, int bytesPast) {
  constexpr uint32_t kSegmentUID = 0x6E67;
  const ElementParts atom = partsOf(file, 0xB6, atomOccurrence);
  QList<QByteArray> children = atom.children;
  const qsizetype at = std::find_if(children.begin(), children.end(),
                                    [](const QByteArray &c) { return idOf(c) == kSegmentUID; }) -
                       children.begin();
  if (at == children.size())
    throw std::out_of_range("the chapter holds no ChapterSegmentUID");
  QByteArray segmentUID = children.takeAt(at);
  // The ID takes two bytes, so the size field starts at index 2. It is written back at its old
  // length, which keeps the chapter's length: a 16-byte UID with `bytesPast` 4 goes from 0x90 to
  // 0x94.
  const int sizeLength = std::countl_zero(uint8_t(segmentUID.at(2))) + 1;
  const qsizetype payload = segmentUID.size() - 2 - sizeLength;
  segmentUID.replace(2, sizeLength, e::size(uint64_t(payload + bytesPast), sizeLength));
  // Only as the last child does the raised size reach beyond the chapter, whose own header stays
  // as it was.
  children.append(segmentUID);
  return withPayload(file, atom, children.join());
}

}  // namespace quillon::test
