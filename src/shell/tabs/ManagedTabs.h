// What the tab manager needs of one editor's tabs: the editor's page control and title, the
// description of each tab in the list, and how two of its tabs compare. One seam per editor
// kind; moving and closing tabs go through the page control and the editor's routines, which
// every tabbed editor already serves.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace quillon {

class TPageControl;

struct TManagedTabs {
  int Code = 0;  // the editor code (1 Matroska, 2 OGG/OGM, 3 multiAVCHD, 9 tags)
  TPageControl *Pages = nullptr;
  QString Title;  // for the window caption
  // The list text of the tab at a page index, without comparison mark.
  std::function<QString(int page)> RowText;
  // The comparison of the tab at `page` with the reference tab: 1 alike, else the bits in
  // which they differ (see ComparisonMark). Empty for an editor whose tabs are not compared.
  std::function<int(int reference, int page)> Compare;
  // The difference bits a mark shows, in order: Matroska 2, 4, 8, 16; the list editors 4, 8.
  QList<int> MarkBits;
};

// The seam of an editor code; Pages is nullptr for an editor that has no tabs (or is not made).
TManagedTabs ManagedTabsOf(int code);

}  // namespace quillon
