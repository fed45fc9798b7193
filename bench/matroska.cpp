// Reading chapters, tags, tracks and Info straight from a ~1 GB Matroska file (fake video
// frames, Cues, then chapters and tags behind the clusters, where files edited in place have
// them), against mkvextract and mkvmerge -J on the same file. The file is made once with
// mkvmerge and mkvpropedit in /tmp and reused by later runs.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"
#include "support/MatroskaFiles.h"

#include <QFileInfo>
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
  return RunMkvTool(program, arguments);
}

// The big file, made on first use.
const QString &bigFile() {
  static const bool made = [] {
    QString atoms;
    for (int i = 0; i < 100; ++i)
      atoms += QStringLiteral(
                   "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart><ChapterDisplay>"
                   "<ChapterString>Chapter %2</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF>"
                   "</ChapterDisplay></ChapterAtom>\n")
                   .arg(QStringLiteral("00:%1:00.000").arg(i % 60, 2, 10, QLatin1Char('0')))
                   .arg(i + 1);
    return MakeMatroskaWithChaptersAtEnd(kFile, kFrames, kFrameSize,
                                         QString::fromUtf8(kChaptersXml).arg(atoms).toUtf8(), kTagsXml);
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
