#include "disc/common/DiscHandOver.h"

#include "shell/app/AppCore.h"
#include "shell/app/ChapterSetHost.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/TagSetHost.h"
#include "shell/window/WindowHosts.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillon {

bool HandChaptersToEditor(const TWindowHosts *hosts, std::shared_ptr<TMkChapters> chapters,
                          const QString &filePath, const QString &caption) {
  // The worker keeps its own set: the tab takes a copy, with the UIDs the written file and its
  // tags hold.
  TChapterSetHost *sets = hosts ? hosts->Find<TChapterSetHost>() : nullptr;
  return sets && chapters && sets->OpenChapterSet(chapters->Copy(), filePath, caption);
}

bool HandTagsToEditor(const TWindowHosts *hosts, std::shared_ptr<TMkTags> tags, const QString &filePath,
                      const QString &caption) {
  TTagSetHost *sets = hosts ? hosts->Find<TTagSetHost>() : nullptr;
  return sets && tags && sets->OpenTagSet(tags->Clone(), filePath, caption);
}

void OpenDiscProjectFile(const QString &path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace quillon
