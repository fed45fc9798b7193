// The editor side of the chapter tools for the flat chapter-list editors: generating,
// stretching, moving and cutting times, choosing the tabs to name, and removing chapters with
// duplicate times.
#include "editors/flatlist/FlatListEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

#include <algorithm>

namespace quillon {

// Runs the chapter tools on the editor's tabs: the tabs are chosen, the run is tested, and their
// chapter lists are changed. Generating asks all targets before GenerateInto touches one. The
// three time tools share retime, which puts the old chapters back when times would fall together.
// For naming, only the targets are picked here. Removing duplicates works on an exported copy and
// reloads a tab only when the copy was changed. Without a current tab, removing and retiming do
// nothing, while generating opens a new tab.
void TFlatListEditor::DeleteChaptersByDuplicateTimes(bool allTabs) {
  if (!CurrentTab())
    return;
  const TDelChapsByDuplicateTimes remover;
  bool changed = false;
  for (const auto &tab : Tabs) {
    if (!tab || (!allTabs && tab.get() != CurrentTab()) || tab->Chapters->Count() < 2)
      continue;
    std::unique_ptr<TSimpleChaps> list = tab->ExportToSimpleChaps();
    if (!remover.RunOnList(list.get()))
      continue;
    tab->Chapters->Clear();
    LoadFromSimpleChaps(*list, true, tab.get());
    changed = true;
  }
  if (changed) {
    // The tabs' lists share this one clipboard, and the reloaded tabs have had their chapters
    // replaced, so it is emptied once after the loop.
    Clipboard.Clear();
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::ChaptersIdenticalTimesSuccessfully), true);
  }
}

void TFlatListEditor::ChaptersGenerated(TFlatListTab &, int, int, int64_t) {}

void TFlatListEditor::GenerateInto(TFlatListTab &tab, int count, int64_t interval, bool moveTimes,
                                   bool deleteExisting, int position) {
  if (deleteExisting)
    tab.Chapters->Clear();
  const int last = tab.Chapters->Generate(count, interval, position, moveTimes, NewChapterRules());
  // A negative row means nothing was generated, so there is no last chapter to report or focus.
  if (last < 0)
    return;
  ChaptersGenerated(tab, count, last, interval);
  ShowListFocus(tab);
}

bool TFlatListEditor::GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                                       bool deleteExisting, int position) {
  // Every tab the run goes into is asked first: a run whose times do not fit one of them goes
  // into none (and no new tab is made for it).
  std::vector<TFlatListTab *> targets;
  if (append && CurrentTab()) {
    for (const auto &tab : Tabs)
      if (tab && (allTabs || tab.get() == CurrentTab()))
        targets.push_back(tab.get());
  }
  const TChapterList empty;  // what a new tab, or one whose chapters go first, holds
  auto fits = [&](const TFlatListTab *tab) {
    const TChapterList &list = tab && !deleteExisting ? *tab->Chapters : empty;
    return list.GenerateFits(count, interval, position, moveTimes);
  };
  // An empty target list stands for a new tab and is tested apart, because all_of is true for an
  // empty range and would let any run through.
  if (targets.empty() ? !fits(nullptr) : !std::all_of(targets.begin(), targets.end(), fits)) {
    ShowTimeBeyondLargest(m_window);
    return false;
  }
  if (targets.empty()) {
    TFlatListTab *tab = NewTab(true);
    if (!tab)
      return false;
    targets.push_back(tab);
  }
  for (TFlatListTab *tab : targets) GenerateInto(*tab, count, interval, moveTimes, deleteExisting, position);
  return true;
}

// No value means the run is refused; an empty vector means that several tabs were considered and
// none had the focused chapter the range needs.
std::optional<std::vector<TFlatListTab *>> TFlatListEditor::NamingTargets(bool allTabs, bool globalList,
                                                                          int range, bool &sharedList) {
  std::vector<TFlatListTab *> targets;
  sharedList = true;
  if (!allTabs || Tabs.size() < 2) {
    TFlatListTab *tab = CurrentTab();
    if (!tab)
      return std::nullopt;
    if (range != arAll && !tab->Chapters->FocusedChapter()) {
      ShowNoStartChapter(m_window);
      return std::nullopt;
    }
    targets.push_back(tab);
    return targets;
  }
  sharedList = globalList;
  for (const auto &tab : Tabs)
    if (tab && (range == arAll || tab->Chapters->FocusedChapter()))
      targets.push_back(tab.get());
  return targets;
}

// Tests the same single-tab refusals as NamingTargets, but without showing a message.
bool TFlatListEditor::NamingRefused(const TChapNamingValues &values) const {
  const TFlatListTab *tab = CurrentTab();
  return (!values.ApplyToAllTabs || Tabs.size() < 2) &&
         (!tab || (values.ActionRange != arAll && !tab->Chapters->FocusedChapter()));
}

TRetimeVerdict TFlatListEditor::retime(int range, int count, const std::function<bool(TChapterList &)> &run) {
  TFlatListTab *tab = CurrentTab();
  if (!tab)
    return TRetimeVerdict::NotRun;
  TChapterList &list = *tab->Chapters;
  // RangeRows needs these two to write to; only its verdict is used here, as `run` is given the
  // range itself.
  int first = 0, last = -1;
  if (list.RangeRows(range, count, first, last) == TChapterList::TRangeResult::NoStartChapter) {
    ShowNoStartChapter(m_window);
    return TRetimeVerdict::NotRun;
  }
  std::vector<TChapData> before;
  // Whole chapters are copied by value, so they can be restored after `run` has changed the list
  // in place.
  for (int row = 0; row < list.Count(); ++row) before.push_back(*list.At(row));
  if (!run(list)) {
    ShowTimeBeyondLargest(m_window);
    return TRetimeVerdict::BeyondLargest;
  }
  // Chapter times and second times are each kept apart among themselves.
  std::vector<std::pair<int64_t, int64_t>> times, extras;
  // Pairs old and new times by row, so `run` must keep the number and order of chapters. If 5 s
  // and 6 s both became 4 s, the pairs would be (5, 4) and (6, 4).
  for (int row = 0; row < list.Count(); ++row) {
    times.emplace_back(before[size_t(row)].TimeNs, list.At(row)->TimeNs);
    extras.emplace_back(before[size_t(row)].ExtraNs, list.At(row)->ExtraNs);
  }
  // Second times count only when ExtraTimeText is not negative.
  if (!MergesTimes(times) && (list.ExtraTimeText < 0 || !MergesTimes(extras)))
    return TRetimeVerdict::Taken;
  for (int row = 0; row < list.Count(); ++row) *list.At(row) = before[size_t(row)];
  // The rows were written directly, so the whole list is announced as changed.
  list.AnnounceChanged(0, list.Count() - 1);
  ShowTimesMerged(m_window);
  return TRetimeVerdict::MergesTimes;
}

TRetimeVerdict TFlatListEditor::StretchTimes(int range, int count, long double factor, int64_t offset) {
  return retime(range, count,
                [=](TChapterList &list) { return list.StretchTimes(range, count, factor, offset); });
}

TRetimeVerdict TFlatListEditor::MoveTimes(int range, int count, int64_t shift) {
  return retime(range, count, [=](TChapterList &list) { return list.MoveTimes(range, count, shift); });
}

TRetimeVerdict TFlatListEditor::CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  return retime(range, count,
                [=](TChapterList &list) { return list.CutTimes(range, count, cutStart, cutEnd); });
}

}  // namespace quillon
