#include "shell/app/ShellPanelHosts.h"

#include "shell/app/RegisteredHost.h"
#include "shell/window/MainWindow.h"

namespace quillon {

void OpenSettingsSheet(const TFrm_uvo *window, TSettingsTarget sheet) {
  if (window)
    CallHost(window->Hosts().Find<TSettingsPageHost>(), &TSettingsPageHost::ShowSettingsSheet, sheet);
}

TAuxiliaryPanelsHost *AuxiliaryPanels() {
  return RegisteredHost<TAuxiliaryPanelsHost>();
}

void SetAuxiliaryPanels(TAuxiliaryPanelsHost *host) {
  RegisteredHost<TAuxiliaryPanelsHost>() = host;
}

}  // namespace quillon
