/*
 * Keeps the declared names of all pages in one shared store as catalogue entries, not finished
 * strings, so CurrentText can look them up afresh after a language switch.
 */
#include "shell/texts/PageDeclarations.h"

#include <utility>

#include "shell/texts/DeclaredRows.h"

namespace quillon {

namespace {

TDeclaredRows<TDeclaredName> &declaredNames() {
  return TDeclaredRows<TDeclaredName>::Store();
}

}  // namespace

QString CurrentText(const TNameText &text) {
  // The type held by the variant picks the overload, and with it the catalogue.
  struct {
    QString operator()(Cmp caption) const { return GetCmpText(caption); }
    QString operator()(Hlp help) const { return GetHlpText(help); }
    QString operator()(Dlg message) const { return GetDlgText(message); }
  } current;
  return std::visit(current, text);
}

void DeclareAccessibleNames(std::type_index page, std::vector<TDeclaredName> names) {
  declaredNames().declare(page, std::move(names));
}

void ForEachDeclaredName(const std::function<void(QWidget *control, const TNameText &name)> &visit) {
  declaredNames().forEach([&](const TDeclaredName &declared) {
    // Rows outlive their controls until a later declaration clears them, so destroyed ones are
    // skipped.
    if (declared.control)
      visit(declared.control, declared.name);
  });
}

}  // namespace quillon
