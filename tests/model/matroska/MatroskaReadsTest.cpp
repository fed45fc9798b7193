// What the Matroska reader reads from the disk: each byte at most once, in aligned blocks,
// whether the walk jumps to the end of the file and back; and the read-ahead layer on its own.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/matroska/ReadAheadFile.h"
#include "model/tags/MatroskaTags.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

using namespace quillon;
using namespace quillon::test;

namespace {

using Reads = std::vector<std::pair<qint64, qint64>>;  // position and length of each read

// Notes each read that reaches the device.
template <typename Device>
class Watched : public Device {
public:
  using Device::Device;
  Reads reads;

protected:
  qint64 readData(char *data, qint64 maxSize) override {
    const qint64 at = this->pos();
    const qint64 got = Device::readData(data, maxSize);
    if (got > 0)
      reads.emplace_back(at, got);
    return got;
  }
};

// How often each byte of a file of `size` bytes was read.
std::vector<int> timesRead(const Reads &reads, qint64 size) {
  std::vector<int> times(size_t(size), 0);
  for (const auto &[at, length] : reads)
    for (qint64 i = at; i < at + length; ++i) ++times[size_t(i)];
  return times;
}

// More chapters than the room mkvmerge leaves at the head of a file, so that mkvpropedit puts
// them at the end.
QByteArray chaptersXml(int count) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters><EditionEntry>\n";
  for (int i = 0; i < count; ++i)
    xml += QStringLiteral(
               "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart><ChapterDisplay>"
               "<ChapterString>Chapter number %2</ChapterString></ChapterDisplay></ChapterAtom>\n")
               .arg(QStringLiteral("00:%1:00.000").arg(i % 60, 2, 10, QLatin1Char('0')))
               .arg(i + 1)
               .toUtf8();
  return xml + "</EditionEntry></Chapters>\n";
}

const QByteArray kTagsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>
<Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>
)";

}  // namespace

class MatroskaReads : public QuillonHomeTest {};

// Chapters and tags written in place by mkvpropedit go behind the clusters, so that the walk
// follows the SeekHead to the end of the file and back to Info and Tracks at its head; an
// attachment larger than the read-ahead blocks lies between.
TEST_F(MatroskaReads, EachByteIsReadOnceInAlignedBlocks) {
  const QString attachment = homeFile("cover.bin");
  QByteArray cover(300000, '\0');
  for (qsizetype i = 0; i < cover.size(); ++i) cover[i] = char(i * 7);
  writeFile(attachment, cover);
  const QString path = makeMatroskaFile(
      homeFile("film.mkv"),
      {{"--attachment-mime-type", "application/octet-stream", "--attach-file", attachment}, 4000});
  writeFile(homeFile("c.xml"), chaptersXml(300));
  writeFile(homeFile("t.xml"), kTagsXml);
  ASSERT_LT(runProgram("mkvpropedit",
                       {path, "--chapters", homeFile("c.xml"), "--tags", "global:" + homeFile("t.xml")}),
            2);
  const qint64 size = QFileInfo(path).size();

  auto file = std::make_unique<Watched<QFile>>(path);
  Watched<QFile> *watched = file.get();
  TMatroska_Parser parser(std::move(file),
                          mpChapters | mpTags | mpTracks | mpDuration | mpSegmentUID | mpAttachments);
  ASSERT_TRUE(parser.ErrorText.isEmpty()) << parser.ErrorText.toStdString();
  ASSERT_TRUE(parser.ChaptersFound && parser.TagsFound);
  ASSERT_EQ(parser.AttachmentCount(), 1);
  ASSERT_TRUE(parser.GetAttachment(0)->Data);
  EXPECT_EQ(*parser.GetAttachment(0)->Data, cover);
  TMkChapters chapters;
  TMkTags tags;
  ASSERT_TRUE(parser.ReadChapters(chapters, false)) << parser.ErrorText.toStdString();
  ASSERT_TRUE(parser.ReadTags(tags, false)) << parser.ErrorText.toStdString();
  EXPECT_EQ(chapters.CountChapters(0, false), 300);
  EXPECT_EQ(parser.TrackCount(), 1);
  // The premise: the chapters lie behind the attachment and the clusters.
  ASSERT_GT(parser.ChaptersElement.Start, parser.AttachmentsElement.Last);

  const std::vector<int> times = timesRead(watched->reads, size);
  for (qint64 i = 0; i < size; ++i)
    ASSERT_LE(times[size_t(i)], 1) << "byte " << i << " was read " << times[size_t(i)] << " times";
  for (const auto &[at, length] : watched->reads)
    EXPECT_EQ(at % TReadAheadFile::kBlockSize, 0) << "a read of " << length << " bytes at " << at;
  // The 4000 subtitles in between are not read.
  const qint64 total = std::count(times.begin(), times.end(), 1);
  EXPECT_LT(total, cover.size() + 64 * 1024) << "of " << size;
}

// Random requests over a buffer: the bytes are right, reads start on block boundaries, and while
// the requests stay within the memory budget no byte is read twice.
TEST(ReadAheadFile, RandomRequestsGetTheirBytesReadingEachByteOnce) {
  QByteArray data(3 * 1024 * 1024 + 123, '\0');
  for (qsizetype i = 0; i < data.size(); ++i) data[i] = char((i * 131) ^ (i >> 9));
  for (const qint64 region : {qint64(TReadAheadFile::kBudget / 2), qint64(data.size())}) {
    Watched<QBuffer> device(&data);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    TReadAheadFile file(device, data.size());
    std::mt19937 random{unsigned(region)};
    const qint64 base = data.size() - region;  // the region ends at the end of the data
    for (int request = 0; request < 3000; ++request) {
      const qint64 at = base + qint64(random() % quint64(region));
      // Large requests go past the kept blocks, so only where bytes may be read again.
      const bool large = request % 50 == 0 && region > TReadAheadFile::kBudget;
      const qint64 length = large ? qint64(random() % 200000) : qint64(random() % 40);
      QByteArray bytes;
      ASSERT_TRUE(file.Read(at, length, bytes));
      ASSERT_EQ(bytes, data.mid(at, length)) << "at " << at << " length " << length;
    }
    for (const auto &[at, length] : device.reads) ASSERT_EQ(at % TReadAheadFile::kBlockSize, 0) << at;
    if (region < TReadAheadFile::kBudget) {
      const std::vector<int> times = timesRead(device.reads, data.size());
      EXPECT_EQ(*std::max_element(times.begin(), times.end()), 1);
    }
  }
  // Past the end: nothing, and no error.
  Watched<QBuffer> device(&data);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  TReadAheadFile file(device, data.size());
  QByteArray bytes;
  EXPECT_TRUE(file.Read(data.size(), 10, bytes));
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_TRUE(file.Read(data.size() - 3, 10, bytes));
  EXPECT_EQ(bytes, data.right(3));
}
