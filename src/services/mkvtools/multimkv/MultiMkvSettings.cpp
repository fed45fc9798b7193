/*
 * Hands every caller the same modifiable settings object.
 */
#include "services/mkvtools/multimkv/MultiMkvSettings.h"

namespace quillon {

TMultiMkvSettings &MultiMkvSettings() {
  // Built with its defaults on the first call, thread-safely.
  static TMultiMkvSettings settings;
  return settings;
}

}  // namespace quillon
