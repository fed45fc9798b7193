#include "shell/texts/Recaptioned.h"

#include <algorithm>
#include <vector>

namespace quillon {

namespace {
// Never freed: a tool made before the window is held until the program's static objects go, and
// withdraws then.
std::vector<TRecaptioned *> &registered() {
  static auto *pages = new std::vector<TRecaptioned *>;
  return *pages;
}
}  // namespace

void AddRecaptioned(TRecaptioned *page) {
  if (page && std::find(registered().begin(), registered().end(), page) == registered().end())
    registered().push_back(page);
}

void RemoveRecaptioned(TRecaptioned *page) {
  std::erase(registered(), page);
}

void RecaptionStatesOf(TTextSection section) {
  // A copy: an object may come or go while another sets its captions.
  const std::vector<TRecaptioned *> pages = registered();
  for (TRecaptioned *page : pages) {
    if (std::find(registered().begin(), registered().end(), page) != registered().end() &&
        page->RecaptionedSection() == section)
      page->RecaptionStates();
  }
}

}  // namespace quillon
