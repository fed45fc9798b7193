// What a page declares about the keys and files its controls take, each row keyed by a member of
// the page's typed controls struct (ControlOf<&TSheet::Member>, PageDeclarations.h): the controls
// whose key presses go to the component hotkeys, the controls that take a dropped file for a
// purpose of their own, and the edits the drop routing puts a dropped name into. A page declares its rows in
// its DeclareSheet as its sheet (or a panel of it) is built; the window watches the declared controls it
// holds and takes drops on them, including those of pages and panels built later, and knows no page by name.
#pragma once

#include "headless/import/DropTargets.h"
#include "shell/texts/PageDeclarations.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace quillon {

// A control of a page whose key presses go to the component hotkeys.
template <class Controls>
struct THotkeyComponentRow {
  QWidget *(*control)(const Controls &);
};

// A control of a page that takes a dropped file, and the purpose the drop routing knows it by.
template <class Controls>
struct TDropTargetRow {
  QWidget *(*control)(const Controls &);
  TDropTarget target;
};

// An edit of a page that the drop routing fills with a dropped name (a labelled edit or a line
// edit), and which one the routing knows it as.
template <class Controls>
struct TDropEditRow {
  QWidget *(*control)(const Controls &);
  TDropEdit edit;
};

// A declared drop target of a built page.
struct TDeclaredDropTarget {
  QPointer<QWidget> control;
  TDropTarget target;
};
inline const QObject *DeclaredObject(const TDeclaredDropTarget &row) {
  return row.control;
}

// A declared drop edit of a built page.
struct TDeclaredDropEdit {
  QPointer<QWidget> control;
  TDropEdit edit;
};
inline const QObject *DeclaredObject(const TDeclaredDropEdit &row) {
  return row.control;
}

// Keep the rows of one built page, beside those of the same page in other windows
// (DeclaredRows.h).
void DeclareHotkeyComponents(std::type_index page, std::vector<QPointer<QWidget>> controls);
void DeclareDropTargets(std::type_index page, std::vector<TDeclaredDropTarget> targets);
void DeclareDropEdits(std::type_index page, std::vector<TDeclaredDropEdit> edits);

template <class Controls>
void DeclareHotkeyComponents(const Controls &controls,
                             std::type_identity_t<std::span<const THotkeyComponentRow<Controls>>> rows) {
  std::vector<QPointer<QWidget>> declared;
  declared.reserve(rows.size());
  for (const THotkeyComponentRow<Controls> &row : rows) declared.emplace_back(row.control(controls));
  DeclareHotkeyComponents(std::type_index(typeid(Controls)), std::move(declared));
}

template <class Controls>
void DeclareDropTargets(const Controls &controls,
                        std::type_identity_t<std::span<const TDropTargetRow<Controls>>> rows) {
  std::vector<TDeclaredDropTarget> declared;
  declared.reserve(rows.size());
  for (const TDropTargetRow<Controls> &row : rows) declared.push_back({row.control(controls), row.target});
  DeclareDropTargets(std::type_index(typeid(Controls)), std::move(declared));
}

template <class Controls>
void DeclareDropEdits(const Controls &controls,
                      std::type_identity_t<std::span<const TDropEditRow<Controls>>> rows) {
  std::vector<TDeclaredDropEdit> declared;
  declared.reserve(rows.size());
  for (const TDropEditRow<Controls> &row : rows) declared.push_back({row.control(controls), row.edit});
  DeclareDropEdits(std::type_index(typeid(Controls)), std::move(declared));
}

// Calls `visit` with each declared control that still exists, page by page.
void ForEachHotkeyComponent(const std::function<void(QWidget *control)> &visit);
void ForEachDropTarget(const std::function<void(QWidget *control, TDropTarget target)> &visit);

// The purpose a declared drop target stands for; nothing for any other object.
std::optional<TDropTarget> DropTargetOf(const QObject *control);

// The declared control of a drop edit; nullptr while its page is not built. The routing fills an
// edit only for the page that is showing, so its page is built by then.
QWidget *DropEditControl(TDropEdit edit);

}  // namespace quillon
