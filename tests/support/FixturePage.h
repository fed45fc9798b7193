// A page object a fixture makes as the composition does: in the window's list of pages, where
// the composition finds what it hands to others. The fixture frees it before the window goes
// (reset); the list lets go of a page freed sooner.
#pragma once

#include "app/OwnedPages.h"
#include "shell/app/AppCore.h"
#include "shell/app/WindowState.h"
#include "shell/window/MainWindow.h"

#include <QPointer>

#include <utility>

namespace quillon::test {

template <class Page>
class FixturePage {
public:
  FixturePage() = default;
  FixturePage(const FixturePage &) = delete;
  FixturePage &operator=(const FixturePage &) = delete;
  ~FixturePage() { reset(); }

  // Makes the page on the window (with what it is handed) into the window's list.
  template <class Window, class... Handed>
  Page *make(Window &window, Handed &&...handed) {
    reset();
    m_page = MakeOwnedPage<Page>(window, std::forward<Handed>(handed)...);
    return m_page.data();
  }
  void reset() { delete m_page.data(); }

  Page *get() const { return m_page.data(); }
  Page *operator->() const { return m_page.data(); }
  Page &operator*() const { return *m_page; }
  explicit operator bool() const { return !m_page.isNull(); }

private:
  QPointer<Page> m_page;
};

// The program's window records, which the composition hands to the pages it makes: a page a
// fixture makes shares them with the window kit as the program's pages do.
inline TWindowState ProgramWindowState() {
  return {WindowOptions(), RunState()};
}

// The main window's page object of that class, nullptr without one: the one the composition or a
// fixture made into the window's list.
template <class Page>
Page *WindowPage() {
  return MainWindow ? TOwnedPages::Of(*MainWindow).Find<Page>() : nullptr;
}

}  // namespace quillon::test
