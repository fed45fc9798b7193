/*
 * Keeps the import's options in one object, built on first use and shared by reference.
 */
#include "headless/import/LoadingSettings.h"

namespace quillon {

TLoadingSettings &LoadingSettings() {
  static TLoadingSettings settings;
  return settings;
}

}  // namespace quillon
