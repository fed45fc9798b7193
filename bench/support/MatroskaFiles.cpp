/*
 * Makes large Matroska files for the benchmarks by running mkvmerge and mkvpropedit on generated
 * input. A fake video is written as IVF and muxed, then chapters and optional tags are edited into
 * the result. The finished files stay in place under fixed paths, and a later call, even from
 * another run, reuses a file that is large enough. Failure comes back as false or an empty path.
 */
#include "MatroskaFiles.h"

#include "TagSets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quillon {

namespace {

// Lowest byte first, as IVF stores its numbers: 40,000 (0x9C40) in 4 bytes becomes 40 9C 00 00.
void appendLE(QByteArray &data, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) data.append(char((value >> (8 * i)) & 0xFF));
}

// An IVF file of fake VP8 key frames, written in pieces.
bool writeIvf(const QString &path, int frames, int frameSize) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QByteArray header("DKIF");
  appendLE(header, 0, 2);
  appendLE(header, 32, 2);
  header.append("VP80");
  appendLE(header, 64, 2);
  appendLE(header, 64, 2);
  // Rate 25 over scale 1 makes a frame's timestamp a count of 1/25 s, so 2,500 frames last 100
  // seconds.
  appendLE(header, 25, 4);
  appendLE(header, 1, 4);
  appendLE(header, uint64_t(frames), 4);
  appendLE(header, 0, 4);
  file.write(header);
  QByteArray frame = QByteArray::fromHex("1000009d012a40004000");
  // Filler brings the frame to exactly frameSize bytes, so frameSize must be at least the 10 bytes
  // of the start. The same frame is written again and again with a new timestamp.
  frame.append(QByteArray(frameSize - frame.size(), '\x5a'));
  for (int i = 0; i < frames; ++i) {
    QByteArray frameHeader;
    appendLE(frameHeader, uint64_t(frame.size()), 4);
    appendLE(frameHeader, uint64_t(i), 8);
    if (file.write(frameHeader) != frameHeader.size() || file.write(frame) != frame.size())
      return false;
  }
  return true;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

bool RunMkvTool(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStandardPaths::findExecutable(program), arguments);
  // Waits without a time limit. Exit code 1 means the MKVToolNix program finished with warnings
  // and still counts as success; 2 is an error.
  return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() < 2;
}

bool MakeMatroskaWithChaptersAtEnd(const QString &path, int frames, int frameSize,
                                   const QByteArray &chaptersXml, const QByteArray &tagsXml) {
  // The frames alone take frames * frameSize bytes (2,500 * 40,000 = 100,000,000), so a complete
  // file is larger, and a missing one has size 0. The content is not compared: other chapters or
  // tags need another path, which is why the callers put the count into the name.
  if (QFileInfo(path).size() > qint64(frames) * frameSize)
    return true;
  const QString folder = QFileInfo(path).absolutePath();
  QDir().mkpath(folder);
  const QString ivf = path + QStringLiteral(".ivf");
  const QString chapters = path + QStringLiteral(".chapters.xml");
  const QString tags = path + QStringLiteral(".tags.xml");
  QStringList edit{"-q", path, "--chapters", chapters};
  if (!tagsXml.isEmpty())
    edit << "--tags" << QStringLiteral("all:") + tags;  // every Tag kept, whatever it targets
  // The order matters: mkvmerge needs the IVF file, and mkvpropedit changes in place the file
  // mkvmerge has just made. The first failure skips the rest.
  const bool made = writeFile(chapters, chaptersXml) && (tagsXml.isEmpty() || writeFile(tags, tagsXml)) &&
                    writeIvf(ivf, frames, frameSize) &&
                    RunMkvTool(QStringLiteral("mkvmerge"), {"-q", "-o", path, ivf}) &&
                    RunMkvTool(QStringLiteral("mkvpropedit"), edit);
  QFile::remove(ivf);
  // If mkvpropedit fails, the muxed file already passes the size test above, and a later call
  // would take it as finished without its chapters.
  if (!made)
    QFile::remove(path);
  return made;
}

QByteArray ChapterXmlOf(int editions, int chapters) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Chapters>\n";
  for (int e = 0; e < editions; ++e) {
    xml += "<EditionEntry>\n";
    for (int c = 0; c < chapters; ++c) {
      // One chapter a minute: c = 135 gives 02:15:00.000. Two digits are a minimum width, so c =
      // 9,999 gives 166:39:00.000.
      const qint64 minutes = c;
      xml += QStringLiteral(
                 "<ChapterAtom><ChapterTimeStart>%1:%2:00.000</ChapterTimeStart>"
                 "<ChapterDisplay><ChapterString>Chapter %3</ChapterString>"
                 "<ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>\n")
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                 .arg(c + 1)
                 .toUtf8();
    }
    xml += "</EditionEntry>\n";
  }
  xml += "</Chapters>\n";
  return xml;
}

namespace {

const QString kWindowBenchFolder = QStringLiteral("/tmp/quillon-bench-open-window/");
constexpr int kWindowBenchFrames = 2500;
constexpr int kWindowBenchFrameSize = 40000;

}  // namespace

QString LargeChapterMatroskaFile(int chapters) {
  const QString path = kWindowBenchFolder + QStringLiteral("chapters%1.mkv").arg(chapters);
  // Whole division, so the count must be a multiple of kLargeMatroskaEditions for the file to hold
  // as many chapters as its name says.
  return MakeMatroskaWithChaptersAtEnd(
             path, kWindowBenchFrames, kWindowBenchFrameSize,
             ChapterXmlOf(kLargeMatroskaEditions, chapters / kLargeMatroskaEditions))
             ? path
             : QString();
}

QString LargeTagsMatroskaFile(int tags) {
  const QString path = kWindowBenchFolder + QStringLiteral("tags%1.mkv").arg(tags);
  QString tagsXml;
  // The tag set is built just when the file has to be made. This test must stay the exact opposite
  // of the size test in MakeMatroskaWithChaptersAtEnd: there an empty tagsXml means no tags, so it
  // may be passed on only when the existing file will be reused.
  if (QFileInfo(path).size() <= qint64(kWindowBenchFrames) * kWindowBenchFrameSize &&
      !LargeTagSet(tags)->SaveToXMLString(tagsXml))
    return {};
  return MakeMatroskaWithChaptersAtEnd(path, kWindowBenchFrames, kWindowBenchFrameSize, ChapterXmlOf(1, 10),
                                       tagsXml.toUtf8())
             ? path
             : QString();
}

}  // namespace quillon
