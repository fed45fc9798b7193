#include "shell/app/TagSetHost.h"

namespace quillon {

namespace {
TTagSetHost *&registered() {
  static TTagSetHost *host = nullptr;
  return host;
}
}  // namespace

TTagSetHost *TagSets() {
  return registered();
}

void SetTagSets(TTagSetHost *host) {
  registered() = host;
}

}  // namespace quillon
