/*
 * Holds the one settings object, created on first use.
 */
#include "services/editors/avchd/AvchdSettings.h"

namespace quillon {

TAvchdSettings &AvchdSettings() {
  static TAvchdSettings settings;
  return settings;
}

}  // namespace quillon
