// Opening tags XML of 5,000 Tags (support/TagSets.h) and a Matroska file holding them from the
// command line into the tags editor of the main window as the program starts it (`quillon -l
// qnMTTags FILE`), until the tab shows the filled tree and the window has painted it. Repeated
// in one process, so this is the warm figure; bench/open_window.sh prints it beside the first
// open of the same files in a fresh program.
#include "support/MatroskaFiles.h"
#include "support/StartedWindow.h"
#include "support/TagSets.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kTags = 5000;

void openTags(benchmark::State &state, const QString &file, int tags) {
  if (file.isEmpty()) {
    state.SkipWithError("the file could not be made");
    return;
  }
  TStartedWindow window;
  if (!window.IsStarted()) {
    state.SkipWithError("the window did not start");
    return;
  }
  bool whole = true;
  for (auto _ : state) {
    window.OpenFromCommandLine({QStringLiteral("-l"), QStringLiteral("qnMTTags"), file});
    state.PauseTiming();
    whole = whole && window.TagsTabCount() == 1 && window.CurrentTagsTabTags() == tags;
    window.CloseAllTabs();
    state.ResumeTiming();
  }
  if (!whole)
    state.SkipWithError("the file did not open whole");
}

void BM_OpenTagsXmlInWindow(benchmark::State &state) {
  EnsureApplication();
  openTags(state, LargeTagsXmlFile(kTags), kTags);
}
BENCHMARK(BM_OpenTagsXmlInWindow)->Unit(benchmark::kMillisecond);

void BM_OpenTagsMatroskaInWindow(benchmark::State &state) {
  EnsureApplication();
  openTags(state, LargeTagsMatroskaFile(kTags), kTags);
}
BENCHMARK(BM_OpenTagsMatroskaInWindow)->Unit(benchmark::kMillisecond);

}  // namespace
