// The editor side of the chapter tools for the multiAVCHD editor: generating, naming,
// stretching, moving and cutting times (thumbnails with them), and removing chapters with
// duplicate times.
#include "editors/avchd/AvchdEditor.h"
#include "editors/avchd/AvchdSettings.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/StatusDialogs.h"

namespace quillon {

// Works on exported copies: each tab's chapters become a simple list, the remover runs on it, and
// the result is loaded back. The clipboard and the status message follow once, after the last tab.
void TAVCHD::DeleteChaptersByDuplicateTimes(bool allTabs) {
  if (!CurrentTab())
    return;
  const TDelChapsByDuplicateTimes remover;
  bool changed = false;
  for (const auto &tab : Tabs) {
    // A list with fewer than two chapters cannot hold a duplicate time.
    if (!tab || (!allTabs && tab.get() != CurrentTab()) || tab->Chapters->Count() < 2)
      continue;
    std::unique_ptr<TSimpleChaps> list = tab->ExportToSimpleChaps();
    // A tab in which nothing was removed is not reloaded, so its chapters stay the same objects.
    if (!remover.RunOnList(list.get()))
      continue;
    tab->Chapters->Clear();
    LoadFromSimpleChaps(*list, true, tab.get());
    changed = true;
  }
  if (changed) {
    Clipboard.Clear();
    ShowStatus(ColorOK, GetDlgText(Dlg::ChaptersIdenticalTimesSuccessfully), true);
  }
}

void TAVCHD::GenerateInto(TAVCHDTab &tab, int count, int64_t interval, bool moveTimes, bool deleteExisting,
                          int position) {
  if (deleteExisting)
    tab.Chapters->Clear();
  const TAvchdSettings &settings = AvchdSettings();
  const int last =
      tab.Chapters->Generate(count, interval, position, moveTimes, AvchdNewChapterRules(settings));
  // A negative result means no chapters were generated: there are no rows to give thumbnails to.
  if (last < 0)
    return;
  // The core appended the chapters when their last one is the list's last chapter.
  const bool atEnd = last == tab.Chapters->Count() - 1;
  // The rows follow from the last one: with count 5 and last 11 the new chapters are rows 7 to 11.
  SetGeneratedThumbnails(*tab.Chapters, last - count + 1, last, interval, atEnd, settings);
  ShowListFocus(tab);
}

// Without append, or with no tab to append to, a new tab takes the chapters; otherwise they go
// into the current tab or each open one.
void TAVCHD::GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                              bool deleteExisting, int position) {
  if (!append || !CurrentTab()) {
    if (TAVCHDTab *tab = NewTab(true))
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

void TAVCHD::NameChapters(const TAvchdNaming &naming, QStringList &names) {
  std::vector<TAVCHDTab *> targets;
  bool sharedList = true;  // the tabs draw from `names` itself
  if (!naming.ApplyToAllTabs || Tabs.size() < 2) {
    TAVCHDTab *tab = CurrentTab();
    if (!tab)
      return;
    // A range other than arAll starts at the focused chapter. For a single tab its absence is
    // reported; with several tabs those without a focus are left out silently.
    if (naming.Range != arAll && !tab->Chapters->FocusedChapter()) {
      ShowNoStartChapter();
      return;
    }
    targets.push_back(tab);
  } else {
    sharedList = naming.NameListGlobal;
    for (const auto &tab : Tabs)
      if (tab && (naming.Range == arAll || tab->Chapters->FocusedChapter()))
        targets.push_back(tab.get());
  }
  // With a shared list each tab goes on with what the one before left in `names`; otherwise each
  // begins with a fresh copy. A true result ends the walk over the tabs.
  for (TAVCHDTab *tab : targets) {
    QStringList copy;
    QStringList &list = sharedList ? names : (copy = names);
    if (NameAvchdChapters(*tab->Chapters, naming, list))
      break;
  }
  if (TAVCHDTab *tab = CurrentTab())
    ShowFocusedChapter(*tab);
}

// A false result from the chapter list is reported as a missing start chapter; without a tab the
// call passes silently. MoveTimes and CutTimes keep to the same pattern.
void TAVCHD::StretchTimes(int range, int count, long double factor, int64_t offset) {
  TAVCHDTab *tab = CurrentTab();
  if (tab && !tab->Chapters->StretchTimes(range, count, factor, offset))
    ShowNoStartChapter();
}

void TAVCHD::MoveTimes(int range, int count, int64_t shift) {
  TAVCHDTab *tab = CurrentTab();
  if (tab && !tab->Chapters->MoveTimes(range, count, shift))
    ShowNoStartChapter();
}

void TAVCHD::CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  TAVCHDTab *tab = CurrentTab();
  if (tab && !tab->Chapters->CutTimes(range, count, cutStart, cutEnd))
    ShowNoStartChapter();
}

}  // namespace quillon
