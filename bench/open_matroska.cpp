// Opening a Matroska file with 10,000 and with 100,000 chapters (10 editions, behind 100 MB of
// clusters, with mkvmerge's track statistics tags: support/MatroskaFiles.h) from the command line
// into the main window as the program starts it (application core, window creation with the
// settings read, every editor object), until the Matroska editor shows the filled tree and the
// window has painted it. Repeated in one process, so this is the warm figure; bench/open_window.sh
// prints it beside the first open of the same file in a fresh program.
#include "support/MatroskaFiles.h"
#include "support/TimedOpens.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

void BM_OpenFromCommandLine(benchmark::State &state) {
  const int chapters = int(state.range(0));
  EnsureApplication();
  const QString file = LargeChapterMatroskaFile(chapters);
  TimeOpens(state, file, {file}, [chapters](const TStartedWindow &window) {
    return window.MatroskaTabCount() == 1 && window.CurrentTabEditions() == kLargeMatroskaEditions &&
           window.CurrentTabChapters() == chapters;
  });
}
BENCHMARK(BM_OpenFromCommandLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
