/*
 * Keeps role pointers and a page pointer for each editor code in two separate arrays. Registering
 * and unregistering roles both walk the slots through eachRole, pairing each stored pointer with
 * the given one. An unknown code reads as empty and is ignored on writing.
 */
#include "shell/app/EditorRoles.h"

namespace quillon {

namespace {

// With kCodes at 12, codes 0 to 11 pass, while -1 and 12 fail before they could index an array.
bool KnownCode(int code) {
  return code >= 0 && code < TEditorTable::kCodes;
}

// Applies `step` to every role slot of `into` beside the same slot of `given`. A role added to
// TEditorRoles must be added here too, which the size check enforces.
template <class Step>
void eachRole(TEditorRoles &into, const TEditorRoles &given, Step step) {
  constexpr int kRoles = 18;
  // A nineteenth pointer would make the struct larger than 18 pointers and stop the build.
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

const TEditorRoles &TEditorTable::Roles(int code) const {
  // Static, so the reference returned for an unknown code stays valid.
  static const TEditorRoles none;
  return KnownCode(code) ? m_roles[std::size_t(code)] : none;
}

void TEditorTable::RegisterRoles(int code, const TEditorRoles &roles) {
  if (!KnownCode(code))
    return;
  eachRole(m_roles[std::size_t(code)], roles, [](auto *&slot, auto *role) {
    if (role)
      slot = role;
  });
}

void TEditorTable::UnregisterRoles(int code, const TEditorRoles &roles) {
  if (!KnownCode(code))
    return;
  eachRole(m_roles[std::size_t(code)], roles, [](auto *&slot, auto *role) {
    // Clears a slot only while it still holds the given role, so a late withdrawal spares a
    // successor already registered there.
    if (role && slot == role)
      slot = nullptr;
  });
}

void TEditorTable::UnregisterRoles(int code) {
  if (KnownCode(code))
    m_roles[std::size_t(code)] = TEditorRoles{};
}

TEditorPage *TEditorTable::Page(int code) const {
  return KnownCode(code) ? m_pages[std::size_t(code)] : nullptr;
}

void TEditorTable::RegisterPage(int code, TEditorPage *page) {
  if (KnownCode(code))
    m_pages[std::size_t(code)] = page;
}

void TEditorTable::UnregisterPage(int code) {
  RegisterPage(code, nullptr);
}

void TEditorTable::StopAllRuns() const {
  // For a code without the role, Call returns false and the loop goes on.
  for (int code = 0; code < kCodes; ++code) Call(code, &TLongRuns::StopRuns);
}

}  // namespace quillon
