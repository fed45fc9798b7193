/*
 * Asks before work files replace files the program did not write; with no such file it agrees
 * without a dialog.
 */
#include "shell/app/WorkFileQuestions.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/OwnWrittenFiles.h"
#include "shell/app/DialogService.h"
#include "shell/app/StatusDialogs.h"
#include "shell/window/MainWindow.h"

#include <QDir>

namespace quillon {

bool AskReplaceForeignFiles(const QObject *owner, const QStringList &files) {
  const QStringList foreign = ForeignFiles(files);
  if (foreign.isEmpty())
    return true;
  QStringList shown;
  // Native separators are for the display; the paths that were checked stay as given.
  for (const QString &file : foreign) shown << QDir::toNativeSeparators(file);
  TMessageDialog question;
  question.kind = TMsgDlgType::Warning;
  question.caption = GetDlgText(Dlg::OverwriteFile);
  question.text =
      GetDlgText(Dlg::FileAlreadyExists) + QStringLiteral("\r\n\r\n") + shown.join(QStringLiteral("\r\n"));
  question.buttons = {{mrOk, GetDlgText(Dlg::OverwriteFile)}, {mrCancel, GetCmpText(Cmp::Cancel)}};
  question.defaultResult = mrCancel;
  question.window = StatusWindowOf(owner);
  // Any result but the replace button counts as a refusal.
  return Dialogs().showMessage(question) == mrOk;
}

}  // namespace quillon
