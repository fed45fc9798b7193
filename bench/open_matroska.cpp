// Opening a Matroska file with 10,000 chapters (10 editions of 1,000) from the command line into
// the main window as the program starts it (application core, window creation with the settings
// read, every editor object), until the Matroska editor's tree is filled and the window has
// painted it; beside it `mkvextract FILE chapters` on the same file. The file holds 250 MB of
// frames with its chapters behind the clusters, where mkvpropedit puts them (and mkvmerge's
// track statistics tags, which open in the tags editor as at any start). bench/open_matroska.sh
// runs it (and the whole program under Xvfb) and prints the ratio.
#include "support/MatroskaFiles.h"
#include "support/StartedWindow.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kEditions = 10;
constexpr int kChaptersPerEdition = 1000;
constexpr int kFrames = 6250;
constexpr int kFrameSize = 40000;  // 250 MB of frames
// bench/open_matroska.sh opens the same file with the whole program.
const QString kFile = QStringLiteral("/tmp/quillon-bench-open-matroska/chapters-at-end.mkv");

const QString &largeFile() {
  static const bool made = [] {
    EnsureApplication();
    return MakeMatroskaWithChaptersAtEnd(kFile, kFrames, kFrameSize,
                                         ChapterXmlOf(kEditions, kChaptersPerEdition));
  }();
  static const QString none;
  return made ? kFile : none;
}

void BM_OpenFromCommandLine(benchmark::State &state) {
  const QString &file = largeFile();
  if (file.isEmpty()) {
    state.SkipWithError("mkvmerge and mkvpropedit could not make the file");
    return;
  }
  TStartedWindow window;
  if (!window.IsStarted()) {
    state.SkipWithError("the window did not start");
    return;
  }
  for (auto _ : state) {
    window.OpenFromCommandLine({file});
    state.PauseTiming();
    if (window.MatroskaTabCount() != 1 || window.CurrentTabEditions() != kEditions ||
        window.CurrentTabChapters() != kEditions * kChaptersPerEdition)
      state.SkipWithError("the file did not open whole");
    window.CloseAllTabs();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenFromCommandLine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MkvextractChapters(benchmark::State &state) {
  const QString &file = largeFile();
  if (file.isEmpty()) {
    state.SkipWithError("mkvmerge and mkvpropedit could not make the file");
    return;
  }
  const QString mkvextract = QStandardPaths::findExecutable("mkvextract");
  QTemporaryDir folder;
  const QString out = folder.filePath("extracted.xml");
  for (auto _ : state) {
    QProcess process;
    process.start(mkvextract, {file, "chapters", out});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
      state.SkipWithError("mkvextract failed");
    state.PauseTiming();
    QFile written(out);
    if (!written.open(QIODevice::ReadOnly) ||
        written.readAll().count("<ChapterAtom>") != kEditions * kChaptersPerEdition)
      state.SkipWithError("mkvextract did not write every chapter");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MkvextractChapters)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
