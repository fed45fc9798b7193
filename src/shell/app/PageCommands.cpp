#include "shell/app/PageCommands.h"

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

struct TDeclaredPageCommands {
  std::type_index page;
  std::vector<TDeclaredBarCommand> commands;
};

// Never freed: a button may be asked for while the program's static objects go.
std::vector<TDeclaredPageCommands> &declaredPages() {
  static auto *pages = new std::vector<TDeclaredPageCommands>;
  return *pages;
}

}  // namespace

void DeclareBarCommands(std::type_index page, std::vector<TDeclaredBarCommand> commands) {
  std::vector<TDeclaredPageCommands> &pages = declaredPages();
  const auto known = std::find_if(pages.begin(), pages.end(), [&](const TDeclaredPageCommands &declared) {
    return declared.page == page;
  });
  if (known != pages.end())
    known->commands = std::move(commands);
  else
    pages.push_back({page, std::move(commands)});
}

std::optional<TDeclaredBarCommand> DeclaredBarCommand(const QString &button) {
  for (const TDeclaredPageCommands &page : declaredPages()) {
    for (const TDeclaredBarCommand &declared : page.commands) {
      if (declared.control && declared.control->objectName() == button)
        return declared;
    }
  }
  return std::nullopt;
}

}  // namespace quillon
