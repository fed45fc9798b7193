// The OGG/OGM editor's side of the naming tool: the chapters of a range get a name each.
#include "editors/lists/ChapterListModel.h"
#include "editors/ogg/OggEditor.h"

#include <algorithm>

namespace quillon {

// Each chapter in the range takes the next entry of `names`; once those are used up, the rest get
// a name built from firstName or, with keepName, their existing name, unless stopWhenListEmpty
// ends the run. While ownList holds, the caller's list comes back shorter by the names used.
void TOGG::NameChapters(const QString &firstName, bool numbering, QStringList &names, int count,
                        bool keepName, bool stopWhenListEmpty, bool globalList, bool allTabs, int range,
                        bool nameFirst, int minDigits) {
  bool ownList = true;  // the tabs draw from `names` itself
  const auto targets = NamingTargets(allTabs, globalList, range, ownList);
  if (!targets)
    return;

  bool stop = false;
  for (TFlatListTab *tab : *targets) {
    QStringList copy;
    QStringList &list = ownList ? names : (copy = names);
    int first = 0, last = -1;
    tab->Chapters->RangeRows(range, count, first, last);
    for (int row = first; row <= last && !stop; ++row) {
      TChapData &chapter = *tab->Chapters->At(row);
      const QString existing = keepName ? chapter.Name : QString();
      if (!list.isEmpty()) {
        chapter.Name = list.takeFirst();
        // Only taking the last name can set this, so a list that is empty from the start never
        // stops the run: its chapters get built names.
        stop = list.isEmpty() && stopWhenListEmpty;
        continue;
      }
      const QString base = keepName ? existing : firstName;
      if (!numbering) {
        chapter.Name = base;
        continue;
      }
      // Padding only adds: with minDigits 3, "7" becomes "007" and "1234" stays as it is.
      const QString number = chapter.Number.rightJustified(std::max(minDigits, 0), QLatin1Char('0'));
      if (base.isEmpty())
        chapter.Name = number;
      else
        chapter.Name = nameFirst ? base + QLatin1Char(' ') + number : number + QStringLiteral(". ") + base;
    }
    if (first <= last)
      emit tab->Model->dataChanged(tab->Model->index(first, 0),
                                   tab->Model->index(last, tab->Model->columnCount() - 1));
    if (stop)
      break;
  }
}

}  // namespace quillon
