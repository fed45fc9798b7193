#include "shell/app/Startup.h"

#include <QPushButton>
#include <QTimer>

#include "headless/commandline/CommandLine.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ProgramComposition.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/SingleInstance.h"
#include "shell/panels/AuxiliaryWindow.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/settings/SettingsPage.h"
#include "shell/tabs/TabManagement.h"
#include "shell/window/ButtonBars.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

TStartupServices defaultServices() {
  TStartupServices services;
  services.runCommandLineOnly = [] { return false; };
  services.forwardToRunningInstance = [] { return ForwardToRunningInstance(); };
  services.applyGlobalShortcuts = [] { ApplyGlobalShortcuts(); };
  services.readSettings = [] { return ReadSettings(); };
  services.writeSettings = [] { WriteSettings(); };
  services.loadCommandLineFiles = [](const QStringList &parameters, const QStringList &unreadable) {
    ProgramComposition().LoadCommandLineFiles(parameters, unreadable);
  };
  services.settleUnfinishedWrites = [] { SettleUnfinishedWrites(); };
  return services;
}

void CreateObjects(TFrm_uvo &window, int first, int last) {
  for (TAppObject &object : AppObjects()) {
    if (object.order < first || object.order > last || !object.create)
      continue;
    object.create(window);
  }
}

bool &startupTermination() {
  static bool requested = false;
  return requested;
}

bool &programTermination() {
  static bool requested = false;
  return requested;
}

void ApplyLanguage(const QString &word) {
  QString errorText;
  SetLanguage(word, &errorText);
}

}  // namespace

TStartupServices &StartupServices() {
  static TStartupServices services = defaultServices();
  return services;
}

void ResetStartupServices() {
  StartupServices() = defaultServices();
  AppObjects() = ProgramComposition().AppObjects();
  StartupSwitches() = TStartupSwitches{};
  startupTermination() = false;
  programTermination() = false;
}

void RequestStartupTermination() {
  startupTermination() = true;
}

bool StartupTerminationRequested() {
  return startupTermination();
}

void RequestTermination() {
  programTermination() = true;
}

bool TerminationRequested() {
  return programTermination();
}

TStartupSwitches &StartupSwitches() {
  static TStartupSwitches switches;
  return switches;
}

std::vector<TAppObject> &AppObjects() {
  static std::vector<TAppObject> objects = ProgramComposition().AppObjects();
  return objects;
}

QStringList ReadableCommandLineFiles(const QStringList &parameters, QStringList &unreadable) {
  QStringList undecodable;
  for (int index : UnreadableProgramArguments()) undecodable.append(ProgramArguments().value(index));
  QStringList readable;
  for (const QString &parameter : parameters)
    (undecodable.contains(parameter) ? unreadable : readable).append(parameter);
  return readable;
}

void ShowMainWindowThenLoad(QWidget &window, const QStringList &parameters, const QStringList &unreadable) {
  window.show();
  // The files load once the main loop runs: their panels and messages open over the window.
  // Writes a killed Quillon left unfinished are settled first: one of the files may be theirs.
  QTimer::singleShot(0, &window, [parameters, unreadable] {
    StartupServices().settleUnfinishedWrites();
    if (!parameters.isEmpty() || !unreadable.isEmpty())
      StartupServices().loadCommandLineFiles(parameters, unreadable);
  });
}

int AskSettingsReadFailed(const QString &errorText) {
  TMessageDialog question;
  question.kind = TMsgDlgType::Error;
  question.caption = GetDlgText(Dlg::SettingsFile);
  question.text = GetDlgText(Dlg::ErrorOccurredWhileLoadingSettings) + QStringLiteral("\r\n\r\n") + errorText;
  question.buttons = {{mrIgnore, GetCmpText(Cmp::Continue)}, {mrClose, GetCmpText(Cmp::Terminate)}};
  return Dialogs().showMessage(question);
}

bool CreateAppObjects(TFrm_uvo *form) {
  CreateObjects(*form, 3, 11);
  ProgramComposition().SetUpWindowLayout(form);
  SetMainWindow(form);
  ProgramComposition().CreateWindowBoundObjects(form);
  CreateObjects(*form, 12, 19);
  ProgramComposition().InstallDeferredObjectCommands(form);
  StartupServices().applyGlobalShortcuts();

  StartupSwitches() = TStartupSwitches{};
  const QString errorText = StartupServices().readSettings();
  if (!errorText.isEmpty()) {
    // A failed read skips the stored language and editor. Closing the question without a
    // button continues as "Continue" does, so that the window gets its English texts; a
    // termination request while it is open ends the program as "Terminate" does.
    if (AskSettingsReadFailed(errorText) == mrClose || StartupTerminationRequested()) {
      return false;
    }
    StartupSwitches().pending = false;
    ApplyLanguage(QStringLiteral("en"));
  }

  CreateObjects(*form, 20, 23);
  InstallTabManagement(*form);

  // The stored language and editor are applied now that the editors exist.
  const TStartupSwitches switches = StartupSwitches();
  if (switches.pending) {
    ApplyLanguage(switches.language);
    SwitchToEditor(form, switches.lastEditor);
  }
  // What the window would write now is what it read: only changes from here on are its own.
  NoteOwnSettingsValues();
  return true;
}

}  // namespace quillon
