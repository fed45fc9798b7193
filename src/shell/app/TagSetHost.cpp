/*
 * Reads and replaces the tags host through the one slot that RegisteredHost keeps.
 */
#include "shell/app/TagSetHost.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TTagSetHost *TagSets() {
  return RegisteredHost<TTagSetHost>();
}

void SetTagSets(TTagSetHost *host) {
  RegisteredHost<TTagSetHost>() = host;
}

}  // namespace quillon
