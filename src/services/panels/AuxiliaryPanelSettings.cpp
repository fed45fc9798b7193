/*
 * Creates each panel's settings on the first call with the header's defaults, then keeps returning
 * that same modifiable object.
 */
#include "services/panels/AuxiliaryPanelSettings.h"

namespace quillon {

TDiscFilesSettings &DiscFilesSettings() {
  static TDiscFilesSettings settings;
  return settings;
}

TSourceFpsSettings &SourceFpsSettings() {
  static TSourceFpsSettings settings;
  return settings;
}

TTextFavoritesSettings &TextFavoritesSettings() {
  static TTextFavoritesSettings settings;
  return settings;
}

}  // namespace quillon
