// What the menu items and actions of a page run, declared by the page beside its typed menus
// struct, each row keyed by the member that holds the item (ActionOf<&TMenus::Member>), so that a
// row for an item the menus do not have cannot compile. A page declares its rows when its menus
// are built; the menu dispatch (ShellDispatch.h) finds an item's row among the declared rows and
// knows no page: an item whose menus are not built yet, or are gone, has no row.
#pragma once

#include <QAction>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "shell/app/PageCommands.h"
#include "shell/texts/PageDeclarations.h"

namespace quillon {

// The item a member of a menus struct holds, as a function a row can carry.
template <auto Member>
QAction *ActionOf(const typename TMemberOwner<decltype(Member)>::type &menus) {
  return (menus.*Member).get();
}

// What the item runs for an editor code in the main window the item belongs to (nullptr for an
// item outside any main window); empty when nothing may run.
using TMenuBinder = TBarAction (*)(const TFrm_uvo *window, int code);

// A menu item or action of a page (ActionOf<&TMenus::Member>): the editor codes it serves and
// what runs.
template <class Menus>
struct TMenuCommandRow {
  QAction *(*item)(const Menus &);
  unsigned codes;
  TMenuBinder bind;
};

// A declared item of built menus with its row.
struct TDeclaredMenuCommand {
  QPointer<QAction> item;
  unsigned codes;
  TMenuBinder bind;
};
inline const QObject *DeclaredObject(const TDeclaredMenuCommand &row) {
  return row.item;
}

// Keeps the menu rows of one built page, beside those of the same page in other windows
// (DeclaredRows.h).
void DeclareMenuCommands(std::type_index page, std::vector<TDeclaredMenuCommand> commands);

// The rows of menus a page owns. Two pages that declare rows for items of one menus struct name
// themselves by `page`.
template <class Menus>
void DeclareMenuCommands(const Menus &menus,
                         std::type_identity_t<std::span<const TMenuCommandRow<Menus>>> rows,
                         std::type_index page = typeid(Menus)) {
  std::vector<TDeclaredMenuCommand> commands;
  commands.reserve(rows.size());
  for (const TMenuCommandRow<Menus> &row : rows) commands.push_back({row.item(menus), row.codes, row.bind});
  DeclareMenuCommands(page, std::move(commands));
}

// The declared row of that item; none when no built menus declared one.
std::optional<TDeclaredMenuCommand> DeclaredMenuCommand(const QAction *item);

// Calls `visit` with each declared row whose item still exists in `window`, page by page.
void ForEachDeclaredMenuCommand(const TFrm_uvo *window,
                                const std::function<void(const TDeclaredMenuCommand &command)> &visit);

}  // namespace quillon
