#include "shell/app/TagsProfilesHost.h"

#include "services/mkvtools/tags/TagsSettings.h"

namespace quillon {

namespace {
TTagsProfilesHost *&registered() {
  static TTagsProfilesHost *host = nullptr;
  return host;
}
}  // namespace

TTagsProfilesHost *TagsProfilesHost() {
  return registered();
}

void SetTagsProfilesHost(TTagsProfilesHost *host) {
  registered() = host;
}

void SetTagsProfilesFolder(const QString &folder) {
  if (folder == TagsProfilesSettings().Folder)
    return;
  TagsProfilesSettings().Folder = folder;
  if (TTagsProfilesHost *host = TagsProfilesHost())
    host->Reload();
}

}  // namespace quillon
