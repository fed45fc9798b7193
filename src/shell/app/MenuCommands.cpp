/*
 * Keeps menu rows in one shared store and answers both queries by scanning it, so a page must
 * declare its rows before its items can be found.
 */
#include "shell/app/MenuCommands.h"

#include <utility>

#include "shell/texts/DeclaredRows.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

TDeclaredRows<TDeclaredMenuCommand> &declaredCommands() {
  return TDeclaredRows<TDeclaredMenuCommand>::Store();
}

}  // namespace

void DeclareMenuCommands(std::type_index page, std::vector<TDeclaredMenuCommand> commands) {
  declaredCommands().declare(page, std::move(commands));
}

std::optional<TDeclaredMenuCommand> DeclaredMenuCommand(const QAction *item) {
  std::optional<TDeclaredMenuCommand> found;
  declaredCommands().forEach([&](const TDeclaredMenuCommand &declared) {
    // The first match wins, as the scan goes on after it. A null item must not match a row whose
    // action was deleted, since that pointer is null too.
    if (!found && item && declared.item == item)
      found = declared;
  });
  return found;
}

void ForEachDeclaredMenuCommand(const TFrm_uvo *window,
                                const std::function<void(const TDeclaredMenuCommand &command)> &visit) {
  declaredCommands().forEach([&](const TDeclaredMenuCommand &declared) {
    // Deleted actions are skipped before their window is looked up, and a null window visits
    // nothing.
    if (declared.item && window && MainWindowOf(declared.item) == window)
      visit(declared);
  });
}

}  // namespace quillon
