#include "shell/app/TagsProfilesHost.h"

#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/RegisteredHost.h"

namespace quillon {

TTagsProfilesHost *TagsProfilesHost() {
  return RegisteredHost<TTagsProfilesHost>();
}

void SetTagsProfilesHost(TTagsProfilesHost *host) {
  RegisteredHost<TTagsProfilesHost>() = host;
}

void SetTagsProfilesFolder(const QString &folder) {
  if (folder == TagsProfilesSettings().Folder)
    return;
  TagsProfilesSettings().Folder = folder;
  if (TTagsProfilesHost *host = TagsProfilesHost())
    host->Reload();
}

}  // namespace quillon
