// Start-up of the main window: the long-lived objects in their fixed order, the settings read
// with its failure question, and the services start-up calls that other parts provide.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace quillon {

class TFrm_uvo;

// The services start-up and close call. Each part of the program that provides one installs
// it here; until then the default does nothing (or reports success).
struct TStartupServices {
  // Runs a window-less command-line job; true when the program is to end.
  std::function<bool()> runCommandLineOnly;
  // Hands the command line to an instance that is already running; true when the program is
  // to end.
  std::function<bool()> forwardToRunningInstance;
  // Gives the main menu items and actions the global shortcuts of the hotkey store.
  std::function<void()> applyGlobalShortcuts;
  // Reads the settings file (ReadSettings); returns an error text, empty on success. On
  // success the reader also puts the stored language and last editor into StartupSwitches().
  std::function<QString()> readSettings;
  // Writes the settings file when the window closes (WriteSettings).
  std::function<void()> writeSettings;
  // Loads the files named on the command line into the editor it selects; `unreadable` names
  // given whose bytes are no valid UTF-8 are reported with the files that could not be opened.
  std::function<void(const QStringList &arguments, const QStringList &unreadable)> loadCommandLineFiles;
  // Settles the writes into Matroska files that a killed Quillon left (SettleUnfinishedWrites).
  std::function<void()> settleUnfinishedWrites;
};
TStartupServices &StartupServices();
// Back to the defaults (for tests).
void ResetStartupServices();

// The stored interface language and last editor found by the settings reader. They are applied
// once every page and editor object exists, so that switching the editor can reach them.
struct TStartupSwitches {
  bool pending = false;
  QString language;
  QString lastEditor;
};
TStartupSwitches &StartupSwitches();

// One long-lived object of the program, in the order start-up makes them, made for the window
// being created (which is not yet the program's main window before order 12). Objects made
// elsewhere (the application core and the main window by the program entry, the database page
// object once the window is known, the others on their first use) have no row.
struct TAppObject {
  int order;
  const char *className;
  std::function<void(TFrm_uvo &window)> create;
};
// CreateAppObjects makes them by their order numbers, 3 to 23; 1 and 2 are the application core
// and the main window.
std::vector<TAppObject> &AppObjects();

// The main window's creation work; false when the user chose to end the program.
bool CreateAppObjects(TFrm_uvo *form);

// A request to end the program (a termination signal) that came before start-up finished,
// for instance while the question about unreadable settings was open. Start-up then ends as
// "Terminate" does: the window never opens and nothing is written.
void RequestStartupTermination();
bool StartupTerminationRequested();

// A request to end the program (a termination signal: log-out, shut-down) after start-up. From
// then on the program asks nothing and shows no dialog (each is written to standard error
// instead): the window closes without the questions a user's close asks, running saves into
// Matroska files are stopped, and the settings are written once more.
void RequestTermination();
bool TerminationRequested();

// The command-line parameters without the file names whose bytes are no valid UTF-8 (no text
// names such a file again, so it could only be reported as missing); those go to `unreadable`.
QStringList ReadableCommandLineFiles(const QStringList &parameters, QStringList &unreadable);
// Shows the main window and, once the main loop runs, settles the writes a killed Quillon left
// and loads the command line's files: the window comes first, their questions, panels and
// messages over it.
void ShowMainWindowThenLoad(QWidget &window, const QStringList &parameters, const QStringList &unreadable);

// The question after a failed settings read; returns the modal result.
int AskSettingsReadFailed(const QString &errorText);

}  // namespace quillon
