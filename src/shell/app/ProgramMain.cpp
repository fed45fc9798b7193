#include "shell/app/ProgramMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "headless/texts/LanguageSwitch.h"
#include "model/base/TempFolders.h"
#include "model/base/UnfinishedRuns.h"
#include "services/settings/IniDocument.h"
#include "shell/app/AppCore.h"
#include "shell/app/PaintThreads.h"
#include "shell/app/Startup.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

// A termination request (SIGTERM, SIGINT, SIGHUP at log-out) closes the main window without a
// question, so that the close runs and the program ends normally; during start-up it ends
// start-up instead. The handler only writes a byte to a socket pair; the event loop does the
// rest (HandleTerminationRequest).
int signalSockets[2] = {-1, -1};
// Set once the main window is about to be shown; before that a request ends start-up.
bool startupFinished = false;

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

void InstallTerminationHandler() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
    return;
  ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void RejectOpenDialogs() {
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
      dialog->reject();
  }
}

void WatchTerminationRequests(QObject *owner) {
  if (signalSockets[1] < 0)
    return;
  auto *notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalSockets[1], &byte, 1);
    HandleTerminationRequest();
  });
}

// The parameters after the program's path, without those Qt took for itself and without names
// that cannot be read (they go to `unreadable`, to be named when the files are loaded).
QStringList ProgramParameters(QStringList &unreadable) {
  QStringList parameters = QCoreApplication::arguments();
  if (!parameters.isEmpty())
    parameters.removeFirst();
  return ReadableCommandLineFiles(parameters, unreadable);
}

}  // namespace

void SetStartupFinished(bool finished) {
  startupFinished = finished;
}

void HandleTerminationRequest() {
  if (startupFinished && MainWindow) {
    // A second request while the close of the first still waits (for a stopped save to end and
    // its file to be put back) changes nothing: that close ends the program.
    if (TerminationRequested())
      return;
    // Nothing may wait for an answer now: from here on no question is asked and no dialog
    // shown. A question that is open is answered "cancel"; the window closes (stopping a
    // running save, waiting until its file is put back, and writing the settings) and the
    // program ends, also from inside the event loop of a running save or of a question.
    RequestTermination();
    RejectOpenDialogs();
    MainWindow->close();
    QCoreApplication::quit();
    return;
  }
  if (startupFinished) {
    QCoreApplication::quit();
    return;
  }
  // Start-up is still running, most likely inside a question: closing the window now would
  // write settings that were never read. Start-up ends instead, as "Terminate" does, once
  // the open questions are dismissed.
  RequestStartupTermination();
  RejectOpenDialogs();
}

int ProgramMain(int argc, char **argv) {
  InstallTerminationHandler();
  // Qt needs its application object before it can tell the program's folder, so it comes
  // first; no window exists before the main window is made below.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QApplication::setApplicationVersion(QLatin1String(QuillonVersion));
  WatchTerminationRequests(&app);
  KeepPaintingOnOneHelperThread();

  if (StartupServices().runCommandLineOnly())
    return 0;
  if (StartupServices().forwardToRunningInstance())
    return 0;
  // A Quillon that was killed could not remove its temporary folders.
  RemoveStaleTempFolders(QDir::tempPath());

  std::unique_ptr<TQuillon> core = TQuillon::Create();
  // A run that a kill cut short gives back the result it was replacing before anything runs
  // again; one that cannot be put back is named to the user once the window is up.
  SetUnfinishedRunsFolder(ProgramFolders().Data + QStringLiteral("/UnfinishedRuns"));
  const QStringList unsettledRuns = RecoverUnfinishedRuns();
  // The translation of the stored language is read while the window is built (the settings are
  // read after that; a start that ends in another language reads that one then).
  PrefetchTranslation([settingsFile = ProgramFolders().SettingsFile] {
    IniDocument settings;
    QString errorText;
    if (!settings.load(settingsFile, errorText))
      return QString();
    return settings.readString(QStringLiteral("Quillon"), QStringLiteral("Language"), QString());
  });
  // Every language switch from here on (the first comes with the settings) re-captions the
  // windows.
  InstallRecaptionHandler();
  int exitCode = 0;
  {
    // The one window of the program works on the program's own options and run state.
    TFrm_uvo window(TWindowState{WindowOptions(), RunState()});
    if (!window.FormCreate()) {
      SetMainWindow(nullptr);
      return 0;  // "Terminate": nothing more is made, loaded or written
    }
    if (StartupTerminationRequested()) {
      SetMainWindow(nullptr);
      return 0;
    }
    QStringList unreadable;
    const QStringList parameters = ProgramParameters(unreadable);
    SetStartupFinished(true);
    ShowMainWindowThenLoad(window, parameters, unreadable);
    if (!unsettledRuns.isEmpty())
      QTimer::singleShot(0, &window, [&window, unsettledRuns] {
        ShowErrorText(&window, unsettledRuns.join(QStringLiteral("\r\n\r\n")));
      });
    exitCode = QApplication::exec();
    SetMainWindow(nullptr);
  }
  core.reset();
  return exitCode;
}

}  // namespace quillon
