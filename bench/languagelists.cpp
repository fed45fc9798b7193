// Filling the language-tag dialog's language list: every language of the tables (ISO 639-3 and
// 639-5 included) with its display text, sorted, the favourites on top. The dialog does this when
// it is made and after each change of a list option, so it has to stay well below a frame.
#include "shell/language/LanguageTagLists.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

void BM_LanguageListAllCodes(benchmark::State &state) {
  TLanguageListOptions options;
  options.iso639_3_and_5 = true;
  options.oldCodes = true;
  const QList<const TLanguage *> favourites{FindISO639Language(QStringLiteral("en")),
                                            FindISO639Language(QStringLiteral("de"))};
  qsizetype entries = 0;
  for (auto _ : state) {
    const TLanguageListEntries list = LanguageListEntries(options, favourites);
    entries = list.size();
    if (entries < 7000)  // ISO 639-3 and 639-5 hold some 8,000 languages
      state.SkipWithError("the list lacks languages");
  }
  state.counters["entries"] = double(entries);
}
BENCHMARK(BM_LanguageListAllCodes)->Unit(benchmark::kMillisecond);

void BM_LanguageListISO639_2(benchmark::State &state) {
  const TLanguageListOptions options;
  qsizetype entries = 0;
  for (auto _ : state) {
    const TLanguageListEntries list = LanguageListEntries(options, {});
    entries = list.size();
    if (entries < 400)  // ISO 639-2 alone has some 480 codes
      state.SkipWithError("the list lacks languages");
  }
  state.counters["entries"] = double(entries);
}
BENCHMARK(BM_LanguageListISO639_2)->Unit(benchmark::kMillisecond);

}  // namespace
