// The multiAVCHD editor's section of the settings file.
#pragma once

namespace quillon {

// Adds section ChapEdit_AVCHD to the settings file's registry.
void RegisterAvchdSettings();

}  // namespace quillon
