#include "shell/texts/PageCaptions.h"

#include <utility>

#include "shell/texts/DeclaredRows.h"

namespace quillon {

namespace {

TDeclaredRows<TDeclaredCaption> &declaredCaptions() {
  return TDeclaredRows<TDeclaredCaption>::Store();
}

}  // namespace

void DeclareCaptions(std::type_index page, std::vector<TDeclaredCaption> captions) {
  declaredCaptions().declare(page, std::move(captions));
}

void ForEachDeclaredCaption(
    TTextSection section,
    const std::function<void(QWidget *control, const TDeclaredCaption &caption)> &visit) {
  declaredCaptions().forEach([&](const TDeclaredCaption &declared) {
    if (declared.control && declared.section == section)
      visit(declared.control, declared);
  });
}

}  // namespace quillon
