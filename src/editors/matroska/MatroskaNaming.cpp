// The Matroska editor's side of the chapter naming page: the walk over the sets of the current
// tab or of every tab, and the repaint of the trees it changed.
#include "editors/matroska/MatroskaEditor.h"

#include "services/editors/naming/ChapterNamingWalk.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

namespace quillon {

bool TMatroska::NameChapters(const TChapNamingValues &values, QStringList &names) {
  if (MatroskaTabs.empty())
    return false;
  std::vector<TNamingTarget> targets;
  targets.reserve(MatroskaTabs.size());
  for (const auto &tab : MatroskaTabs) targets.push_back({tab->Chapters.get(), tab->FocusedPath()});
  if (!TChapterNamingWalk(values).NameTabs(targets, CurrentMatroskaTab, names)) {
    ShowNoStartChapter(m_window);
    return false;
  }
  // Names show in the trees' Name columns of every tab the walk may have reached.
  for (const auto &tab : MatroskaTabs)
    if (tab->Model)
      tab->Model->RefreshCells();
  return true;
}

}  // namespace quillon
