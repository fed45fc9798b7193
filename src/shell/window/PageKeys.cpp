#include "shell/window/PageKeys.h"

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

// The rows of each declared page, in the order the pages were first declared.
template <class Row>
class TDeclaredRows {
public:
  void declare(std::type_index page, std::vector<Row> rows) {
    const auto known = std::find_if(m_pages.begin(), m_pages.end(),
                                    [&](const TPage &declared) { return declared.page == page; });
    if (known != m_pages.end())
      known->rows = std::move(rows);
    else
      m_pages.push_back({page, std::move(rows)});
  }
  template <class Visit>
  void forEach(Visit visit) const {
    for (const TPage &page : m_pages)
      for (const Row &row : page.rows) visit(row);
  }

private:
  struct TPage {
    std::type_index page;
    std::vector<Row> rows;
  };
  std::vector<TPage> m_pages;
};

// Never freed: a page's rows may be asked for while the program's static objects go.
TDeclaredRows<QPointer<QWidget>> &hotkeyComponents() {
  static auto *rows = new TDeclaredRows<QPointer<QWidget>>;
  return *rows;
}

TDeclaredRows<TDeclaredDropTarget> &dropTargets() {
  static auto *rows = new TDeclaredRows<TDeclaredDropTarget>;
  return *rows;
}

}  // namespace

void DeclareHotkeyComponents(std::type_index page, std::vector<QPointer<QWidget>> controls) {
  hotkeyComponents().declare(page, std::move(controls));
}

void DeclareDropTargets(std::type_index page, std::vector<TDeclaredDropTarget> targets) {
  dropTargets().declare(page, std::move(targets));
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

}  // namespace quillon
