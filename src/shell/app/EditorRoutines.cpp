#include "shell/app/EditorRoutines.h"

#include "shell/app/EditorRoles.h"

#include <array>

namespace quillon {

namespace {

constexpr int kEditorCodes = 12;  // 0 none .. 11 settings page

std::array<TEditorRoutines, kEditorCodes> &editorSlots() {
  static std::array<TEditorRoutines, kEditorCodes> table;
  return table;
}

}  // namespace

TEditorRoutines &EditorRoutines(int code) {
  if (code >= 0 && code < kEditorCodes)
    return editorSlots()[std::size_t(code)];
  static TEditorRoutines stray;
  stray = TEditorRoutines{};
  return stray;
}

TLoadSystemRoutines &LoadSystemRoutines() {
  static TLoadSystemRoutines table;
  return table;
}

TChapterToolRoutines &ChapterToolRoutines() {
  static TChapterToolRoutines table;
  return table;
}

TShellPanelRoutines &ShellPanelRoutines() {
  static TShellPanelRoutines table;
  return table;
}

void ResetEditorRoutines() {
  editorSlots().fill(TEditorRoutines{});
  LoadSystemRoutines() = TLoadSystemRoutines{};
  ChapterToolRoutines() = TChapterToolRoutines{};
  ShellPanelRoutines() = TShellPanelRoutines{};
  ResetEditorRoles();
}

}  // namespace quillon
