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
  const QObject *made = page.get();
  connect(made, &QObject::destroyed, this, [this, made] { forget(made); });
  m_pages.push_back(std::move(page));
}

void TOwnedPages::forget(const QObject *page) {
  // Freed by the list itself, the page's entry is already empty when it goes.
  for (std::unique_ptr<QObject> &owned : m_pages) {
    if (owned.get() == page)
      (void)owned.release();
  }
}

}  // namespace quillon
