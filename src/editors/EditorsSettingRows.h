// The chapter editors' rows of the settings page's option table: the common chapter editor
// options and the Matroska, OGG/OGM and multiAVCHD sheets.
#pragma once

#include <vector>

#include "shell/settings/SettingsBindings.h"

namespace quillon {

std::vector<TSettingBinding> EditorsSettingRows();

}  // namespace quillon
