// The page objects the composition makes for a main window. They live in one list per window,
// kept in the order they were made and freed in that order when the window goes, as the window's
// own children are. A page freed sooner (a test may free one) leaves the list.
#pragma once

#include <QObject>

#include <memory>
#include <utility>
#include <vector>

namespace quillon {

class TOwnedPages final : public QObject {
public:
  ~TOwnedPages() override;

  // The window's list, made with its first page.
  static TOwnedPages &Of(QObject &window);
  // Takes the page into the window's list.
  void Add(std::unique_ptr<QObject> page);
  int Count() const { return static_cast<int>(m_pages.size()); }
  // The first page of that class in the list, nullptr when there is none: what the composition
  // hands a page it makes later.
  template <class Page>
  Page *Find() const {
    for (const std::unique_ptr<QObject> &page : m_pages) {
      if (auto *found = dynamic_cast<Page *>(page.get()))
        return found;
    }
    return nullptr;
  }

private:
  explicit TOwnedPages(QObject &window) : QObject(&window) {}
  void forget(const QObject *page);

  std::vector<std::unique_ptr<QObject>> m_pages;
};

// Makes a page object on the window (with what it is handed) and puts it in the window's list.
template <class Page, class Window, class... Handed>
Page *MakeOwnedPage(Window &window, Handed &&...handed) {
  auto page = std::make_unique<Page>(&window, std::forward<Handed>(handed)...);
  Page *made = page.get();
  TOwnedPages::Of(window).Add(std::move(page));
  return made;
}

}  // namespace quillon
