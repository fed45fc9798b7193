// The Matroska tools' rows of the settings page's option table: the tags, menu and multi-MKV
// sheets.
#pragma once

#include <vector>

#include "shell/settings/SettingsBindings.h"

namespace quillon {

std::vector<TSettingBinding> MkToolsSettingRows();

}  // namespace quillon
