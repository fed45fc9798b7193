#include "shell/app/EditorRoles.h"

#include <array>

namespace quillon {

namespace {

constexpr int kEditorCodes = 12;  // 0 none .. 11 settings page

std::array<TEditorRoles, kEditorCodes> &registeredRoles() {
  static std::array<TEditorRoles, kEditorCodes> table;
  return table;
}

std::array<TEditorPage *, kEditorCodes> &registeredPages() {
  static std::array<TEditorPage *, kEditorCodes> table{};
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

TEditorPage *EditorPage(int code) {
  return KnownCode(code) ? registeredPages()[std::size_t(code)] : nullptr;
}

void RegisterEditorPage(int code, TEditorPage *page) {
  if (KnownCode(code))
    registeredPages()[std::size_t(code)] = page;
}

void UnregisterEditorPage(int code) {
  RegisterEditorPage(code, nullptr);
}

void ResetEditorRoles() {
  registeredRoles().fill(TEditorRoles{});
  registeredPages().fill(nullptr);
}

}  // namespace quillon
