#include "shell/app/EditorRoutines.h"

#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellPanelHosts.h"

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

void ResetEditorRoutines() {
  editorSlots().fill(TEditorRoutines{});
  SetFileImportHost(nullptr);
  SetTagsLoadHost(nullptr);
  SetMultiChaptersTool(nullptr);
  SetChapterNamingTool(nullptr);
  SetTimeEditTool(nullptr);
  SetSplitChaptersTool(nullptr);
  SetTabManagementHost(nullptr);
  SetSettingsPageHost(nullptr);
  SetAuxiliaryPanels(nullptr);
  ResetEditorRoles();
}

}  // namespace quillon
