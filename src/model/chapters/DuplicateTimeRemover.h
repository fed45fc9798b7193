// Removes chapters whose start repeats, or lies within a tolerance of, the start of another
// chapter: near-duplicates that playlist, disc and generated imports often produce.
#pragma once

#include <atomic>
#include <cstdint>

namespace quillon {

class TEditionEntry;
class TMkChapters;
class TSimpleChaps;

class TDelChapsByDuplicateTimes {
public:
  // Tolerance in milliseconds ("DelChapsByTimes_Tolerance"). 0: exact duplicates; above 0: a
  // later chapter up to that much after an earlier one goes; below 0: an earlier chapter up
  // to that much before a later one goes.
  static std::atomic<int64_t> ToleranceMs;

  TDelChapsByDuplicateTimes();
  explicit TDelChapsByDuplicateTimes(int64_t toleranceNs) : m_toleranceNs(toleranceNs) {}

  // Top-level atoms of one edition (nested atoms go with their parent); ordered editions and
  // editions of fewer than two atoms stay as they are. True when atoms were removed.
  bool RunOnEdition(TEditionEntry *edition) const;
  // One edition, or every edition for a negative index. When something was removed the set
  // is renumbered and the chapter clipboard emptied.
  bool RunOnChapters(TMkChapters *set, int editionIndex) const;
  bool RunOnList(TSimpleChaps *list) const;

private:
  int64_t m_toleranceNs;
};

}  // namespace quillon
