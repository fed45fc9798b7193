/*
 * Makes a small Matroska file with chapters and tags and derives damaged or live-recorded variants
 * from its bytes. damageMatroska finds its places by searching for IDs; the later functions first
 * list the elements with matroskaElements, pick one by ID and occurrence, and patch a copy. Most
 * patches keep the file's length, so that positions taken from the input still hold in the copy;
 * where bytes move, the SeekHead is rewritten. Input that does not have the expected layout ends
 * in std::out_of_range in the functions that check for it. The last functions read chapters and
 * tags back through mkvextract.
 */
#include "support/DamagedMatroska.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace quillon::test {

namespace {

const QByteArray kChaptersID = QByteArray::fromHex("1043A770");
const QByteArray kClusterID = QByteArray::fromHex("1F43B675");
const QByteArray kTagsID = QByteArray::fromHex("1254C367");

// The size field at `position`: its value and its length in bytes.
std::pair<int64_t, int> sizeAt(const QByteArray &bytes, int64_t position) {
  // The zero bits before the first set bit give the length, and that marker bit is masked out of
  // the value: 0x85 is 5 in one byte, 0x40 0x20 is 32 in two. The first byte must not be 0, which
  // would count as nine bytes.
  const auto first = uint8_t(bytes.at(qsizetype(position)));
  const int length = std::countl_zero(first) + 1;
  int64_t value = first & (0xFF >> length);
  for (int i = 1; i < length; ++i) value = (value << 8) | uint8_t(bytes.at(qsizetype(position + i)));
  return {value, length};
}

}  // namespace

QByteArray matroskaWithChapters(const QString &folder, int count) {
  // Fixed UIDs and a fixed seed: damage to a byte must hit the same bytes on every run, as what
  // a damaged UID byte is read as depends on its value.
  QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry><EditionUID>" +
                   QByteArray::number(kEditionUID) + "</EditionUID>\n";
  // The number goes into the seconds field of the start time, so `count` can be at most 59. The
  // first arg fills both places of %1, the second the UID.
  for (int i = 1; i <= count; ++i)
    xml += QStringLiteral(
               "<ChapterAtom><ChapterUID>%2</ChapterUID><ChapterTimeStart>00:00:%1.000</ChapterTimeStart>"
               "<ChapterDisplay><ChapterString>Chapter %1</ChapterString>"
               "<ChapterLanguage>eng</ChapterLanguage></ChapterDisplay></ChapterAtom>\n")
               .arg(i, 2, 10, QLatin1Char('0'))
               .arg(kFirstChapterUID + uint64_t(i - 1) * kChapterUIDStep)
               .toUtf8();
  xml += "</EditionEntry></Chapters>\n";
  const QString chapters = QDir(folder).filePath("source-chapters.xml");
  const QString tags = QDir(folder).filePath("source-tags.xml");
  writeFile(chapters, xml);
  writeFile(tags,
            "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
            "<Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n");
  const QString path = QDir(folder).filePath("source.mkv");
  makeMatroskaFile(path,
                   {{"--deterministic", "1", "--chapters", chapters, "--global-tags", tags}, count + 4});
  // The bytes are taken into memory before the files go, so the folder is left without them and
  // can serve again.
  const QByteArray bytes = readFile(path);
  QFile::remove(path);
  QFile::remove(chapters);
  QFile::remove(tags);
  return bytes;
}

// The positions in the result count in the intact file. damageStart holds in the damaged bytes
// too, as nothing before it changes, but after a removal whatever lies behind it has moved
// forward.
DamagedMatroska damageMatroska(const QByteArray &intact, MatroskaDamage damage) {
  DamagedMatroska result;
  // The SeekHead comes first; its entry for the Chapters names them by their ID.
  const int64_t seekID = intact.indexOf(kChaptersID);
  // The search starts behind the SeekHead's mention of the ID, so it finds the element itself.
  result.chaptersStart = intact.indexOf(kChaptersID, seekID + 4);
  const auto [size, sizeLength] = sizeAt(intact, result.chaptersStart + 4);
  result.chaptersLast = result.chaptersStart + 4 + sizeLength + size - 1;
  const int64_t tagsSeekID = intact.indexOf(kTagsID);
  result.tagsStart = intact.lastIndexOf(kTagsID);
  // The SeekID element that holds the ID starts with its own 2-byte ID and 1-byte size.
  const int64_t seekEntry = seekID - 3;
  result.bytes = intact;
  switch (damage) {
    case MatroskaDamage::SeekEntryOverwritten:
      result.damageStart = seekEntry;
      // Eight zeros cover the whole SeekID element (2 bytes of ID, 1 of size, 4 of data) and the
      // first byte after it. The Chapters themselves stay intact and can still be found by walking
      // the file.
      result.bytes.replace(seekEntry, 8, QByteArray(8, '\0'));
      break;
    case MatroskaDamage::ChaptersShortOf3Bytes:
      result.damageStart = result.chaptersLast - 2;
      // The size field keeps its old value, so the Chapters now claim the first three bytes of
      // whatever follows them.
      result.bytes.remove(result.chaptersLast - 2, 3);
      break;
    case MatroskaDamage::CutInsideTheChapters:
      result.damageStart = (result.chaptersStart + result.chaptersLast) / 2;
      result.bytes.truncate(result.damageStart);
      break;
    case MatroskaDamage::CutInsideTheClusters:
      // The search begins at the end of the Chapters, so they stay complete and the file ends 40
      // bytes after the start of the next cluster.
      result.damageStart = intact.indexOf(kClusterID, result.chaptersLast) + 40;
      result.bytes.truncate(result.damageStart);
      break;
    case MatroskaDamage::ChaptersUnreadable:
      result.damageStart = seekEntry;
      result.bytes.replace(seekEntry, 8, QByteArray(8, '\0'));
      // With the element's ID and the start of its size gone as well, neither the SeekHead nor a
      // walk over the elements leads to the Chapters.
      result.bytes.replace(result.chaptersStart, 8, QByteArray(8, '\0'));
      break;
    case MatroskaDamage::TagsEntryOverwritten:
      result.damageStart = tagsSeekID - 3;
      result.bytes.replace(result.damageStart, 8, QByteArray(8, '\0'));
      break;
    case MatroskaDamage::TagsUnreadable:
      result.damageStart = tagsSeekID - 3;
      result.bytes.replace(result.damageStart, 8, QByteArray(8, '\0'));
      result.bytes.replace(result.tagsStart, 8, QByteArray(8, '\0'));
      break;
  }
  return result;
}

namespace {

// The elements whose payload is a list of elements.
bool holdsElements(uint32_t id) {
  // IDs are written with their marker bits. Clusters are not in the list, so matroskaElements
  // gives each as a single element without children, and withClusterChildDamaged has to read
  // inside one by itself.
  static const uint32_t masters[] = {
      0x18538067, 0x114D9B74, 0x4DBB, 0x1549A966, 0x1654AE6B, 0xAE,   0x1043A770, 0x45B9, 0x4520,     0xB6,
      0x8F,       0x80,       0x6944, 0x6911,     0x1254C367, 0x7373, 0x63C0,     0x67C8, 0x1941A469, 0x61A7};
  return std::find(std::begin(masters), std::end(masters), id) != std::end(masters);
}

// Appends the elements between `from` and `last`, both inclusive, with a parent directly before
// its children; asLiveRecordingWithLongSizes relies on that order. `parent` is an index into
// `elements`, -1 at the top level.
void collectElements(const QByteArray &bytes, int64_t from, int64_t last, int parent,
                     std::vector<MatroskaElementAt> &elements) {
  for (int64_t position = from; position < last;) {
    MatroskaElementAt element;
    element.start = position;
    const auto first = uint8_t(bytes.at(qsizetype(position)));
    // The length is coded as in a size, but an ID keeps its marker bit: 0x4D 0xBB becomes 0x4DBB.
    const int idLength = std::countl_zero(first) + 1;
    for (int i = 0; i < idLength; ++i)
      element.id = (element.id << 8) | uint8_t(bytes.at(qsizetype(position + i)));
    element.sizePosition = position + idLength;
    const auto [size, sizeLength] = sizeAt(bytes, element.sizePosition);
    element.sizeLength = sizeLength;
    // A size with all value bits set means unknown, such as 0xFF in one byte. Such an element is
    // taken to reach to the end of its parent, and a known size is cut off there too, so children
    // never extend beyond their parent.
    const bool unknown = size == (int64_t(1) << (7 * sizeLength)) - 1;
    element.last = unknown ? last : std::min(last, element.sizePosition + sizeLength + size - 1);
    element.parent = parent;
    elements.push_back(element);
    if (holdsElements(element.id))
      collectElements(bytes, element.sizePosition + sizeLength, element.last, int(elements.size()) - 1,
                      elements);
    position = element.last + 1;
  }
}

// `occurrence` counts from 0 in file order and goes down only on a matching ID, so 1 returns the
// second match.
MatroskaElementAt elementOf(const std::vector<MatroskaElementAt> &elements, uint32_t id, int occurrence) {
  for (const MatroskaElementAt &element : elements)
    if (element.id == id && occurrence-- == 0)
      return element;
  throw std::out_of_range("no such element");
}

}  // namespace

std::vector<MatroskaElementAt> matroskaElements(const QByteArray &bytes) {
  std::vector<MatroskaElementAt> elements;
  collectElements(bytes, 0, bytes.size() - 1, -1, elements);
  return elements;
}

// Changes one byte without a carry into the others and leaves the data as it is. In a size of one
// byte the marker bit shares that byte: 0x85 with a delta of 1 becomes 0x86, a size of 6. `delta`
// must be small enough to keep that bit.
QByteArray withSizeByteChanged(const QByteArray &bytes, uint32_t id, int occurrence, int delta) {
  const MatroskaElementAt element = elementOf(matroskaElements(bytes), id, occurrence);
  const qsizetype lastSizeByte = qsizetype(element.sizePosition + element.sizeLength - 1);
  QByteArray changed = bytes;
  changed[lastSizeByte] = char(uint8_t(changed.at(lastSizeByte)) + delta);
  return changed;
}

// The element needs at least one byte of data; with none, `last` is the final byte of its size
// field.
QByteArray withLastDataByte(const QByteArray &bytes, uint32_t id, int occurrence, uint8_t value) {
  const MatroskaElementAt element = elementOf(matroskaElements(bytes), id, occurrence);
  QByteArray changed = bytes;
  changed[qsizetype(element.last)] = char(value);
  return changed;
}

QByteArray withSizeRunningPast(const QByteArray &bytes, uint32_t id, int occurrence, int bytesPast) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(bytes);
  const MatroskaElementAt &element = elementOf(elements, id, occurrence);
  const int64_t dataStart = element.sizePosition + element.sizeLength;
  // The size that makes the element end `bytesPast` bytes behind its parent's last byte, so it
  // must have a parent. With the parent's last byte at 99, data from 80 and 3 bytes past, the size
  // is 23 and the end 102.
  const int64_t size = elements[size_t(element.parent)].last + bytesPast - dataStart + 1;
  // Only the size's last byte changes, as one damaged byte would.
  const int64_t original = sizeAt(bytes, element.sizePosition).first;
  // One byte holds at most 0x7E, as 0x7F would read as unknown. In a longer field the upper bytes
  // have to stay equal, because only the last one is written.
  if (element.sizeLength == 1 ? size > 0x7E : (size >> 8) != (original >> 8))
    throw std::out_of_range("the size cannot reach there by its last byte");
  const qsizetype lastSizeByte = qsizetype(element.sizePosition + element.sizeLength - 1);
  QByteArray changed = bytes;
  changed[lastSizeByte] = char(uint8_t((element.sizeLength == 1 ? size | 0x80 : size) & 0xFF));
  return changed;
}

namespace {

// The size field at `position` set to "unknown" in its own length.
void setUnknownSize(QByteArray &bytes, int64_t position) {
  // The field keeps its length, so nothing behind it moves: one byte becomes 0xFF, eight become
  // 0x01 and seven times 0xFF.
  const int length = sizeAt(bytes, position).second;
  bytes[qsizetype(position)] = char(0xFF >> (length - 1));
  for (int i = 1; i < length; ++i) bytes[qsizetype(position + i)] = char(0xFF);
}

}  // namespace

QByteArray asLiveRecording(const QByteArray &bytes, LiveSizes sizes) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(bytes);
  std::vector<int64_t> clusterSizes;
  for (const MatroskaElementAt &element : elements) {
    if (element.id == 0x1F43B675)
      clusterSizes.push_back(element.sizePosition);
  }
  QByteArray live = bytes;
  // Segment leaves the clusters' sizes alone, and LastCluster keeps only the final position in the
  // list and later spares the segment's size. Any other value makes them all unknown. The check
  // for an empty list protects the step back from its end.
  if (sizes != LiveSizes::Segment && !clusterSizes.empty()) {
    if (sizes == LiveSizes::LastCluster)
      clusterSizes.erase(clusterSizes.begin(), clusterSizes.end() - 1);
    for (const int64_t position : clusterSizes) setUnknownSize(live, position);
  }
  if (sizes != LiveSizes::LastCluster)
    setUnknownSize(live, elementOf(elements, 0x18538067, 0).sizePosition);
  return live;
}
namespace {

QByteArray segmentUidBytes(int size) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) bytes += char(0xA0 + i);
  return bytes;
}

// An element of a one-byte ID-and-size head: `id` (its bytes), a size of one byte, `data`.
QByteArray shortElement(const QByteArray &id, const QByteArray &data) {
  // 0x7F is excluded because it would set all bits and read as an unknown size. Five bytes of data
  // give the size byte 0x85.
  if (data.size() > 0x7E)
    throw std::out_of_range("too long for a size of one byte");
  return id + char(0x80 | data.size()) + data;
}

}  // namespace

QString segmentUidOfSizeHex(int size) {
  return QString::fromLatin1(segmentUidBytes(size).toHex());
}

// Gives the segment UID `size` bytes, or with a negative size puts a Void of equal length in its
// place. The application's name takes up the difference, so the enclosing sizes and everything
// behind both elements stay valid. Going from 16 to 20 bytes cuts four characters off the name;
// going to 10 adds six "+". A name left with no characters throws.
QByteArray withSegmentUidOfSize(const QByteArray &bytes, int size) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(bytes);
  const MatroskaElementAt uid = elementOf(elements, 0x73A4, 0);
  const MatroskaElementAt app = elementOf(elements, 0x5741, 0);
  if (app.sizeLength != 1 || uid.sizeLength != 1)
    throw std::out_of_range("made for sizes of one byte");
  const qsizetype uidLength = qsizetype(uid.last - uid.start + 1);
  const QByteArray replacement =
      size < 0 ? shortElement(QByteArray::fromHex("EC"), QByteArray(uidLength - 2, '\0'))
               : shortElement(QByteArray::fromHex("73A4"), segmentUidBytes(size));
  const qsizetype appDataStart = qsizetype(app.sizePosition + app.sizeLength);
  QByteArray appName = bytes.mid(appDataStart, qsizetype(app.last + 1 - appDataStart));
  const qsizetype delta = replacement.size() - uidLength;
  appName = delta > 0 ? appName.left(appName.size() - delta) : appName + QByteArray(-delta, '+');
  if (appName.isEmpty())
    throw std::out_of_range("the writing application's name is too short");
  QByteArray changed = bytes;
  const qsizetype appLength = qsizetype(app.last - app.start + 1);
  const QByteArray newApp = shortElement(QByteArray::fromHex("5741"), appName);
  // The later one first, so that the place of the other stays.
  if (app.start > uid.start) {
    changed.replace(qsizetype(app.start), appLength, newApp);
    changed.replace(qsizetype(uid.start), uidLength, replacement);
  } else {
    changed.replace(qsizetype(uid.start), uidLength, replacement);
    changed.replace(qsizetype(app.start), appLength, newApp);
  }
  return changed;
}

namespace {

// A Void of `total` bytes (at least 9), its size in eight bytes.
QByteArray longVoid(qsizetype total) {
  // The head takes nine bytes, one of ID and eight of size, whatever the total. A total of 300
  // stores 291, or 0x0123, with the high byte first, so 0x23 lands at index 8.
  QByteArray element(total, '\0');
  element[0] = char(0xEC);
  element[1] = char(0x01);
  const uint64_t size = uint64_t(total - 9);
  for (int i = 0; i < 7; ++i) element[8 - i] = char((size >> (8 * i)) & 0xFF);
  return element;
}

}  // namespace

// Rebuilds the segment child by child, giving it and each cluster an unknown size of eight bytes.
// Clusters with shorter size fields grow, so later elements move, and the SeekHead entries are
// then set to the new places. With `chaptersAfterClusters` the Chapters go to the end, and a Void
// of the same length keeps their old place filled so that this move shifts nothing else.
QByteArray asLiveRecordingWithLongSizes(const QByteArray &bytes, bool chaptersAfterClusters) {
  const std::vector<MatroskaElementAt> elements = matroskaElements(bytes);
  const MatroskaElementAt segment = elementOf(elements, 0x18538067, 0);
  const int segmentIndex = int(std::find_if(elements.begin(), elements.end(),
                                            [](const MatroskaElementAt &e) { return e.id == 0x18538067; }) -
                               elements.begin());
  // The new size field also has eight bytes, so `dataStart` is the same in the old and the new
  // file.
  if (segment.sizeLength != 8)
    throw std::out_of_range("the segment's size is not eight bytes long");
  const int64_t dataStart = segment.sizePosition + 8;
  const QByteArray unknown = QByteArray::fromHex("01FFFFFFFFFFFFFF");
  QByteArray live = bytes.left(qsizetype(segment.sizePosition)) + unknown;
  QByteArray chapters;
  std::vector<std::pair<int64_t, int64_t>> moved;  // old and new place, relative to the segment
  for (const MatroskaElementAt &element : elements) {
    if (element.parent != segmentIndex)
      continue;
    const QByteArray whole = bytes.mid(qsizetype(element.start), qsizetype(element.last - element.start + 1));
    // SeekHead positions count from the start of the segment's data, so both places are stored
    // that way.
    moved.emplace_back(element.start - dataStart, live.size() - dataStart);
    if (element.id == 0x1F43B675) {
      const int64_t payload = element.sizePosition + element.sizeLength;
      live += kClusterID + unknown + bytes.mid(qsizetype(payload), qsizetype(element.last - payload + 1));
    } else if (element.id == 0x1043A770 && chaptersAfterClusters) {
      chapters = whole;
      live += longVoid(whole.size());
    } else {
      live += whole;
    }
  }
  if (!chapters.isEmpty()) {
    moved.emplace_back(-1, live.size() - dataStart);
    live += chapters;
  }
  const auto newPlace = [&](int64_t old) {
    for (const auto &[from, to] : moved)
      if (from == old)
        return to;
    throw std::out_of_range("a SeekHead entry points to no element");
  };
  // The SeekHead is the segment's first element; its entries keep their lengths.
  for (const MatroskaElementAt &seek : elements) {
    // A parent is listed directly before its first child, so the entry after the segment is that
    // first element. No two elements start at the same byte, so comparing starts compares
    // elements.
    if (seek.id != 0x4DBB || elements[size_t(seek.parent)].start != elements[size_t(segmentIndex) + 1].start)
      continue;
    uint32_t target = 0;
    for (const MatroskaElementAt &entry : elements) {
      if (entry.parent < 0 || elements[size_t(entry.parent)].start != seek.start)
        continue;
      const int64_t value = entry.sizePosition + entry.sizeLength;
      const qsizetype length = qsizetype(entry.last - value + 1);
      int64_t number = 0;
      for (qsizetype i = 0; i < length; ++i) number = (number << 8) | uint8_t(bytes.at(qsizetype(value) + i));
      if (entry.id == 0x53AB) {
        // The ID has to come before the position within a Seek, since `target` decides what
        // happens to the position.
        target = uint32_t(number);
      } else if (entry.id == 0x53AC) {
        // The SeekHead lies before the first cluster: its place in the new file is the same.
        if (target == 0x1043A770 && chaptersAfterClusters) {
          // The whole entry becomes a Void, so the moved Chapters are reachable only by walking
          // past the clusters.
          live.replace(qsizetype(seek.start), qsizetype(seek.last - seek.start + 1),
                       longVoid(qsizetype(seek.last - seek.start + 1)));
          break;
        }
        const int64_t place = newPlace(number);
        // A two-byte entry, for example, holds places up to 65535. Eight bytes are left out of the
        // test because shifting a 64-bit value by 64 is undefined.
        if (length < 8 && (place >> (8 * length)) != 0)
          throw std::out_of_range("a SeekHead entry cannot hold the new place");
        for (qsizetype i = 0; i < length; ++i)
          live[qsizetype(value) + length - 1 - i] = char((place >> (8 * i)) & 0xFF);
      }
    }
  }
  return live;
}

// Replaces the ID of the first block in the chosen cluster. The timestamp, ID 0xE7, must come
// first and is stepped over: as E7 81 00 it puts the block three bytes further on.
QByteArray withClusterChildDamaged(const QByteArray &bytes, int occurrence) {
  const MatroskaElementAt cluster = elementOf(matroskaElements(bytes), 0x1F43B675, occurrence);
  const int64_t timestamp = cluster.sizePosition + cluster.sizeLength;
  if (uint8_t(bytes.at(qsizetype(timestamp))) != 0xE7)
    throw std::out_of_range("the cluster does not begin with its timestamp");
  const auto [size, sizeLength] = sizeAt(bytes, timestamp + 1);
  const auto block = qsizetype(timestamp + 1 + sizeLength + size);
  if (uint8_t(bytes.at(block)) != 0xA0 && uint8_t(bytes.at(block)) != 0xA3)
    throw std::out_of_range("no block follows the cluster's timestamp");
  QByteArray damaged = bytes;
  // 0x81 has its top bit set and so still reads as an ID of one byte; the block's size and all
  // positions stay as they were.
  damaged[block] = char(0x81);
  return damaged;
}

namespace {

// What mkvextract writes in the mode "chapters" or "tags".
QByteArray mkvextractXml(const QString &path, const QString &mode) {
  // The folder and the extracted file are deleted on return, after the content has been read. An
  // output file that cannot be opened gives an empty array, so a caller cannot tell it from an
  // empty output.
  QTemporaryDir folder;
  const QString xml = folder.filePath("extracted.xml");
  runProgram("mkvextract", {path, mode, xml});
  QFile file(xml);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QByteArray mkvextractChapters(const QString &path) {
  return mkvextractXml(path, "chapters");
}

QByteArray mkvextractTags(const QString &path) {
  return mkvextractXml(path, "tags");
}

}  // namespace quillon::test
