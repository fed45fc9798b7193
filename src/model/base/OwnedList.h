// The one list that owns its items, used by the chapter and the tags models: deleting an item
// or the list frees it. Items can be taken out without being freed (moving a chapter to
// another parent) and moved within the list.
//
// Contract: nothing here throws. An index outside the list changes nothing and is reported:
// reads give nullptr, Extract gives an empty pointer, Delete and Move give false. Insert takes
// 0..Count (Count appends) and refuses any other index or an empty item with nullptr, leaving
// the item with the caller. Callers that want "past the end appends" say so with Add or by
// clamping the index themselves.
#pragma once

#include <memory>
#include <vector>

namespace quillon {

template <typename T>
class TOwnedList {
public:
  int Count() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

  // The item at index, or nullptr outside the list.
  T *Get(int index) const { return IsValidIndex(index) ? m_items[size_t(index)].get() : nullptr; }
  T *operator[](int index) const { return Get(index); }
  T *First() const { return IsEmpty() ? nullptr : m_items.front().get(); }
  T *Last() const { return IsEmpty() ? nullptr : m_items.back().get(); }

  // Appends; nullptr (and nothing added) for an empty item.
  T *Add(std::unique_ptr<T> &&item) { return Insert(Count(), std::move(item)); }
  // Inserts at index 0..Count; nullptr for another index or an empty item, and then `item`
  // still owns what it held.
  T *Insert(int index, std::unique_ptr<T> &&item) {
    if (!item || index < 0 || index > Count())
      return nullptr;
    return m_items.insert(m_items.begin() + index, std::move(item))->get();
  }
  // Takes the item out of the list without freeing it; empty outside the list.
  std::unique_ptr<T> Extract(int index) {
    if (!IsValidIndex(index))
      return nullptr;
    std::unique_ptr<T> item = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    return item;
  }
  // Frees the item at index; false outside the list.
  bool Delete(int index) { return Extract(index) != nullptr; }
  // Moves the item at `from` so that it ends up at index `to`; both must be in the list.
  bool Move(int from, int to) {
    if (!IsValidIndex(from) || !IsValidIndex(to))
      return false;
    if (from != to) {
      std::unique_ptr<T> item = std::move(m_items[size_t(from)]);
      m_items.erase(m_items.begin() + from);
      m_items.insert(m_items.begin() + to, std::move(item));
    }
    return true;
  }
  void Clear() { m_items.clear(); }
  // The index of an item (given as T or as one of its bases), or -1.
  template <typename U>
  int IndexOf(const U *item) const {
    for (int i = 0; i < Count(); ++i)
      if (m_items[size_t(i)].get() == item)
        return i;
    return -1;
  }

  // Iteration yields the items themselves (T *).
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
  std::vector<std::unique_ptr<T>> m_items;
};

}  // namespace quillon
