/*
 * Looks the settings page up among the given window's own hosts and forwards the requested sheet.
 */
#include "shell/app/ShellPanelHosts.h"

#include "shell/window/MainWindow.h"

namespace quillon {

void OpenSettingsSheet(const TFrm_uvo *window, TSettingsTarget sheet) {
  if (window)
    CallHost(window->Hosts().Find<TSettingsPageHost>(), &TSettingsPageHost::ShowSettingsSheet, sheet);
}

}  // namespace quillon
