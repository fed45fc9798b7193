// Drives one named control of the main window the way a user does (a click with a button, a
// typed character, a key that toggles, steps or selects, a menu item, the pointer entering)
// and returns the page routines that ran (see shell/app/RoutineTrace). The control and its
// containers are first made current, shown and enabled: when a control is enabled is the
// pages' own business and tested with them; here only the path from the event to the routine
// counts.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "shell/RoutineLog.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon::test {

enum class TUserAct {
  Click,        // left click
  RightClick,   // right button released over the control
  MiddleClick,  // middle button released over the control
  Type,         // one character typed into the edit (or the combo box's edit)
  Toggle,       // the space key on a check box or radio button
  Next,         // the down key on a combo box (the next item)
  Up,           // the up key on a spin edit
  Select,       // the down key on a list (the next row becomes current)
  Trigger,      // a menu item chosen
  Popup,        // a pop-up menu opened
  Enter,        // the pointer entering the control
  Resize,       // the control made wider
};

struct TWiringRow {
  const char *control;
  TUserAct act;
  const char *routine;  // the note the routine leaves, e.g. "TMT_Menu.SaveMenu" or "X.Y(1)"
};

inline const char *UserActName(TUserAct act) {
  static const char *const names[] = {"click",   "right click", "middle click", "type", "toggle", "next item",
                                      "step up", "select",      "choose",       "open", "enter",  "resize"};
  return names[int(act)];
}

// Makes the control reachable: every page holding it current, every container shown and
// enabled.
inline void RevealControl(QWidget *control) {
  for (QWidget *widget = control; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    if (auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget()))
      stack->setCurrentWidget(widget);
    else if (widget->isHidden())
      widget->show();
    widget->setEnabled(true);
  }
  QApplication::processEvents();
}

// Puts the control in a state where the act changes it (a list with a next item, a radio
// button that is not checked yet, a spin edit below its maximum).
inline void PrepareControl(QObject *control, TUserAct act) {
  if (auto *combo = qobject_cast<QComboBox *>(control); combo && act == TUserAct::Next) {
    while (combo->count() < 2) combo->addItem(QStringLiteral("item %1").arg(combo->count()));
    if (combo->currentIndex() < 0 || combo->currentIndex() >= combo->count() - 1)
      combo->setCurrentIndex(0);
  } else if (auto *radio = qobject_cast<QRadioButton *>(control); radio && radio->isChecked()) {
    for (QRadioButton *other : radio->parentWidget()->findChildren<QRadioButton *>())
      if (other != radio) {
        other->setEnabled(true);
        other->setChecked(true);
        break;
      }
  } else if (auto *spin = qobject_cast<QSpinBox *>(control); spin && spin->value() >= spin->maximum()) {
    spin->setValue(spin->minimum());
  } else if (auto *list = qobject_cast<QTreeWidget *>(control); list && act == TUserAct::Select) {
    while (list->topLevelItemCount() < 2)
      list->addTopLevelItem(new QTreeWidgetItem(list, {QStringLiteral("TagTrackUID"), QStringLiteral("1")}));
    list->setCurrentItem(nullptr);
  }
}

inline void ActOn(QObject *control, TUserAct act) {
  auto *widget = qobject_cast<QWidget *>(control);
  switch (act) {
    case TUserAct::Click:
      QTest::mouseClick(widget, Qt::LeftButton);
      break;
    case TUserAct::RightClick:
      QTest::mouseClick(widget, Qt::RightButton);
      break;
    case TUserAct::MiddleClick:
      QTest::mouseClick(widget, Qt::MiddleButton);
      break;
    case TUserAct::Type: {
      QWidget *edit = widget;
      if (auto *labeled = qobject_cast<TLabeledEdit *>(widget))
        edit = labeled->edit();
      else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        edit = combo->lineEdit();
      QTest::keyClicks(edit, QStringLiteral("7"));
      break;
    }
    case TUserAct::Toggle:
      QTest::keyClick(widget, Qt::Key_Space);
      break;
    case TUserAct::Next:
    case TUserAct::Select:
      QTest::keyClick(widget, Qt::Key_Down);
      break;
    case TUserAct::Up:
      QTest::keyClick(widget, Qt::Key_Up);
      break;
    case TUserAct::Trigger:
      if (auto *item = qobject_cast<QAction *>(control)) {
        item->setEnabled(true);
        item->setVisible(true);
        item->trigger();
      }
      break;
    case TUserAct::Popup:
      if (auto *menu = qobject_cast<QMenu *>(control)) {
        menu->popup(QPoint(10, 10));
        QApplication::processEvents();
        menu->close();
      }
      break;
    case TUserAct::Enter: {
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(widget, &enter);
      break;
    }
    case TUserAct::Resize:
      widget->resize(widget->width() + 17, widget->height());
      break;
  }
  QApplication::processEvents();
}

// Drives the row's control and returns the notes of the routines that ran; an empty list
// with a failure when the control does not exist.
inline QStringList DriveRow(TFrm_uvo &window, const TWiringRow &row) {
  QObject *control = window.component(QLatin1String(row.control));
  if (!control)
    return {QStringLiteral("(no control %1)").arg(QLatin1String(row.control))};
  if (auto *widget = qobject_cast<QWidget *>(control); widget && !qobject_cast<QMenu *>(control))
    RevealControl(widget);
  PrepareControl(control, row.act);
  RoutineLog log;
  ActOn(control, row.act);
  return log.calls;
}

}  // namespace quillon::test
