// A list that owns its items: deleting an item or the list frees it. Items can be taken out
// without being freed (moving a chapter to another parent) and moved within the list.
#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon {

template <typename T>
class TOwnedList {
public:
  int Count() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

  // The item at a valid index; an index outside the list raises std::out_of_range.
  T *Get(int index) const { return m_items.at(checked(index)).get(); }
  T *operator[](int index) const { return Get(index); }
  T *First() const { return IsEmpty() ? nullptr : m_items.front().get(); }
  T *Last() const { return IsEmpty() ? nullptr : m_items.back().get(); }

  T *Add(std::unique_ptr<T> item) {
    m_items.push_back(std::move(item));
    return m_items.back().get();
  }
  // Inserts at index (0 to Count); an index past the end appends.
  T *Insert(int index, std::unique_ptr<T> item) {
    index = std::clamp(index, 0, Count());
    return m_items.insert(m_items.begin() + index, std::move(item))->get();
  }
  void Delete(int index) { m_items.erase(m_items.begin() + checked(index)); }
  // Takes the item out of the list without freeing it.
  std::unique_ptr<T> Extract(int index) {
    auto item = std::move(m_items.at(checked(index)));
    m_items.erase(m_items.begin() + index);
    return item;
  }
  // Moves the item at `from` so that it ends up at index `to`.
  void Move(int from, int to) {
    checked(from);
    checked(to);
    if (from == to)
      return;
    auto item = std::move(m_items[from]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
  }
  void Clear() { m_items.clear(); }
  int IndexOf(const T *item) const {
    for (int i = 0; i < Count(); ++i)
      if (m_items[i].get() == item)
        return i;
    return -1;
  }

  class const_iterator {
  public:
    using Inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit const_iterator(Inner it) : m_it(it) {}
    T *operator*() const { return m_it->get(); }
    const_iterator &operator++() {
      ++m_it;
      return *this;
    }
    bool operator==(const const_iterator &other) const { return m_it == other.m_it; }
    bool operator!=(const const_iterator &other) const { return m_it != other.m_it; }

  private:
    Inner m_it;
  };
  const_iterator begin() const { return const_iterator(m_items.begin()); }
  const_iterator end() const { return const_iterator(m_items.end()); }

private:
  size_t checked(int index) const {
    if (!IsValidIndex(index))
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return static_cast<size_t>(index);
  }
  std::vector<std::unique_ptr<T>> m_items;
};

}  // namespace quillon
