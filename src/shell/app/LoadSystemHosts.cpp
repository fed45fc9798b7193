#include "shell/app/LoadSystemHosts.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TFileImportHost *FileImportHost() {
  return RegisteredHost<TFileImportHost>();
}

void SetFileImportHost(TFileImportHost *host) {
  RegisteredHost<TFileImportHost>() = host;
}

TTagsLoadHost *TagsLoadHost() {
  return RegisteredHost<TTagsLoadHost>();
}

void SetTagsLoadHost(TTagsLoadHost *host) {
  RegisteredHost<TTagsLoadHost>() = host;
}

}  // namespace quillon
