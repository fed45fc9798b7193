// Tests reach a menu item or a bar button as a user does, by the name it has on screen; the
// dispatch then gets the object itself, the only thing it knows a control by.
#pragma once

#include <QAction>
#include <QApplication>
#include <QString>
#include <QWidget>

#include "shell/app/AppCore.h"
#include "shell/window/MainWindow.h"

namespace quillon::test {

// The object of that name built so far: a component of the main window, else a child of a
// top-level widget (a test's stand-in page or menu); nullptr when there is none.
inline QObject *ObjectNamed(const QString &name) {
  if (MainWindow)
    if (QObject *found = MainWindow->builtComponent(name))
      return found;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (QObject *found = top->findChild<QObject *>(name))
      return found;
  return nullptr;
}

inline QAction *MenuItemNamed(const char *name) {
  return qobject_cast<QAction *>(ObjectNamed(QLatin1String(name)));
}
inline QAction *MenuItemNamed(const QString &name) {
  return qobject_cast<QAction *>(ObjectNamed(name));
}

inline QObject *BarButtonNamed(const char *name) {
  return ObjectNamed(QLatin1String(name));
}
inline QObject *BarButtonNamed(const QString &name) {
  return ObjectNamed(name);
}

}  // namespace quillon::test
