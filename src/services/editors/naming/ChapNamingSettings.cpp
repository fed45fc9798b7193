/*
 * Holds the naming page's options in one static record; only the thumbnail line's setter enforces
 * a range.
 */
#include "services/editors/naming/ChapNamingSettings.h"

#include <algorithm>

namespace quillon {

TChapNamingSettings &ChapNamingSettings() {
  static TChapNamingSettings settings;
  return settings;
}

void SetChapNamingThumbnailLine(int line) {
  ChapNamingSettings().ThumbnailLine = std::clamp(line, 2, 4);
}

}  // namespace quillon
