/*
 * Keeps the rows that built pages declare for their bar buttons in one shared store and answers
 * lookups by button, by window or by picture. Each lookup walks the rows and passes over buttons
 * that have been destroyed since.
 */
#include "shell/app/PageCommands.h"

#include <utility>

#include "shell/texts/DeclaredRows.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

TDeclaredRows<TDeclaredBarCommand> &declaredCommands() {
  return TDeclaredRows<TDeclaredBarCommand>::Store();
}

}  // namespace

void DeclareBarCommands(std::type_index page, std::vector<TDeclaredBarCommand> commands) {
  declaredCommands().declare(page, std::move(commands));
}

// Returns a copy, so the row stays usable while its action runs, even if the store changes.
std::optional<TDeclaredBarCommand> DeclaredBarCommand(const QObject *button) {
  std::optional<TDeclaredBarCommand> found;
  declaredCommands().forEach([&](const TDeclaredBarCommand &declared) {
    // The first match wins; testing `button` keeps a null one from matching a row whose control
    // has gone.
    if (!found && button && declared.control == button)
      found = declared;
  });
  return found;
}

void ForEachDeclaredBarCommand(const TFrm_uvo *window,
                               const std::function<void(const TDeclaredBarCommand &command)> &visit) {
  declaredCommands().forEach([&](const TDeclaredBarCommand &declared) {
    if (declared.control && window && MainWindowOf(declared.control) == window)
      visit(declared);
  });
}

void ForEachDeclaredBarPicture(
    const std::function<void(QWidget *control, const TBarPicture &picture)> &visit) {
  declaredCommands().forEach([&](const TDeclaredBarCommand &declared) {
    if (declared.control && declared.picture.list)
      visit(declared.control, declared.picture);
  });
}

}  // namespace quillon
