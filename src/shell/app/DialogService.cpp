#include "shell/app/DialogService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    for (const TDialogButton &button : dialog.buttons)
      results.append({box.addButton(button.label, QMessageBox::ActionRole), button.result});
    box.exec();
    for (const auto &[button, result] : results) {
      if (box.clickedButton() == button)
        return result;
    }
    return mrNone;
  }
};

std::unique_ptr<DialogService> &installed() {
  static std::unique_ptr<DialogService> service = std::make_unique<WidgetDialogService>();
  return service;
}

}  // namespace

DialogService &Dialogs() {
  return *installed();
}

std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service) {
  if (!service)
    service = std::make_unique<WidgetDialogService>();
  std::swap(installed(), service);
  return service;
}

}  // namespace quillon
