#include "shell/texts/PageDeclarations.h"

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

struct TDeclaredPage {
  std::type_index page;
  std::vector<TDeclaredName> names;
};

// Never freed: a page's names may be asked for while the program's static objects go.
std::vector<TDeclaredPage> &declaredPages() {
  static auto *pages = new std::vector<TDeclaredPage>;
  return *pages;
}

}  // namespace

QString CurrentText(const TNameText &text) {
  struct {
    QString operator()(Cmp caption) const { return GetCmpText(caption); }
    QString operator()(Hlp help) const { return GetHlpText(help); }
    QString operator()(Dlg message) const { return GetDlgText(message); }
  } current;
  return std::visit(current, text);
}

void DeclareAccessibleNames(std::type_index page, std::vector<TDeclaredName> names) {
  std::vector<TDeclaredPage> &pages = declaredPages();
  const auto known = std::find_if(pages.begin(), pages.end(),
                                  [&](const TDeclaredPage &declared) { return declared.page == page; });
  if (known != pages.end())
    known->names = std::move(names);
  else
    pages.push_back({page, std::move(names)});
}

void ForEachDeclaredName(const std::function<void(QWidget *control, const TNameText &name)> &visit) {
  for (const TDeclaredPage &page : declaredPages()) {
    for (const TDeclaredName &declared : page.names) {
      if (declared.control)
        visit(declared.control, declared.name);
    }
  }
}

}  // namespace quillon
