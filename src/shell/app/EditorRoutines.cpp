#include "shell/app/EditorRoutines.h"

#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellPanelHosts.h"

namespace quillon {

void ResetEditorRoutines() {
  SetAuxiliaryPanels(nullptr);
  ResetEditorRoles();
}

}  // namespace quillon
