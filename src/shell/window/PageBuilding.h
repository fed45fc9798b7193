// Small helpers the page builders share: every component is made with its name, and bar
// buttons sit on their own small panels as the bars expect.
#pragma once

#include <QBoxLayout>
#include <QMenu>
#include <QString>

#include "shell/window/Controls.h"

namespace quillon {

class TFrm_uvo;

template <class T, class... Args>
T *Make(QWidget *parent, const QString &name, Args &&...args) {
  auto *widget = new T(std::forward<Args>(args)..., parent);
  widget->setObjectName(name);
  return widget;
}

// A column beside a page's main area: `width` wide while the page has room, narrower (down to
// what its contents need, at most `maxWidth`) when the captions of a language widen the rest of
// the window. It has a vertical box layout without margins or spacing.
QWidget *MakeSideColumn(QWidget *parent, int width, int maxWidth = 0);

// Moves what a page or sheet holds (the widgets, spacers and inner layouts of its box layout)
// into a scroll area that fills it: when its rows need more height than there is, they keep
// their height and the user scrolls to them. The scroll area asks for the width its rows need,
// so a column that gives way to wider captions elsewhere keeps the room its own captions need.
// The controls keep their names and order. A holder without a box layout is left as it is.
// A last row marked with KeepInView (a sheet's action buttons) stays below the scroll area, in
// view whatever the height.
void MakeScrollable(QWidget *holder);
// Marks a row of buttons that MakeScrollable keeps below the scroll area when it is the last row.
void KeepInView(QLayout *row);

// A panel with a box layout of the given direction and no margins.
TPanel *MakeBoxPanel(QWidget *parent, const QString &name, QBoxLayout::Direction direction, int margin = 0,
                     int spacing = 0);
QBoxLayout *BoxOf(QWidget *widget);

// A bar's lower strip ("..._down") holding its bar panel and its focus button, which sits
// behind the bar panel where it can still take the keyboard focus.
struct TBar {
  TPanel *down;
  TPanel *bar;
  QPushButton *focus;
};
TBar MakeBar(QWidget *parent, const QString &downName, const QString &barName, const QString &focusButton,
             QBoxLayout::Direction direction);
// How a bar button shows: its picture alone, filling its panel, or its caption beside the
// picture (the caption comes with the window's first re-captioning).
enum class TBarButtonLook { Picture, PictureAndCaption };
// A small button on a panel of its own, "Pan_" + name (a TButtonPanel). The caller places the
// panel, the button's parent widget.
TSpeedButton *MakePanelButton(QWidget *parent, const QString &name);
// A bar button made so, appended to the bar panel's layout.
TSpeedButton *AddBarButton(QWidget *bar, const QString &name, int imageSize,
                           TBarButtonLook look = TBarButtonLook::Picture);

TTabSheet *AddSheet(TPageStack *pages, const QString &name);
// A tab sheet; its tab shows `fixedCaption` (a name no language changes) or, until the window's
// re-captioning writes it, nothing.
TTabSheet *AddSheet(TPageControl *pages, const QString &name, const QString &fixedCaption = {});

TLabeledEdit *AddLabeledEdit(QWidget *parent, const QString &name);

// A pop-up menu of the window, for a page's tree or list.
QMenu *MakePopupMenu(QWidget *window, const QString &name);
QAction *AddMenuItem(QMenu *menu, const QString &name);
// A menu item that its page connects and enables itself (the menus of a page's trees); the
// shell's menu dispatch leaves it alone.
QAction *AddPageMenuItem(QMenu *menu, const QString &name);
bool IsPageMenuItem(const QAction *item);
// A menu item with a submenu; the item (an action) carries the name.
QMenu *AddSubMenu(QMenu *menu, const QString &name);
QAction *AddSeparator(QMenu *menu, const QString &name);

}  // namespace quillon
