// The tags editor's sections of the settings file.
#pragma once

namespace quillon {

// Add sections Matroska_Tags and Matroska_Tags_Profiles to the settings file's registry.
void RegisterTagsSettings();

}  // namespace quillon
