#include "editors/ChapterToolsMenu.h"

#include "shell/window/PageBuilding.h"

#include <QMenu>

namespace quillon {

TChapterToolItems AddChapterToolsMenu(QMenu *menu, const QString &editor) {
  const QString prefix = QStringLiteral("Mit_") + editor + QStringLiteral("_VST_");
  QMenu *features = AddSubMenu(menu, prefix + QStringLiteral("Features"));
  auto item = [&](const char *name) { return AddMenuItem(features, prefix + QLatin1String(name)); };
  // Members are initialised in order: the items are added in the order of the struct.
  return {.features = features->menuAction(),
          .multiChapters = item("MultiChaps"),
          .chapterNaming = item("ChapNaming"),
          .timeEdit = item("TimeEdit"),
          .splitChapters = item("SplitChaps"),
          .sourceFps = item("SourceFPS"),
          .diskFiles = item("DiskFiles")};
}

}  // namespace quillon
