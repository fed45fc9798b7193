// Names on the accessibility bus for the buttons that show a picture or a sign and no caption,
// so that a screen reader (or any tool reading the bus) says what each one does: the caption
// the button would have or the first line of its help text, in the current language.
#pragma once

#include <QString>

class QWidget;

namespace quillon {

// Names every button under `root` (and `root` itself) that shows no caption; a button that
// shows a caption again loses the name given here, so that its caption is read. The language
// switch names the buttons of every window; a panel built or re-captioned later names its own.
void NameImageButtons(QWidget *root);
// The same for every window of the program.
void NameImageButtons();

// Whether a button's text is no caption: empty, or a sign such as "+", "…" or "★".
bool ShowsNoCaption(const QString &text);

}  // namespace quillon
