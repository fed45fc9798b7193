// Section "ChapEdit_Matroska" of the settings file as far as it belongs to the Matroska
// chapter editor: the options (the record in services/editors/matroska/MatroskaOptions.h) and
// the switch of its comment fields.
#pragma once

#include "services/editors/matroska/MatroskaOptions.h"
#include "shell/app/MatroskaEditorHost.h"

namespace quillon {

// The settings file keys of section "ChapEdit_Matroska" that belong to the editor.
void RegisterMatroskaEditorSettings();

}  // namespace quillon
