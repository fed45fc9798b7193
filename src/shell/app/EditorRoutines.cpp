/*
 * Resets the shell's editor routines by passing the call to ResetEditorRoles.
 */
#include "shell/app/EditorRoutines.h"

#include "shell/app/ChapterToolHosts.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/LoadSystemHosts.h"

namespace quillon {

void ResetEditorRoutines() {
  ResetEditorRoles();
}

}  // namespace quillon
