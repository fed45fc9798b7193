/*
 * Getter and setter share the RegisteredHost slot chosen by the interface type; neither owns the
 * host.
 */
#include "shell/app/ChapterListHost.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TChapterListHost *ChapterLists() {
  return RegisteredHost<TChapterListHost>();
}

void SetChapterLists(TChapterListHost *host) {
  RegisteredHost<TChapterListHost>() = host;
}

}  // namespace quillon
