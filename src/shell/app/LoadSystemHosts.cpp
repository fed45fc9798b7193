/*
 * Reads and replaces the tags-loading host through the reference RegisteredHost returns for its
 * type.
 */
#include "shell/app/LoadSystemHosts.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TTagsLoadHost *TagsLoadHost() {
  return RegisteredHost<TTagsLoadHost>();
}

void SetTagsLoadHost(TTagsLoadHost *host) {
  RegisteredHost<TTagsLoadHost>() = host;
}

}  // namespace quillon
