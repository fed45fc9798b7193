#include "shell/app/ChapterListHost.h"

namespace quillon {

namespace {
TChapterListHost *&registered() {
  static TChapterListHost *host = nullptr;
  return host;
}
}  // namespace

TChapterListHost *ChapterLists() {
  return registered();
}

void SetChapterLists(TChapterListHost *host) {
  registered() = host;
}

}  // namespace quillon
