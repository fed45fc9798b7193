/*
 * Hands every caller the same options object, created on first use.
 */
#include "services/language/LanguageTagSettings.h"

namespace quillon {

TLanguageTagSettings &LanguageTagSettings() {
  static TLanguageTagSettings settings;
  return settings;
}

}  // namespace quillon
