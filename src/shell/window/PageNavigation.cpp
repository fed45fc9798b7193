/*
 * Turns mouse events on the editors' tab rows, and commands from bars and menus, into page changes
 * within one main window, passing the work on to the editor or tool concerned. The settings page
 * control is shared: ShowActiveEditorPages puts the active editor's own sheet in it, and the Open
 * routines replace that with a tool's sheet. Run.OpenFeatureSheet records which is there: 0 for no
 * tool, 1 multi chapters, 2 naming, 3 time edit, 4 split. FeatureSheetOK picks the tool by that
 * number, so the numbers must agree across these routines.
 */
#include "shell/window/PageNavigation.h"
#include "shell/window/ChapterEditorsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeView>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/ChapterToolHosts.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/MainWindow.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {

using TEditorsPageSheet = TControlRef<TTabSheet> TChapterEditorsPage::*;

// The editor code a tab page control belongs to, among the editors of its window.
int EditorOfPageControl(TPageControl *pages) {
  // Looks the editor up in reverse, by comparing each editor's page control with this one. Callers
  // rule out a null control first, since it would match an editor that has no page control. The
  // converter is not among the codes tried, so its pages give aeNone.
  const TFrm_uvo *window = MainWindowOf(pages);
  for (int code : {aeMatroska, aeOGG, aeAVCHD, aeMTTags})
    if (EditorPageControl(window, code) == pages)
      return code;
  return aeNone;
}

// Tests only the two ends, so it holds while the chapter editor codes stay consecutive. Tools that
// do not serve the converter test up to aeAVCHD instead.
bool IsChapterEditor(int code) {
  return code >= aeMatroska && code <= aeConverter;
}

// Puts a feature sheet of the window in place of the editor's own settings sheet.
void ShowFeatureSheet(const TFrm_uvo *window, TEditorsPageSheet featureSheet, Cmp caption) {
  if (!window)
    return;
  const TChapterEditorsPage &page = window->PageControls<TChapterEditorsPage>();
  TPageControl *settings = page.PgC_ChapSettings;
  TTabSheet *sheet = page.*featureSheet;
  // The control stays hidden while its tabs change; ShowToolSheetBesideList makes it visible
  // again.
  settings->hide();
  // Read before any tab is hidden, because Qt picks another current tab as soon as the current one
  // disappears.
  const int active = settings->currentIndex();
  if (active >= 0)
    settings->setTabVisible(active, false);
  // The tab is found by its sheet, not by a fixed position, so the order of the sheets does not
  // matter here. It is made visible before it becomes current.
  const int index = settings->indexOf(sheet);
  settings->setTabVisible(index, true);
  settings->setCurrentIndex(index);
  settings->setTabText(
      index, GetCmpText(caption) + QStringLiteral(": ") + ChapterEditorName(ActiveEditorOf(window)));
}

}  // namespace

QString ChapterEditorName(int code) {
  switch (code) {
    case aeMatroska:
      return GetCmpText(Cmp::Matroska);
    case aeOGG:
      return GetCmpText(Cmp::OggOgm);
    case aeAVCHD:
      return GetCmpText(Cmp::MultiAVCHD);
    case aeConverter:
      return GetCmpText(Cmp::Converter);
    default:
      return {};
  }
}

// Asks the tabbed editor itself when the window has one for this code, and falls back on the page
// control otherwise. Both count from 0, so -1 means no tab.
bool HasCurrentTab(const TFrm_uvo *window, int code) {
  if (TTabbedEditor *tabs = EditorsOf(window).Find<TTabbedEditor>(code))
    return tabs->CurrentTabPage() >= 0;
  TPageControl *pages = EditorPageControl(window, code);
  return pages && pages->currentIndex() >= 0;
}

// Stricter than HasCurrentTab: without a tabbed editor the answer is false, even if the page
// control has a current page.
bool TabHasChapters(const TFrm_uvo *window, int code) {
  TTabbedEditor *tabs = EditorsOf(window).Find<TTabbedEditor>(code);
  return HasCurrentTab(window, code) && tabs && tabs->CurrentTabHasElements();
}

void ShowToolSheetBesideList(const TFrm_uvo *window, int code, QWidget *list) {
  if (!window)
    return;
  // Undoes the hiding done in ShowFeatureSheet, and comes before the focus is set.
  window->PageControls<TChapterEditorsPage>().PgC_ChapSettings->setVisible(true);
  // The tool opens with the focus on the chapter list, not in one of its values: a key typed
  // next changes no value, and the key that opened the tool closes it again.
  if (list)
    list->setFocus(Qt::OtherFocusReason);
  else
    FocusCurrentTabList(window, code);
}

// The chapter list (tree) of the editor's current tab takes the focus.
void FocusCurrentTabList(const TFrm_uvo *window, int code) {
  // An editor without a page control, a row without tabs or a list that is not visible leaves the
  // focus where it was.
  TPageControl *pages = EditorPageControl(window, code);
  QWidget *sheet = pages ? pages->currentWidget() : nullptr;
  if (auto *list = sheet ? sheet->findChild<QTreeView *>() : nullptr; list && list->isVisible())
    list->setFocus(Qt::OtherFocusReason);
}

// The action-range items of the naming and time-edit sheets.
void FillActionRange(QComboBox *range) {
  // The same index means different things per editor: the fixed number of chapters is item 3 for
  // Matroska but item 2 for the others, because Matroska has an extra item for the edition. Code
  // that reads the index must know the editor, and the combo box must already be in its window
  // when this runs.
  range->clear();
  if (ActiveEditorOf(MainWindowOf(range)) == aeMatroska)
    range->addItems({GetCmpText(Cmp::AllChapters), GetCmpText(Cmp::AllChaptersEdition),
                     GetCmpText(Cmp::AllChaptersSelectedChapterSame),
                     GetCmpText(Cmp::FixedNumberSelectedChapter)});
  else
    range->addItems({GetCmpText(Cmp::AllChapters), GetCmpText(Cmp::AllChaptersSelectedChapter),
                     GetCmpText(Cmp::FixedNumberSelectedChapter)});
  range->setCurrentIndex(0);
  FitComboDropDownWidth(range);
}

// ---- Tab rows

int TabIndexAt(TPageControl *pages, const QPoint &pos) {
  if (!pages)
    return -1;
  return pages->tabBar()->tabAt(pos);
}

// Buttons are numbered 0 left, 1 right and 2 middle here and in TabMouseUp. A press beside the
// tabs falls back on the current tab, so it changes nothing.
void TabMouseDown(TPageControl *pages, int button, Qt::KeyboardModifiers, const QPoint &pos) {
  if (!pages)
    return;
  int index = TabIndexAt(pages, pos);
  if (index < 0)
    index = pages->currentIndex();
  // A left press starts a drag of that tab (Qt's tab row moves it within itself only); a
  // right press makes the tab the active one before its menu opens.
  if (button == 1 && index >= 0)
    pages->setCurrentIndex(index);
}

void TabMouseUp(TPageControl *pages, int button, Qt::KeyboardModifiers, const QPoint &pos) {
  if (!pages)
    return;
  const int index = TabIndexAt(pages, pos);
  if (index < 0)
    return;
  // The tab menu and the tab closed are those of the window the row is in.
  const TFrm_uvo *window = MainWindowOf(pages);
  // The press has already made the tab current, so the menu acts on it. Showing the menu emits
  // aboutToShow, which runs TabMenuPopup to bring the items up to date; popup returns at once,
  // without waiting for a choice.
  if (button == 1) {
    if (window)
      window->PageControls<TPopupMenus>().PoM_PgC_TabHelper->popup(pages->tabBar()->mapToGlobal(pos));
  } else if (button == 2) {
    // Closes the tab under the pointer, which need not be the current one, since a middle press
    // does not select it.
    CloseEditorTab(window, EditorOfPageControl(pages), index);
  } else if (button == 0 && pos.x() < 16) {
    pages->tabBar()->update();
  }
  pages->setFocus(Qt::MouseFocusReason);
}

void TabDragDrop(TPageControl *pages, int from, int to) {
  if (!pages || from == to)
    return;
  // The row already shows the new order; this makes the editor's own list follow, so that a page
  // index keeps naming the same tab in both.
  EditorTabMoved(MainWindowOf(pages), EditorOfPageControl(pages), from, to);
}

void TabMouseWheel(TPageControl *pages, int wheelDelta) {
  if (!pages || pages->count() <= 1)
    return;
  const int last = pages->count() - 1;
  const int index = pages->currentIndex();
  const bool looping = WindowStateOf(pages).Options.Looping;
  // A delta of zero or below steps to the right, a positive one to the left. With four tabs and
  // the last (3) current, stepping right gives 4, which becomes 0 when looping and stays 3
  // otherwise, so nothing is switched.
  int next = wheelDelta <= 0 ? index + 1 : index - 1;
  if (next > last)
    next = looping ? 0 : index;
  else if (next < 0)
    next = looping ? last : index;
  if (next != index)
    pages->setCurrentIndex(next);
}

// ---- Tab menu

void TabMenuPopup(const TFrm_uvo *window) {
  if (!window)
    return;
  const TPopupMenus &menus = window->PageControls<TPopupMenus>();
  QMenu *menu = menus.PoM_PgC_TabHelper;
  auto *images = ImageListOf(window, kImL16);
  auto setImage = [images](QAction *item, int index) { item->setIcon(images->icon(index)); };
  // The Tag property is unset, and so reads as 0, until the first opening; the icons that do not
  // depend on the editor are set just that once.
  if (menu->property("Tag").toInt() == 0) {
    setImage(menus.Mit_PgCTabClose, 23);
    setImage(menus.Mit_PgCTabCloseAllLeft, 23);
    setImage(menus.Mit_PgCTabCloseAllRight, 23);
    setImage(menus.Mit_PgCTabCloseAll, 23);
    setImage(menus.Mit_PgCTabManagement, 119);
    setImage(menus.Mit_PgCTabs, 119);
    setImage(menus.Mit_PgCTabClear, 47);
    setImage(menus.Mit_PgCTabDuplicate, 18);
    setImage(menus.Mit_PgCPlayOpenFile, 58);
    menu->setProperty("Tag", 1);
  }
  const int code = ActiveEditorOf(window);
  // Set at each opening, because the icon for a new tab depends on the active editor.
  setImage(menus.Mit_PgCTabNew, code == aeMatroska || code == aeMTTags ? 4
                                : code == aeOGG                        ? 1
                                : code == aeAVCHD                      ? 2
                                                                       : 0);
  menus.Mit_PgCPlayOpenFile->setVisible(code == aeMatroska || code == aeMTTags);
  // Separators, submenus and items without an object name keep their state; the others are enabled
  // only while their command is connected for this editor.
  for (QAction *item : menu->actions()) {
    if (!item->objectName().isEmpty() && !item->isSeparator() && !item->menu())
      item->setEnabled(MenuItemConnected(item, code));
  }
  BuildTabsMenu(window, -1);
}

// Does two jobs: an index of 0 or more only switches to that page, and is ignored if it is past
// the end, while a negative one rebuilds the submenu. The items made by the rebuild call back with
// their own index.
void BuildTabsMenu(const TFrm_uvo *window, int pageIndex) {
  TPageControl *pages = EditorPageControl(window, ActiveEditorOf(window));
  if (!pages)
    return;
  if (pageIndex >= 0) {
    if (pageIndex < pages->count())
      pages->setCurrentIndex(pageIndex);
    return;
  }
  QMenu *tabs = window->PageControls<TPopupMenus>().Mit_PgCTabs->menu();
  // The submenu begins with the close-all items; the list of tabs follows them and is made
  // anew each time.
  for (QAction *item : tabs->actions()) {
    // Only marked items go, so the fixed close-all items stay. The loop runs over the copy of the
    // list that actions() returns, so removing entries does not disturb it, and deletion waits for
    // the event loop.
    if (item->property("tabListItem").toBool()) {
      tabs->removeAction(item);
      item->deleteLater();
    }
  }
  auto *images = ImageListOf(window, kImL16);
  // The mark is what the next rebuild recognises its own items by; an item added without it would
  // stay and pile up at each opening.
  auto mark = [](QAction *item) {
    item->setProperty("tabListItem", true);
    return item;
  };
  mark(tabs->addSeparator());
  const int count = pages->count();
  const int active = pages->currentIndex();
  auto addPage = [&](QMenu *menu, int index) {
    QAction *item = mark(menu->addAction(pages->tabIcon(index), pages->tabText(index)));
    // The active page gets a marker icon in place of its own and no connection, so choosing it
    // does nothing.
    if (index == active) {
      if (images)
        item->setIcon(images->icon(5));
    } else {
      // The item is also the connection's context, so the connection ends with it. The captured
      // index fits the tab order at the time of the rebuild, which is why the list is made anew at
      // each opening.
      QObject::connect(item, &QAction::triggered, item,
                       [window = QPointer<const TFrm_uvo>(window), index] { BuildTabsMenu(window, index); });
    }
  };
  if (count <= 60) {
    for (int i = 0; i < count; ++i) addPage(tabs, i);
    return;
  }
  // Above 60 tabs the list is split into submenus of 50, captioned from 1. With 61 tabs, first is
  // 0 and then 50, giving "1 - 50" and "51 - 61". The group holding the active page gets the
  // marker icon too.
  for (int first = 0; first < count; first += 50) {
    const int last = std::min(first + 49, count - 1);
    QMenu *group = tabs->addMenu(QStringLiteral("%1 - %2").arg(first + 1).arg(last + 1));
    mark(group->menuAction());
    if (active >= first && active <= last && images)
      group->menuAction()->setIcon(images->icon(5));
    for (int i = first; i <= last; ++i) addPage(group, i);
  }
}

// ---- Chapter editor pages

void ShowActiveEditorPages(const TFrm_uvo *window) {
  if (!window)
    return;
  const TChapterEditorsPage &page = window->PageControls<TChapterEditorsPage>();
  struct Row {
    int code;
    TControlRef<TPageControl> TChapterEditorsPage::*pages;
    TEditorsPageSheet sheet;
  };
  static const Row rows[] = {
      {aeMatroska, &TChapterEditorsPage::PgC_ChapsMatroska, &TChapterEditorsPage::TaS_ChapSet_Matroska},
      {aeOGG, &TChapterEditorsPage::PgC_ChapsOGG, &TChapterEditorsPage::TaS_ChapSet_OGG},
      {aeAVCHD, &TChapterEditorsPage::PgC_ChapsAVCHD, &TChapterEditorsPage::TaS_ChapSet_AVCHD},
      {aeConverter, &TChapterEditorsPage::PgC_ChapsConverter, &TChapterEditorsPage::TaS_ChapSet_Converter}};
  // Everything is hidden first and only the active editor's row is shown again, so an editor
  // without a row here leaves no chapter pages visible.
  for (const Row &row : rows) (page.*row.pages)->setVisible(false);
  TPageControl *settings = page.PgC_ChapSettings;
  settings->hide();
  for (int i = 0; i < settings->count(); ++i) settings->setTabVisible(i, false);
  const int code = ActiveEditorOf(window);
  for (const Row &row : rows) {
    if (row.code != code)
      continue;
    TPageControl *pages = page.*row.pages;
    pages->show();
    const int index = settings->indexOf(page.*row.sheet);
    settings->setTabVisible(index, true);
    settings->setCurrentIndex(index);
    // The converter has no tab pages to refresh. For the others the index may be -1, when the row
    // has no tabs.
    if (code != aeConverter) {
      EditorsOf(window).Call(code, &TTabbedEditor::ShowTabPage, pages->currentIndex());
      EditorsOf(window).Call(code, &TChapterViews::FitNameColumns);
    }
  }
  // The editor's own sheet has replaced any tool sheet, so the next Open call must open its tool
  // rather than take it for open and close it.
  WindowStateOf(window).Run.OpenFeatureSheet = 0;
  // The chapter tools work on the tabbed editors; playing a file needs a Matroska tab.
  if (TXBar *bars = BarHolderOf(window))
    bars->UpdateButtonStates();
  settings->show();
  ShowStatus(window, clBtnFace, QString(), false);
}

void FeatureSheetOK(const TFrm_uvo *window, bool exit) {
  if (!IsChapterEditor(ActiveEditorOf(window)))
    return;
  // With 0, no tool sheet is open and nothing happens. For tools 1 and 3 the sheet is closed here
  // after the work; naming and splitting are handed the exit flag and get no close call here.
  switch (WindowStateOf(window).Run.OpenFeatureSheet) {
    case 1:
      if (TMultiChaptersTool *tool = HostOf<TMultiChaptersTool>(window)) {
        tool->MakeChapters(exit);
        if (exit)
          tool->CloseToolSheet();
      }
      break;
    case 2:
      // Names only, as the other tools apply only: saving stays the user's own command.
      if (TChapterNamingTool *tool = HostOf<TChapterNamingTool>(window))
        tool->ApplyNames(false, exit, false, false);
      break;
    case 3:
      if (TTimeEditTool *tool = HostOf<TTimeEditTool>(window)) {
        tool->ApplyMoveCut();
        if (exit)
          tool->CloseToolSheet();
      }
      break;
    case 4:
      if (TSplitChaptersTool *tool = HostOf<TSplitChaptersTool>(window))
        tool->SplitChapters(exit);
      break;
    default:
      break;
  }
}

// ---- Feature sheets

void OpenMultiChapters(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  TRunState &run = WindowStateOf(window).Run;
  TMultiChaptersTool *tool = HostOf<TMultiChaptersTool>(window);
  if (code < aeMatroska || code > aeAVCHD || !tool)
    return;
  ShowStatus(window, clBtnFace, QString(), false);
  // The same command closes the sheet if it is already open. Unlike the other tools, this one
  // needs no current tab to open.
  if (run.OpenFeatureSheet == 1) {
    tool->CloseToolSheet();
    return;
  }
  run.OpenFeatureSheet = 1;
  ShowFeatureSheet(window, &TChapterEditorsPage::TaS_ChapSet_MultiChaps, Cmp::MultiChapters);
  tool->ShowToolSheet(code);
}

void OpenChapterNaming(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  TRunState &run = WindowStateOf(window).Run;
  TChapterNamingTool *tool = HostOf<TChapterNamingTool>(window);
  if (!IsChapterEditor(code) || !tool)
    return;
  ShowStatus(window, clBtnFace, QString(), false);
  // Tested before the readiness check below, so an open sheet can still be closed when its tab has
  // lost its chapters.
  if (run.OpenFeatureSheet == 2) {
    tool->CloseToolSheet();
    return;
  }
  bool ready = false;
  switch (code) {
    case aeMatroska:
      // For Matroska a tab is enough, even one without chapters; OGG and AVCHD need chapters in
      // it, and the converter needs names in its converted list.
      ready = HasCurrentTab(window, code);
      break;
    case aeOGG:
    case aeAVCHD:
      ready = TabHasChapters(window, code);
      break;
    default: {
      TChapterListConverter *converter = EditorsOf(window).Find<TChapterListConverter>(aeConverter);
      ready = converter && converter->ConvertedListHasNames();
    }
  }
  if (!ready)
    return;
  run.OpenFeatureSheet = 2;
  ShowFeatureSheet(window, &TChapterEditorsPage::TaS_ChapSet_Naming, Cmp::ChapterNaming);
  tool->ShowToolSheet(code);
}

void OpenTimeEdit(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  TRunState &run = WindowStateOf(window).Run;
  TTimeEditTool *tool = HostOf<TTimeEditTool>(window);
  if (code < aeMatroska || code > aeAVCHD || !tool)
    return;
  ShowStatus(window, clBtnFace, QString(), false);
  if (run.OpenFeatureSheet == 3) {
    tool->CloseToolSheet();
    return;
  }
  // The same condition as for naming: a tab for Matroska, a tab with chapters for the other two.
  if (code == aeMatroska ? !HasCurrentTab(window, code) : !TabHasChapters(window, code))
    return;
  run.OpenFeatureSheet = 3;
  ShowFeatureSheet(window, &TChapterEditorsPage::TaS_ChapSet_TimeEdit, Cmp::TimeAdjustments);
  tool->ShowToolSheet(code);
}

void OpenSplitChapters(const TFrm_uvo *window) {
  const int code = ActiveEditorOf(window);
  TRunState &run = WindowStateOf(window).Run;
  TSplitChaptersTool *tool = HostOf<TSplitChaptersTool>(window);
  if (code < aeMatroska || code > aeAVCHD || !tool)
    return;
  ShowStatus(window, clBtnFace, QString(), false);
  if (run.OpenFeatureSheet == 4) {
    tool->CloseToolSheet();
    return;
  }
  // For all three editors a current tab is enough here, with or without chapters.
  if (!HasCurrentTab(window, code))
    return;
  run.OpenFeatureSheet = 4;
  ShowFeatureSheet(window, &TChapterEditorsPage::TaS_ChapSet_SplitChaps, Cmp::SplitChapters);
  tool->ShowToolSheet(code);
}

void OpenFrameFiles(const TFrm_uvo *window, bool leftButton) {
  ShowStatus(window, clBtnFace, QString(), false);
  // The flag is inverted on the way: the panel receives true when the list is to be appended to
  // the current tab.
  CallHost(HostOf<TAuxiliaryPanelsHost>(window), &TAuxiliaryPanelsHost::ShowFrameFiles, !leftButton);
}

void OpenDiscFiles(const TFrm_uvo *window, bool leftButton) {
  ShowStatus(window, clBtnFace, QString(), false);
  CallHost(HostOf<TAuxiliaryPanelsHost>(window), &TAuxiliaryPanelsHost::ShowDiscFiles, !leftButton);
}

void OpenFeatureSettings(const TFrm_uvo *window) {
  ShowStatus(window, clBtnFace, QString(), false);
  OpenSettingsSheet(window, TSettingsTarget::OfPreviousEditor);
}

}  // namespace quillon
