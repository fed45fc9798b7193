#include "shell/texts/AccessibleNames.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/ShellDispatch.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/BarFrames.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>

namespace quillon {

namespace {

// The names the pages declared, by control: gathered once for each pass.
using TDeclaredNames = QHash<const QWidget *, TNameText>;

TDeclaredNames declaredNames() {
  TDeclaredNames names;
  ForEachDeclaredName([&names](QWidget *control, const TNameText &name) { names.insert(control, name); });
  // The focus buttons of the bars, named by the bar they serve.
  ForEachBarFrame([&names](const TBarFrame &frame) {
    if (frame.focus && frame.focusName)
      names.insert(frame.focus, *frame.focusName);
  });
  return names;
}

QString firstLine(const QString &text) {
  return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

// The caption of the edit a browse button serves: "SpB_X" beside the labelled edit "LaE_X", or
// beside an edit with the label "Lbl_X".
QString labelOfEdit(const QAbstractButton *button) {
  const QString name = button->objectName();
  if (!name.startsWith(QLatin1String("SpB_")))
    return {};
  const QString suffix = name.mid(3);
  for (QWidget *parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto *edit = parent->findChild<TLabeledEdit *>(QStringLiteral("LaE") + suffix))
      return edit->editLabel()->text();
    if (auto *label = parent->findChild<QLabel *>(QStringLiteral("Lbl") + suffix))
      return label->text();
  }
  return {};
}

// The name a button without caption gets: the name its page declared, its row, its help as a bar
// button, the label of the edit it serves, or its hint.
QString nameOf(const QAbstractButton *button, const TDeclaredNames &declared) {
  if (const auto name = declared.constFind(button); name != declared.constEnd())
    return firstLine(CurrentText(*name));
  if (const auto help = BarButtonHelp(button, ActiveEditorOf(MainWindowOf(button))))
    return firstLine(help->text);
  const QString label = labelOfEdit(button);
  return firstLine(label.isEmpty() ? button->toolTip() : label);
}

// Marks the names given here, so that they are taken back when the button shows a caption.
constexpr char kNamedHere[] = "quillonImageButtonName";

// The scroll arrows of a tab row are the toolkit's buttons, which carry no name of their own.
bool nameTabScrollArrow(QAbstractButton *button) {
  if (!qobject_cast<QTabBar *>(button->parent()))
    return false;
  const QString objectName = button->objectName();
  if (objectName == QLatin1String("ScrollLeftButton"))
    button->setAccessibleName(GetCmpText(Cmp::ScrollTabsLeft));
  else if (objectName == QLatin1String("ScrollRightButton"))
    button->setAccessibleName(GetCmpText(Cmp::ScrollTabsRight));
  return true;
}

void nameButton(QAbstractButton *button, const TDeclaredNames &declared) {
  if (nameTabScrollArrow(button))
    return;
  const QString objectName = button->objectName();
  if (objectName.isEmpty() || objectName.startsWith(QLatin1String("qt_")))
    return;
  if (!ShowsNoCaption(button->text())) {
    if (button->property(kNamedHere).toBool()) {
      button->setAccessibleName(QString());
      button->setProperty(kNamedHere, false);
    }
    return;
  }
  button->setAccessibleName(nameOf(button, declared));
  button->setProperty(kNamedHere, true);
}

void nameButtonsUnder(QWidget *root, const TDeclaredNames &declared) {
  if (auto *button = qobject_cast<QAbstractButton *>(root))
    nameButton(button, declared);
  for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) nameButton(button, declared);
}

}  // namespace

bool ShowsNoCaption(const QString &text) {
  static const QRegularExpression word(QStringLiteral("\\p{L}\\p{L}"));
  return !text.contains(word);
}

void NameImageButtons(QWidget *root) {
  if (root)
    nameButtonsUnder(root, declaredNames());
}

void NameImageButtons() {
  const TDeclaredNames declared = declaredNames();
  for (QWidget *top : QApplication::topLevelWidgets()) nameButtonsUnder(top, declared);
}

}  // namespace quillon
