#include "shell/app/ChapterSetHost.h"

namespace quillon {

namespace {
TChapterSetHost *&registered() {
  static TChapterSetHost *host = nullptr;
  return host;
}
}  // namespace

TChapterSetHost *ChapterSets() {
  return registered();
}

void SetChapterSets(TChapterSetHost *host) {
  registered() = host;
}

}  // namespace quillon
