// Small helpers of the Matroska editor's panel units: the edit of a field, which control a
// handler's sender is, the colour that tells whether a field's value is valid, and the
// language marks of the display language boxes.
#pragma once

#include "shell/app/WindowState.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>

namespace quillon {
class TMatroska;
}

namespace quillon::panel {

// The edit of a labelled edit, or the control itself when it is a plain edit.
QLineEdit *lineEditOf(QObject *control);
// Whether a handler's sender is the control, or a part of it (the edit of a labelled edit).
bool isControl(const QObject *sender, const QObject *control);

// How a field's value stands: valid (the model holds it), invalid (refused, the model keeps
// its last valid value) or valid but in the wrong order against another value.
enum class FieldState { Valid, Invalid, Warning };
// Colours the field (the labelled edit or plain edit that holds `control`) white, in the
// time-error or in the time-warning colour of the `window`'s options, and remembers the state on
// it.
void SetFieldState(const TWindowState &window, QObject *control, FieldState state);
FieldState FieldStateOf(QObject *control);

// Puts a text into an edit; its change handler runs as for a typed text.
void SetEditText(QObject *control, const QString &text);

// The language tag of a language box's entry: its tag data, else its text.
QString LanguageTagAt(const QComboBox *combo, int index);
// Marks the tags of a display in a language box (adding missing entries) and selects the
// first; without tags nothing is selected.
void MarkDisplayLanguages(QComboBox *combo, const QStringList &tags);
// Selects the tag's entry, adding it when missing; its index.
int SelectLanguageTag(QComboBox *combo, const QString &tag);
}  // namespace quillon::panel
