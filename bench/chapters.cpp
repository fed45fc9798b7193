// Whole-set passes over a large chapter set: 10 editions of 1,000 atoms each (every tenth
// atom with two nested atoms counted in the 10,000).
#include "model/chapters/MatroskaChapters.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kEditions = 10;
constexpr int kAtomsPerEdition = 1000;

// Atoms are counted with their nested ones, so an edition has fewer than 1,000 top-level chapters:
// ten steps of i add 12 atoms, 83 such rounds give 996, i = 830 adds three and i = 831 the last
// one, which makes 832 top-level and 168 nested.
std::unique_ptr<TMkChapters> buildLargeSet() {
  auto set = std::make_unique<TMkChapters>();
  set->SetLoading(true, false);
  for (int e = 0; e < kEditions; ++e) {
    set->AddEdition(e, false, false, false, 0);
    int atoms = 0;
    for (int i = 0; atoms < kAtomsPerEdition; ++i) {
      const int64_t start = int64_t(i) * 60000000000;
      TChapterAtom *atom = set->AddChapter({e, i}, 0, start, 0, true, false);
      atom->InsertDisplay(0, QStringLiteral("Chapter %1").arg(i + 1), QStringLiteral("en"));
      ++atoms;
      // With another kAtomsPerEdition the nested pair might not fit; adding it anyway would
      // overshoot the exact count BM_BuildSet checks.
      if (i % 10 == 0 && atoms + 2 <= kAtomsPerEdition) {
        set->AddChapter({e, i, 0}, 0, start + 1000000000, 0, true, false);
        set->AddChapter({e, i, 1}, 0, start + 2000000000, 0, true, false);
        atoms += 2;
      }
    }
  }
  set->SetLoading(false, true);
  return set;
}

void BM_BuildSet(benchmark::State &state) {
  // The set is a temporary, so freeing it is timed along with building it.
  for (auto _ : state)
    if (buildLargeSet()->GetCounts(true) != qMakePair(kEditions, kEditions * kAtomsPerEdition))
      state.SkipWithError("the set lacks chapters");
}
BENCHMARK(BM_BuildSet)->Unit(benchmark::kMillisecond);

void BM_Renumber(benchmark::State &state) {
  auto set = buildLargeSet();
  TChapterAtom *last = set->Editions.Last()->Chapters.Last();
  for (auto _ : state) {
    // Cleared before the call so that a number left from an earlier round cannot pass the check.
    last->NumberText.clear();
    set->Renumber();
    if (last->NumberText.isEmpty())
      state.SkipWithError("the last chapter got no number");
  }
}
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond);

void BM_ShiftTimes(benchmark::State &state) {
  auto set = buildLargeSet();
  const TChapterAtom *last = set->Editions.Last()->Chapters.Last();
  int64_t offset = 1000000;
  for (auto _ : state) {
    const int64_t before = last->StartNs;
    set->ShiftTimes(1, 0, offset, {});
    if (last->StartNs != before + offset)
      state.SkipWithError("the last chapter did not move");
    // Turning the sign round moves the chapters 1 ms forward and then back, so the times do not
    // drift over many rounds and the first chapter, at 0, does not go below zero.
    offset = -offset;
  }
}
BENCHMARK(BM_ShiftTimes)->Unit(benchmark::kMillisecond);

void BM_ChangeFrameRate(benchmark::State &state) {
  auto set = buildLargeSet();
  const TChapterAtom *last = set->Editions.Last()->Chapters.Last();
  bool toPal = true;
  for (auto _ : state) {
    const int64_t before = last->StartNs;
    set->ChangeFrameRate(1, 0, 0, toPal ? 25.0L / (24000.0L / 1001.0L) : 1.0L, {});
    // Fails in two cases: the factor of about 1.0427 left the start unchanged, or the factor 1.0
    // changed it.
    if (toPal == (last->StartNs == before))
      state.SkipWithError("the stretch did not reach the last chapter");
    toPal = !toPal;
  }
}
BENCHMARK(BM_ChangeFrameRate)->Unit(benchmark::kMillisecond);

}  // namespace
