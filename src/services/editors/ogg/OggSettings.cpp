/*
 * Holds the one shared options object, built at the first call.
 */
#include "services/editors/ogg/OggSettings.h"

namespace quillon {

TOggSettings &OggSettings() {
  static TOggSettings settings;
  return settings;
}

}  // namespace quillon
