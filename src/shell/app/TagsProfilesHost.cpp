/*
 * Stores a changed profiles folder before the open panel reloads, since the reload reads that
 * setting.
 */
#include "shell/app/TagsProfilesHost.h"

#include "services/mkvtools/tags/TagsSettings.h"

namespace quillon {

void SetTagsProfilesFolder(const QString &folder, TTagsProfilesHost *openPanel) {
  if (folder == TagsProfilesSettings().Folder)
    return;
  TagsProfilesSettings().Folder = folder;
  if (openPanel)
    openPanel->Reload();
}

}  // namespace quillon
