// The converter page's section of the settings file.
#pragma once

#include <functional>

namespace quillon {

// Called once the section has been read, to put the values on the converter page (which sets
// it while it exists).
std::function<void()> &ConverterApplySettingsHook();

// Adds section ChapEdit_Converter to the settings file's registry.
void RegisterConverterSettings();

}  // namespace quillon
