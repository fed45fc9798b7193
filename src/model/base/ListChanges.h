// The changes one running copy of the program made to a list it shares, through a file, with
// other copies on the same home. Each change is kept as an operation on entries by their value,
// not by their position, so that the copy can make its changes again on the list as the file
// holds it when it writes: what other copies saved meanwhile stays, and an entry this copy
// deleted is gone also when others moved it.
#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace quillon {

template <typename T>
class TListChanges {
public:
  using TList = QList<T>;
  using TChange = std::function<void(TList &)>;

  void Record(TChange change) { m_changes.push_back(std::move(change)); }
  // The list with every recorded change made on it, in the order they were made.
  TList AppliedTo(TList list) const {
    for (const TChange &change : m_changes) change(list);
    return list;
  }
  bool IsEmpty() const { return m_changes.empty(); }
  // After the changes reached the file.
  void Clear() { m_changes.clear(); }

private:
  std::vector<TChange> m_changes;
};

// The operations, by value. An entry that stands in the list more than once is found at its
// first place.

// Inserts the entry at `index` (the end for -1 or an index past it).
template <typename T>
typename TListChanges<T>::TChange InsertEntry(T value, qsizetype index) {
  return [value = std::move(value), index](QList<T> &list) {
    list.insert(index < 0 || index > list.size() ? list.size() : index, value);
  };
}

// Removes the entry; nothing when another copy removed it already.
template <typename T>
typename TListChanges<T>::TChange RemoveEntry(T value) {
  return [value = std::move(value)](QList<T> &list) { list.removeOne(value); };
}

// Puts `now` in the place of `before`. When another copy removed `before` meanwhile, `now` is
// added at the end: the user's edit is not lost.
template <typename T>
typename TListChanges<T>::TChange ReplaceEntry(T before, T now) {
  return [before = std::move(before), now = std::move(now)](QList<T> &list) {
    const qsizetype at = list.indexOf(before);
    if (at < 0)
      list.append(now);
    else
      list[at] = now;
  };
}

// Moves the entry to `index` (the last place for an index past the end); nothing when another
// copy removed it.
template <typename T>
typename TListChanges<T>::TChange MoveEntry(T value, qsizetype index) {
  return [value = std::move(value), index](QList<T> &list) {
    const qsizetype from = list.indexOf(value);
    if (from >= 0)
      list.move(from, std::clamp<qsizetype>(index, 0, list.size() - 1));
  };
}

// A list of distinct entries (a set in the user's order) that this copy changed from `before`
// to `mine` while another copy stored `stored`: this copy's list and order, without the entries
// the other copy removed, and with the entries it added, each after the entry it follows in
// `stored` (first when none does).
template <typename T>
QList<T> MergeListEntries(const QList<T> &before, const QList<T> &mine, const QList<T> &stored) {
  QList<T> merged;
  for (const T &entry : mine)
    if (!before.contains(entry) || stored.contains(entry))
      merged.append(entry);
  for (qsizetype i = 0; i < stored.size(); ++i) {
    if (before.contains(stored[i]) || merged.contains(stored[i]))
      continue;
    qsizetype at = 0;
    for (qsizetype earlier = i - 1; earlier >= 0 && at == 0; --earlier)
      at = merged.indexOf(stored[earlier]) + 1;
    merged.insert(at, stored[i]);
  }
  return merged;
}

}  // namespace quillon
