// The editor side of the chapter tools for the OGG/OGM editor: generating, naming, stretching,
// moving and cutting times, and removing chapters with duplicate times.
#include "editors/lists/ChapterListModel.h"
#include "editors/lists/ChapterListView.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/SimpleChapters.h"
#include "shell/app/StatusDialogs.h"

namespace quillon {

// Works on an exported copy of each tab and refills the tab only when the remover reports success.
// Even with allTabs set, nothing happens without a current tab.
void TOGG::DeleteChaptersByDuplicateTimes(bool allTabs) {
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
    // Emptied first so that the remaining chapters replace the old ones instead of joining them.
    // The load has to fill the given tab: a tab added to Tabs here would upset the loop running
    // over it.
    tab->Chapters->Clear();
    LoadFromSimpleChaps(*list, true, tab.get());
    changed = true;
  }
  if (changed) {
    Clipboard.Clear();
    ShowStatus(ColorOK, GetDlgText(Dlg::ChaptersIdenticalTimesSuccessfully), true);
  }
}

// deleteExisting clears the list before Generate runs, so position then applies to an empty list.
// A negative result leaves the focus display alone.
void TOGG::GenerateInto(TOGGTab &tab, int count, int64_t interval, bool moveTimes, bool deleteExisting,
                        int position) {
  if (deleteExisting)
    tab.Chapters->Clear();
  const int last = tab.Chapters->Generate(count, interval, position, moveTimes, NewChapterRules());
  if (last >= 0)
    ShowListFocus(tab);
}

// Without append, or with no current tab, the chapters go into one new tab and allTabs has no
// effect; if NewTab gives none, nothing is generated.
void TOGG::GenerateChapters(int count, bool append, int64_t interval, bool moveTimes, bool allTabs,
                            bool deleteExisting, int position) {
  if (!append || !CurrentTab()) {
    if (TOGGTab *tab = NewTab(true))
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

void TOGG::NameChapters(const QString &firstName, bool numbering, QStringList &names, int count,
                        bool keepName, bool stopWhenListEmpty, bool globalList, bool allTabs, int range,
                        bool nameFirst, int minDigits) {
  std::vector<TOGGTab *> targets;
  bool ownList = true;  // the tabs draw from `names` itself
  if (!allTabs || Tabs.size() < 2) {
    TOGGTab *tab = CurrentTab();
    if (!tab)
      return;
    if (range != arAll && !tab->Chapters->FocusedChapter()) {
      ShowNoStartChapter();
      return;
    }
    targets.push_back(tab);
  } else {
    // Take names A to D and two tabs of three chapters, all in range: with globalList the tabs get
    // A, B, C and then D; with a copy each, both get A, B, C.
    ownList = globalList;
    // When the range needs a focused chapter, tabs without one are passed over silently and do not
    // hold up the others; the single-tab case shows a message instead.
    for (const auto &tab : Tabs)
      if (tab && (range == arAll || tab->Chapters->FocusedChapter()))
        targets.push_back(tab.get());
  }

  bool stop = false;
  for (TOGGTab *tab : targets) {
    QStringList copy;
    QStringList &list = ownList ? names : (copy = names);
    int first = 0, last = -1;
    tab->Chapters->RangeRows(range, count, first, last);
    for (int row = first; row <= last && !stop; ++row) {
      TChapData &chapter = *tab->Chapters->At(row);
      const QString existing = keepName ? chapter.Name : QString();
      if (!list.isEmpty()) {
        chapter.Name = list.takeFirst();
        stop = list.isEmpty() && stopWhenListEmpty;
        continue;
      }
      const QString base = keepName ? existing : firstName;
      if (!numbering) {
        chapter.Name = base;
        continue;
      }
      const QString number = chapter.Number.rightJustified(std::max(minDigits, 0), QLatin1Char('0'));
      if (base.isEmpty())
        chapter.Name = number;
      else
        chapter.Name = nameFirst ? base + QLatin1Char(' ') + number : number + QStringLiteral(". ") + base;
    }
    // The range starts as 0 to -1, which is empty, so a tab with no rows to name sends no update.
    if (first <= last)
      emit tab->Model->dataChanged(tab->Model->index(first, 0),
                                   tab->Model->index(last, tab->Model->columnCount() - 1));
    if (stop)
      break;
  }
}

// Works on the current tab only. A false answer from its list brings up the no-start-chapter
// message, while a missing tab is passed over silently; MoveTimes and CutTimes follow the same
// pattern.
void TOGG::StretchTimes(int range, int count, long double factor, int64_t offset) {
  TOGGTab *tab = CurrentTab();
  if (tab && !tab->Chapters->StretchTimes(range, count, factor, offset))
    ShowNoStartChapter();
}

void TOGG::MoveTimes(int range, int count, int64_t shift) {
  TOGGTab *tab = CurrentTab();
  if (tab && !tab->Chapters->MoveTimes(range, count, shift))
    ShowNoStartChapter();
}

void TOGG::CutTimes(int range, int count, int64_t cutStart, int64_t cutEnd) {
  TOGGTab *tab = CurrentTab();
  if (tab && !tab->Chapters->CutTimes(range, count, cutStart, cutEnd))
    ShowNoStartChapter();
}

}  // namespace quillon
