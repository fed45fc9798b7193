// The multiAVCHD editor's side of the naming tool: the name lines (or the thumbnail time) of
// the chapters of a range.
#include "editors/avchd/AvchdEditor.h"

namespace quillon {

void TAVCHD::NameChapters(const TAvchdNaming &naming, QStringList &names) {
  bool sharedList = true;  // the tabs draw from `names` itself
  const auto targets = NamingTargets(naming.ApplyToAllTabs, naming.NameListGlobal, naming.Range, sharedList);
  if (!targets)
    return;
  for (TFlatListTab *tab : *targets) {
    QStringList copy;
    QStringList &list = sharedList ? names : (copy = names);
    if (NameAvchdChapters(*tab->Chapters, naming, list))
      break;
  }
  if (TAVCHDTab *tab = CurrentTab())
    ShowFocusedChapter(*tab);
}

}  // namespace quillon
