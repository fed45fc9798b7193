// The language-tag service's section of the settings file.
#pragma once

namespace quillon {

// Adds section BCP47 to the settings file's registry.
void RegisterLanguageTagSettings();

}  // namespace quillon
