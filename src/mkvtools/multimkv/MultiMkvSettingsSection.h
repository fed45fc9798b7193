// The settings section of the multi-file tool's options ("Matroska_MultiMKV").
#pragma once

namespace quillon {

// Adds section Matroska_MultiMKV to the settings file's registry.
void RegisterMultiMkvSettings();

}  // namespace quillon
