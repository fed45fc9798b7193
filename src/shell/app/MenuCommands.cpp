#include "shell/app/MenuCommands.h"

#include <utility>

#include "shell/texts/DeclaredRows.h"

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
    if (!found && item && declared.item == item)
      found = declared;
  });
  return found;
}

void ForEachDeclaredMenuCommand(const std::function<void(const TDeclaredMenuCommand &command)> &visit) {
  declaredCommands().forEach([&](const TDeclaredMenuCommand &declared) {
    if (declared.item)
      visit(declared);
  });
}

}  // namespace quillon
