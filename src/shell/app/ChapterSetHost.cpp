/*
 * Reads and replaces the chapter-set host through the reference RegisteredHost returns for its
 * type.
 */
#include "shell/app/ChapterSetHost.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TChapterSetHost *ChapterSets() {
  return RegisteredHost<TChapterSetHost>();
}

void SetChapterSets(TChapterSetHost *host) {
  RegisteredHost<TChapterSetHost>() = host;
}

}  // namespace quillon
