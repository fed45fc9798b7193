// Section LOADING of the settings file: the import options (headless/import/LoadingSettings.h).
// The import runs without the window, so its keys are registered from here.
#pragma once

namespace quillon {

void RegisterLoadingSettings();

}  // namespace quillon
