#include "shell/texts/PageCaptions.h"

#include <array>
#include <utility>

#include "shell/texts/DeclaredRows.h"

namespace quillon {

namespace {

// One store per group, so that a page may declare rows in several groups and each group's pass
// goes through its own rows only. Never freed, as TDeclaredRows::Store.
TDeclaredRows<TDeclaredCaption> &declaredCaptions(TTextSection section) {
  static auto *stores = new std::array<TDeclaredRows<TDeclaredCaption>, kTextSectionCount>;
  return stores->at(static_cast<size_t>(section));
}

}  // namespace

void DeclareCaptions(std::type_index page, TTextSection section, std::vector<TDeclaredCaption> captions) {
  declaredCaptions(section).declare(page, std::move(captions));
}

void ForEachDeclaredCaption(
    TTextSection section,
    const std::function<void(QObject *control, const TDeclaredCaption &caption)> &visit) {
  declaredCaptions(section).forEach([&](const TDeclaredCaption &declared) {
    if (declared.control)
      visit(declared.control, declared);
  });
}

}  // namespace quillon
