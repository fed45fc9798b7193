/*
 * Asks for one key combination in a small modal dialog and hands it back as a virtual key with its
 * modifiers, or as nothing on cancel, an empty field or a key without a virtual key code. Callers
 * reach the prompt through the slot behind ShortcutCaptureRoutine().
 */
#include "shell/settings/KeySequenceCapture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QVBoxLayout>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

std::optional<TCapturedKey> RunKeySequenceCapture() {
  QDialog dialog(MainWindow);
  dialog.setObjectName(QStringLiteral("Frm_KeySequenceCapture"));
  dialog.setWindowTitle(GetCmpText<403>());
  auto *layout = new QVBoxLayout(&dialog);
  auto *edit = new QKeySequenceEdit(&dialog);
  edit->setObjectName(QStringLiteral("KSE_Capture"));
  layout->addWidget(edit);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  edit->setFocus();
  if (Dialogs().showModalDialog(dialog) != QDialog::Accepted || edit->keySequence().isEmpty())
    return std::nullopt;
  // A sequence can hold several combinations and only the first counts: Ctrl+K, Ctrl+C gives
  // Ctrl+K. The test for an empty sequence above makes index 0 valid.
  const QKeyCombination combination = edit->keySequence()[0];
  const quint16 key = QtKeyToVirtualKey(combination.key());
  if (key == 0)
    return std::nullopt;
  // Other modifiers are masked out, so Meta+Ctrl+A is captured as Ctrl+A.
  const Qt::KeyboardModifiers shift =
      combination.keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return TCapturedKey{key, shift};
}

}  // namespace

void InstallKeySequenceCapture() {
  if (!ShortcutCaptureRoutine())
    ShortcutCaptureRoutine() = RunKeySequenceCapture;
}

}  // namespace quillon
