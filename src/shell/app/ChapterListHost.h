// The OGG chapter editor's tabs as the other pages reach them: the chapter database opens each
// edition of a downloaded entry there as a list of times and names. The page sees this
// interface only, never the editor's own classes, so the pages stay independent of each other.
// The editor serves it to its window (TFrm_uvo::Hosts) while it lives.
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

}  // namespace quillon
