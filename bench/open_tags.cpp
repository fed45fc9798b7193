// Opening tags XML of 5,000 Tags (support/TagSets.h) and a Matroska file holding them from the
// command line into the tags editor of the main window as the program starts it (`quillon -l
// qnMTTags FILE`), until the tab shows the filled tree and the window has painted it. Repeated
// in one process, so this is the warm figure; bench/open_window.sh prints it beside the first
// open of the same files in a fresh program.
#include "support/MatroskaFiles.h"
#include "support/TagSets.h"
#include "support/TimedOpens.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kTags = 5000;

void openTags(benchmark::State &state, const QString &file, int tags) {
  TimeOpens(state, file, {QStringLiteral("-l"), QStringLiteral("qnMTTags"), file},
            [tags](const TStartedWindow &window) {
              return window.TagsTabCount() == 1 && window.CurrentTagsTabTags() == tags;
            });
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
