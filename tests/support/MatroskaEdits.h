// Edits of a Matroska file that keep its length and every size in it: an element replaced by
// another of the same length (a Void, a checksum, one of another ID), or its children rearranged.
// What a file made by mkvmerge becomes with them is a valid but unusual file, or, with an ID a
// damaged byte made, one as a disk leaves it.
#pragma once

#include "support/DamagedMatroska.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace quillon::test {

// An element of exactly `total` bytes: the size field takes what the ID and payload leave.
QByteArray filling(uint32_t id, const QByteArray &payload, qsizetype total);
// An element that holds zero bytes, `total` bytes long.
QByteArray emptyElement(uint32_t id, qsizetype total);
QByteArray voidOf(qsizetype total);
// What goes first in an element where EBML allows a checksum, `room` bytes long: the checksum of
// what follows it in the element (`rest`), after it a Void where the checksum leaves room.
QByteArray checksumBefore(const QByteArray &rest, qsizetype room);
// The ID of the element whose bytes begin `element`.
uint32_t idOf(const QByteArray &element);

// One element of a file: its place, its header and the bytes of each element it holds.
struct ElementParts {
  MatroskaElementAt at;
  QByteArray header;
  QList<QByteArray> children;
  qsizetype total() const { return qsizetype(at.last - at.start + 1); }
};
// The `occurrence`-th element `id` of a file (from 0, in file order).
ElementParts partsOf(const QByteArray &file, uint32_t id, int occurrence);

// The file with the element replaced by bytes of the same length.
QByteArray withElement(const QByteArray &file, const ElementParts &parts, const QByteArray &replacement);
// The element with another payload of the same length.
QByteArray withPayload(const QByteArray &file, const ElementParts &parts, const QByteArray &payload);
// The element with another ID and the same payload (its size field takes up the ID's length).
QByteArray withID(const QByteArray &file, const ElementParts &parts, uint32_t id);

// Shapes that in-place editors and other muxers leave, made from an mkvmerge file that holds
// chapters and tags (and the Voids mkvmerge leaves in its Segment):
// - The `voidOccurrence`-th Void (from 0, in file order) of the Segment's top level holding
//   `element` first, a Void after it in the room it leaves (as a second Chapters or Tags element
//   that another program wrote stands).
QByteArray withElementInVoid(const QByteArray &file, int voidOccurrence, const QByteArray &element);
// - The SeekHead's entry for `id` pointing to the `voidOccurrence`-th Void of the Segment's top
//   level (as an editor leaves it that voided the element there).
QByteArray withSeekEntryToVoid(const QByteArray &file, uint32_t id, int voidOccurrence);
// - The `atomOccurrence`-th chapter's ChapterSegmentUID moved behind its other elements, its size
//   raised by `bytesPast` so that it runs into the element after the chapter.
QByteArray withSegmentUIDRunningOn(const QByteArray &file, int atomOccurrence, int bytesPast);

}  // namespace quillon::test
