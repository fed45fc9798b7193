#include "shell/app/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

#include "shell/app/Startup.h"

namespace quillon {

namespace {

QMessageBox::Icon iconFor(TMsgDlgType kind) {
  switch (kind) {
    case TMsgDlgType::Warning:
      return QMessageBox::Warning;
    case TMsgDlgType::Error:
      return QMessageBox::Critical;
    case TMsgDlgType::Confirmation:
      return QMessageBox::Question;
    case TMsgDlgType::Information:
      break;
  }
  return QMessageBox::Information;
}

class WidgetDialogService : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    QMessageBox box(iconFor(dialog.kind), dialog.caption, dialog.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QPair<QAbstractButton *, int>> results;
    for (const TDialogButton &button : dialog.buttons) {
      QAbstractButton *added = box.addButton(button.label, QMessageBox::ActionRole);
      results.append({added, button.result});
      // Escape (and the window's close button) answers as the "Cancel" button does.
      if (button.result == mrCancel)
        box.setEscapeButton(added);
    }
    box.exec();
    for (const auto &[button, result] : results) {
      if (box.clickedButton() == button)
        return result;
    }
    return mrNone;
  }

  QStringList showFileDialog(const TFileDialogRequest &request) override {
    QWidget *owner = QApplication::activeWindow();
    using Kind = TFileDialogRequest::Kind;
    if (request.kind == Kind::Folder) {
      const QString chosen = QFileDialog::getExistingDirectory(owner, request.title, request.initialDir);
      return chosen.isEmpty() ? QStringList() : QStringList{chosen};
    }
    QFileDialog dialog(owner, request.title, request.initialDir, request.filter);
    if (request.kind == Kind::Save) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setDefaultSuffix(request.defaultExt);
      // Whether to ask before overwriting is the program's own option, asked by its own dialog.
      dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
      if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    } else {
      dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
      return {};
    QStringList chosen = dialog.selectedFiles();
    chosen.removeAll(QString());
    return chosen;
  }

  int showModalDialog(QDialog &dialog) override { return dialog.exec(); }
};

// While the program ends on a termination request nothing may wait for a user who is gone:
// every message goes to standard error and is answered as closed without a button.
class ShutdownDialogService : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    std::fprintf(stderr, "Quillon: %s\n%s\n", qUtf8Printable(dialog.caption), qUtf8Printable(dialog.text));
    return mrNone;
  }
  std::optional<TCapturedKey> captureShortcut() override { return std::nullopt; }
};

std::unique_ptr<DialogService> &installed() {
  static std::unique_ptr<DialogService> service = std::make_unique<WidgetDialogService>();
  return service;
}

}  // namespace

std::optional<TCapturedKey> DialogService::captureShortcut() {
  const auto &routine = ShortcutCaptureRoutine();
  return routine ? routine() : std::nullopt;
}

std::function<std::optional<TCapturedKey>()> &ShortcutCaptureRoutine() {
  static std::function<std::optional<TCapturedKey>()> routine;
  return routine;
}

DialogService &Dialogs() {
  if (TerminationRequested()) {
    static ShutdownDialogService shutdown;
    return shutdown;
  }
  return *installed();
}

std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service) {
  if (!service)
    service = std::make_unique<WidgetDialogService>();
  std::swap(installed(), service);
  return service;
}

}  // namespace quillon
