#include "model/mkvtoolnix/SegmentLayout.h"

#include "model/base/DiskReadFile.h"
#include "model/base/ModelTexts.h"
#include "model/matroska/MatroskaElementIds.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>

#include <algorithm>
#include <optional>
#include <set>

namespace quillon {

using namespace mkvid;

namespace {

// An element larger than this is digested by its ends: a 200 MB attachment is not read whole
// after each save.
constexpr int64_t kWholeDigestLimit = int64_t(16) << 20;
constexpr int64_t kDigestedEnd = int64_t(1) << 20;
// Pieces in which a digest reads: small enough that the thread of a save's check, which begins
// with no memory of its own, does not wait on fresh pages for them.
constexpr int64_t kChunk = int64_t(64) << 10;
// SeekHeads followed at most (each names the next).
constexpr int kMaxSeekHeads = 16;

struct THeader {
  uint32_t ID = 0;
  int64_t Start = 0;
  int64_t DataStart = 0;
  int64_t Size = 0;
  bool UnknownSize = false;
  int64_t End() const { return DataStart + Size; }
};

class TLayoutReader {
public:
  TLayoutReader(QIODevice &file, const std::vector<uint32_t> &ids) : m_file(file), m_ids(ids) {}

  TSegmentLayout Read() {
    TSegmentLayout layout;
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
      return layout;
    m_fileSize = m_file.size();
    if (!findSegment())
      return layout;
    layout.Read = walk();
    if (layout.Read)
      layout.Found = digested();
    return layout;
  }

private:
  QByteArray readAt(int64_t position, int64_t count) {
    if (position < 0 || position >= m_fileSize || !m_file.seek(position))
      return {};
    return m_file.read(std::min(count, m_fileSize - position));
  }

  // The element header at `position`; nothing where none can begin.
  std::optional<THeader> headerAt(int64_t position) {
    const QByteArray bytes = readAt(position, 12);
    if (bytes.isEmpty())
      return std::nullopt;
    const auto byte = [&bytes](qsizetype i) { return uint8_t(bytes[i]); };
    int idLength = 1;
    while (idLength <= 4 && !(byte(0) & (0x80 >> (idLength - 1)))) ++idLength;
    if (idLength > 4 || bytes.size() < idLength + 1)
      return std::nullopt;
    THeader header;
    header.Start = position;
    for (int i = 0; i < idLength; ++i) header.ID = header.ID << 8 | byte(i);
    const uint8_t first = byte(idLength);
    int sizeLength = 1;
    while (sizeLength <= 8 && !(first & (0x80 >> (sizeLength - 1)))) ++sizeLength;
    if (sizeLength > 8 || bytes.size() < idLength + sizeLength)
      return std::nullopt;
    uint64_t size = first & (0xFF >> sizeLength);
    bool allOnes = size == (0xFFu >> sizeLength);
    for (int i = 1; i < sizeLength; ++i) {
      size = size << 8 | byte(idLength + i);
      allOnes = allOnes && byte(idLength + i) == 0xFF;
    }
    header.DataStart = position + idLength + sizeLength;
    header.UnknownSize = allOnes;
    if (allOnes)
      size = 0;
    if (size > uint64_t(m_fileSize))
      return std::nullopt;
    header.Size = int64_t(size);
    return header;
  }

  bool findSegment() {
    int64_t position = 0;
    while (position < m_fileSize) {
      const std::optional<THeader> header = headerAt(position);
      if (!header)
        return false;
      if (header->ID == idSegment) {
        m_segment = *header;
        // The Segment's size says where players stop reading it; an unknown size ends at the
        // end of the file.
        m_segmentEnd = header->UnknownSize ? m_fileSize : header->End();
        return true;
      }
      if (header->UnknownSize)
        return false;
      position = header->End();
    }
    return false;
  }

  bool wanted(uint32_t id) const { return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end(); }

  void found(const THeader &header) {
    if (!wanted(header.ID))
      return;
    for (const THeader &known : m_found)
      if (known.Start == header.Start)
        return;
    m_found.push_back(header);
  }

  // Walks the Segment's top level in file order, as players do: until both a SeekHead and a
  // Cluster have been met (what follows, only the SeekHeads find), and so to the end of a file
  // without a SeekHead. False when the way cannot be read.
  bool walk() {
    int64_t position = m_segment.DataStart;
    bool clusterMet = false;
    std::vector<int64_t> seekHeads;
    const int64_t end = std::min(m_segmentEnd, m_fileSize);
    while (position < end) {
      const std::optional<THeader> header = headerAt(position);
      if (!header)
        return false;
      if (header->ID == idCluster) {
        if (!seekHeads.empty())
          break;
        clusterMet = true;
      } else if (header->ID == idSeekHead) {
        seekHeads.push_back(header->Start);
        if (clusterMet)
          break;
      } else {
        found(*header);
      }
      // Only a Cluster may leave its size open; where one ends would take reading its blocks.
      if (header->UnknownSize)
        return false;
      position = header->End();
    }
    std::set<int64_t> followed;
    for (size_t i = 0; i < seekHeads.size() && followed.size() < size_t(kMaxSeekHeads); ++i)
      if (followed.insert(seekHeads[i]).second)
        followSeekHead(seekHeads[i], seekHeads);
    return true;
  }

  void followSeekHead(int64_t position, std::vector<int64_t> &seekHeads) {
    const std::optional<THeader> seekHead = headerAt(position);
    if (!seekHead || seekHead->ID != idSeekHead || seekHead->UnknownSize ||
        seekHead->Size > kWholeDigestLimit)
      return;
    const QByteArray data = readAt(seekHead->DataStart, seekHead->Size);
    for (const auto &[id, target] : seekEntries(data)) {
      if (target < 0 || target > m_segmentEnd - m_segment.DataStart)
        continue;
      const int64_t at = m_segment.DataStart + target;
      const std::optional<THeader> header = headerAt(at);
      if (!header || header->ID != id)
        continue;
      if (id == idSeekHead)
        seekHeads.push_back(at);
      else
        found(*header);
    }
  }

  // The (SeekID, SeekPosition) of each Seek of a SeekHead's data.
  static std::vector<std::pair<uint32_t, int64_t>> seekEntries(const QByteArray &data) {
    std::vector<std::pair<uint32_t, int64_t>> entries;
    for (const auto &[seekId, seek] : children(data, 0, data.size())) {
      if (seekId != idSeek)
        continue;
      uint32_t id = 0;
      int64_t position = -1;
      for (const auto &[childId, child] : children(data, seek.first, seek.second)) {
        const QByteArray value = data.mid(child.first, child.second - child.first);
        uint64_t number = 0;
        for (const char c : value) number = number << 8 | uint8_t(c);
        if (childId == idSeekID && value.size() >= 1 && value.size() <= 4)
          id = uint32_t(number);
        else if (childId == idSeekPosition && value.size() >= 1 && value.size() <= 8 &&
                 number <= uint64_t(INT64_MAX))
          position = int64_t(number);
      }
      if (id != 0 && position >= 0)
        entries.emplace_back(id, position);
    }
    return entries;
  }

  // The children of the bytes [from, to) of `data`: ID and data range; the walk ends at the
  // first that does not fit.
  static std::vector<std::pair<uint32_t, std::pair<qsizetype, qsizetype>>> children(const QByteArray &data,
                                                                                    qsizetype from,
                                                                                    qsizetype to) {
    std::vector<std::pair<uint32_t, std::pair<qsizetype, qsizetype>>> found;
    qsizetype at = from;
    while (at < to) {
      const auto byte = [&data](qsizetype i) { return uint8_t(data[i]); };
      int idLength = 1;
      while (idLength <= 4 && !(byte(at) & (0x80 >> (idLength - 1)))) ++idLength;
      if (idLength > 4 || at + idLength >= to)
        break;
      uint32_t id = 0;
      for (int i = 0; i < idLength; ++i) id = id << 8 | byte(at + i);
      const uint8_t first = byte(at + idLength);
      int sizeLength = 1;
      while (sizeLength <= 8 && !(first & (0x80 >> (sizeLength - 1)))) ++sizeLength;
      if (sizeLength > 8 || at + idLength + sizeLength > to)
        break;
      uint64_t size = first & (0xFF >> sizeLength);
      for (int i = 1; i < sizeLength; ++i) size = size << 8 | byte(at + idLength + i);
      const qsizetype dataStart = at + idLength + sizeLength;
      if (size > uint64_t(to - dataStart))
        break;
      found.push_back({id, {dataStart, dataStart + qsizetype(size)}});
      at = dataStart + qsizetype(size);
    }
    return found;
  }

  void addToDigest(QCryptographicHash &hash, int64_t from, int64_t to) {
    for (int64_t at = from; at < to; at += kChunk) {
      const QByteArray chunk = readAt(at, std::min(kChunk, to - at));
      if (chunk.isEmpty())
        return;
      hash.addData(chunk);
    }
  }

  // The ranges of the file an element's digest reads: all of it, or its ends.
  static std::vector<std::pair<int64_t, int64_t>> digestedRanges(int64_t from, int64_t to) {
    if (to - from <= kWholeDigestLimit)
      return {{from, to}};
    return {{from, from + kDigestedEnd}, {to - kDigestedEnd, to}};
  }

  // Asks the system to read every range the digests take in at once: read one after the other,
  // each would wait on the disk in turn where its pages are not in memory (after a write, when
  // they were dropped so that the check reads the disk). What is read still comes from there.
  // A file read from the disk drops its cached pages first: the system's reading ahead brings
  // in what the disk holds then.
  void readAhead() {
    auto *device = qobject_cast<QFileDevice *>(&m_file);
    if (!device || device->handle() < 0)
      return;
    auto *fromDisk = dynamic_cast<TDiskReadFile *>(device);
    for (const THeader &header : m_found) {
      const int64_t end = std::min(header.UnknownSize ? m_segmentEnd : header.End(), m_fileSize);
      for (const auto &[from, to] : digestedRanges(header.DataStart, end)) {
        if (to <= from)
          continue;
        if (fromDisk)
          fromDisk->ReadAhead(from, to);
        else
          ::posix_fadvise(device->handle(), from, to - from, POSIX_FADV_WILLNEED);
      }
    }
  }

  std::vector<TLayoutElement> digested() {
    std::sort(m_found.begin(), m_found.end(),
              [](const THeader &a, const THeader &b) { return a.Start < b.Start; });
    readAhead();
    std::vector<TLayoutElement> elements;
    for (const THeader &header : m_found) {
      TLayoutElement element;
      element.ID = header.ID;
      element.Start = header.Start;
      element.End = header.UnknownSize ? m_segmentEnd : header.End();
      element.InsideSegment = element.End <= m_segmentEnd && element.End <= m_fileSize;
      QCryptographicHash hash(QCryptographicHash::Sha1);
      const QByteArray id = QByteArray::number(header.ID, 16);
      hash.addData(id);
      const int64_t end = std::min(element.End, m_fileSize);
      if (end - header.DataStart > kWholeDigestLimit)
        hash.addData(QByteArray::number(qlonglong(end - header.DataStart)));
      for (const auto &[from, to] : digestedRanges(header.DataStart, end)) addToDigest(hash, from, to);
      element.Digest = hash.result();
      elements.push_back(element);
    }
    return elements;
  }

  QIODevice &m_file;
  const std::vector<uint32_t> &m_ids;
  int64_t m_fileSize = 0;
  THeader m_segment;
  int64_t m_segmentEnd = 0;
  std::vector<THeader> m_found;
};

}  // namespace

std::vector<const TLayoutElement *> TSegmentLayout::Of(uint32_t id) const {
  std::vector<const TLayoutElement *> elements;
  for (const TLayoutElement &element : Found)
    if (element.ID == id)
      elements.push_back(&element);
  return elements;
}

TSegmentLayout ReadSegmentLayout(const QString &file, const std::vector<uint32_t> &ids) {
  QFile device(file);
  return TLayoutReader(device, ids).Read();
}

TSegmentLayout ReadSegmentLayout(QIODevice &device, const std::vector<uint32_t> &ids) {
  return TLayoutReader(device, ids).Read();
}

QString TopLevelElementName(uint32_t id) {
  switch (id) {
    case idInfo:
      return QStringLiteral("Info");
    case idTracks:
      return QStringLiteral("Tracks");
    case idAttachments:
      return QStringLiteral("Attachments");
    case idCues:
      return QStringLiteral("Cues");
    case idChapters:
      return QStringLiteral("Chapters");
    case idTags:
      return QStringLiteral("Tags");
    default:
      return QStringLiteral("0x%1").arg(id, 0, 16).toUpper();
  }
}

QString LeftAloneDifference(const TSegmentLayout &before, const TSegmentLayout &after,
                            const std::vector<uint32_t> &ids) {
  if (!before.Read)
    return {};
  for (const uint32_t id : ids) {
    const std::vector<const TLayoutElement *> was = before.Of(id);
    if (was.empty())
      continue;
    const std::vector<const TLayoutElement *> is = after.Of(id);
    const QString name = TopLevelElementName(id);
    const bool outside = std::any_of(is.begin(), is.end(),
                                     [](const TLayoutElement *element) { return !element->InsideSegment; });
    if (outside &&
        std::all_of(was.begin(), was.end(), [](const TLayoutElement *e) { return e->InsideSegment; }))
      return GetMdlText(Mdl::LeftAloneElementPastSegment).arg(name);
    // Each element found before is found again, holding what it held; where it stands may
    // change (mkvpropedit moves an element that is in the way of what it writes).
    std::vector<QByteArray> wasHeld;
    std::vector<QByteArray> isHeld;
    for (const TLayoutElement *element : was) wasHeld.push_back(element->Digest);
    for (const TLayoutElement *element : is) isHeld.push_back(element->Digest);
    if (is.size() < was.size())
      return GetMdlText(Mdl::LeftAloneElementNotFound).arg(name);
    std::sort(wasHeld.begin(), wasHeld.end());
    std::sort(isHeld.begin(), isHeld.end());
    if (!std::includes(isHeld.begin(), isHeld.end(), wasHeld.begin(), wasHeld.end()))
      return GetMdlText(Mdl::LeftAloneElementChanged).arg(name);
  }
  return {};
}

}  // namespace quillon
