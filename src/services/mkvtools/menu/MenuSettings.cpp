/*
 * Keeps one settings object, created on first use and shared by reference.
 */
#include "services/mkvtools/menu/MenuSettings.h"

namespace quillon {

TMenuSettings &MenuSettings() {
  static TMenuSettings settings;
  return settings;
}

}  // namespace quillon
