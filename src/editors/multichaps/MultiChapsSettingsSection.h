// The settings section of the multiple-chapter generator's options ("MultiChaps").
#pragma once

namespace quillon {

// Adds section MultiChaps to the settings file's registry.
void RegisterMultiChapsSettings();

}  // namespace quillon
