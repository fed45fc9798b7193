// The rows each built page declares about its controls (names, bar commands, hotkey components,
// drop targets), kept per built page: each window builds its own pages, so the same page type
// is declared once per window, and a window's rows stay while another window is built. A page
// declared again with a control it declared before (built again in its window) replaces its
// earlier rows; the rows of a page whose controls are all gone (its window went) are dropped at
// the next declaration. Each kind of row has one such store, which the kit's passes go through;
// a pass that acts on one window keeps to the rows whose controls that window holds.
#pragma once

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

namespace quillon {

// The object a row is about (its control, item or bar); a row type that is not a pointer
// declares its own overload beside it.
template <class T>
const QObject *DeclaredObject(const QPointer<T> &object) {
  return object.data();
}

template <class Row>
class TDeclaredRows {
public:
  void declare(std::type_index page, std::vector<Row> rows) {
    const auto again = std::find_if(m_pages.begin(), m_pages.end(), [&](const TPage &declared) {
      return declared.page == page && sharesObject(declared.rows, rows);
    });
    if (again != m_pages.end()) {
      again->rows = std::move(rows);
      return;
    }
    std::erase_if(m_pages, [](const TPage &declared) { return !anyObjectLives(declared.rows); });
    m_pages.push_back({page, std::move(rows)});
  }
  // Calls `visit` with each row, page by page in the order the pages were first declared.
  template <class Visit>
  void forEach(Visit visit) const {
    for (const TPage &page : m_pages)
      for (const Row &row : page.rows) visit(row);
  }

  // The store of one kind of row. Never freed: a page's rows may be asked for while the
  // program's static objects go.
  static TDeclaredRows &Store() {
    static auto *store = new TDeclaredRows;
    return *store;
  }

private:
  struct TPage {
    std::type_index page;
    std::vector<Row> rows;
  };

  static bool anyObjectLives(const std::vector<Row> &rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const Row &row) { return DeclaredObject(row) != nullptr; });
  }
  static bool sharesObject(const std::vector<Row> &earlier, const std::vector<Row> &rows) {
    return std::any_of(earlier.begin(), earlier.end(), [&](const Row &old) {
      const QObject *object = DeclaredObject(old);
      return object && std::any_of(rows.begin(), rows.end(),
                                   [&](const Row &row) { return DeclaredObject(row) == object; });
    });
  }

  std::vector<TPage> m_pages;
};

}  // namespace quillon
