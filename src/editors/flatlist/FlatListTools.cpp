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

namespace quillon {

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
  if (last < 0)
    return;
  ChaptersGenerated(tab, count, last, interval);
  ShowListFocus(tab);
}

void TFlatListEditor::GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                                       bool deleteExisting, int position) {
  if (!append || !CurrentTab()) {
    if (TFlatListTab *tab = NewTab(true))
      GenerateInto(*tab, count, interval, moveTimes, deleteExisting, position);
    return;
  }
  if (!allTabs) {
    GenerateInto(*CurrentTab(), count, interval, moveTimes, deleteExisting, position);
    return;
  }
  for (const auto &tab : Tabs)
    if (tab)
      GenerateInto(*tab, count, interval, moveTimes, deleteExisting, position);
}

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

bool TFlatListEditor::NamingRefused(const TChapNamingValues &values) const {
  const TFlatListTab *tab = CurrentTab();
  return (!values.ApplyToAllTabs || Tabs.size() < 2) &&
         (!tab || (values.ActionRange != arAll && !tab->Chapters->FocusedChapter()));
}

void TFlatListEditor::StretchTimes(int range, int count, long double factor, int64_t offset) {
  TFlatListTab *tab = CurrentTab();
  if (tab && !tab->Chapters->StretchTimes(range, count, factor, offset))
    ShowNoStartChapter(m_window);
}

void TFlatListEditor::MoveTimes(int range, int count, int64_t shift) {
  TFlatListTab *tab = CurrentTab();
  if (tab && !tab->Chapters->MoveTimes(range, count, shift))
    ShowNoStartChapter(m_window);
}

void TFlatListEditor::CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  TFlatListTab *tab = CurrentTab();
  if (tab && !tab->Chapters->CutTimes(range, count, cutStart, cutEnd))
    ShowNoStartChapter(m_window);
}

}  // namespace quillon
