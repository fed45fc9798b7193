/*
 * Holds the converter's one settings object, created on the first call.
 */
#include "services/editors/converter/ConverterSettings.h"

namespace quillon {

TConverterSettings &ConverterSettings() {
  static TConverterSettings settings;
  return settings;
}

}  // namespace quillon
