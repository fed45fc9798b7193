// Real Matroska files made with mkvmerge and damaged the ways users meet: a SeekHead entry
// overwritten, a Chapters element short of its last bytes, a file cut off by an interrupted copy.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace quillon::test {

// The UIDs of the file below: eight bytes each, as mkvmerge makes them.
constexpr uint64_t kEditionUID = 0x5E1D7A2C9B3F4E6Aull;
constexpr uint64_t kFirstChapterUID = 0x3C5A7E91D2B4F624ull;
constexpr uint64_t kChapterUIDStep = 0x0101010101010103ull;

// A Matroska file (subtitles only) with one edition of `count` chapters named "Chapter 01"...,
// one a second from 1 s on, and a tag; mkvmerge writes the Chapters before the clusters and the
// Tags at the end.
QByteArray matroskaWithChapters(const QString &folder, int count = 26);

enum class MatroskaDamage {
  SeekEntryOverwritten,   // 8 bytes of the SeekHead's entry for the Chapters become zeros
  ChaptersShortOf3Bytes,  // the Chapters element's last 3 bytes are gone, the rest follows on
  CutInsideTheChapters,   // the file ends in the middle of the Chapters element
  CutInsideTheClusters,   // the file ends in its first cluster
  ChaptersUnreadable,     // the SeekHead entry and the Chapters element's header are zeros
  TagsEntryOverwritten,   // 8 bytes of the SeekHead's entry for the Tags become zeros
  TagsUnreadable,         // that entry and the Tags element's header are zeros
};

struct DamagedMatroska {
  QByteArray bytes;
  int64_t damageStart = 0;    // the first byte changed or, for a cut, where the file now ends
  int64_t chaptersStart = 0;  // where the Chapters element begins (in the intact file too)
  int64_t chaptersLast = 0;   // its last byte in the intact file
  int64_t tagsStart = 0;      // where the Tags element begins
};

DamagedMatroska damageMatroska(const QByteArray &intact, MatroskaDamage damage);

// The chapter XML mkvextract writes for the file, or an empty array when it writes none.
QByteArray mkvextractChapters(const QString &path);
// The tags XML mkvextract writes for the file, or an empty array when it writes none.
QByteArray mkvextractTags(const QString &path);

// One element of a Matroska file, as a walk through the elements that hold others finds it
// (clusters are not entered).
struct MatroskaElementAt {
  uint32_t id = 0;
  int64_t start = 0;
  int64_t sizePosition = 0;
  int sizeLength = 0;
  int64_t last = 0;
  int parent = -1;  // index in the list; -1 at the file's top level
};
std::vector<MatroskaElementAt> matroskaElements(const QByteArray &bytes);

// The file with one size byte of the `occurrence`-th element `id` (counted from 0 in file order)
// changed: the last byte of the size raised by `delta` (lowered when negative), as a bit that
// flips on a disk does.
QByteArray withSizeByteChanged(const QByteArray &bytes, uint32_t id, int occurrence, int delta);
// The file with the last data byte of that element set to `value`.
QByteArray withLastDataByte(const QByteArray &bytes, uint32_t id, int occurrence, uint8_t value);
// The same with the size's last byte set so that the element ends `bytesPast` bytes after the
// end of the element that holds it.
QByteArray withSizeRunningPast(const QByteArray &bytes, uint32_t id, int occurrence, int bytesPast);

// The file with its SegmentUID holding `size` bytes (0xA0, 0xA1, ...), as muxers other than
// mkvmerge may write it; a negative size leaves none (a Void takes its place). The writing
// application's name in the same segment information gives or takes the difference, so that
// nothing after it moves.
QByteArray withSegmentUidOfSize(const QByteArray &bytes, int size);
// The hex text of those bytes, as this program keeps a UID.
QString segmentUidOfSizeHex(int size);

// Which sizes a live recording (as streaming recorders and ffmpeg's "-live 1" write it) leaves
// unknown.
enum class LiveSizes {
  ClustersAndSegment,  // every cluster's and the segment's
  LastCluster,         // the last cluster's only
  Segment,             // the segment's only
};
// An mkvmerge file as a live recording writes it: those sizes set to "unknown", each size field
// keeping its length, so that nothing else moves.
QByteArray asLiveRecording(const QByteArray &bytes, LiveSizes sizes);
// An mkvmerge file as recorders write it live with sizes of eight bytes (ffmpeg's "-live 1"):
// the segment's and every cluster's size field becomes the marker 0x01FFFFFFFFFFFFFF, so that
// what follows each cluster's head moves on; the SeekHead's entries follow what moved. With
// `chaptersAfterClusters` the Chapters go after the clusters, a Void in their old place and their
// SeekHead entry a Void too (found in file order only, as a recorder that writes them last leaves
// them). Made for files whose clusters come last (mkvmerge's "--cues 0:none" and no tags), which
// mkvextract and mkvpropedit read.
QByteArray asLiveRecordingWithLongSizes(const QByteArray &bytes, bool chaptersAfterClusters = false);
// An mkvmerge file damaged inside its `occurrence`-th cluster (counted from 0): the one-byte ID
// of the block after the cluster's timestamp becomes 0x81, which Matroska does not define, as a
// flipped byte on a disk makes it. Its size stays, so other programs read past it as an unknown
// element; where a cluster of unknown size ends cannot be told then.
QByteArray withClusterChildDamaged(const QByteArray &bytes, int occurrence);

}  // namespace quillon::test
