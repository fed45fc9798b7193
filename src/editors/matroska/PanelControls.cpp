/*
 * Lets the panel's handlers find the edit behind a control, colour it by the state of its value
 * and work with combos of language tags. A control may be given as the labelled edit or as the
 * line edit inside it; both lead to the same widget, so a state set through one is read back
 * through the other. That state is kept on the widget itself, as a palette colour and a dynamic
 * property. Searching, adding and marking languages share one way of reading an entry's tag, so
 * they agree on which entry a tag means.
 */
#include "editors/matroska/PanelControls.h"

#include "editors/matroska/MatroskaEditor.h"
#include "shell/app/AppCore.h"
#include "shell/app/StatusDialogs.h"

#include <QApplication>
#include <QPalette>

namespace quillon::panel {

namespace {

const char kFieldState[] = "FieldState";

// The widget that carries the colour: the labelled edit around an edit, else the control.
QWidget *colouredWidget(QObject *control) {
  auto *widget = qobject_cast<QWidget *>(control);
  if (!widget)
    return nullptr;
  if (auto *labeled = qobject_cast<TLabeledEdit *>(widget->parentWidget());
      labeled && labeled->edit() == widget)
    return labeled;
  return widget;
}

}  // namespace

QLineEdit *lineEditOf(QObject *control) {
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
    return labeled->edit();
  return qobject_cast<QLineEdit *>(control);
}

bool isControl(const QObject *sender, const QObject *control) {
  if (!sender)
    return false;
  if (sender == control)
    return true;
  // The edit inside a labelled edit stands for it.
  const QObject *parent = sender->parent();
  return parent == control && qobject_cast<const TLabeledEdit *>(parent);
}

void SetFieldState(const TWindowState &window, QObject *control, FieldState state) {
  QWidget *widget = colouredWidget(control);
  if (!widget)
    return;
  // The plain colour comes from the application's palette, since the widget's own may still hold
  // the colour of an earlier error.
  QColor color = QApplication::palette().color(QPalette::Base);
  if (state == FieldState::Invalid)
    color = toQColor(window.Options.ColorTimeError);
  else if (state == FieldState::Warning)
    color = toQColor(window.Options.ColorTimeWarning);
  // A field that takes a valid value again takes back the reason shown for its refused one.
  if (state == FieldState::Valid && FieldStateOf(widget) == FieldState::Invalid &&
      window.Run.StatusColor == window.Options.ColorError)
    ShowStatus(control, clBtnFace, QString(), false);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, color);
  widget->setPalette(palette);
  // Written last, because the test for a field that turns valid again needs the previous state.
  widget->setProperty(kFieldState, int(state));
}

FieldState FieldStateOf(QObject *control) {
  QWidget *widget = colouredWidget(control);
  return widget ? FieldState(widget->property(kFieldState).toInt()) : FieldState::Valid;
}

void SetEditText(QObject *control, const QString &text) {
  if (QLineEdit *edit = lineEditOf(control))
    edit->setText(text);
}

QString LanguageTagAt(const QComboBox *combo, int index) {
  if (!combo || index < 0 || index >= combo->count())
    return {};
  const QString tag = combo->itemData(index, Qt::UserRole).toString();
  return tag.isEmpty() ? combo->itemText(index) : tag;
}

int SelectLanguageTag(QComboBox *combo, const QString &tag) {
  if (!combo || tag.isEmpty())
    return -1;
  for (int i = 0; i < combo->count(); ++i) {
    if (LanguageTagAt(combo, i).compare(tag, Qt::CaseInsensitive) == 0) {
      combo->setCurrentIndex(i);
      return i;
    }
  }
  // An unknown tag gets an entry of its own at the end, with the tag as both text and data, so the
  // value can still be shown and selected.
  combo->addItem(tag, tag);
  combo->setCurrentIndex(combo->count() - 1);
  return combo->count() - 1;
}

void MarkDisplayLanguages(QComboBox *combo, const QStringList &tags) {
  if (!combo)
    return;
  // A hook, when set, takes over the whole job, the selection of the first tag included.
  if (MatroskaHooks().markLanguages) {
    MatroskaHooks().markLanguages(combo, tags);
    return;
  }
  // Missing tags are added first so that the icon loop below reaches them as well.
  for (const QString &tag : tags) {
    bool found = false;
    for (int i = 0; i < combo->count() && !found; ++i)
      found = LanguageTagAt(combo, i).compare(tag, Qt::CaseInsensitive) == 0;
    if (!found)
      combo->addItem(tag, tag);
  }
  // Image 5 marks the display's tags, image 7 the others.
  const auto &images = TChapterTreeModel::ImageSource();
  for (int i = 0; i < combo->count() && images; ++i)
    combo->setItemIcon(i, images(tags.contains(LanguageTagAt(combo, i), Qt::CaseInsensitive) ? 5 : 7));
  if (tags.isEmpty())
    combo->setCurrentIndex(-1);
  else
    SelectLanguageTag(combo, tags.first());
}

}  // namespace quillon::panel
