// Opening a chapter XML file of 10,000 and of 100,000 chapters from the command line into the
// main window as the program starts it, until the Matroska editor's tree is filled and the
// window has painted it; beside it the chapter model's own read of the same file. Freeing the
// tab or the set between runs is not counted in either. Repeated in one process, so these are
// the warm figures; bench/open_window.sh prints them beside the first open of the same files in
// a fresh program.
#include "model/chapters/MatroskaChapters.h"
#include "support/ChapterSets.h"
#include "support/TimedOpens.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

void BM_OpenChapterXmlInWindow(benchmark::State &state) {
  const int atoms = int(state.range(0));
  const QString &file = LargeChapterXmlFile(atoms);
  TimeOpens(state, file, {file}, [atoms](const TStartedWindow &window) {
    return window.MatroskaTabCount() == 1 && window.CurrentTabEditions() == kLargeSetEditions &&
           window.CurrentTabChapters() == atoms;
  });
}
BENCHMARK(BM_OpenChapterXmlInWindow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadChapterXmlFile(benchmark::State &state) {
  const int atoms = int(state.range(0));
  const QString &file = LargeChapterXmlFile(atoms);
  for (auto _ : state) {
    auto set = std::make_unique<TMkChapters>();
    const QString error = set->LoadFromXML(file, false);
    state.PauseTiming();
    if (!error.isEmpty() || set->GetCounts(true) != qMakePair(kLargeSetEditions, atoms))
      state.SkipWithError("the file was not read whole");
    set.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadChapterXmlFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
