// Reading chapters, tags, tracks and Info straight from a ~1 GB Matroska file (fake video
// frames, Cues, then chapters and tags behind the clusters, where files edited in place have
// them), against mkvextract and mkvmerge -J on the same file. The file is made once with
// mkvmerge and mkvpropedit in /tmp and reused by later runs.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace quillon;

namespace {

constexpr int kFrames = 25000;
constexpr int kFrameSize = 40000;  // 25,000 frames of 40 kB: a little over 1 GB
const QString kFolder = QStringLiteral("/tmp/quillon-bench-matroska");
// mkvmerge alone puts chapters before the first cluster; mkvpropedit, adding them afterwards,
// puts them at the end, so that reading them follows the SeekHead there.
const QString kFile = kFolder + QStringLiteral("/big-chapters-at-end.mkv");

const char *kChaptersXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters><EditionEntry>
%1</EditionEntry></Chapters>
)";

const char *kTagsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>
<Simple><Name>TITLE</Name><String>Benchmark film</String></Simple>
<Simple><Name>COMMENT</Name><String>Fake frames</String></Simple></Tag></Tags>
)";

bool run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStandardPaths::findExecutable(program), arguments);
  return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() < 2;
}

void appendLE(QByteArray &data, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) data.append(char((value >> (8 * i)) & 0xFF));
}

// An IVF file of fake VP8 key frames, written in pieces.
bool writeIvf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QByteArray header("DKIF");
  appendLE(header, 0, 2);
  appendLE(header, 32, 2);
  header.append("VP80");
  appendLE(header, 64, 2);
  appendLE(header, 64, 2);
  appendLE(header, 25, 4);
  appendLE(header, 1, 4);
  appendLE(header, kFrames, 4);
  appendLE(header, 0, 4);
  file.write(header);
  QByteArray frame = QByteArray::fromHex("1000009d012a40004000");
  frame.append(QByteArray(kFrameSize - frame.size(), '\x5a'));
  for (int i = 0; i < kFrames; ++i) {
    QByteArray frameHeader;
    appendLE(frameHeader, uint64_t(frame.size()), 4);
    appendLE(frameHeader, uint64_t(i), 8);
    if (file.write(frameHeader) != frameHeader.size() || file.write(frame) != frame.size())
      return false;
  }
  return true;
}

// The big file, made on first use.
const QString &bigFile() {
  static const bool made = [] {
    if (QFileInfo(kFile).size() > 1000000000)
      return true;
    QDir().mkpath(kFolder);
    const QString ivf = kFolder + QStringLiteral("/frames.ivf");
    QString atoms;
    for (int i = 0; i < 100; ++i)
      atoms += QStringLiteral(
                   "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart><ChapterDisplay>"
                   "<ChapterString>Chapter %2</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF>"
                   "</ChapterDisplay></ChapterAtom>\n")
                   .arg(QStringLiteral("00:%1:00.000").arg(i % 60, 2, 10, QLatin1Char('0')))
                   .arg(i + 1);
    QFile chapters(kFolder + QStringLiteral("/chapters.xml"));
    QFile tags(kFolder + QStringLiteral("/tags.xml"));
    if (!chapters.open(QIODevice::WriteOnly) || !tags.open(QIODevice::WriteOnly))
      return false;
    chapters.write(QString::fromUtf8(kChaptersXml).arg(atoms).toUtf8());
    tags.write(kTagsXml);
    chapters.close();
    tags.close();
    const bool ok =
        writeIvf(ivf) &&
        run(QStringLiteral("mkvmerge"), {"-q", "-o", kFile, "--global-tags", tags.fileName(), ivf}) &&
        run(QStringLiteral("mkvpropedit"), {"-q", kFile, "--chapters", chapters.fileName()});
    QFile::remove(ivf);
    return ok;
  }();
  static const QString empty;
  return made ? kFile : empty;
}

// Bytes this process has read through read calls so far (Linux /proc/self/io "rchar").
int64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:")
      return value;
  return 0;
}

void BM_ReadChaptersTagsTracksInfo(benchmark::State &state) {
  const QString &path = bigFile();
  if (path.isEmpty()) {
    state.SkipWithError("could not make the test file");
    return;
  }
  int64_t bytes = 0;
  for (auto _ : state) {
    const int64_t before = bytesReadSoFar();
    TMatroska_Parser parser(path, mpChapters | mpTags | mpTracks | mpDuration | mpSegmentUID);
    TMkChapters chapters;
    TMkTags tags;
    if (!parser.ChaptersFound || !parser.TagsFound ||
        parser.ChaptersElement.Start < parser.Segment.Last / 2 || !parser.ReadChapters(chapters, false) ||
        !parser.ReadTags(tags, false) || chapters.CountChapters(0, false) != 100 ||
        parser.TrackCount() != 1 || parser.Duration <= 0)
      state.SkipWithError("read failed");
    bytes = bytesReadSoFar() - before;
    benchmark::DoNotOptimize(chapters);
    benchmark::DoNotOptimize(tags);
  }
  state.counters["file_bytes"] = double(QFileInfo(path).size());
  state.counters["bytes_read"] = double(bytes);
}
BENCHMARK(BM_ReadChaptersTagsTracksInfo)->Unit(benchmark::kMicrosecond);

void BM_MkvextractChapters(benchmark::State &state) {
  const QString &path = bigFile();
  QTemporaryDir folder;
  for (auto _ : state)
    if (path.isEmpty() || !run(QStringLiteral("mkvextract"), {path, "chapters", folder.filePath("c.xml")}))
      state.SkipWithError("mkvextract failed");
}
BENCHMARK(BM_MkvextractChapters)->Unit(benchmark::kMillisecond);

void BM_MkvmergeIdentify(benchmark::State &state) {
  const QString &path = bigFile();
  for (auto _ : state)
    if (path.isEmpty() || !run(QStringLiteral("mkvmerge"), {"-J", path}))
      state.SkipWithError("mkvmerge failed");
}
BENCHMARK(BM_MkvmergeIdentify)->Unit(benchmark::kMillisecond);

}  // namespace
