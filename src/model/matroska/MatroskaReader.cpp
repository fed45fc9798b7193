#include "model/matroska/MatroskaReader.h"

#include "model/matroska/MatroskaElementIds.h"
#include "model/matroska/ReadAheadFile.h"

#include "model/base/FileHelpers.h"
#include "model/base/ModelTexts.h"

#include "model/chapters/DisplayLanguages.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/language/LanguageCodes.h"
#include "model/language/LanguageTags.h"
#include "model/tags/MatroskaTags.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <unordered_set>

namespace quillon {

namespace {

using namespace mkvid;

// Attachment data larger than this stays on disk.
constexpr int64_t kMaxAttachmentData = 1100000000;
// A single text or binary value beyond this is not a tag or a chapter name but damage.
constexpr int64_t kMaxValueSize = 16 * 1024 * 1024;
// Nested chapter atoms and SimpleTags deeper than this are refused (real files use a few).
constexpr int kMaxNesting = 100;
// Chained SeekHeads followed at most; real files have one or two.
constexpr int kMaxSeekHeads = 64;
// Bounds on the lazily built cluster index, so that a file of tiny clusters or blocks cannot
// make it grow without end.
constexpr size_t kMaxClusters = 4000000;
constexpr size_t kMaxBlocksPerCluster = 1000000;
// Stands for "no video block yet" in the first-video-time search (ticks).
constexpr int64_t kNoVideoTime = 10000000000000;

class EMatroskaError : public std::runtime_error {
public:
  explicit EMatroskaError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

QString damageText(int64_t position, const QString &what) {
  return GetMdlText(Mdl::DamagedMatroskaDataAt).arg(position).arg(what);
}

[[noreturn]] void damaged(int64_t position, const QString &what) {
  throw EMatroskaError(damageText(position, what));
}

QString messageOf(const std::exception &error) {
  return QString::fromStdString(error.what());
}

// Chapter and tag elements that hold others: cut short by damage, they still hold what comes
// before it (as a file cut inside its chapters does).
bool isChaptersOrTagsMaster(uint32_t id) {
  switch (id) {
    case idEditionEntry:
    case idEditionDisplay:
    case idChapterAtom:
    case idChapterTrack:
    case idChapterDisplay:
    case idChapProcess:
    case idChapProcessCommand:
    case idTag:
    case idTargets:
    case idSimpleTag:
      return true;
    default:
      return false;
  }
}

// The children that each element of the chapters, the tags and the SeekHead may hold: where a walk
// through such an element meets damage, it goes on at the next of these that can be found.
std::span<const uint32_t> knownChildren(uint32_t parent) {
  static constexpr uint32_t chapters[] = {idEditionEntry};
  static constexpr uint32_t edition[] = {idEditionUID,         idEditionFlagHidden, idEditionFlagDefault,
                                         idEditionFlagOrdered, idEditionDisplay,    idChapterAtom};
  static constexpr uint32_t editionDisplay[] = {idEditionString, idEditionLanguageIETF};
  static constexpr uint32_t atom[] = {idChapterUID,           idChapterStringUID,  idChapterTimeStart,
                                      idChapterTimeEnd,       idChapterFlagHidden, idChapterFlagEnabled,
                                      idChapterSegmentUID,    idChapterSkipType,   idChapterSegmentEditionUID,
                                      idChapterPhysicalEquiv, idChapterTrack,      idChapterDisplay,
                                      idChapProcess,          idChapterAtom};
  static constexpr uint32_t track[] = {idChapterTrackNumber};
  static constexpr uint32_t display[] = {idChapString, idChapLanguage, idChapLanguageIETF, idChapCountry};
  static constexpr uint32_t process[] = {idChapProcessCodecID, idChapProcessPrivate, idChapProcessCommand};
  static constexpr uint32_t command[] = {idChapProcessTime, idChapProcessData};
  static constexpr uint32_t tags[] = {idTag};
  static constexpr uint32_t tag[] = {idTargets, idSimpleTag};
  static constexpr uint32_t targets[] = {idTargetTypeValue, idTargetType,    idTagTrackUID,
                                         idTagEditionUID,   idTagChapterUID, idTagAttachmentUID};
  static constexpr uint32_t simpleTag[] = {idTagName,         idTagLanguage, idTagLanguageIETF, idTagDefault,
                                           idTagDefaultBogus, idTagString,   idTagBinary,       idSimpleTag};
  static constexpr uint32_t seekHead[] = {idSeek};
  static constexpr uint32_t seek[] = {idSeekID, idSeekPosition};
  switch (parent) {
    case idChapters:
      return chapters;
    case idEditionEntry:
      return edition;
    case idEditionDisplay:
      return editionDisplay;
    case idChapterAtom:
      return atom;
    case idChapterTrack:
      return track;
    case idChapterDisplay:
      return display;
    case idChapProcess:
      return process;
    case idChapProcessCommand:
      return command;
    case idTags:
      return tags;
    case idTag:
      return tag;
    case idTargets:
      return targets;
    case idSimpleTag:
      return simpleTag;
    case idSeekHead:
      return seekHead;
    case idSeek:
      return seek;
    default:
      return {};
  }
}

bool isKnownChild(uint32_t parent, uint32_t id) {
  const std::span<const uint32_t> known = knownChildren(parent);
  return std::find(known.begin(), known.end(), id) != known.end();
}

// Voids and checksums go anywhere (a checksum is 4 bytes).
bool goesAnywhere(const EBMLElement &element) {
  return element.ID == idVoid || (element.ID == idCRC32 && element.Size == 4);
}

// Whether `parent` may hold an element `id`: for the Segment its top-level elements, for an
// element of the chapters, the tags or the SeekHead what Matroska lists for it.
bool mayHold(const EBMLElement &parent, uint32_t id) {
  return parent.ID == idSegment ? IsTopLevel(id) : isKnownChild(parent.ID, id);
}

// A plain value of an ID that Matroska places elsewhere, as one flipped bit of a value's ID makes
// it: it cannot be valid where it stands, but it tells nothing of where the element that holds it
// ends.
bool isForeignValue(const EBMLElement &parent, uint32_t id) {
  return IsKnownId(id) && !mayHold(parent, id) && id != idVoid && id != idCRC32 && !IsTopLevel(id) &&
         knownChildren(id).empty();
}

// The Segment's own elements all have 4-byte IDs (as any later ones will): a shorter unknown ID
// there is a damaged byte, not an element.
bool fitsAsUnknown(const EBMLElement &element, const EBMLElement &parent) {
  return parent.ID != idSegment || element.IDLength == 4;
}

// Enough elements to tell them from chance bytes, few enough to keep a search linear.
constexpr int kChildrenChecked = 16;

// An element that the element holding it cannot hold (where all it may hold is known): the one
// before it ended in the wrong place. Voids, checksums and elements unknown to this reader go
// anywhere.
bool isStranger(uint32_t parent, uint32_t id) {
  return !knownChildren(parent).empty() && !isKnownChild(parent, id) && id != idVoid && id != idCRC32 &&
         IsKnownId(id);
}

// A checksum is 4 bytes, a number at most 8: a larger size is damage, not a value.
bool hasImpossibleSize(const EBMLElement &element) {
  switch (element.ID) {
    case idCRC32:
      return element.Size != 4;
    case idSeekPosition:
    case idEditionUID:
    case idEditionFlagHidden:
    case idEditionFlagDefault:
    case idEditionFlagOrdered:
    case idChapterUID:
    case idChapterTimeStart:
    case idChapterTimeEnd:
    case idChapterFlagHidden:
    case idChapterFlagEnabled:
    case idChapterSkipType:
    case idChapterSegmentEditionUID:
    case idChapterPhysicalEquiv:
    case idChapterTrackNumber:
    case idChapProcessCodecID:
    case idChapProcessTime:
    case idTargetTypeValue:
    case idTagTrackUID:
    case idTagEditionUID:
    case idTagChapterUID:
    case idTagAttachmentUID:
    case idTagDefault:
    case idTagDefaultBogus:
      return element.Size > 8;
    default:
      return false;
  }
}

// Notes beyond this many are summed up in one: a file of garbage must not make a report of
// thousands of lines.
constexpr qsizetype kMaxDamageNotes = 8;

int64_t clampToInt64(uint64_t value) {
  return value > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                               : int64_t(value);
}

int64_t saturate(__int128 value) {
  if (value > std::numeric_limits<int64_t>::max())
    return std::numeric_limits<int64_t>::max();
  if (value < std::numeric_limits<int64_t>::min())
    return std::numeric_limits<int64_t>::min();
  return int64_t(value);
}

int64_t ticksToNs(int64_t ticks, int64_t scale) {
  return saturate(__int128(ticks) * scale);
}

}  // namespace

// --- EBML layer -----------------------------------------------------------------------------

namespace {

uint64_t bigEndian(QByteArrayView bytes) {
  uint64_t value = 0;
  for (const char byte : bytes) value = (value << 8) | uint8_t(byte);
  return value;
}

}  // namespace

// `count` bytes at `position`; fewer only where the file ends. Each byte of the file is read
// from the disk at most once however often the walk comes back to it.
QByteArray TMatroska_Parser::readAt(int64_t position, int64_t count) {
  QByteArray bytes;
  if (!m_reader->Read(position, count, bytes))
    damaged(position, GetMdlText(Mdl::FileCannotBeReadHere));
  return bytes;
}

// The same without a copy, valid until the next read.
QByteArrayView TMatroska_Parser::viewAt(int64_t position, int64_t count) {
  QByteArrayView view;
  if (!m_reader->View(position, count, view))
    damaged(position, GetMdlText(Mdl::FileCannotBeReadHere));
  return view;
}

EBMLElement TMatroska_Parser::readHeader(int64_t position, int64_t parentLast) {
  const int64_t last = std::min(parentLast, m_fileSize - 1);
  if (position < 0 || position > last - 1)
    damaged(position, GetMdlText(Mdl::HeaderRunsPastParent));
  const QByteArrayView bytes = viewAt(position, std::min<int64_t>(12, last - position + 1));
  const auto byte = [&](int index) { return uint8_t(bytes.at(index)); };
  if (bytes.size() < 2)
    damaged(position, GetMdlText(Mdl::FileCannotBeReadHere));

  EBMLElement element;
  element.Start = position;
  if (byte(0) == 0)
    damaged(position, GetMdlText(Mdl::IdHasNoLengthMarker));
  element.IDLength = uint8_t(std::countl_zero(byte(0)) + 1);
  if (element.IDLength > 4)
    damaged(position, GetMdlText(Mdl::IdLongerThan4Bytes));
  if (bytes.size() < element.IDLength + 1)
    damaged(position, GetMdlText(Mdl::HeaderRunsPastParent));
  for (int i = 0; i < element.IDLength; ++i) element.ID = (element.ID << 8) | byte(i);

  element.SizePosition = position + element.IDLength;
  const uint8_t first = byte(element.IDLength);
  if (first == 0)
    damaged(element.SizePosition, GetMdlText(Mdl::SizeHasNoLengthMarker));
  element.SizeLength = uint8_t(std::countl_zero(first) + 1);
  if (bytes.size() < element.IDLength + element.SizeLength)
    damaged(position, GetMdlText(Mdl::HeaderRunsPastParent));
  uint64_t size = first & (0xFFu >> element.SizeLength);
  for (int i = 1; i < element.SizeLength; ++i) size = (size << 8) | byte(element.IDLength + i);
  element.DataStart = element.SizePosition + element.SizeLength;

  // All value bits set is EBML's "unknown size": the element runs to the end of its parent
  // (a caller that knows better, as for a Cluster, narrows it down).
  const uint64_t unknown = (uint64_t(1) << (7 * element.SizeLength)) - 1;
  if (size == unknown) {
    element.UnknownSize = true;
    size = uint64_t(std::max<int64_t>(0, parentLast - element.DataStart + 1));
  }
  element.Size = int64_t(size);  // below 2^56
  element.Last = element.DataStart + element.Size - 1;
  return element;
}

EBMLElement TMatroska_Parser::readChild(int64_t position, const EBMLElement &parent) {
  EBMLElement element = readHeader(position, parent.Last);
  if (element.Last > parent.Last)
    damaged(position, GetMdlText(Mdl::ElementLargerThanHolder));
  return element;
}

bool TMatroska_Parser::readNextChild(int64_t position, const EBMLElement &parent, EBMLElement &child) {
  if (!recovering()) {
    child = readChild(position, parent);
    return true;
  }
  for (;;) {
    QString damage;
    try {
      child = readHeader(position, parent.Last);
      if (isStranger(parent.ID, child.ID) && heldFurtherOut(child.ID) &&
          looksLikeElement(position, Segment.Last)) {
        // The element that seems to hold it is larger than it really is: the walk that reads
        // that element goes on at this one (see m_stray).
        noteDamage(damageText(position, GetMdlText(Mdl::ElementInsideOneThatCannotHoldIt)),
                   GetMdlText(Mdl::ReadingWentOnAtIt));
        m_stray = position;
        return false;
      }
      if (isStranger(parent.ID, child.ID) || (!IsKnownId(child.ID) && !passesAsUnknown(child, parent))) {
        damage = damageText(position, GetMdlText(Mdl::ElementWhereItDoesNotBelong));
      } else if (hasImpossibleSize(child)) {
        // A damaged byte of the element before, read as an ID: skipping the size it seems to
        // have would skip the elements that follow.
        damage = damageText(position, GetMdlText(Mdl::ElementTooLongForKind));
      } else if (child.IDLength == 1 && child.Size > 0 && !knownChildren(child.ID).empty() &&
                 !holdsKnownChildFirst(child, std::min(child.Last, parent.Last), child.Last <= parent.Last) &&
                 !holdsKnownChildAfterDamage(child, parent)) {
        // The same for a one-byte ID of an element that holds others, told by what it holds.
        damage = damageText(position, GetMdlText(Mdl::ElementNotHoldingWhatKindHolds));
      } else if (child.Last <= parent.Last) {
        if (!IsKnownId(child.ID) &&
            (isChaptersOrTagsMaster(parent.ID) || parent.ID == idChapters || parent.ID == idTags))
          note(NoteKind::UnknownElement, GetMdlText(Mdl::UnknownElementPassedOver)
                                             .arg(position)
                                             .arg(QString::number(child.ID, 16).toUpper())
                                             .arg(child.Last - child.Start + 1));
        return true;
      } else if (isChaptersOrTagsMaster(child.ID) && holdsKnownChildFirst(child, parent.Last, false)) {
        if (!m_overrunNoted) {
          m_overrunNoted = true;
          noteDamage(damageText(position, GetMdlText(Mdl::ElementRunsPastHolder)),
                     GetMdlText(Mdl::ReadUpToThere));
        }
        child.Last = parent.Last;
        child.Size = child.Last - child.DataStart + 1;
        return true;
      } else {
        damage = damageText(position, GetMdlText(Mdl::ElementLargerThanHolder));
      }
    } catch (const EMatroskaError &error) {
      damage = messageOf(error);
    }
    // Damage costs only what it covers: the walk goes on at the next element that the one
    // holding it may hold, as far as one can be found.
    const int64_t next = resyncChild(position + 1, parent);
    noteDamage(damage,
               next < 0 ? GetMdlText(Mdl::RestOfHolderLeft) : GetMdlText(Mdl::ReadingWentOnAtByte).arg(next));
    if (next < 0)
      return false;
    position = next;
  }
}

bool TMatroska_Parser::holdsKnownChildFirst(const EBMLElement &element, int64_t limit, bool foreignValues) {
  return element.DataStart < limit && reachesKnownChild(element.DataStart, element, limit, foreignValues);
}

bool TMatroska_Parser::holdsKnownChildAfterDamage(const EBMLElement &element, const EBMLElement &parent) {
  if (element.Last > parent.Last || (element.Last < parent.Last && !looksLikeChild(element.Last + 1, parent)))
    return false;
  return resyncChild(element.DataStart + 1, element) >= 0;
}

bool TMatroska_Parser::reachesKnownChild(int64_t position, const EBMLElement &parent, int64_t limit,
                                         bool foreignValues) {
  try {
    for (int passed = 0; passed < kChildrenChecked; ++passed) {
      if (position > limit)
        return true;
      const EBMLElement element = readHeader(position, limit);
      if (mayHold(parent, element.ID))
        return true;
      const bool passable =
          goesAnywhere(element) ||
          ((!IsKnownId(element.ID) || (foreignValues && isForeignValue(parent, element.ID))) &&
           fitsAsUnknown(element, parent));
      if (!passable || element.UnknownSize || element.Last > limit)
        return false;
      position = element.Last + 1;
    }
  } catch (const EMatroskaError &) {
  }
  return false;
}

bool TMatroska_Parser::passesAsUnknown(const EBMLElement &element, const EBMLElement &parent) {
  if (parent.ID != idSegment && knownChildren(parent.ID).empty())
    return true;  // what it holds is not listed: anything else is passed
  if (!fitsAsUnknown(element, parent) || element.UnknownSize || element.Last > parent.Last ||
      !reachesKnownChild(element.Last + 1, parent, parent.Last, false))
    return false;
  // A known element that begins inside the header is the real one: the byte before it is the
  // last of the element before, whose size lost it.
  for (int64_t position = element.Start + 1; position < element.DataStart; ++position)
    if (parent.ID == idSegment ? looksLikeTopLevel(position) : looksLikeChild(position, parent))
      return false;
  return true;
}

bool TMatroska_Parser::looksLikeTopLevel(int64_t position) {
  try {
    const EBMLElement element = readHeader(position, Segment.Last);
    return IsTopLevel(element.ID) && (element.ID == idCluster || element.Last <= Segment.Last);
  } catch (const EMatroskaError &) {
    return false;
  }
}

bool TMatroska_Parser::heldFurtherOut(uint32_t id) const {
  if (IsTopLevel(id))
    return true;
  for (size_t i = 0; i + 1 < m_openParents.size(); ++i)
    if (isKnownChild(m_openParents[i], id))
      return true;
  return false;
}

int64_t TMatroska_Parser::nextPosition(const EBMLElement &element) {
  if (m_stray <= element.Start || m_stray > element.Last)
    return element.Last + 1;
  return std::exchange(m_stray, -1);
}

void TMatroska_Parser::eachChild(const EBMLElement &parent, ChildHandler handle) {
  for (const EBMLElement child : childrenOf(parent)) {
    if (!recovering()) {
      handle(child);
      continue;
    }
    try {
      handle(child);
    } catch (const EMatroskaError &error) {
      noteDamage(messageOf(error), GetMdlText(Mdl::ItWasLeft));
    }
  }
}

void TMatroska_Parser::noteDamage(const QString &message, const QString &consequence) {
  if (Damage.size() > kMaxDamageNotes)
    return;
  if (Damage.size() == kMaxDamageNotes)
    Damage.append(GetMdlText(Mdl::FurtherDamageReadPast));
  else
    Damage.append(consequence.isEmpty() ? message : message + QLatin1Char(' ') + consequence);
}

void TMatroska_Parser::note(NoteKind kind, const QString &text) {
  qsizetype &count = m_noteCounts[size_t(kind)];
  if (count > kMaxDamageNotes)
    return;
  if (count < kMaxDamageNotes)
    Notes.append(text);
  else
    Notes.append(GetMdlText(kind == NoteKind::UnknownElement ? Mdl::FurtherElementsPassedOver
                                                             : Mdl::FurtherLanguagesNotValid));
  ++count;
}

void TMatroska_Parser::readGuarded(const std::function<void()> &read, const QString &consequence) {
  // Reads nest (the attachments a SeekHead leads to): each keeps its own state.
  const bool outerOverrun = std::exchange(m_overrunNoted, false);
  const int64_t outerStray = std::exchange(m_stray, -1);
  std::vector<uint32_t> outerParents = std::exchange(m_openParents, {});
  const auto restore = [&] {
    m_overrunNoted = outerOverrun;
    m_stray = outerStray;
    m_openParents = std::move(outerParents);
  };
  try {
    read();
  } catch (const EMatroskaError &error) {
    if (!recovering()) {
      restore();
      throw;
    }
    noteDamage(messageOf(error), consequence);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

int64_t TMatroska_Parser::resync(int64_t from) {
  constexpr int64_t kChunk = 64 * 1024;
  for (int64_t start = std::max<int64_t>(from, 0); start + 4 <= Segment.Last + 1; start += kChunk - 3) {
    // The chunks overlap by three bytes, so that no ID is missed where two of them meet.
    const QByteArray bytes = readAt(start, std::min(kChunk, Segment.Last + 1 - start));
    for (qsizetype i = 0; i + 4 <= bytes.size(); ++i) {
      if ((uint8_t(bytes[i]) & 0xF0) != 0x10 || !IsTopLevel(uint32_t(bigEndian(bytes.sliced(i, 4)))))
        continue;
      if (looksLikeTopLevel(start + i))
        return start + i;  // else bytes that only look like an ID: the search goes on
    }
  }
  return -1;
}

// A place to go on after damage inside `parent` must look like what it holds: an ID it may hold,
// a header that fits, and for an element that holds others, children it may hold. A one-byte ID
// of a plain value is too common in text and numbers to be taken alone: it is taken where it and
// the elements after it are all ones the parent may hold, up to the parent's end.
bool TMatroska_Parser::looksLikeChild(int64_t position, const EBMLElement &parent) {
  try {
    const EBMLElement element = readHeader(position, parent.Last);
    if (!isKnownChild(parent.ID, element.ID))
      return false;
    if (element.IDLength == 1 && knownChildren(element.ID).empty())
      return startsRunOfChildren(position, parent);
    return looksLikeElement(position, parent.Last);
  } catch (const EMatroskaError &) {
    return false;
  }
}

bool TMatroska_Parser::startsRunOfChildren(int64_t position, const EBMLElement &parent) {
  try {
    int64_t at = position;
    for (int checked = 0; checked < kChildrenChecked && at <= parent.Last; ++checked) {
      const EBMLElement child = readHeader(at, parent.Last);
      if (child.UnknownSize || child.Last > parent.Last || !isKnownChild(parent.ID, child.ID))
        return false;
      at = child.Last + 1;
    }
    return true;
  } catch (const EMatroskaError &) {
    return false;
  }
}

bool TMatroska_Parser::looksLikeElement(int64_t position, int64_t limit) {
  try {
    const EBMLElement element = readHeader(position, limit);
    if (element.UnknownSize || element.Last > limit)
      return false;
    if (knownChildren(element.ID).empty())
      return element.IDLength > 1;
    return element.Size > 0 && startsRunOfChildren(element.DataStart, element);
  } catch (const EMatroskaError &) {
    return false;
  }
}

int64_t TMatroska_Parser::resyncChild(int64_t from, const EBMLElement &parent) {
  if (knownChildren(parent.ID).empty())
    return -1;
  constexpr int64_t kChunk = 64 * 1024;
  for (int64_t start = from; start + 2 <= parent.Last + 1; start += kChunk - 3) {
    // The chunks overlap by three bytes, so that no ID is missed where two of them meet.
    const QByteArray bytes = readAt(start, std::min(kChunk, parent.Last + 1 - start));
    for (qsizetype i = 0; i + 2 <= bytes.size(); ++i) {
      const auto first = uint8_t(bytes[i]);
      const int length = std::countl_zero(first) + 1;
      if (first == 0 || length > 4 || i + length > bytes.size() ||
          !isKnownChild(parent.ID, uint32_t(bigEndian(bytes.sliced(i, length)))))
        continue;
      if (looksLikeChild(start + i, parent))
        return start + i;
    }
  }
  return -1;
}

// An element cut short with the file: what it holds up to there is still read.
void TMatroska_Parser::cutAtSegmentEnd(EBMLElement &element) {
  noteDamage(damageText(element.Start, GetMdlText(Mdl::ElementRunsPastSegment)),
             GetMdlText(Mdl::ReadUpToThere));
  element.Last = Segment.Last;
  element.Size = element.Last - element.DataStart + 1;
}

bool TMatroska_Parser::readTopLevel(int64_t &position, EBMLElement &element) {
  for (;;) {
    try {
      element = readHeader(position, Segment.Last);
      // A Segment holds only its own elements (and Voids): anything else at its top level is
      // where an element before it ended in the wrong place.
      if (recovering() && !IsTopLevel(element.ID) && element.ID != idVoid && element.ID != idCRC32 &&
          (IsKnownId(element.ID) || !passesAsUnknown(element, Segment)))
        damaged(position, GetMdlText(Mdl::ElementSegmentDoesNotHold));
      if (element.ID == idCluster) {
        if (element.UnknownSize)
          resolveClusterEnd(element, Segment.Last);
        element.Last = std::min(element.Last, Segment.Last);  // the last cluster of a cut file
        return true;
      }
      if (element.Last <= Segment.Last)
        return true;
      if (!recovering() || !IsTopLevel(element.ID))
        damaged(position, GetMdlText(Mdl::ElementRunsPastFile));
      cutAtSegmentEnd(element);
      return true;
    } catch (const EMatroskaError &error) {
      if (!recovering())
        throw;
      const int64_t next = resync(position + 1);
      noteDamage(messageOf(error), next < 0 ? GetMdlText(Mdl::NothingReadableFollows)
                                            : GetMdlText(Mdl::ReadingWentOnAtByte).arg(next));
      if (next < 0)
        return false;
      position = next;
    }
  }
}

// A Cluster of unknown size (as live recordings write them) ends before the first element that
// cannot be one of its children.
void TMatroska_Parser::resolveClusterEnd(EBMLElement &cluster, int64_t limit) {
  int64_t position = cluster.DataStart;
  while (position <= limit) {
    EBMLElement child;
    try {
      child = readHeader(position, limit);
    } catch (const EMatroskaError &) {
      break;
    }
    if (!IsClusterChild(child.ID))
      break;
    position = std::min(child.Last, limit) + 1;
  }
  cluster.Last = position - 1;
  cluster.Size = cluster.Last - cluster.DataStart + 1;
}

uint64_t TMatroska_Parser::readUInt(const EBMLElement &element) {
  if (element.Size == 0)
    return 0;
  if (element.Size > 8)
    damaged(element.Start, GetMdlText(Mdl::NumberLongerThan8Bytes));
  return bigEndian(viewAt(element.DataStart, element.Size));
}

double TMatroska_Parser::readFloat(const EBMLElement &element) {
  if (element.Size == 0)
    return 0;
  if (element.Size != 4 && element.Size != 8)
    damaged(element.Start, GetMdlText(Mdl::FloatNeither4Nor8Bytes));
  const uint64_t bits = bigEndian(viewAt(element.DataStart, element.Size));
  return element.Size == 4 ? double(std::bit_cast<float>(uint32_t(bits))) : std::bit_cast<double>(bits);
}

QByteArray TMatroska_Parser::readBytes(const EBMLElement &element, int64_t limit) {
  if (element.Size > limit)
    damaged(element.Start, GetMdlText(Mdl::ValueTooLarge));
  if (element.Size == 0)
    return {};
  QByteArray bytes = readAt(element.DataStart, element.Size);
  if (bytes.size() != element.Size)
    damaged(element.DataStart, GetMdlText(Mdl::FileCannotBeReadHere));
  return bytes;
}

// EBML strings may be padded with zero bytes after their text.
QString TMatroska_Parser::readText(const EBMLElement &element) {
  if (element.Size > kMaxValueSize)
    damaged(element.Start, GetMdlText(Mdl::ValueTooLarge));
  if (element.Size == 0)
    return {};
  const QByteArrayView bytes = viewAt(element.DataStart, element.Size);
  if (bytes.size() != element.Size)
    damaged(element.DataStart, GetMdlText(Mdl::FileCannotBeReadHere));
  const qsizetype end = bytes.indexOf('\0');
  return QString::fromUtf8(end >= 0 ? bytes.first(end) : bytes);
}

// Up to 8 bytes: the big-endian value in upper-case digits; longer values: lower-case digits.
QString TMatroska_Parser::readHex(const EBMLElement &element) {
  const QString hex = QString::fromLatin1(readBytes(element, kMaxValueSize).toHex());
  return element.Size <= 8 ? hex.toUpper() : hex;
}

// --- Opening and the Segment walk ----------------------------------------------------------

TMatroska_Parser::TMatroska_Parser(const QString &fileName, int flags)
    : TMatroska_Parser(std::make_unique<QFile>(fileName), flags) {}

TMatroska_Parser::TMatroska_Parser(std::unique_ptr<QFile> file, int flags)
    : Stream(std::move(file)), FileName(Stream->fileName()) {
  Flags = flags;
  // The walk ends once everything wanted is found; the ways of reading are not wanted elements
  // (kept in, reading past damage would walk every cluster of a film).
  WantedFlags = flags & ~(mpAttachmentsNoData | mpRecover);
  if (flags & (mpVideoStart | mpVideoTimes)) {
    Flags |= mpClusters;
    // The video track is chosen while the tracks are read, so the walk reads them too.
    WantedFlags = (WantedFlags & ~(mpVideoStart | mpVideoTimes)) | mpClusters | mpTracks;
  }
  if (Flags & (mpTracks | mpVideoStart | mpVideoTimes))
    TrackList = std::make_unique<std::vector<std::unique_ptr<TTrackEntry>>>();
  if (Flags & mpClusters)
    ClusterList = std::make_unique<std::vector<std::unique_ptr<TCluster>>>();
  try {
    open();
  } catch (const std::exception &error) {
    ErrorText = QString::fromStdString(error.what());
  } catch (...) {
    ErrorText = GetMdlText(Mdl::UnknownErrorReadingMatroska);
  }
}

TMatroska_Parser::~TMatroska_Parser() = default;

void TMatroska_Parser::open() {
  if (const QString reason = NotAFileReason(FileName); !reason.isEmpty())
    throw EMatroskaError(GetMdlText(Mdl::CannotOpenBecause).arg(FileName, reason));
  // Unbuffered: the reads go through the read-ahead blocks, which a buffered stream would only
  // copy once more.
  if (!Stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw EMatroskaError(GetMdlText(Mdl::CannotOpenBecause).arg(FileName, Stream->errorString()));
  m_fileSize = Stream->size();
  m_reader = std::make_unique<TReadAheadFile>(*Stream, m_fileSize);
  if (m_fileSize < 4 || viewAt(0, 4) != QByteArrayView("\x1A\x45\xDF\xA3"))
    return;  // not a Matroska file: no segment, no error

  const EBMLElement header = readHeader(0, m_fileSize - 1);
  readDocType(header);
  int64_t position = header.Last + 1;
  while (position < m_fileSize) {
    EBMLElement element = readHeader(position, m_fileSize - 1);
    if (element.ID == idSegment) {
      // A truncated file (an interrupted recording) keeps what it holds.
      if (element.Last > m_fileSize - 1) {
        if (recovering() && !element.UnknownSize)
          noteDamage(GetMdlText(Mdl::FileCutShort).arg(m_fileSize - 1).arg(element.Last),
                     GetMdlText(Mdl::ReadUpToThere));
        element.Last = m_fileSize - 1;
        element.Size = element.Last - element.DataStart + 1;
      }
      SegmentFound = true;
      Segment = element;
      walkSegment();
      return;
    }
    position = element.Last + 1;
  }
}

void TMatroska_Parser::readDocType(const EBMLElement &header) {
  // Damage in the header costs only the kind it names: the Segment is found without it.
  try {
    for (int64_t position = header.DataStart; position <= header.Last;) {
      const EBMLElement child = readHeader(position, header.Last);
      if (child.Last > header.Last)
        return;
      if (child.ID == idDocType) {
        DocType = readText(child);
        return;
      }
      position = child.Last + 1;
    }
  } catch (const EMatroskaError &) {
  }
}

void TMatroska_Parser::walkSegment() {
  bool seekHeadFollowed = false;
  int64_t position = Segment.DataStart;
  while (position <= Segment.Last && (WantedFlags != 0 || collectingMore())) {
    EBMLElement element;
    if (!readTopLevel(position, element))
      return;
    m_stray = -1;
    switch (element.ID) {
      case idChapters:
        if ((WantedFlags & mpChapters) || ((Flags & mpChapters) && collectingMore()))
          foundChapters(element);
        break;
      case idTags:
        if ((WantedFlags & mpTags) || ((Flags & mpTags) && collectingMore()))
          foundTags(element);
        break;
      case idSeekHead:
        if (!seekHeadFollowed) {
          seekHeadFollowed = true;
          readGuarded([&] { followSeekHeads(element); }, GetMdlText(Mdl::SeekHeadRestLeft));
        }
        break;
      case idInfo:
        if (!InfoFound) {
          InfoElement = element;
          readGuarded([&] { readInfo(element); }, GetMdlText(Mdl::SegmentInfoRestLeft));
          InfoFound = true;
          WantedFlags &= ~(mpDuration | mpSegmentUID);
        }
        break;
      case idTracks:
        if (WantedFlags & mpTracks) {
          TracksElement = element;
          readGuarded([&] { readTracks(element); }, GetMdlText(Mdl::TrackListRestLeft));
          WantedFlags &= ~mpTracks;
        }
        break;
      case idCluster:
        m_clusterMet = true;
        if (WantedFlags & mpClusters) {
          appendCluster(element);
          WantedFlags &= ~mpClusters;
        }
        break;
      default:
        break;
    }
    position = nextPosition(element);
  }
}

namespace {
// Adds `element` to `elements` in file order, unless it is there already.
void addInFileOrder(std::vector<EBMLElement> &elements, const EBMLElement &element) {
  const auto at = std::lower_bound(elements.begin(), elements.end(), element.Start,
                                   [](const EBMLElement &e, int64_t start) { return e.Start < start; });
  if (at == elements.end() || at->Start != element.Start)
    elements.insert(at, element);
}
}  // namespace

void TMatroska_Parser::foundChapters(const EBMLElement &element) {
  addInFileOrder(ChaptersElements, element);
  ChaptersFound = true;
  ChaptersElement = ChaptersElements.front();
  WantedFlags &= ~mpChapters;
}

void TMatroska_Parser::foundTags(const EBMLElement &element) {
  addInFileOrder(TagsElements, element);
  TagsFound = true;
  TagsElement = TagsElements.front();
  WantedFlags &= ~mpTags;
}

// Follows a SeekHead and the SeekHeads it refers to, each at most once.
void TMatroska_Parser::followSeekHeads(const EBMLElement &first) {
  std::unordered_set<int64_t> visited;
  EBMLElement current = first;
  for (int followed = 0; followed < kMaxSeekHeads; ++followed) {
    visited.insert(current.Start);
    int64_t next = -1;
    readSeekHead(current, next);
    if ((WantedFlags == 0 && !collectingMore()) || next < 0 || visited.count(next))
      return;
    current = readChild(next, Segment);
  }
}

void TMatroska_Parser::readSeekHead(const EBMLElement &seekHead, int64_t &nextSeekHead) {
  const auto accepted = [this](uint32_t id) {
    switch (id) {
      case idChapters:
        return (Flags & mpChapters) != 0;
      case idTags:
        return (Flags & mpTags) != 0;
      case idSeekHead:
        return true;
      case idInfo:
        return (Flags & (mpDuration | mpSegmentUID)) != 0;
      case idAttachments:
        return (Flags & mpAttachments) != 0;
      default:
        return false;
    }
  };

  for (const EBMLElement seek : childrenOf(seekHead)) {
    if (seek.ID != idSeek)
      continue;
    uint32_t seekID = 0;
    int64_t seekPosition = -1;
    bool wanted = false;
    for (const EBMLElement entry : childrenOf(seek)) {
      if (entry.ID == idSeekPosition) {
        const uint64_t value = readUInt(entry);
        seekPosition = value > uint64_t(Segment.Size) ? -1 : int64_t(value);
      } else if (entry.ID == idSeekID) {
        seekID =
            entry.Size >= 1 && entry.Size <= 4 ? uint32_t(bigEndian(viewAt(entry.DataStart, entry.Size))) : 0;
        wanted = accepted(seekID);
        if (!wanted)
          break;  // an entry for something not asked for: the rest of it is not read
      }
    }
    if (!wanted)
      continue;

    // The target must be the element the entry names, inside the Segment; a wrong pointer is
    // ignored and the walk may still find the element in file order.
    EBMLElement element;
    const auto leadsToTarget = [&] {
      if (seekPosition < 0 || Segment.DataStart + seekPosition > Segment.Last)
        return false;
      try {
        element = readHeader(Segment.DataStart + seekPosition, Segment.Last);
      } catch (const EMatroskaError &) {
        return false;
      }
      if (element.ID != seekID)
        return false;
      if (element.Last <= Segment.Last)
        return true;
      if (!recovering() || (seekID != idChapters && seekID != idTags))
        return false;
      cutAtSegmentEnd(element);
      return true;
    };
    if (!leadsToTarget()) {
      // In-place editors void an element they move or remove and may leave its entry: such an
      // entry is no damage, the element is looked for in file order all the same.
      const bool leadsToVoid = element.ID == idVoid && element.Last <= Segment.Last;
      if (recovering() && !leadsToVoid && (seekID == idChapters || seekID == idTags)) {
        const QString name = seekID == idChapters ? QStringLiteral("Chapters") : QStringLiteral("Tags");
        noteDamage(damageText(seek.Start, GetMdlText(Mdl::SeekHeadEntryLeadsNowhere).arg(name)),
                   GetMdlText(Mdl::LookedForInFileOrder));
      }
      continue;
    }

    switch (seekID) {
      case idChapters:
        foundChapters(element);
        break;
      case idTags:
        foundTags(element);
        break;
      case idInfo:
        if (!InfoFound) {
          InfoElement = element;
          readGuarded([&] { readInfo(element); }, GetMdlText(Mdl::SegmentInfoRestLeft));
          InfoFound = true;
          WantedFlags &= ~(mpDuration | mpSegmentUID);
        }
        break;
      case idAttachments:
        if (!AttachmentsFound) {
          AttachmentsFound = true;
          AttachmentsElement = element;
          readGuarded([&] { readAttachments(element); }, GetMdlText(Mdl::AttachmentsRestLeft));
          WantedFlags &= ~mpAttachments;
        }
        break;
      case idSeekHead:
        nextSeekHead = element.Start;
        break;
      default:
        break;
    }
    if (WantedFlags == 0 && !collectingMore())
      return;
  }
}

void TMatroska_Parser::readInfo(const EBMLElement &info) {
  for (const EBMLElement element : childrenOf(info)) {
    switch (element.ID) {
      case idTimestampScale: {
        const uint64_t scale = readUInt(element);
        if (scale > 0 && scale <= uint64_t(std::numeric_limits<int64_t>::max()))
          TimestampScale = int64_t(scale);
        break;
      }
      case idDuration:
        if (WantedFlags & mpDuration) {
          const double ns = readFloat(element) * double(TimestampScale);
          if (std::isfinite(ns) && std::fabs(ns) < 9.2e18)
            Duration = int64_t(std::nearbyint(ns));  // ties to even
        }
        break;
      case idSegmentUID:
        if (WantedFlags & mpSegmentUID)
          SegmentUID = readHex(element);
        break;
      default:
        break;
    }
  }
}

void TMatroska_Parser::readTracks(const EBMLElement &tracks) {
  if (!TrackList)
    TrackList = std::make_unique<std::vector<std::unique_ptr<TTrackEntry>>>();
  const bool chooseVideo = Flags & (mpVideoStart | mpVideoTimes);
  for (const EBMLElement entry : childrenOf(tracks)) {
    if (entry.ID != idTrackEntry)
      continue;
    TTrackEntry &track = *TrackList->emplace_back(std::make_unique<TTrackEntry>());
    track.Element = entry;
    for (const EBMLElement element : childrenOf(entry)) {
      switch (element.ID) {
        case idTrackType:
          track.TrackType = uint8_t(std::min<uint64_t>(readUInt(element), 255));
          break;
        case idCodecID:
          track.CodecID = readText(element);
          break;
        case idFlagDefault:
          track.FlagDefault = readFlag(element);
          break;
        case idFlagEnabled:
          track.FlagEnabled = readFlag(element);
          break;
        case idTrackNumber:
          track.TrackNumber = uint32_t(std::min<uint64_t>(readUInt(element), 0xFFFFFFFFu));
          break;
        case idTrackUID:
          track.TrackUID = readUInt(element);
          break;
        case idDefaultDuration:
          if (chooseVideo)
            track.DefaultDuration = clampToInt64(readUInt(element));
          break;
        default:
          break;
      }
    }
    if (chooseVideo && track.TrackType == 1 && track.FlagEnabled && track.FlagDefault) {
      VideoDefaultDuration = track.DefaultDuration;
      VideoTrackNumber = track.TrackNumber;
      VideoTrackUID = QString::number(track.TrackUID);
      return;
    }
  }
}

void TMatroska_Parser::readAttachments(const EBMLElement &attachments) {
  AttachmentList = std::make_unique<std::vector<std::unique_ptr<TAttachment>>>();
  for (const EBMLElement file : childrenOf(attachments)) {
    if (file.ID != idAttachedFile)
      continue;
    TAttachment &attachment = *AttachmentList->emplace_back(std::make_unique<TAttachment>());
    attachment.Element = file;
    bool hasData = false;
    for (const EBMLElement element : childrenOf(file)) {
      switch (element.ID) {
        case idFileDescription:
          attachment.Description = readText(element);
          break;
        case idFileName:
          attachment.FileName = readText(element);
          break;
        case idFileMediaType:
          attachment.MediaType = readText(element);
          break;
        case idFileUID:
          attachment.FileUID = readUInt(element);
          break;
        case idFileData:
          attachment.FileDataElement = element;
          hasData = true;
          break;
        default:
          break;
      }
    }
    // The size was checked against the file (it lies inside its parent) before this.
    if (hasData && !attachment.Data && !(Flags & mpAttachmentsNoData) &&
        attachment.FileDataElement.Size <= kMaxAttachmentData)
      attachment.Data =
          std::make_unique<QByteArray>(readBytes(attachment.FileDataElement, kMaxAttachmentData));
  }
}

// --- Chapters -------------------------------------------------------------------------------

bool TMatroska_Parser::ReadChapters(std::unique_ptr<TMkChapters> &chapters, bool append) {
  if (!chapters)
    chapters = std::make_unique<TMkChapters>();
  return ReadChapters(*chapters, append);
}

namespace {

int topLevelAtoms(const TMkChapters &chapters) {
  int count = 0;
  for (int i = 0; i < chapters.Count(); ++i) count += chapters.GetEdition(i)->Chapters.Count();
  return count;
}

}  // namespace

bool TMatroska_Parser::ReadChapters(TMkChapters &chapters, bool append) {
  ChaptersTarget = &chapters;
  ChaptersAppend = append;
  chapters.SetLoading(true, false);
  const qsizetype damageBefore = Damage.size();
  const int atomsBefore = topLevelAtoms(chapters);
  bool ok = false;
  try {
    if (!ChaptersFound || !Stream)
      throw EMatroskaError(GetMdlText(Mdl::FileHoldsNoChapters));
    int index = append ? chapters.Count() : 0;
    m_firstEditionRead = index;
    m_editionStarts.clear();
    m_atomStarts.clear();
    for (const EBMLElement &element : ChaptersElements)
      readGuarded([&] { readChaptersElement(chapters, element, index); },
                  GetMdlText(Mdl::ChaptersAfterItNotRead));
    ok = readPastDamage(damageBefore, topLevelAtoms(chapters) > atomsBefore);
  } catch (const std::exception &error) {
    ErrorText = messageOf(error);
  }
  chapters.SetLoading(false, ok);
  chapters.LoadNotes.clear();
  if (ok)
    noteWhatWasRead(chapters);
  ChaptersTarget = nullptr;
  return ok;
}

void TMatroska_Parser::noteWhatWasRead(TMkChapters &chapters) {
  const auto byteOf = [this](bool edition, qsizetype order) {
    const std::vector<int64_t> &starts = edition ? m_editionStarts : m_atomStarts;
    return size_t(order) < starts.size() ? GetMdlText(Mdl::AtByte).arg(starts[size_t(order)]) : QString();
  };
  const int read = int(m_editionStarts.size());
  chapters.LoadNotes = chapters.RenewDuplicateUIDs(m_firstEditionRead, read, byteOf) +
                       chapters.InvalidLanguageNotes(m_firstEditionRead, read, byteOf);
  m_editionStarts.clear();
  m_atomStarts.clear();
}

bool TMatroska_Parser::readPastDamage(qsizetype damageBefore, bool somethingRead) {
  if (Damage.size() == damageBefore || somethingRead)
    return true;
  ErrorText = Damage.mid(damageBefore).join(QLatin1Char(' '));
  return false;
}

namespace {

void setOrderedEdition(const TOwnedList<TChapterAtom> &atoms, bool ordered) {
  for (int i = 0; i < atoms.Count(); ++i) {
    atoms[i]->OrderedEdition = ordered;
    setOrderedEdition(atoms[i]->Chapters, ordered);
  }
}

}  // namespace

void TMatroska_Parser::noteDamageInsideChapter(const TChapterAtom &atom, int64_t start,
                                               const std::vector<int> &path, int edition, bool uidLost,
                                               bool startLost) {
  QStringList number;
  for (const int k : path) number.append(QString::number(k));
  const QString name = atom.Name.isEmpty() ? QString() : QStringLiteral(" \"") + atom.Name.left(40) + u'"';
  QString consequence = GetMdlText(Mdl::ChapterKeptWithWhatWasRead);
  if (uidLost)
    consequence += u' ' + GetMdlText(Mdl::ChapterUidLostToDamage);
  if (startLost)
    consequence += u' ' + GetMdlText(Mdl::ChapterStartLostToDamage);
  noteDamage(
      damageText(start, GetMdlText(Mdl::ChapterKeptPastDamage).arg(number.join(u'.')).arg(edition).arg(name)),
      consequence);
}

void TMatroska_Parser::readChaptersElement(TMkChapters &chapters, const EBMLElement &chaptersElement,
                                           int &index) {
  const auto children = [this](const EBMLElement &parent, ChildHandler handle) { eachChild(parent, handle); };

  TDisplayLanguages languages;
  const auto readDisplay = [&](const EBMLElement &displayElement, TChapterAtom &atom) {
    TChapterDisplay *display =
        atom.InsertDisplay(atom.Displays.Count(), QStringLiteral("Chapter"), QString());
    const bool first = atom.Displays.Count() == 1;
    TDisplayLanguageElements elements;
    children(displayElement, [&](const EBMLElement &element) {
      switch (element.ID) {
        case idChapString:
          display->ChapterString = readText(element);
          if (first)
            atom.Name = display->ChapterString;
          break;
        case idChapLanguage:
          elements.Languages.append(readText(element));
          break;
        case idChapLanguageIETF:
          elements.LanguagesIETF.append(readText(element));
          break;
        case idChapCountry:
          elements.Countries.append(readText(element));
          break;
        default:
          break;
      }
    });
    languages.Read(elements, *display);
  };

  const auto readProcess = [&](const EBMLElement &processElement, TChapterAtom &atom) {
    TChapterProcess *process = atom.AddProcess(QStringLiteral("0"), QString());
    children(processElement, [&](const EBMLElement &element) {
      if (element.ID == idChapProcessCodecID) {
        process->ChapterProcessCodecID = readDecimal(element);
      } else if (element.ID == idChapProcessPrivate) {
        process->ChapterProcessPrivate = readHex(element);
      } else if (element.ID == idChapProcessCommand) {
        TChapterProcessCommand *command = process->AddCommand(QStringLiteral("2"), QString());
        children(element, [&](const EBMLElement &part) {
          if (part.ID == idChapProcessTime)
            command->ChapterProcessTime = readDecimal(part);
          else if (part.ID == idChapProcessData)
            command->ChapterProcessData = readHex(part);
        });
      }
    });
  };

  // The chapter's number within its edition ("2.1"), for what the load says of it.
  std::vector<int> atomPath;
  std::function<TChapterAtom *(const EBMLElement &, TOwnedList<TChapterAtom> &, int)> readAtom =
      [&](const EBMLElement &atomElement, TOwnedList<TChapterAtom> &siblings, int depth) {
        if (depth > kMaxNesting)
          damaged(atomElement.Start, GetMdlText(Mdl::ChaptersNestedTooDeeply));
        TChapterAtom *atom = siblings.Add(std::make_unique<TChapterAtom>());
        atomPath.push_back(siblings.Count());
        m_atomStarts.push_back(atomElement.Start);
        atom->ChapterFlagEnabled = true;
        atom->SetEndNs(0);
        QString uid;
        bool started = false;
        const qsizetype damageBefore = Damage.size();
        qsizetype damageOfNested = 0;
        children(atomElement, [&](const EBMLElement &element) {
          switch (element.ID) {
            case idChapterUID:
              uid = readDecimal(element);
              break;
            case idChapterStringUID:
              atom->ChapterStringUID = readText(element);
              break;
            case idChapterTimeStart:
              atom->SetStartNs(clampToInt64(readUInt(element)));
              started = true;
              break;
            case idChapterTimeEnd: {
              const int64_t end = clampToInt64(readUInt(element));
              atom->SetEndNs(end);
              if (end == 0)  // an end at 0 is still an end
                atom->SetEndText(QStringLiteral("00:00:00.000000000"));
              break;
            }
            case idChapterFlagHidden:
              atom->ChapterFlagHidden = readFlag(element);
              break;
            case idChapterFlagEnabled:
              atom->ChapterFlagEnabled = readFlag(element);
              break;
            case idChapterSegmentUID:
              atom->ChapterSegmentUID = readHex(element);
              break;
            case idChapterSkipType:
              atom->ChapterSkipType = int32_t(std::min<uint64_t>(readUInt(element), 0x7FFFFFFF));
              break;
            case idChapterSegmentEditionUID:
              atom->ChapterSegmentEditionUID = readDecimal(element);
              break;
            case idChapterPhysicalEquiv:
              atom->ChapterPhysicalEquiv = readDecimal(element);
              break;
            case idChapterTrack:
              children(element, [&](const EBMLElement &track) {
                if (track.ID == idChapterTrackNumber)
                  atom->AddTrack(readDecimal(track));
              });
              break;
            case idChapterDisplay:
              readDisplay(element, *atom);
              break;
            case idChapProcess:
              readProcess(element, *atom);
              break;
            case idChapterAtom: {
              const qsizetype before = Damage.size();
              readAtom(element, atom->Chapters, depth + 1);
              damageOfNested += Damage.size() - before;
              break;
            }
            default:
              break;
          }
        });
        // Every chapter has a start: one that has none, where no damage was met, lost it to damage
        // that reads as a valid element (one this reader does not know, passed over).
        if (!started && recovering() && Damage.size() == damageBefore)
          noteDamage(damageText(atomElement.Start, GetMdlText(Mdl::ChapterHasNoStartTime)),
                     GetMdlText(Mdl::ReadAsStartingAtZero));
        else if (recovering() && Damage.size() - damageBefore > damageOfNested)
          noteDamageInsideChapter(*atom, atomElement.Start, atomPath, index, uid.isEmpty(), !started);
        atomPath.pop_back();
        // A chapter needs a UID of 1 or more (mkvmerge refuses 0): a missing or zero one gets a
        // new one, as the chapter XML reader gives it.
        atom->ChapterUID = uid.isEmpty() || uid == QLatin1String("0") ? NewChapterUID() : uid;
        return atom;
      };

  // The edition's duration follows the chapter XML reader: unless the setting is off, it is
  // the end of the last top-level atom (0, that is none, when that atom has no end).
  const bool lastEndAsDuration = MkChaptersSettings().LastEndTimeAsDuration != TTriState::btFalse;
  const int first = index;
  children(chaptersElement, [&](const EBMLElement &editionElement) {
    if (editionElement.ID != idEditionEntry)
      return;
    TEditionEntry *edition = chapters.AddEdition(index++, false, false, false, 0);
    m_editionStarts.push_back(editionElement.Start);
    int64_t lastEnd = 0;
    children(editionElement, [&](const EBMLElement &element) {
      switch (element.ID) {
        case idEditionUID:
          // Zero is no UID: the edition keeps the new one it was made with.
          if (QString uid = readDecimal(element); uid != QLatin1String("0"))
            edition->EditionUID = uid;
          break;
        case idEditionFlagHidden:
          edition->EditionFlagHidden = readFlag(element);
          break;
        case idEditionFlagDefault:
          edition->EditionFlagDefault = readFlag(element);
          break;
        case idEditionFlagOrdered:
          edition->EditionFlagOrdered = readFlag(element);
          break;
        case idEditionDisplay: {
          TEditionDisplay *display = edition->AddDisplay(QString());
          children(element, [&](const EBMLElement &part) {
            if (part.ID == idEditionString)
              display->EditionString = readText(part);
            else if (part.ID == idEditionLanguageIETF)
              display->AddLanguageIETF(readText(part));
          });
          break;
        }
        case idChapterAtom:
          lastEnd = readAtom(element, edition->Chapters, 1)->EndNs;
          break;
        default:
          break;
      }
    });
    setOrderedEdition(edition->Chapters, edition->EditionFlagOrdered);
    if (lastEndAsDuration)
      edition->SetDurationNs(edition->Chapters.IsEmpty() ? 0 : lastEnd);
    // Matroska has no edition without chapters: one whose chapters are damaged away would be
    // refused at the next save, so it is left out, and the user is told.
    if (recovering() && edition->Chapters.IsEmpty()) {
      noteDamage(damageText(editionElement.Start, GetMdlText(Mdl::EditionHoldsNoChapter).arg(index)),
                 GetMdlText(Mdl::EditionWasLeftOut));
      chapters.DeleteEdition(--index);
      m_editionStarts.pop_back();
    }
  });
  // A Chapters element whose bytes hold no edition is damaged as a whole.
  if (recovering() && index == first && chaptersElement.Size > 0)
    noteDamage(damageText(chaptersElement.Start, GetMdlText(Mdl::ChaptersElementHoldsNoEdition)), QString());
}

// --- Tags -----------------------------------------------------------------------------------

bool TMatroska_Parser::ReadTags(std::unique_ptr<TMkTags> &tags, bool append) {
  if (!tags)
    tags = std::make_unique<TMkTags>();
  return ReadTags(*tags, append);
}

bool TMatroska_Parser::ReadTags(TMkTags &tags, bool append) {
  TagsTarget = &tags;
  TagsAppend = append;
  const qsizetype damageBefore = Damage.size();
  bool ok = false;
  try {
    if (!TagsFound || !Stream)
      throw EMatroskaError(GetMdlText(Mdl::FileHoldsNoTags));
    if (!append)
      tags.Clear();
    TTagsClass *source = tags.InsertTags(tags.Count());
    for (const EBMLElement &element : TagsElements)
      readGuarded([&] { readTagsElement(*source, element); }, GetMdlText(Mdl::TagsAfterItNotRead));
    // A Tag counts as read once it holds a SimpleTag (its Targets come first and alone say little).
    bool simpleTagRead = false;
    for (int i = 0; i < source->Count(); ++i) simpleTagRead = simpleTagRead || source->GetTag(i)->Count() > 1;
    ok = readPastDamage(damageBefore, simpleTagRead);
  } catch (const std::exception &error) {
    ErrorText = messageOf(error);
  }
  TagsTarget = nullptr;
  return ok;
}

void TMatroska_Parser::readTagsElement(TTagsClass &source, const EBMLElement &tagsElement) {
  const auto readTargets = [this](const EBMLElement &targetsElement, TTargetsClass &targets) {
    eachChild(targetsElement, [&](const EBMLElement &element) {
      switch (element.ID) {
        case idTargetTypeValue:
          targets.TargetTypeValue = readDecimal(element);
          break;
        case idTargetType:
          targets.TargetType = readText(element);
          break;
        case idTagTrackUID:
          targets.InsertTarget(targets.Count(), tkTrackUID, readDecimal(element));
          break;
        case idTagEditionUID:
          targets.InsertTarget(targets.Count(), tkEditionUID, readDecimal(element));
          break;
        case idTagChapterUID:
          targets.InsertTarget(targets.Count(), tkChapterUID, readDecimal(element));
          break;
        case idTagAttachmentUID:
          targets.InsertTarget(targets.Count(), tkAttachmentUID, readDecimal(element));
          break;
        default:
          break;
      }
    });
  };

  // A language that is no tag is kept as read, and the user told: a save would be refused.
  TLanguageTagJudge judge;
  const auto checkLanguage = [&](const EBMLElement &simpleElement, const TSimpleTagClass &simple) {
    if (simple.LanguageIETF.isEmpty() || !recovering())
      return;
    if (const QString problem = judge.ProblemOf(simple.LanguageIETF); !problem.isEmpty())
      note(NoteKind::InvalidLanguage,
           GetMdlText(Mdl::SimpleTagLanguageNotValidNote)
               .arg(QString::number(simpleElement.Start), simple.Name.left(40),
                    QString::number(source.Count()), simple.LanguageIETF.left(40), problem));
  };

  // A SimpleTag and its nested ones.
  std::function<void(const EBMLElement &, TSimpleTagClass &, int)> readSimpleTag =
      [&](const EBMLElement &simpleElement, TSimpleTagClass &simple, int depth) {
        if (depth > kMaxNesting)
          damaged(simpleElement.Start, GetMdlText(Mdl::SimpleTagsNestedTooDeeply));
        // Matroska's defaults, as the tags XML reader uses them: default flag on, "und".
        simple.DefaultLanguage = true;
        QString legacyLanguage;
        bool hasIETF = false;
        eachChild(simpleElement, [&](const EBMLElement &element) {
          switch (element.ID) {
            case idTagName:
              simple.Name = readText(element);
              break;
            case idTagLanguage:
              legacyLanguage = readText(element);
              break;
            case idTagLanguageIETF:
              simple.LanguageIETF = readText(element);
              hasIETF = true;
              break;
            case idTagDefault:
              simple.DefaultLanguage = readFlag(element);
              break;
            case idTagString:
              simple.Value = readText(element);
              simple.IsString = true;
              break;
            case idTagBinary:
              simple.Value = readHex(element);
              simple.IsString = false;
              break;
            case idSimpleTag:
              readSimpleTag(element, *simple.InsertSimpleTag(simple.Count()), depth + 1);
              break;
            default:
              break;
          }
        });
        if (!hasIETF)
          simple.LanguageIETF = legacyLanguage.isEmpty() || legacyLanguage == QLatin1String("und")
                                    ? QStringLiteral("und")
                                    : ISO639ToBCP47Code(legacyLanguage);
        checkLanguage(simpleElement, simple);
      };

  eachChild(tagsElement, [&](const EBMLElement &tagElement) {
    if (tagElement.ID != idTag)
      return;
    TTagClass *tag = source.InsertTag(source.Count());
    eachChild(tagElement, [&](const EBMLElement &element) {
      if (element.ID == idTargets)
        readTargets(element, *tag->GetTargets());
      else if (element.ID == idSimpleTag)
        readSimpleTag(element, *tag->InsertSimpleTag(tag->Count()), 1);
    });
  });
}

// --- Clusters and video times ---------------------------------------------------------------

TCluster *TMatroska_Parser::appendCluster(const EBMLElement &element) {
  if (!ClusterList)
    ClusterList = std::make_unique<std::vector<std::unique_ptr<TCluster>>>();
  if (ClusterList->size() >= kMaxClusters)
    damaged(element.Start, GetMdlText(Mdl::TooManyClusters));
  auto cluster = std::make_unique<TCluster>();
  cluster->Element = element;
  return ClusterList->emplace_back(std::move(cluster)).get();
}

// Continues the index after the last known cluster. Single-step mode returns after one more
// cluster; full mode reports each cluster and returns false when the handler set Abort.
bool TMatroska_Parser::indexClusters(bool singleStep) {
  if (!ClusterList || ClusterList->empty())
    throw EMatroskaError(GetMdlText(Mdl::FileHoldsNoClusters));
  int count = int(ClusterList->size()) - 1;
  int64_t position = ClusterList->back()->Element.Last + 1;
  while (position <= Segment.Last) {
    EBMLElement element;
    try {
      element = readHeader(position, Segment.Last);
    } catch (const EMatroskaError &) {
      break;  // damage after the last cluster ends the index
    }
    if (element.ID == idVoid) {
      position = element.Last + 1;
      continue;
    }
    if (element.ID != idCluster)
      break;
    if (element.UnknownSize)
      resolveClusterEnd(element, Segment.Last);
    element.Last = std::min(element.Last, Segment.Last);
    appendCluster(element);
    position = element.Last + 1;
    if (singleStep)
      return true;
    ++count;
    if (OnCluster) {
      OnCluster(count, Abort);
      if (Abort)
        return false;
    }
  }
  return true;
}

void TMatroska_Parser::readBlocks(TCluster &cluster) {
  if (cluster.BlocksRead)
    return;
  cluster.BlocksRead = true;
  const EBMLElement &parent = cluster.Element;
  for (int64_t position = parent.DataStart; position <= parent.Last;) {
    EBMLElement element;
    try {
      element = readHeader(position, parent.Last);
    } catch (const EMatroskaError &) {
      break;  // a damaged or cut cluster keeps the blocks before the damage
    }
    if (element.Last > parent.Last)
      break;
    position = element.Last + 1;
    if (element.ID == idTimestamp) {
      cluster.Timestamp = readUInt(element);
    } else if (element.ID == idBlockGroup || element.ID == idSimpleBlock) {
      if (cluster.Blocks.size() >= kMaxBlocksPerCluster)
        damaged(element.Start, GetMdlText(Mdl::ClusterHoldsTooManyBlocks));
      if (element.ID == idBlockGroup)
        cluster.Blocks.emplace_back(TBlockGroup{element, nullptr, 0, false});
      else
        cluster.Blocks.emplace_back(TBlock_Simple{element, true, 0, 0, false});
    }
  }
}

void TMatroska_Parser::readBlockGroup(TBlockGroup &group) {
  if (group.Read)
    return;
  group.Read = true;
  for (int64_t position = group.Element.DataStart; position <= group.Element.Last;) {
    EBMLElement element;
    try {
      element = readHeader(position, group.Element.Last);
    } catch (const EMatroskaError &) {
      break;
    }
    if (element.Last > group.Element.Last)
      break;
    position = element.Last + 1;
    if (element.ID == idBlockDuration)
      group.BlockDuration = clampToInt64(readUInt(element));
    else if (element.ID == idBlock && !group.Block)
      group.Block = std::make_unique<TBlock_Simple>(TBlock_Simple{element, false, 0, 0, false});
  }
}

// The track number (a VINT) and, for the video track, the signed 16-bit relative timestamp.
void TMatroska_Parser::readBlockHeader(TBlock_Simple &block) {
  if (block.HeaderRead)
    return;
  block.HeaderRead = true;
  const int64_t available = block.Element.Last - block.Element.DataStart + 1;
  if (available < 1)
    return;
  const QByteArrayView bytes = viewAt(block.Element.DataStart, std::min<int64_t>(available, 10));
  if (bytes.isEmpty() || uint8_t(bytes.at(0)) == 0)
    return;  // no valid track number: not a block of any track
  const int length = std::countl_zero(uint8_t(bytes.at(0))) + 1;
  if (bytes.size() < length)
    return;
  uint64_t number = uint8_t(bytes.at(0)) & (0xFFu >> length);
  for (int i = 1; i < length; ++i) number = (number << 8) | uint8_t(bytes.at(i));
  block.TrackNumber = number;
  if (VideoTrackNumber > 0 && number == uint64_t(VideoTrackNumber) && bytes.size() >= length + 2)
    block.Timestamp = int16_t(uint16_t((uint8_t(bytes.at(length)) << 8) | uint8_t(bytes.at(length + 1))));
}

bool TMatroska_Parser::isVideoBlock(TClusterBlock &entry, int64_t &relative) {
  if (VideoTrackNumber <= 0)
    return false;
  TBlock_Simple *block = std::get_if<TBlock_Simple>(&entry);
  if (auto *group = std::get_if<TBlockGroup>(&entry)) {
    readBlockGroup(*group);
    block = group->Block.get();
  }
  if (!block)
    return false;
  readBlockHeader(*block);
  if (block->TrackNumber != uint64_t(VideoTrackNumber) || block->Element.Size < 3)
    return false;
  relative = block->Timestamp;
  return true;
}

bool TMatroska_Parser::ReadVideoTimes(bool quick) {
  try {
    if (!(Flags & (mpVideoStart | mpVideoTimes)))
      throw EMatroskaError(GetMdlText(Mdl::VideoTimesNotAskedFor));
    if (!SegmentFound)
      throw EMatroskaError(GetMdlText(Mdl::FileHoldsNoMatroskaSegment));
    FirstVideoTime = -1;
    LastVideoEnd = -1;
    if (!quick) {
      Abort = false;
      if (!indexClusters(false))
        return false;
    }
    const auto absoluteTime = [](const TCluster &cluster, int64_t relative) {
      return saturate(__int128(clampToInt64(cluster.Timestamp)) + relative);
    };

    int64_t first = kNoVideoTime;
    for (size_t index = 0; index < ClusterList->size(); ++index) {
      TCluster &cluster = *(*ClusterList)[index];
      readBlocks(cluster);
      for (TClusterBlock &block : cluster.Blocks) {
        int64_t relative = 0;
        if (isVideoBlock(block, relative))
          first = std::min(first, absoluteTime(cluster, relative));
      }
      if (quick && index + 1 == ClusterList->size())
        indexClusters(true);
      if (first == 0 || (index >= 1 && first < kNoVideoTime))
        break;
    }
    if (first < kNoVideoTime)
      FirstVideoTime = ticksToNs(first, TimestampScale);
    if (quick)
      return true;

    bool found = false;
    int64_t latest = 0;
    int64_t duration = 0;
    int clustersWithVideo = 0;
    for (size_t index = ClusterList->size(); index-- > 0 && clustersWithVideo < 3;) {
      TCluster &cluster = *(*ClusterList)[index];
      readBlocks(cluster);
      bool held = false;
      for (TClusterBlock &block : cluster.Blocks) {
        int64_t relative = 0;
        if (!isVideoBlock(block, relative))
          continue;
        held = true;
        const int64_t time = absoluteTime(cluster, relative);
        if (found && time <= latest)
          continue;
        found = true;
        latest = time;
        const auto *group = std::get_if<TBlockGroup>(&block);
        duration = group && group->BlockDuration != 0 ? ticksToNs(group->BlockDuration, TimestampScale)
                                                      : VideoDefaultDuration;
      }
      if (held)
        ++clustersWithVideo;
    }
    if (found)
      LastVideoEnd = saturate(__int128(ticksToNs(latest, TimestampScale)) + duration);
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromStdString(error.what());
    return false;
  }
}

// --- Lists ----------------------------------------------------------------------------------

namespace {

template <typename T>
T *entryAt(const std::unique_ptr<std::vector<std::unique_ptr<T>>> &list, int index) {
  return list && index >= 0 && size_t(index) < list->size() ? (*list)[size_t(index)].get() : nullptr;
}

}  // namespace

TTrackEntry *TMatroska_Parser::GetTrack(int index) const {
  return entryAt(TrackList, index);
}

TAttachment *TMatroska_Parser::GetAttachment(int index) const {
  return entryAt(AttachmentList, index);
}

TCluster *TMatroska_Parser::GetCluster(int index) const {
  return entryAt(ClusterList, index);
}

}  // namespace quillon
