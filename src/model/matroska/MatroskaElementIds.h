// Matroska element IDs, with their length marker bits, as Matroska publishes them: one table for
// the reader and for what a write into a file may change.
#pragma once

#include <cstdint>

namespace quillon::mkvid {

enum : uint32_t {
  idEBML = 0x1A45DFA3,
  idSegment = 0x18538067,
  idSeekHead = 0x114D9B74,
  idSeek = 0x4DBB,
  idSeekID = 0x53AB,
  idSeekPosition = 0x53AC,
  idInfo = 0x1549A966,
  idTimestampScale = 0x2AD7B1,
  idDuration = 0x4489,
  idSegmentUID = 0x73A4,
  idTracks = 0x1654AE6B,
  idTrackEntry = 0xAE,
  idTrackNumber = 0xD7,
  idTrackUID = 0x73C5,
  idTrackType = 0x83,
  idFlagEnabled = 0xB9,
  idFlagDefault = 0x88,
  idDefaultDuration = 0x23E383,
  idCodecID = 0x86,
  idChapters = 0x1043A770,
  idEditionEntry = 0x45B9,
  idEditionUID = 0x45BC,
  idEditionFlagHidden = 0x45BD,
  idEditionFlagDefault = 0x45DB,
  idEditionFlagOrdered = 0x45DD,
  idEditionDisplay = 0x4520,
  idEditionString = 0x4521,
  idEditionLanguageIETF = 0x45E4,
  idChapterAtom = 0xB6,
  idChapterUID = 0x73C4,
  idChapterStringUID = 0x5654,
  idChapterTimeStart = 0x91,
  idChapterTimeEnd = 0x92,
  idChapterFlagHidden = 0x98,
  idChapterFlagEnabled = 0x4598,
  idChapterSegmentUID = 0x6E67,
  idChapterSkipType = 0x4588,
  idChapterSegmentEditionUID = 0x6EBC,
  idChapterPhysicalEquiv = 0x63C3,
  idChapterTrack = 0x8F,
  idChapterTrackNumber = 0x89,
  idChapterDisplay = 0x80,
  idChapString = 0x85,
  idChapLanguage = 0x437C,
  idChapLanguageIETF = 0x437D,
  idChapCountry = 0x437E,
  idChapProcess = 0x6944,
  idChapProcessCodecID = 0x6955,
  idChapProcessPrivate = 0x450D,
  idChapProcessCommand = 0x6911,
  idChapProcessTime = 0x6922,
  idChapProcessData = 0x6933,
  idTags = 0x1254C367,
  idTag = 0x7373,
  idTargets = 0x63C0,
  idTargetTypeValue = 0x68CA,
  idTargetType = 0x63CA,
  idTagTrackUID = 0x63C5,
  idTagEditionUID = 0x63C9,
  idTagChapterUID = 0x63C4,
  idTagAttachmentUID = 0x63C6,
  idSimpleTag = 0x67C8,
  idTagName = 0x45A3,
  idTagLanguage = 0x447A,
  idTagLanguageIETF = 0x447B,
  idTagDefault = 0x4484,
  idTagDefaultBogus = 0x44B4,  // written for TagDefault by some old muxers
  idTagString = 0x4487,
  idTagBinary = 0x4485,
  idCluster = 0x1F43B675,
  idCues = 0x1C53BB6B,
  idTimestamp = 0xE7,
  idSilentTracks = 0x5854,
  idPosition = 0xA7,
  idPrevSize = 0xAB,
  idSimpleBlock = 0xA3,
  idBlockGroup = 0xA0,
  idBlock = 0xA1,
  idBlockDuration = 0x9B,
  idEncryptedBlock = 0xAF,
  idVoid = 0xEC,
  idCRC32 = 0xBF,
  idAttachments = 0x1941A469,
  idAttachedFile = 0x61A7,
  idFileDescription = 0x467E,
  idFileName = 0x466E,
  idFileMediaType = 0x4660,
  idFileData = 0x465C,
  idFileUID = 0x46AE,
};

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
