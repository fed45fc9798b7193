/*
 * Holds the single settings record, built on first use, and resets it to the start values, which
 * repeat the initialisers of TSettingsState and must stay equal to them.
 */
#include "services/disc/tools/DiscToolSettings.h"

namespace quillon {

namespace disctools {
TSettingsState &State() {
  static TSettingsState state;
  return state;
}
}  // namespace disctools

void ResetDiscToolSettings() {
  disctools::TSettingsState &s = disctools::State();
  // Locked once for the whole reset; calling Write here would lock the same mutex twice.
  std::lock_guard lock(s.mutex);
  s.pgcDemuxFolder.clear();
  s.pgcDemuxShowGUI = true;
  s.bdsup2subFolder.clear();
  s.bdsup2subJavaVersion = true;
  s.javaFolder.clear();
  s.eac3toFolder.clear();
  s.usePlayListRuntimes = false;
  s.minPlayListRuntime = QStringLiteral("0:15:00");
  s.maxPlayListRuntime = QStringLiteral("4:00:00");
  s.tsMuxeRFolder.clear();
  s.dgIndexNVFolder.clear();
}

}  // namespace quillon
