#include "shell/app/ProgramMain.h"

#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "shell/app/AppCore.h"
#include "shell/window/MainWindow.h"
#include "shell/app/Startup.h"

namespace quillon {

namespace {

// A termination request (SIGTERM, SIGINT, SIGHUP at log-out) closes the main window as the
// Exit command does, so that the close runs and the program ends normally. The handler only
// writes a byte to a socket pair; the main loop does the rest.
int signalSockets[2] = {-1, -1};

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

void WatchTerminationRequests(QObject *owner) {
  if (signalSockets[1] < 0)
    return;
  auto *notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalSockets[1], &byte, 1);
    if (MainWindow)
      MainWindow->close();
    else
      QCoreApplication::quit();
  });
}

QStringList ProgramParameters() {
  QStringList parameters = QCoreApplication::arguments();
  if (!parameters.isEmpty())
    parameters.removeFirst();
  return parameters;
}

}  // namespace

int ProgramMain(int argc, char **argv) {
  InstallTerminationHandler();
  // Qt needs its application object before it can tell the program's folder, so it comes
  // first; no window exists before the main window is made below.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QApplication::setApplicationVersion(QLatin1String(QuillonVersion));
  WatchTerminationRequests(&app);

  if (StartupServices().runCommandLineOnly())
    return 0;
  if (StartupServices().forwardToRunningInstance())
    return 0;

  std::unique_ptr<TQuillon> core = TQuillon::Create();
  int exitCode = 0;
  {
    TFrm_uvo window;
    if (!window.FormCreate()) {
      SetMainWindow(nullptr);
      return 0;  // "Terminate": nothing more is made, loaded or written
    }
    const QStringList parameters = ProgramParameters();
    if (!parameters.isEmpty())
      StartupServices().loadCommandLineFiles(parameters);
    window.show();
    exitCode = QApplication::exec();
    SetMainWindow(nullptr);
  }
  core.reset();
  return exitCode;
}

}  // namespace quillon
