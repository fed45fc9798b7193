// The disc pipelines' rows of the settings page's option table: the options both pipelines
// share and the Blu-ray, DVD and attachment sheets.
#pragma once

#include <vector>

#include "shell/settings/SettingsBindings.h"

namespace quillon {

std::vector<TSettingBinding> DiscSettingRows();

}  // namespace quillon
