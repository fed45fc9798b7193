#include "support/DamagedMatroska.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <bit>

namespace quillon::test {

namespace {

const QByteArray kChaptersID = QByteArray::fromHex("1043A770");
const QByteArray kClusterID = QByteArray::fromHex("1F43B675");
const QByteArray kTagsID = QByteArray::fromHex("1254C367");

// The size field at `position`: its value and its length in bytes.
std::pair<int64_t, int> sizeAt(const QByteArray &bytes, int64_t position) {
  const auto first = uint8_t(bytes.at(qsizetype(position)));
  const int length = std::countl_zero(first) + 1;
  int64_t value = first & (0xFF >> length);
  for (int i = 1; i < length; ++i) value = (value << 8) | uint8_t(bytes.at(qsizetype(position + i)));
  return {value, length};
}

}  // namespace

QByteArray matroskaWithChapters(const QString &folder, int count) {
  QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>\n";
  for (int i = 1; i <= count; ++i)
    xml += QStringLiteral(
               "<ChapterAtom><ChapterTimeStart>00:00:%1.000</ChapterTimeStart><ChapterDisplay>"
               "<ChapterString>Chapter %1</ChapterString><ChapterLanguage>eng</ChapterLanguage>"
               "</ChapterDisplay></ChapterAtom>\n")
               .arg(i, 2, 10, QLatin1Char('0'))
               .toUtf8();
  xml += "</EditionEntry></Chapters>\n";
  const QString chapters = QDir(folder).filePath("source-chapters.xml");
  const QString tags = QDir(folder).filePath("source-tags.xml");
  writeFile(chapters, xml);
  writeFile(tags,
            "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
            "<Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n");
  const QString path = QDir(folder).filePath("source.mkv");
  makeMatroskaFile(path, {{"--chapters", chapters, "--global-tags", tags}, count + 4});
  const QByteArray bytes = readFile(path);
  QFile::remove(path);
  QFile::remove(chapters);
  QFile::remove(tags);
  return bytes;
}

DamagedMatroska damageMatroska(const QByteArray &intact, MatroskaDamage damage) {
  DamagedMatroska result;
  // The SeekHead comes first; its entry for the Chapters names them by their ID.
  const int64_t seekID = intact.indexOf(kChaptersID);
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
      result.bytes.replace(seekEntry, 8, QByteArray(8, '\0'));
      break;
    case MatroskaDamage::ChaptersShortOf3Bytes:
      result.damageStart = result.chaptersLast - 2;
      result.bytes.remove(result.chaptersLast - 2, 3);
      break;
    case MatroskaDamage::CutInsideTheChapters:
      result.damageStart = (result.chaptersStart + result.chaptersLast) / 2;
      result.bytes.truncate(result.damageStart);
      break;
    case MatroskaDamage::CutInsideTheClusters:
      result.damageStart = intact.indexOf(kClusterID, result.chaptersLast) + 40;
      result.bytes.truncate(result.damageStart);
      break;
    case MatroskaDamage::ChaptersUnreadable:
      result.damageStart = seekEntry;
      result.bytes.replace(seekEntry, 8, QByteArray(8, '\0'));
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

QByteArray mkvextractChapters(const QString &path) {
  QTemporaryDir folder;
  const QString xml = folder.filePath("extracted.xml");
  runProgram("mkvextract", {path, "chapters", xml});
  QFile file(xml);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quillon::test
