// Every modal message dialog of the program goes through one service, so that tests can put a
// scripted one in its place and run flows with questions without a display.
#pragma once

#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QFileDialog;
class QWidget;

namespace quillon {

// The kind of a message dialog (its icon).
enum class TMsgDlgType { Warning, Error, Information, Confirmation };

// Modal results. mrNone is the result of a dialog closed without a button.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrAll = 12,
};

// One button of a dialog: the result it gives and its label.
struct TDialogButton {
  int result;
  QString label;
};

struct TMessageDialog {
  TMsgDlgType kind = TMsgDlgType::Information;
  QString caption;
  QString text;
  QList<TDialogButton> buttons;
  // The main window the dialog is shown for (it goes over that window); nullptr: the active one.
  const QWidget *window = nullptr;
  // The result of the button Enter presses; mrNone: the first button's.
  int defaultResult = mrNone;
};

// A file or folder dialog. The filter is in Qt's form: "Text (*.txt *.TXT);;XML (*.xml)".
struct TFileDialogRequest {
  enum class Kind { Open, Save, Folder };
  Kind kind = Kind::Open;
  QString title;
  QString filter;
  QString initialDir;
  QString fileName;    // Save: the proposed name
  QString defaultExt;  // Save: appended when the chosen name has no extension (without ".")
  bool multiSelect = false;
  // The main window the dialog is shown for (it goes over that window); nullptr: the active one.
  const QWidget *window = nullptr;
};

// One key combination caught by the shortcut capture dialog: the stored key code (a Windows
// virtual-key code, see shell/stores/VirtualKeys.h) and the held Shift, Ctrl and Alt.
struct TCapturedKey {
  quint16 key = 0;
  Qt::KeyboardModifiers shift;
};

class DialogService {
public:
  virtual ~DialogService() = default;
  // Shows the dialog modally and returns the result of the pressed button, or mrNone.
  virtual int showMessage(const TMessageDialog &dialog) = 0;
  // Shows a file or folder dialog modally; the chosen names, empty when cancelled. A service
  // that does not show such dialogs answers as if cancelled.
  virtual QStringList showFileDialog(const TFileDialogRequest &) { return {}; }
  // Shows one of the program's own dialogs modally (its feature made and filled it) and returns
  // its result (QDialog::Accepted or QDialog::Rejected). A test service can work the dialog's
  // controls here instead; a service that does not show such dialogs answers as if cancelled.
  virtual int showModalDialog(QDialog &) { return 0; }
  // Asks the user for one key combination; nothing when cancelled. The real service runs the
  // capture routine that the settings page installs (the shortcut capture dialog,
  // ShortcutCaptureRoutine); without one it answers as if cancelled. `command` names what the key
  // is for, so the dialog can say it.
  virtual std::optional<TCapturedKey> captureShortcut(const QString &command);
};

// The capture routine of the real service (empty until the settings page installs it).
std::function<std::optional<TCapturedKey>(const QString &command)> &ShortcutCaptureRoutine();

// The parent of a dialog the real service shows for `window`: that window, or its own dialog or
// tool window while one of them is active (so the dialog stays over it); for no window, the
// active window.
QWidget *DialogOwner(const QWidget *window);

// The window the real service shows for a message, not yet shown. A text that fits the screen
// goes into a standard message box; a longer one (thousands of ignored files) into a window
// whose text scrolls, so that no box grows past the screen and its buttons stay in reach.
std::unique_ptr<QDialog> BuildMessageWindow(const TMessageDialog &dialog, QWidget *owner);
// The result of the button that closed such a window; mrNone when it was closed without one.
int MessageWindowResult(const QDialog &window);

// The file or folder dialog the real service shows, not yet shown: a short title by its kind,
// the request's title (the sentence of what to choose) as a hint below the list, and columns
// that show their texts whole at the dialog's starting size.
std::unique_ptr<QFileDialog> BuildFileDialog(const TFileDialogRequest &request, QWidget *owner);
// The names an accepted open dialog gives: the toolkit's choice, and every further existing file
// typed into its name field ("a.xml" "b.pbf"), which the toolkit leaves out when its type filter
// does not list it. The loader then opens it or names it among the files it cannot open,
// instead of dropping it unseen.
QStringList ChosenFiles(const QFileDialog &dialog);

// The service in use: the real dialogs unless a test installed another one; after a
// termination request (RequestTermination) none at all: messages go to standard error and are
// answered mrNone, other dialogs as cancelled.
DialogService &Dialogs();
// Installs a replacement (nullptr restores the real dialogs) and returns the previous one.
std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service);

}  // namespace quillon
