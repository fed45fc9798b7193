#include "shell/app/EditorRoles.h"

#include <array>

namespace quillon {

namespace {

constexpr int kEditorCodes = 12;  // 0 none .. 11 settings page

std::array<TEditorRoles, kEditorCodes> &registeredRoles() {
  static std::array<TEditorRoles, kEditorCodes> table;
  return table;
}

bool KnownCode(int code) {
  return code >= 0 && code < kEditorCodes;
}

}  // namespace

const TEditorRoles &EditorRoles(int code) {
  static const TEditorRoles none;
  return KnownCode(code) ? registeredRoles()[std::size_t(code)] : none;
}

void RegisterEditorRoles(int code, const TEditorRoles &roles) {
  if (KnownCode(code))
    registeredRoles()[std::size_t(code)] = roles;
}

void UnregisterEditorRoles(int code) {
  if (KnownCode(code))
    registeredRoles()[std::size_t(code)] = TEditorRoles{};
}

void ResetEditorRoles() {
  registeredRoles().fill(TEditorRoles{});
}

void StopAllRuns() {
  for (int code = 0; code < kEditorCodes; ++code) CallRole(code, &TLongRuns::StopRuns);
}

}  // namespace quillon
