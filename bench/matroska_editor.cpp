// The Matroska editor's tab trees on a large set: 10 editions of 1,000 chapters filled into a
// tab's tree (expanded, first edition focused, panels shown, window repainted), and 1,000
// chapters (one edition) cut in one tab and pasted into another, both trees updated.
// Runs on the offscreen platform in the main window started as the program starts it.
#include "editors/matroska/MatroskaEditor.h"
#include "support/StartedWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kEditions = 10;
constexpr int kChaptersPerEdition = 1000;

std::unique_ptr<TMkChapters> buildLargeSet(int editions) {
  auto set = std::make_unique<TMkChapters>();
  set->SetLoading(true, false);
  for (int e = 0; e < editions; ++e) {
    set->AddEdition(e, false, false, false, 0);
    for (int i = 0; i < kChaptersPerEdition; ++i) {
      TChapterAtom *atom = set->AddChapter({e, i}, 0, int64_t(i) * 60000000000, 0, true, false);
      atom->InsertDisplay(0, QStringLiteral("Chapter %1").arg(i + 1), QStringLiteral("en"));
    }
  }
  set->SetLoading(false, true);
  return set;
}

// The main window as the program starts it, with its Matroska editor.
struct EditorWindow {
  EditorWindow() : editor(window.Matroska()) {}
  TStartedWindow window;
  TMatroska *editor;
};

void BM_FillTree(benchmark::State &state) {
  EditorWindow view;
  TMatroskaTab *tab = view.editor->NewEmptyTab();
  for (auto _ : state) {
    state.PauseTiming();
    tab->Chapters = buildLargeSet(kEditions);
    QApplication::processEvents();
    state.ResumeTiming();
    tab->FillTree(false);
    QApplication::processEvents();  // layout and paint
    state.PauseTiming();
    if (tab->Model->CountBelow({}) != kEditions * (1 + kChaptersPerEdition))
      state.SkipWithError("the tree does not show every chapter");
    state.ResumeTiming();
  }
  state.counters["nodes"] = double(tab->Model->CountBelow({}));
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

void BM_CutAndPasteAcrossTabs(benchmark::State &state) {
  EditorWindow view;
  TMatroskaTab *tabs[2] = {view.editor->NewEmptyTab(), view.editor->NewEmptyTab()};
  for (TMatroskaTab *tab : tabs) {
    tab->Chapters = buildLargeSet(kEditions / 2);
    tab->FillTree(false);
  }
  QApplication::processEvents();
  const auto nodes = [&] { return tabs[0]->Model->CountBelow({}) + tabs[1]->Model->CountBelow({}); };
  const int allNodes = nodes();
  int from = 0;
  for (auto _ : state) {
    TMatroskaTab *source = tabs[from];
    TMatroskaTab *target = tabs[1 - from];
    const int sourceEditions = source->Chapters->Count();
    // Cut the first edition (1,000 chapters) of one tab ...
    view.editor->Pages()->setCurrentIndex(source->PageIndex());
    source->FocusPath({0});
    view.editor->CopyElement(true);
    // ... and paste it after the focused edition of the other.
    view.editor->Pages()->setCurrentIndex(target->PageIndex());
    target->FocusPath({0});
    view.editor->PasteElement(false);
    QApplication::processEvents();
    state.PauseTiming();
    if (source->Chapters->Count() != sourceEditions - 1 ||
        source->Chapters->Count() + target->Chapters->Count() != kEditions || nodes() != allNodes)
      state.SkipWithError("the edition did not move");
    state.ResumeTiming();
    from = 1 - from;
  }
  state.counters["nodes"] = double(tabs[0]->Model->CountBelow({}) + tabs[1]->Model->CountBelow({}));
}
BENCHMARK(BM_CutAndPasteAcrossTabs)->Unit(benchmark::kMillisecond);

void BM_CutAndPasteChapterWithinTab(benchmark::State &state) {
  // A chapter holding 1,000 nested chapters moved to the end of another edition and back.
  EditorWindow view;
  TMatroskaTab *tab = view.editor->NewEmptyTab();
  auto set = buildLargeSet(kEditions);
  set->AddChapter({0, 0}, 0, 0, 0, true, false);
  for (int i = 0; i < kChaptersPerEdition; ++i)
    set->AddChapter({0, 0, i}, 0, int64_t(i) * 1000, 0, true, false);
  tab->Chapters = std::move(set);
  tab->FillTree(false);
  QApplication::processEvents();
  int edition = 0;
  for (auto _ : state) {
    // The big chapter is the first one of `edition`; it goes last into the other edition.
    tab->FocusPath({edition, 0});
    view.editor->CopyElement(true);
    tab->FocusPath({1 - edition});
    view.editor->PasteElement(false);
    QApplication::processEvents();
    state.PauseTiming();
    const TEditionEntry *target = tab->Chapters->GetEdition(1 - edition);
    if (target->Chapters.Last()->Chapters.Count() != kChaptersPerEdition)
      state.SkipWithError("the chapter did not move");
    // Back to the front of that edition for the next round.
    view.editor->TreeDragDrop(tab, {1 - edition, 0}, TDropMode::Above);
    QApplication::processEvents();
    state.ResumeTiming();
    edition = 1 - edition;
  }
}
BENCHMARK(BM_CutAndPasteChapterWithinTab)->Unit(benchmark::kMillisecond);

}  // namespace
