// What the shell needs of one editor's tabs: the editor's page control and title, the
// description of each tab in the tab manager's list, how two of its tabs compare, and whether a
// tab holds unsaved changes. One seam per editor kind; moving, closing and saving tabs go
// through the page control and the editor's routines, which every tabbed editor already serves.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "shell/window/Controls.h"

namespace quillon {

class TFrm_uvo;
class TPageControl;
class TTabChanges;

struct TManagedTabs {
  int Code = 0;  // the editor code (1 Matroska, 2 OGG/OGM, 3 multiAVCHD, 9 tags)
  TPageControl *Pages = nullptr;
  QString Title;  // for the window caption
  // What the parts of a row text stand for ("Tab | Edition/Chapters | Languages"), shown above
  // the rows.
  QString Legend;
  // The list text of the tab at a page index, without comparison mark.
  std::function<QString(int page)> RowText;
  // The comparison of the tab at `page` with the reference tab: 1 alike, else the bits in
  // which they differ (see ComparisonMark). Empty for an editor whose tabs are not compared.
  std::function<int(int reference, int page)> Compare;
  // The difference bits a mark shows, in order: Matroska 2, 4, 8, 16; the list editors 4, 8.
  QList<int> MarkBits;
  // The tab's record of what it held when last loaded or saved, and what it holds now (its
  // full content in the form it is saved in); nullptr for a page without tab.
  std::function<TTabChanges *(int page)> Changes;
  std::function<QByteArray(int page)> Content;
  // The file a reload of the tab reads again (empty: none).
  std::function<QString(int page)> FilePath;
  // The name SwitchToEditor knows the editor by.
  QString SwitchName;
};

// The seam of an editor code of `window`; Pages is nullptr for an editor that has no tabs (or is
// not made), and without a window. Each editor describes its own tabs; the program's composition
// knows which editor a code is.
TManagedTabs ManagedTabsOf(const TFrm_uvo *window, int code);

// Between the parts of a row text.
inline const QString kManagedTabsSeparator = QStringLiteral(" | ");

// The tab of a page, found by its sheet so that it holds whatever order the list is in.
template <class Tab>
Tab *TabOfPage(const std::vector<std::unique_ptr<Tab>> &tabs, TPageControl *pages, int page) {
  QWidget *sheet = pages ? pages->widget(page) : nullptr;
  if (!sheet)
    return nullptr;
  for (const std::unique_ptr<Tab> &tab : tabs)
    if (tab && tab->TabSheet == sheet)
      return tab.get();
  return nullptr;
}

}  // namespace quillon
