// Small growable lists of integers: sets of chapter numbers (splitter, command line) and the
// distinct 64-bit values the multi-file tool numbers its items by.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace quillon {

template <typename T>
class TIntegerListOf {
public:
  int Add(T value) {
    m_items.push_back(value);
    return Count() - 1;
  }
  // Index of the first equal item, or -1.
  int IndexOf(T value) const {
    const auto it = std::find(m_items.begin(), m_items.end(), value);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
  }
  T Get(int index) const { return m_items.at(checked(index)); }
  void Put(int index, T value) { m_items.at(checked(index)) = value; }
  T operator[](int index) const { return Get(index); }
  int Count() const { return static_cast<int>(m_items.size()); }
  void Delete(int index) { m_items.erase(m_items.begin() + checked(index)); }
  void Clear() { m_items.clear(); }
  // Ascending by signed value; the order among equal values is not defined.
  void Sort() { std::sort(m_items.begin(), m_items.end()); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

private:
  size_t checked(int index) const {
    if (index < 0 || index >= Count())
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return static_cast<size_t>(index);
  }
  std::vector<T> m_items;
};

extern template class TIntegerListOf<int64_t>;
extern template class TIntegerListOf<int32_t>;

using TListInt64 = TIntegerListOf<int64_t>;
using IntegerList = TIntegerListOf<int32_t>;

}  // namespace quillon
