// Where players find the top-level elements of a Matroska file's Segment, and what they hold:
// what a write into the chapters and tags must leave as it was (the segment information, the
// tracks, the attachments, the cues, and the chapters or tags it does not write).
//
// Players find an element as mkvextract does: through the SeekHead, and in file order until both
// a SeekHead and a Cluster have been met; a file without a SeekHead is read in file order to its
// end. An element the SeekHead does not name after that point is not found, nor is one past the
// end of the Segment. Only the element headers on that way are read, and the bytes of the elements asked
// for.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <vector>

namespace quillon {

struct TLayoutElement {
  uint32_t ID = 0;
  int64_t Start = 0;
  int64_t End = 0;  // past its last byte
  // Whether it lies inside the Segment as the Segment's size has it.
  bool InsideSegment = true;
  // What it holds, as a digest of its ID and its data (not its size field, which a tool may write
  // in another length): all of it, or of an element of many megabytes its first and last
  // megabyte and its size.
  QByteArray Digest;
};

struct TSegmentLayout {
  // False when the way to the elements could not be read (damage, a cluster of unknown size
  // that must be passed): nothing is then known of them.
  bool Read = false;
  // The elements of the IDs asked for that players find, in file order.
  std::vector<TLayoutElement> Found;

  std::vector<const TLayoutElement *> Of(uint32_t id) const;
};

// The layout of `file` for the elements of the IDs `ids`.
TSegmentLayout ReadSegmentLayout(const QString &file, const std::vector<uint32_t> &ids);
// The same of an open device (or one it opens for reading).
TSegmentLayout ReadSegmentLayout(QIODevice &device, const std::vector<uint32_t> &ids);

// The Matroska name of a top-level element ("Tracks"), for the user.
QString TopLevelElementName(uint32_t id);

// The first element of the IDs `ids` that `before` finds and `after` does not find as it was
// (the same data, inside the Segment, found as players find it), as a sentence; empty when none.
QString LeftAloneDifference(const TSegmentLayout &before, const TSegmentLayout &after,
                            const std::vector<uint32_t> &ids);

}  // namespace quillon
