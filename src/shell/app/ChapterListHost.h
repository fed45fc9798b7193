// The OGG chapter editor's tabs as the other pages reach them: the chapter database opens each
// edition of a downloaded entry there as a list of times and names. The page sees this
// interface only, never the editor's own classes, so the pages stay independent of each other.
#pragma once

#include <QString>

namespace quillon {

class TSimpleChaps;

class TChapterListHost {
public:
  // A new tab holding the chapters of `list`, captioned `caption` unless the user names tabs
  // himself (then the editor's own caption). False when no tab could be made.
  virtual bool OpenChapterList(const TSimpleChaps &list, const QString &caption) = 0;

protected:
  ~TChapterListHost() = default;
};

// The editor's tabs, nullptr while the editor does not exist. The editor registers itself when
// it is made and withdraws when it goes.
TChapterListHost *ChapterLists();
void SetChapterLists(TChapterListHost *host);

}  // namespace quillon
