// The Matroska chapter editor's tabs as the other pages reach them. The chapter database reads a
// tab's chapter set and changes it; the disc, menu, multi-file and database pages open a set
// they made in a new tab. They see this interface only, never the editor's own classes, so the
// pages stay independent of each other. The editor serves it to its window (TFrm_uvo::Hosts)
// while it lives; a page asks the window it was made on.
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include <QString>

#include <functional>
#include <memory>

namespace quillon {

class TChapterSetHost {
public:
  virtual int ChapterSetCount() const = 0;
  // The tab's caption, the file it is bound to (empty: none) and its chapter set; an empty text
  // and nullptr for an index that is no tab. The set is for reading (its writer keeps the text
  // it makes in the set, so writing it out needs it unconst); a change the tab must show goes
  // through ChangeChapterSet.
  virtual QString ChapterSetCaption(int tab) const = 0;
  virtual QString ChapterSetFile(int tab) const = 0;
  virtual TMkChapters *ChapterSetAt(int tab) const = 0;
  // A new tab holding `chapters`, showing `filePath` (empty: a tab of no file) and captioned
  // `caption` unless the user names tabs himself (empty: the editor's own caption). False when
  // no tab could be made.
  virtual bool OpenChapterSet(std::unique_ptr<TMkChapters> chapters, const QString &filePath,
                              const QString &caption) = 0;
  // Changes the tab's set through `change` and shows the changed set in the tab's tree; false
  // for an index that is no tab.
  virtual bool ChangeChapterSet(int tab, const std::function<void(TMkChapters &)> &change) = 0;

protected:
  ~TChapterSetHost() = default;
};

}  // namespace quillon
