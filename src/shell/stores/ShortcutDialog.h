// The small modal window that catches one key combination for the hotkey settings, and the
// readable name of a stored key with its modifiers as the hotkey lists show it.
#pragma once

#include "shell/window/PageControls.h"

#include <QDialog>
#include <QString>

class QLabel;

namespace quillon {

// The name of a stored key code (a Windows virtual-key code) with its modifiers, for instance
// "Shift + Ctrl + S", "Alt + Enter", "Ctrl + Arrow key: up"; empty for key 0. Only Shift, Ctrl
// and Alt are named.
QString KeyToDisplayName(quint16 key, Qt::KeyboardModifiers shift);

// The shortcut value of a stored key with its modifiers in the stored form: the key code when
// it is below 256 (else 0), plus 0x2000 for Shift, 0x4000 for Ctrl, 0x8000 for Alt and 0x1000
// for Meta.
quint16 ShortcutValueOf(quint16 key, Qt::KeyboardModifiers shift);

class TFrm_Shortcut : public QDialog {
  Q_OBJECT
public:
  explicit TFrm_Shortcut(QWidget *parent = nullptr);

  // What was caught; valid when Captured is true after the dialog closed.
  QString DisplayText;
  quint16 Shortcut = 0;
  quint16 Key = 0;  // stored key code
  Qt::KeyboardModifiers ShiftState;
  bool Captured = false;

  // Shows the dialog modally through the dialog service; true when a key was caught.
  bool Execute();
  // Names the command the key is caught for, in the title and above the request.
  void SetCommand(const QString &command);

  // The dialog's own events (the key as the toolkit reports it).
  void FormShow();
  void FormKeyDown(int qtKey, Qt::KeyboardModifiers shift);
  void FormKeyUp();
  void Lbl_ShortcutMouseEnter();

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QLabel *m_label;
  QLabel *m_command;
};

// The dialog and its request, whose captions it declares as it is made.
struct TShortcutDialogControls {
  TControlRef<TFrm_Shortcut> Frm_Shortcut;
  TControlRef<QLabel> Lbl_Shortcut;
};

// The one capture dialog, made over the main window on first use.
TFrm_Shortcut &ShortcutDialog();

}  // namespace quillon
