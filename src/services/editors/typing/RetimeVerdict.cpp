/*
 * Tries a time change on a copy of a chapter set before the set itself is touched.
 * RetimeChapterSet flattens the editions of both into time lists, pairs them by position and lets
 * MergesTimes look for different times that became one; only then does the pass run on the real
 * set. The refusal texts turn the verdict into a status message and give the openings by which
 * such a message is recognised.
 */
#include "services/editors/typing/RetimeVerdict.h"

#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"

#include <algorithm>

namespace quillon {

bool MergesTimes(std::vector<std::pair<int64_t, int64_t>> beforeAfter) {
  // Sorting by the new time, then the old one, brings equal new times together, so comparing
  // neighbours finds a clash: (10, 5) and (12, 5) merge, while (10, 5) twice does not.
  std::sort(beforeAfter.begin(), beforeAfter.end(), [](const auto &a, const auto &b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  for (size_t i = 1; i < beforeAfter.size(); ++i)
    if (beforeAfter[i].second == beforeAfter[i - 1].second &&
        beforeAfter[i].first != beforeAfter[i - 1].first)
      return true;
  return false;
}

namespace {

// Each edition's chapter times in walking order: every start, and every end that is given.
std::vector<std::vector<int64_t>> EditionTimes(const TMkChapters &set) {
  std::vector<std::vector<int64_t>> editions;
  auto walk = [](auto &self, const TOwnedList<TChapterAtom> &list, std::vector<int64_t> &times) -> void {
    for (const TChapterAtom *atom : list) {
      times.push_back(atom->StartNs);
      if (!atom->EndText.isEmpty())
        times.push_back(atom->EndNs);
      self(self, atom->Chapters, times);
    }
  };
  for (const TEditionEntry *edition : set.Editions) walk(walk, edition->Chapters, editions.emplace_back());
  return editions;
}

}  // namespace

TRetimeVerdict RetimeChapterSet(TMkChapters &set, const std::function<bool(TMkChapters &)> &run) {
  if (const std::unique_ptr<TMkChapters> copy = set.Copy()) {
    if (!run(*copy))
      return TRetimeVerdict::BeyondLargest;
    const std::vector<std::vector<int64_t>> before = EditionTimes(set);
    const std::vector<std::vector<int64_t>> after = EditionTimes(*copy);
    // Editions are judged one by one, so equal times in different editions are no merge.
    for (size_t edition = 0; edition < before.size() && edition < after.size(); ++edition) {
      std::vector<std::pair<int64_t, int64_t>> times;
      for (size_t i = 0; i < before[edition].size() && i < after[edition].size(); ++i)
        times.emplace_back(before[edition][i], after[edition][i]);
      if (MergesTimes(std::move(times)))
        return TRetimeVerdict::MergesTimes;
    }
  }
  return run(set) ? TRetimeVerdict::Taken : TRetimeVerdict::BeyondLargest;
}

QString RetimeRefusal(TRetimeVerdict verdict, const QString &typed) {
  switch (verdict) {
    case TRetimeVerdict::Taken:
    case TRetimeVerdict::NotRun:
      return {};
    case TRetimeVerdict::BeyondLargest:
      return GetDlgText(Dlg::RefusedTimesBeyondLargest).arg(typed) + u' ' +
             GetDlgText(Dlg::LastValidValueKept);
    case TRetimeVerdict::MergesTimes:
      return GetDlgText(Dlg::RefusedTimesMerged).arg(typed) + u' ' + GetDlgText(Dlg::LastValidValueKept);
  }
  return {};
}

QStringList RetimeRefusalStarts() {
  QStringList starts;
  for (Dlg text : {Dlg::RefusedTimesBeyondLargest, Dlg::RefusedTimesMerged}) {
    const QString whole = GetDlgText(text);
    // Cutting at the placeholder keeps only the fixed words before the typed value.
    starts << whole.left(whole.indexOf(QLatin1String("%1")));
  }
  return starts;
}

}  // namespace quillon
