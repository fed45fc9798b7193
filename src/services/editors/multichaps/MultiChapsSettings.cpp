/*
 * Holds the generator's options in one static record, with setters that raise a too small count or
 * interval to its minimum; writes through the reference bypass them.
 */
#include "services/editors/multichaps/MultiChapsSettings.h"

#include <algorithm>

namespace quillon {

TMultiChapsSettings &MultiChapsSettings() {
  static TMultiChapsSettings settings;
  return settings;
}

void SetMultiChapsNumber(int number) {
  MultiChapsSettings().ChapNumber = std::max(number, MinMultiChapsNumber);
}

void SetMultiChapsDuration(int64_t duration) {
  MultiChapsSettings().ChapDuration = std::max(duration, MinMultiChapsDuration);
}

}  // namespace quillon
