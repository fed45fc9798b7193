// The tags editor's tabs as the other pages reach them. The chapter database lists the tabs and
// reads a tab's tags; the disc, menu, multi-file and database pages open tags they made in a new
// tab, and the Matroska chapter editor shows the tags it made of its editions. They see this
// interface only, never the editor's own classes, so the pages stay independent of each other.
// The editor serves it to its window (TFrm_uvo::Hosts) while it lives, its page built or not
// (each call builds the page first); a page asks the window it was made on.
#pragma once

#include "model/tags/MatroskaTags.h"

#include <QString>

#include <memory>

namespace quillon {

class TTagSetHost {
public:
  // The number of tabs, counting the tags of Matroska files opened for their chapters that wait
  // for the editor's page (they are opened in their tabs first).
  virtual int TagSetCount() = 0;
  // The tab's caption and its tags; an empty text and nullptr for an index that is no tab. The
  // tags are for reading (writing them out needs them unconst).
  virtual QString TagSetCaption(int tab) const = 0;
  virtual TMkTags *TagSetAt(int tab) const = 0;
  // A new tab holding `tags`, captioned `caption` unless the user names tabs himself. With a
  // `filePath` the tab shows it and counts as bound to it and unchanged (a file another page
  // wrote); without one the tab holds tags of no file.
  virtual bool OpenTagSet(std::unique_ptr<TMkTags> tags, const QString &filePath, const QString &caption) = 0;
  // Shows the tags editor with a new tab holding `tags`, made from another page's data.
  virtual bool ShowNewTagSet(std::unique_ptr<TMkTags> tags) = 0;

protected:
  ~TTagSetHost() = default;
};

}  // namespace quillon
