// The rows each built page declares about its controls (names, bar commands, hotkey components,
// drop targets), kept per page: a page declared again (its window built anew) replaces its
// earlier rows. Each kind of row has one such store, which the kit's passes go through.
#pragma once

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

namespace quillon {

template <class Row>
class TDeclaredRows {
public:
  void declare(std::type_index page, std::vector<Row> rows) {
    const auto known = std::find_if(m_pages.begin(), m_pages.end(),
                                    [&](const TPage &declared) { return declared.page == page; });
    if (known != m_pages.end())
      known->rows = std::move(rows);
    else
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
  std::vector<TPage> m_pages;
};

}  // namespace quillon
