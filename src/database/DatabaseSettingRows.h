// The chapter database's rows of the settings page's option table.
#pragma once

#include <vector>

#include "shell/settings/SettingsBindings.h"

namespace quillon {

std::vector<TSettingBinding> DatabaseSettingRows();

}  // namespace quillon
