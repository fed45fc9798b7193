// The auxiliary window panels' sections of the settings file.
#pragma once

namespace quillon {

// Add sections Disc_Files, Source_FPS_Files and Text_Favorites to the settings file's registry.
void RegisterAuxiliaryPanelSettings();

}  // namespace quillon
