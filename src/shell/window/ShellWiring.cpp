// Binds the main window's bars, menus, tab rows, splitter, dropped files and component keys to
// the shell's commands. Handlers hold no logic: each passes its event to one routine.
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "shell/app/AppCore.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FileDialogs.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/MenuCommands.h"
#include "shell/app/PageCommands.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/BarFrames.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/PageNavigation.h"
#include "shell/window/WindowMenus.h"

namespace quillon {

namespace {

enum class BarKind { Selection, File, Command, SheetButtons, None };

BarKind KindOf(const TSpeedButton *button) {
  if (const TXBar *bars = BarHolderOf(button); bars && bars->IsSelectionButton(button))
    return BarKind::Selection;
  const auto frame = BarFrameOf(BarOfButton(button));
  if (frame && frame->kind == TBarKind::File)
    return BarKind::File;
  if (frame && frame->kind == TBarKind::SheetButtons)
    return BarKind::SheetButtons;
  if (BarButtonKnown(button))
    return BarKind::Command;
  return BarKind::None;
}

// A handler passing the sender to a routine of the bar holder of the sender's window.
auto OnBarHolder(void (TXBar::*routine)(QObject *)) {
  return [routine](QObject *sender) {
    if (TXBar *bars = BarHolderOf(sender))
      (bars->*routine)(sender);
  };
}

}  // namespace

namespace {

void WireBarButton(TSpeedButton *button, QObject *owner) {
  const BarKind kind = KindOf(button);
  if (kind == BarKind::None)
    return;
  switch (kind) {
    case BarKind::Selection:
      QObject::connect(button, &TSpeedButton::mouseEnter, owner, [button] {
        if (TXBar *bars = BarHolderOf(button); bars && bars->IsSelectionButton(button)) {
          bars->SelectionButtonEnter(button);
          if (const auto help = BarButtonHelp(button, ActiveEditorOf(MainWindowOf(button))))
            ShowStatusHelp(button, help->text, help->forced);
        }
      });
      QObject::connect(button, &TSpeedButton::mouseLeave, owner, [button] {
        if (TXBar *bars = BarHolderOf(button); bars && bars->IsSelectionButton(button))
          bars->SelectionButtonLeave(button);
      });
      break;
    case BarKind::File:
      QObject::connect(button, &TSpeedButton::mouseEnter, owner,
                       OnBarHolder(&TXBar::FilebarButtonMouseEnter));
      QObject::connect(button, &TSpeedButton::mouseLeave, owner,
                       OnBarHolder(&TXBar::FilebarButtonMouseLeave));
      break;
    case BarKind::Command:
    case BarKind::SheetButtons:
      QObject::connect(button, &TSpeedButton::mouseEnter, owner, OnBarHolder(&TXBar::ButtonMouseEnter));
      QObject::connect(button, &TSpeedButton::mouseLeave, owner,
                       OnBarHolder(&TXBar::ButtonMouseLeaveCleared));
      break;
    case BarKind::None:
      break;
  }
  if (kind == BarKind::SheetButtons)
    return;
  // The connections go with the button, so the lambdas never outlive the button they name.
  QObject::connect(button, &QToolButton::clicked, owner, [button] {
    DispatchBarButton(button, {TBarEvent::Click}, ActiveEditorOf(MainWindowOf(button)));
  });
  QObject::connect(
      button, &TSpeedButton::mouseUp, owner, [button](QObject *, int mouse, Qt::KeyboardModifiers shift) {
        DispatchBarButton(button, {TBarEvent::MouseUp, mouse, shift}, ActiveEditorOf(MainWindowOf(button)));
      });
  QObject::connect(
      button, &TSpeedButton::mouseWheel, owner, [button](QObject *, int delta, Qt::KeyboardModifiers shift) {
        DispatchBarButton(button, {TBarEvent::Wheel, 0, shift, delta}, ActiveEditorOf(MainWindowOf(button)));
      });
}

// Wires a button once, however many rows and bars lead to it.
void WireBarButtonOnce(TSpeedButton *button, QObject *owner) {
  if (!button || button->property("shellButtonWired").toBool())
    return;
  button->setProperty("shellButtonWired", true);
  WireBarButton(button, owner);
}

}  // namespace

void WireBarButtons(const TFrm_uvo *form, QObject *owner) {
  ForEachBarButton(form,
                   [owner](TSpeedButton *button, const TBarFrame &) { WireBarButtonOnce(button, owner); });
  ForEachDeclaredBarCommand(form, [owner](const TDeclaredBarCommand &row) {
    WireBarButtonOnce(qobject_cast<TSpeedButton *>(row.control.data()), owner);
  });
}

namespace {

// The menu items and actions that run through the dispatch: those the built menus declare rows
// for (a page's own menus bind their items themselves), and the recent files, each once.
void ForEachDispatchedItem(TFrm_uvo *form, const std::function<void(QAction *item)> &visit) {
  ForEachDeclaredMenuCommand(form, [&](const TDeclaredMenuCommand &row) {
    if (!IsPageMenuItem(row.item))
      visit(row.item);
  });
  for (const TControlRef<QAction> &recent :
       form->PageControls<TMainMenu>().Mit_uvo_Editors_OpenFileRecentItems)
    if (recent)
      visit(recent.get());
}

}  // namespace

// The bars call it after the active editor changed: an item is enabled while its command is
// connected for the active editor.
void UpdateMenuStates(TFrm_uvo *form) {
  const int code = ActiveEditorOf(form);
  ForEachDispatchedItem(form, [code](QAction *item) { item->setEnabled(MenuItemConnected(item, code)); });
}

namespace {

void WireTabPageControl(TPageControl *pages, int code, QObject *owner) {
  // The tab menu opens on the release of the right button over a tab, not on the press.
  pages->setTabMenu(nullptr);
  pages->tabBar()->setContextMenuPolicy(Qt::PreventContextMenu);
  QObject::connect(pages, &TPageControl::tabMouseDown, owner,
                   [pages](QObject *, int button, Qt::KeyboardModifiers shift, QPoint pos) {
                     TabMouseDown(pages, button, shift, pos);
                   });
  QObject::connect(pages, &TPageControl::tabMouseUp, owner,
                   [pages](QObject *, int button, Qt::KeyboardModifiers shift, QPoint pos) {
                     TabMouseUp(pages, button, shift, pos);
                   });
  QObject::connect(pages, &TPageControl::tabMouseWheel, owner,
                   [pages](QObject *, int delta, Qt::KeyboardModifiers) { TabMouseWheel(pages, delta); });
  // Qt's tab row moves a dragged tab step by step, within itself only; each step is passed on
  // so that the editor's list of tabs keeps the visible order.
  QObject::connect(pages->tabBar(), &QTabBar::tabMoved, owner,
                   [pages](int from, int to) { TabDragDrop(pages, from, to); });
  auto previous = std::make_shared<int>(pages->currentIndex());
  QObject::connect(pages, &QTabWidget::currentChanged, owner, [code, previous, pages](int index) {
    const int left = *previous;
    *previous = index;
    if (WindowStateOf(pages).Run.Busy)
      return;
    const TFrm_uvo *window = MainWindowOf(pages);
    if (left >= 0)
      EditorsOf(window).Call(code, &TTabbedEditor::LeaveTabPage, left);
    if (ActiveEditorOf(window) == code)
      EditorsOf(window).Call(code, &TTabbedEditor::ShowTabPage, index);
  });
}

// The bar panels, menus and tab rows built so far that are not wired yet: at start those of the
// window, later those of a page built on its first showing.
void wireBuiltParts(TFrm_uvo *form, QObject *owner) {
  // The pointer on a bar or its strip gives the bar's focus button the focus.
  ForEachBarFrame(form, [owner](const TBarFrame &frame) {
    if (!frame.focus)
      return;
    for (TPanel *panel : {frame.bar.data(), frame.down.data()}) {
      if (!panel || panel->property("shellPanelWired").toBool())
        continue;
      panel->setProperty("shellPanelWired", true);
      QObject::connect(panel, &TPanel::mouseEnter, owner, OnBarHolder(&TXBar::PanelMouseEnter));
    }
  });
  // Menu items, tab-menu items and actions.
  ForEachDispatchedItem(form, [owner](QAction *item) {
    if (item->property("shellItemWired").toBool())
      return;
    item->setProperty("shellItemWired", true);
    QObject::connect(item, &QAction::triggered, owner, [item] { DispatchMenuItem(item); });
  });
  for (QMenu *menu : form->findChildren<QMenu *>()) {
    if (menu->property("shellMenuWired").toBool())
      continue;
    menu->setProperty("shellMenuWired", true);
    QObject::connect(menu, &QMenu::aboutToShow, owner, [form] {
      UpdateRecentFilesMenu();
      UpdateMenuStates(form);
    });
  }
  for (int code : {aeMatroska, aeOGG, aeAVCHD, aeMTTags}) {
    TPageControl *pages = EditorPageControl(form, code);
    if (!pages || pages->property("shellTabsWired").toBool())
      continue;
    pages->setProperty("shellTabsWired", true);
    WireTabPageControl(pages, code, owner);
  }
}

}  // namespace

void WireShellCommands(TFrm_uvo *form, QObject *owner) {
  WireBarButtons(form, owner);
  wireBuiltParts(form, owner);
  QObject::connect(form->PageControls<TPopupMenus>().PoM_PgC_TabHelper, &QMenu::aboutToShow, owner,
                   [form] { TabMenuPopup(form); });

  QObject::connect(form->PageControls<TWindowFrame>().Spl_ChapEdits, &TSplitter::moved, owner,
                   [form] { AdjustActiveEditorColumns(form); });
  QObject::connect(form, &TFrm_uvo::filesDropped, owner, [form](const QStringList &files) {
    CallHost(form->Hosts().Find<TFileImportHost>(), &TFileImportHost::DropFiles, files);
  });
  form->keyDownHandler = [form](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
    return DispatchKeyDown(form, sender, key, shift);
  };
  // A page built on its first showing gets what the window's parts got at start.
  QObject::connect(form, &TFrm_uvo::pageBuilt, owner, [form, owner] { wireBuiltParts(form, owner); });
}

}  // namespace quillon
