// Working the language-tag dialog as a user does, through the scripted dialog service.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "shell/ShellTestSupport.h"
#include "shell/language/LanguageTagDialog.h"

namespace quillon::test {

using DialogSteps = std::function<void(TFormBCP47 &)>;

// A scripted answer to the next modal dialog: shows the language-tag dialog, runs the steps on it
// and cancels it unless a step closed it.
inline std::function<int(QDialog &)> WorkTheDialog(DialogSteps steps) {
  return [steps = std::move(steps)](QDialog &dialog) {
    auto &form = dynamic_cast<TFormBCP47 &>(dialog);
    form.show();
    steps(form);
    if (form.isVisible())
      form.reject();
    return form.result();
  };
}

inline QLineEdit *FreeInput(TFormBCP47 &form) {
  return form.findChild<QComboBox *>(QStringLiteral("CoB_FreeInput"))->lineEdit();
}

// Replaces the free input's text by typing.
inline void TypeTag(TFormBCP47 &form, const QString &text) {
  QLineEdit *edit = FreeInput(form);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

inline QComboBox *List(TFormBCP47 &form, const char *name) {
  return form.findChild<QComboBox *>(QLatin1String(name));
}

// Chooses an entry of a drop-down list by typing the start of its text, as the keyboard does.
inline void ChooseByTyping(TFormBCP47 &form, const char *list, const QString &start) {
  QComboBox *box = List(form, list);
  box->setFocus();
  QTest::keyClicks(box, start);
}

// The status line and every status row's text, one per line.
inline QString StatusTexts(TFormBCP47 &form) {
  QStringList texts{form.findChild<QLabel *>(QStringLiteral("Lbl_StatusInfo"))->text()};
  for (QLabel *row : form.findChildren<QLabel *>()) {
    if (row->objectName().startsWith(QLatin1String("Lbl_StatusText")))
      texts.append(row->text());
  }
  return texts.join(QLatin1Char('\n'));
}

}  // namespace quillon::test
