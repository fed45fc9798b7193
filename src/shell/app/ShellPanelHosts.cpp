#include "shell/app/ShellPanelHosts.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TTabManagementHost *TabManagementHost() {
  return RegisteredHost<TTabManagementHost>();
}

void SetTabManagementHost(TTabManagementHost *host) {
  RegisteredHost<TTabManagementHost>() = host;
}

TSettingsPageHost *SettingsPageHost() {
  return RegisteredHost<TSettingsPageHost>();
}

void SetSettingsPageHost(TSettingsPageHost *host) {
  RegisteredHost<TSettingsPageHost>() = host;
}

void OpenSettingsSheet(TSettingsTarget sheet) {
  CallHost(SettingsPageHost(), &TSettingsPageHost::ShowSettingsSheet, sheet);
}

TAuxiliaryPanelsHost *AuxiliaryPanels() {
  return RegisteredHost<TAuxiliaryPanelsHost>();
}

void SetAuxiliaryPanels(TAuxiliaryPanelsHost *host) {
  RegisteredHost<TAuxiliaryPanelsHost>() = host;
}

}  // namespace quillon
