// The options of the multiple-chapter generator (section "MultiChaps" of the settings file).
// They live for the whole program; the generator's page shows and changes them.
#pragma once

#include <QString>

#include <cstdint>

namespace quillon {

struct TMultiChapsSettings {
  int MultiChapsType = 0;                 // 0 fixed number and interval, 1 interval given, 2 number given
  int ChapNumber = 10;                    // at least 2
  int64_t ChapDuration = 300000000000;    // chapter interval in ns, at least 0.1 s
  int64_t MovieDuration = 7200000000000;  // movie playing time in ns
  int ChapsInsertType = 1;                // 0 first, 1 last, 2 before, 3 after
  bool MoveChapTimes = true;              // move the times of the following chapters
  bool NewEdition = false;                // insert the chapters in a new edition
  bool ChapsNested = false;               // insert them as sub-chapters
  bool DelExistChaps = false;             // delete the existing chapters first
  bool AllTabs = false;                   // act on all tabs of the editor
};

TMultiChapsSettings &MultiChapsSettings();

// The smallest number of chapters and the shortest interval the generator takes; smaller
// values are raised to them. The settings file keeps whole nanoseconds and is read with the
// same minimum the page accepts, so an interval below one second survives a restart.
inline constexpr int MinMultiChapsNumber = 2;
inline constexpr int64_t MinMultiChapsDuration = 100000000;
void SetMultiChapsNumber(int number);
void SetMultiChapsDuration(int64_t duration);

}  // namespace quillon
