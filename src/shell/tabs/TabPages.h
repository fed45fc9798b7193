// The tab page of one of an editor's tabs, found by its sheet wherever the user has moved it:
// its index, caption and picture; and where a new tab's page goes.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace quillon {

class TPageControl;

// The page index of the sheet; -1 without page control or sheet, or when the sheet is no page.
int PageIndexOf(const TPageControl *pages, const QWidget *sheet);
// The caption of the sheet's page (empty when it is no page).
QString PageCaptionOf(const TPageControl *pages, const QWidget *sheet);
// Nothing when the sheet is no page.
void SetPageCaption(TPageControl *pages, const QWidget *sheet, const QString &caption);
void SetPageIcon(TPageControl *pages, const QWidget *sheet, const QIcon &icon);

// The index a new page takes among `count` pages by the new-tab position option `insertType`
// (0 first, 1 last, 2 before, 3 after the active page `active`; -1: none is active, the page
// goes last).
int NewTabPosition(int insertType, int count, int active);

}  // namespace quillon
