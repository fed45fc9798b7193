/*
 * Finds a tab's page by its sheet widget, so callers need not track an index that changes when
 * tabs are moved, and works out where a new page is inserted.
 */
#include "shell/tabs/TabPages.h"

#include "shell/app/AppCore.h"
#include "shell/window/Controls.h"

namespace quillon {

int PageIndexOf(const TPageControl *pages, const QWidget *sheet) {
  if (!pages || !sheet)
    return -1;
  return pages->indexOf(sheet);
}

QString PageCaptionOf(const TPageControl *pages, const QWidget *sheet) {
  const int index = PageIndexOf(pages, sheet);
  return index >= 0 ? pages->tabText(index) : QString();
}

void SetPageCaption(TPageControl *pages, const QWidget *sheet, const QString &caption) {
  const int index = PageIndexOf(pages, sheet);
  if (index >= 0)
    pages->setTabText(index, caption);
}

void SetPageIcon(TPageControl *pages, const QWidget *sheet, const QIcon &icon) {
  const int index = PageIndexOf(pages, sheet);
  if (index >= 0)
    pages->setTabIcon(index, icon);
}

// With five pages and page 2 active, options 0, 2 and 3 give 0, 2 and 3, and other values give 5,
// past the end. The test for no active page comes first and overrides even option 0.
int NewTabPosition(int insertType, int count, int active) {
  if (active < 0)
    return count;
  switch (insertType) {
    case 0:
      return 0;
    case 2:
      return active;
    case 3:
      return active + 1;
    default:
      return count;
  }
}

}  // namespace quillon
