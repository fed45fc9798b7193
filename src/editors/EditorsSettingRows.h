// The chapter editors' rows of the settings page's option table: the common chapter editor
// options and the Matroska, OGG/OGM and multiAVCHD sheets. The window's `options` hold the
// common option they bind.
#pragma once

#include <vector>

#include "shell/app/AppCore.h"
#include "shell/settings/SettingsBindings.h"

namespace quillon {

std::vector<TSettingBinding> EditorsSettingRows(TWindowOptions &options);

}  // namespace quillon
