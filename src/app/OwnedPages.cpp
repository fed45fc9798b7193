#include "app/OwnedPages.h"

namespace quillon {

TOwnedPages::~TOwnedPages() {
  for (std::unique_ptr<QObject> &page : m_pages) page.reset();
}

TOwnedPages &TOwnedPages::Of(QObject &window) {
  for (QObject *child : window.children()) {
    if (auto *pages = dynamic_cast<TOwnedPages *>(child))
      return *pages;
  }
  return *new TOwnedPages(window);
}

void TOwnedPages::Add(std::unique_ptr<QObject> page) {
  m_pages.push_back(std::move(page));
}

}  // namespace quillon
