// The settings section of the menu builder's options ("Matroska_Menu").
#pragma once

namespace quillon {

// Adds section Matroska_Menu to the settings file's registry.
void RegisterMenuSettings();

}  // namespace quillon
