// Page navigation: the mouse on the editors' tab rows (drag within the row, middle click to
// close, wheel to step, right click for the tab menu), the tab menu's list of tabs, the pages
// of the chapter editors when the active editor changes, and the feature sheets that open
// beside the chapter editors.
#pragma once

#include <QtCore/qnamespace.h>
#include <QPoint>
#include <QString>

#include <functional>

class QComboBox;
class QObject;
class QWidget;

namespace quillon {

class TFrm_uvo;
class TPageControl;

// ---- Tab rows of the editors' page controls

// The index of the tab at a point of the page control's tab row (in the row's coordinates),
// -1 when none. The mouse routines below take points in the same coordinates.
int TabIndexAt(TPageControl *pages, const QPoint &pos);
void TabMouseDown(TPageControl *pages, int button, Qt::KeyboardModifiers shift, const QPoint &pos);
void TabMouseUp(TPageControl *pages, int button, Qt::KeyboardModifiers shift, const QPoint &pos);
// A drag of a tab ended at the tab position `to` (Qt moved the tab already when dragging
// within the row; `from` is where it was).
void TabDragDrop(TPageControl *pages, int from, int to);
void TabMouseWheel(TPageControl *pages, int wheelDelta);

// ---- Tab menu

// The tab menu and its list of tabs are those of `window`, for its active editor.
void TabMenuPopup(const TFrm_uvo *window);
// With an index, makes that page the active one; with -1, rebuilds the list of tabs.
void BuildTabsMenu(const TFrm_uvo *window, int pageIndex);

// ---- Chapter editor pages and feature sheets

// Shows the page control and settings sheet of the active chapter editor of `window` (codes 1 to
// 4).
void ShowActiveEditorPages(const TFrm_uvo *window);
// The feature sheets and panels below are those of `window`, with the tools and panels its pages
// serve; nothing opens without a window or while the window serves no such tool.
// The OK commands of the open feature sheet (with or without closing it).
void FeatureSheetOK(const TFrm_uvo *window, bool exit);
void OpenMultiChapters(const TFrm_uvo *window);
void OpenChapterNaming(const TFrm_uvo *window);
void OpenTimeEdit(const TFrm_uvo *window);
void OpenSplitChapters(const TFrm_uvo *window);
// Frame-rate files and disc lists panels; `leftButton` false appends to the current tab.
void OpenFrameFiles(const TFrm_uvo *window, bool leftButton);
void OpenDiscFiles(const TFrm_uvo *window, bool leftButton);
void OpenFeatureSettings(const TFrm_uvo *window);
// What a chapter tool's sheet needs when it opens (each tool arranges its sheet for the editor
// it opens for).
// The name a chapter editor (Matroska, OGG/OGM, multiAVCHD, converter) goes by in the captions of
// the tool sheets; empty for any other code.
QString ChapterEditorName(int code);
// Whether the editor of `window` has a current tab, and one with chapters.
bool HasCurrentTab(const TFrm_uvo *window, int code);
bool TabHasChapters(const TFrm_uvo *window, int code);
// Shows the side page of `window` with a chapter tool's sheet and gives the focus to the chapter
// list of the editor's current tab (`list` instead, when given: the converter's grid).
void ShowToolSheetBesideList(const TFrm_uvo *window, int code, QWidget *list = nullptr);
// The chapter list (tree) of the current tab of the editor of `window` takes the focus.
void FocusCurrentTabList(const TFrm_uvo *window, int code);
// The action-range items of the naming and time-edit sheets, for the active editor of the
// combo box's window.
void FillActionRange(QComboBox *range);

}  // namespace quillon
