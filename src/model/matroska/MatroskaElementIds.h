// Matroska element IDs, with their length marker bits, as Matroska publishes them: one table for
// the reader and for what a write into a file may change.
#pragma once

#include <cstdint>

namespace quillon::mkvid {

// Every element this program knows, wherever it stands: X(name, id) for each, expanded into the
// enum below (idName) and into IsKnownId. Any other ID is an element of a later Matroska version
// or of another program. TagDefaultBogus is what some old muxers wrote for TagDefault.
#define QUILLON_MATROSKA_ELEMENTS(X)  \
  X(EBML, 0x1A45DFA3)                 \
  X(Segment, 0x18538067)              \
  X(SeekHead, 0x114D9B74)             \
  X(Seek, 0x4DBB)                     \
  X(SeekID, 0x53AB)                   \
  X(SeekPosition, 0x53AC)             \
  X(Info, 0x1549A966)                 \
  X(TimestampScale, 0x2AD7B1)         \
  X(Duration, 0x4489)                 \
  X(SegmentUID, 0x73A4)               \
  X(Tracks, 0x1654AE6B)               \
  X(TrackEntry, 0xAE)                 \
  X(TrackNumber, 0xD7)                \
  X(TrackUID, 0x73C5)                 \
  X(TrackType, 0x83)                  \
  X(FlagEnabled, 0xB9)                \
  X(FlagDefault, 0x88)                \
  X(DefaultDuration, 0x23E383)        \
  X(CodecID, 0x86)                    \
  X(Chapters, 0x1043A770)             \
  X(EditionEntry, 0x45B9)             \
  X(EditionUID, 0x45BC)               \
  X(EditionFlagHidden, 0x45BD)        \
  X(EditionFlagDefault, 0x45DB)       \
  X(EditionFlagOrdered, 0x45DD)       \
  X(EditionDisplay, 0x4520)           \
  X(EditionString, 0x4521)            \
  X(EditionLanguageIETF, 0x45E4)      \
  X(ChapterAtom, 0xB6)                \
  X(ChapterUID, 0x73C4)               \
  X(ChapterStringUID, 0x5654)         \
  X(ChapterTimeStart, 0x91)           \
  X(ChapterTimeEnd, 0x92)             \
  X(ChapterFlagHidden, 0x98)          \
  X(ChapterFlagEnabled, 0x4598)       \
  X(ChapterSegmentUID, 0x6E67)        \
  X(ChapterSkipType, 0x4588)          \
  X(ChapterSegmentEditionUID, 0x6EBC) \
  X(ChapterPhysicalEquiv, 0x63C3)     \
  X(ChapterTrack, 0x8F)               \
  X(ChapterTrackNumber, 0x89)         \
  X(ChapterDisplay, 0x80)             \
  X(ChapString, 0x85)                 \
  X(ChapLanguage, 0x437C)             \
  X(ChapLanguageIETF, 0x437D)         \
  X(ChapCountry, 0x437E)              \
  X(ChapProcess, 0x6944)              \
  X(ChapProcessCodecID, 0x6955)       \
  X(ChapProcessPrivate, 0x450D)       \
  X(ChapProcessCommand, 0x6911)       \
  X(ChapProcessTime, 0x6922)          \
  X(ChapProcessData, 0x6933)          \
  X(Tags, 0x1254C367)                 \
  X(Tag, 0x7373)                      \
  X(Targets, 0x63C0)                  \
  X(TargetTypeValue, 0x68CA)          \
  X(TargetType, 0x63CA)               \
  X(TagTrackUID, 0x63C5)              \
  X(TagEditionUID, 0x63C9)            \
  X(TagChapterUID, 0x63C4)            \
  X(TagAttachmentUID, 0x63C6)         \
  X(SimpleTag, 0x67C8)                \
  X(TagName, 0x45A3)                  \
  X(TagLanguage, 0x447A)              \
  X(TagLanguageIETF, 0x447B)          \
  X(TagDefault, 0x4484)               \
  X(TagDefaultBogus, 0x44B4)          \
  X(TagString, 0x4487)                \
  X(TagBinary, 0x4485)                \
  X(Cluster, 0x1F43B675)              \
  X(Cues, 0x1C53BB6B)                 \
  X(Timestamp, 0xE7)                  \
  X(SilentTracks, 0x5854)             \
  X(Position, 0xA7)                   \
  X(PrevSize, 0xAB)                   \
  X(SimpleBlock, 0xA3)                \
  X(BlockGroup, 0xA0)                 \
  X(Block, 0xA1)                      \
  X(BlockDuration, 0x9B)              \
  X(EncryptedBlock, 0xAF)             \
  X(Void, 0xEC)                       \
  X(CRC32, 0xBF)                      \
  X(Attachments, 0x1941A469)          \
  X(AttachedFile, 0x61A7)             \
  X(FileDescription, 0x467E)          \
  X(FileName, 0x466E)                 \
  X(FileMediaType, 0x4660)            \
  X(FileData, 0x465C)                 \
  X(FileUID, 0x46AE)

enum : uint32_t {
#define QUILLON_MATROSKA_ENUM_ENTRY(name, value) id##name = value,
  QUILLON_MATROSKA_ELEMENTS(QUILLON_MATROSKA_ENUM_ENTRY)
#undef QUILLON_MATROSKA_ENUM_ENTRY
};

// The EBML header's element that names the kind of file ("matroska", "webm"). Only the header
// is searched for it: to the walk of the Segment it stays an element of another place, passed
// over as one unknown.
enum : uint32_t { idDocType = 0x4282 };

// Whether `id` is one of the elements of the list above. An element unknown to this program goes
// anywhere: EBML lets any element hold it, and a reader passes it by its size.
constexpr bool IsKnownId(uint32_t id) {
  switch (id) {
#define QUILLON_MATROSKA_KNOWN_CASE(name, value) case id##name:
    QUILLON_MATROSKA_ELEMENTS(QUILLON_MATROSKA_KNOWN_CASE)
#undef QUILLON_MATROSKA_KNOWN_CASE
    return true;
    default:
      return false;
  }
}

// The elements a Segment holds at its top level (besides Voids and CRC-32s): what a walk that
// lost its way looks for, and what may follow a Cluster of unknown size.
inline bool IsTopLevel(uint32_t id) {
  switch (id) {
    case idSeekHead:
    case idInfo:
    case idTracks:
    case idChapters:
    case idTags:
    case idCluster:
    case idCues:
    case idAttachments:
      return true;
    default:
      return false;
  }
}

// The elements a Cluster holds: a Cluster of unknown size (as live recordings write them) ends
// before the first element that is none of these.
inline bool IsClusterChild(uint32_t id) {
  switch (id) {
    case idTimestamp:
    case idSilentTracks:
    case idPosition:
    case idPrevSize:
    case idSimpleBlock:
    case idBlockGroup:
    case idEncryptedBlock:
    case idVoid:
    case idCRC32:
      return true;
    default:
      return false;
  }
}

}  // namespace quillon::mkvid
