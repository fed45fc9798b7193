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

// Applies `step` to every role slot of `into` beside the same slot of `given`. A role added to
// TEditorRoles must be added here too, which the size check enforces.
template <class Step>
void eachRole(TEditorRoles &into, const TEditorRoles &given, Step step) {
  constexpr int kRoles = 18;
  static_assert(sizeof(TEditorRoles) == kRoles * sizeof(void *), "a role of TEditorRoles is missing here");
  step(into.Tabs, given.Tabs);
  step(into.Elements, given.Elements);
  step(into.Saving, given.Saving);
  step(into.Views, given.Views);
  step(into.Times, given.Times);
  step(into.ListTarget, given.ListTarget);
  step(into.Converter, given.Converter);
  step(into.Disc, given.Disc);
  step(into.Runs, given.Runs);
  step(into.MatroskaCommands, given.MatroskaCommands);
  step(into.Duration, given.Duration);
  step(into.Columns, given.Columns);
  step(into.Player, given.Player);
  step(into.MatroskaTool, given.MatroskaTool);
  step(into.MenuBuilder, given.MenuBuilder);
  step(into.MultiMKV, given.MultiMKV);
  step(into.DatabaseMenu, given.DatabaseMenu);
  step(into.FilesDrop, given.FilesDrop);
}

}  // namespace

const TEditorRoles &EditorRoles(int code) {
  static const TEditorRoles none;
  return KnownCode(code) ? registeredRoles()[std::size_t(code)] : none;
}

void RegisterEditorRoles(int code, const TEditorRoles &roles) {
  if (!KnownCode(code))
    return;
  eachRole(registeredRoles()[std::size_t(code)], roles, [](auto *&slot, auto *role) {
    if (role)
      slot = role;
  });
}

void UnregisterEditorRoles(int code, const TEditorRoles &roles) {
  if (!KnownCode(code))
    return;
  eachRole(registeredRoles()[std::size_t(code)], roles, [](auto *&slot, auto *role) {
    if (role && slot == role)
      slot = nullptr;
  });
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

void StopAllRuns() {
  for (int code = 0; code < kEditorCodes; ++code) CallRole(code, &TLongRuns::StopRuns);
}

}  // namespace quillon
