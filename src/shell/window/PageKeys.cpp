/*
 * Keeps the rows that built pages declare in separate stores, one per row type, and answers
 * lookups across pages. The declaring functions file rows under the page's type, and the lookups
 * walk a store. Rows hold controls through QPointer, which turns null once the widget is
 * destroyed, so a walk has to allow for dead rows.
 */
#include "shell/window/PageKeys.h"

#include <utility>

#include "shell/texts/DeclaredRows.h"

namespace quillon {

namespace {

TDeclaredRows<QPointer<QWidget>> &hotkeyComponents() {
  return TDeclaredRows<QPointer<QWidget>>::Store();
}

TDeclaredRows<TDeclaredDropTarget> &dropTargets() {
  return TDeclaredRows<TDeclaredDropTarget>::Store();
}

TDeclaredRows<TDeclaredDropEdit> &dropEdits() {
  return TDeclaredRows<TDeclaredDropEdit>::Store();
}

}  // namespace

void DeclareHotkeyComponents(std::type_index page, std::vector<QPointer<QWidget>> controls) {
  hotkeyComponents().declare(page, std::move(controls));
}

void DeclareDropTargets(std::type_index page, std::vector<TDeclaredDropTarget> targets) {
  dropTargets().declare(page, std::move(targets));
}

void DeclareDropEdits(std::type_index page, std::vector<TDeclaredDropEdit> edits) {
  dropEdits().declare(page, std::move(edits));
}

void ForEachHotkeyComponent(const std::function<void(QWidget *control)> &visit) {
  hotkeyComponents().forEach([&](const QPointer<QWidget> &control) {
    if (control)
      visit(control);
  });
}

void ForEachDropTarget(const std::function<void(QWidget *control, TDropTarget target)> &visit) {
  dropTargets().forEach([&](const TDeclaredDropTarget &declared) {
    if (declared.control)
      visit(declared.control, declared.target);
  });
}

// Without the early return, a null argument would match a row whose control is gone, since both
// compare as null.
std::optional<TDropTarget> DropTargetOf(const QObject *control) {
  std::optional<TDropTarget> found;
  if (!control)
    return found;
  dropTargets().forEach([&](const TDeclaredDropTarget &declared) {
    if (!found && declared.control == control)
      found = declared.target;
  });
  return found;
}

// A matching row whose control is gone leaves found null, so the search goes on to a later living
// one.
QWidget *DropEditControl(TDropEdit edit) {
  QWidget *found = nullptr;
  dropEdits().forEach([&](const TDeclaredDropEdit &declared) {
    if (!found && declared.edit == edit)
      found = declared.control;
  });
  return found;
}

}  // namespace quillon
