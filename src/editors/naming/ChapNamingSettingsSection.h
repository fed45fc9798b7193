// The settings section of the chapter naming options ("ChapNaming").
#pragma once

namespace quillon {

// Adds section ChapNaming to the settings file's registry.
void RegisterChapNamingSettings();

}  // namespace quillon
