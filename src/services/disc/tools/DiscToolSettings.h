// The class-wide settings of the disc tool wrappers live in one guarded record, so that the
// main thread may set them (settings load, settings page) while a worker thread reads them.
#pragma once

#include <QString>

#include <mutex>

namespace quillon::disctools {

struct TSettingsState {
  std::mutex mutex;
  // PgcDemux
  QString pgcDemuxFolder;
  bool pgcDemuxShowGUI = true;
  // BDSup2Sub and Java
  QString bdsup2subFolder;
  bool bdsup2subJavaVersion = true;
  QString javaFolder;
  // eac3to
  QString eac3toFolder;
  bool usePlayListRuntimes = false;
  QString minPlayListRuntime = QStringLiteral("0:15:00");
  QString maxPlayListRuntime = QStringLiteral("4:00:00");
  // tsMuxeR
  QString tsMuxeRFolder;
  // DGIndexNV
  QString dgIndexNVFolder;
};

TSettingsState &State();

// A copy of one field, read under the lock.
template <typename Member>
auto Read(Member member) {
  TSettingsState &s = State();
  std::lock_guard lock(s.mutex);
  return s.*member;
}

template <typename Member, typename Value>
void Write(Member member, const Value &value) {
  TSettingsState &s = State();
  std::lock_guard lock(s.mutex);
  s.*member = value;
}

}  // namespace quillon::disctools

namespace quillon {
// Puts every class-wide setting of the disc tool wrappers back to its start value.
void ResetDiscToolSettings();
}  // namespace quillon
