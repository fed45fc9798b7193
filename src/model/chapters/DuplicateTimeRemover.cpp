/*
 * Thins out chapters by start time with one shared routine, which sees a list only through
 * callbacks for length, start and deletion. Editions and simple chapter lists each supply their
 * own callbacks. The run over a whole set goes edition by edition and refreshes numbering and
 * clipboard once, after the last edition.
 */
#include "model/chapters/DuplicateTimeRemover.h"

#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"

#include <functional>

namespace quillon {

std::atomic<int64_t> TDelChapsByDuplicateTimes::ToleranceMs{0};

namespace {

// The removal over any list, given its length, the start of an item and how to delete one.
bool removeDuplicateStarts(int64_t tolerance, const std::function<int()> &count,
                           const std::function<int64_t(int)> &startOf,
                           const std::function<void(int)> &remove) {
  const int before = count();
  if (tolerance >= 0) {
    // Each start is compared with the kept item, not with a removed neighbour: at tolerance 500,
    // starts 0, 400, 800 leave 0 and 800.
    for (int i = 0; i < count(); ++i) {
      const int64_t s = startOf(i);
      // Runs from the end so that a removal shifts only items already checked.
      for (int j = count() - 1; j > i; --j) {
        const int64_t t = startOf(j);
        if (tolerance == 0 ? t == s : (s <= t && t <= s + tolerance))
          remove(j);
      }
    }
  } else {
    for (int n = count() - 1; n >= 1; --n) {
      const int64_t s = startOf(n);
      int removed = 0;
      for (int j = n - 1; j >= 0; --j) {
        const int64_t t = startOf(j);
        if (s + tolerance <= t && t <= s) {
          remove(j);
          ++removed;
        }
      }
      // Every removal sat before n, so the item n moved down by that many places.
      n -= removed;
    }
  }
  return count() < before;
}

}  // namespace

// The shared setting is read once here, so a later change does not reach an existing object.
TDelChapsByDuplicateTimes::TDelChapsByDuplicateTimes() : m_toleranceNs(ToleranceMs.load() * 1000000) {}

bool TDelChapsByDuplicateTimes::RunOnEdition(TEditionEntry *edition) const {
  if (!edition || edition->EditionFlagOrdered || edition->Chapters.Count() < 2)
    return false;
  TOwnedList<TChapterAtom> &atoms = edition->Chapters;
  return removeDuplicateStarts(
      m_toleranceNs, [&] { return atoms.Count(); }, [&](int i) { return atoms[i]->StartNs; },
      [&](int i) {
        // Must come before the delete, after which index i no longer refers to this atom.
        ForgetClipboardObject(nullptr, atoms[i]);
        atoms.Delete(i);
      });
}

bool TDelChapsByDuplicateTimes::RunOnChapters(TMkChapters *set, int editionIndex) const {
  if (!set)
    return false;
  bool changed = false;
  if (editionIndex < 0) {
    // RunOnEdition stands left of the || so that an earlier change cannot short-circuit the
    // remaining editions.
    for (TEditionEntry *edition : set->Editions) changed = RunOnEdition(edition) || changed;
  } else {
    changed = RunOnEdition(set->GetEdition(editionIndex));
  }
  if (changed) {
    set->Renumber();
    ChapterClipboard().Clear();
  }
  return changed;
}

bool TDelChapsByDuplicateTimes::RunOnList(TSimpleChaps *list) const {
  if (!list || list->Count() < 2)
    return false;
  return removeDuplicateStarts(
      m_toleranceNs, [&] { return list->Count(); }, [&](int i) { return list->GetChapter(i)->StartNs; },
      [&](int i) { list->Delete(i); });
}

}  // namespace quillon
