// The OGG/OGM editor's section of the settings file.
#pragma once

namespace quillon {

// Adds section ChapEdit_OGG to the settings file's registry.
void RegisterOggSettings();

}  // namespace quillon
