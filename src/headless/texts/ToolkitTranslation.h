// Qt's own texts (the file dialogs' "Look in", "File name", "Open", "Cancel", the context
// menus of edits, ...) in the interface language. They come from Qt's translation files
// (qtbase_<language>.qm), which the system's Qt translations package installs; without them
// Qt's texts simply stay English.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The folders searched for qtbase_<language>.qm, in order: Qt's own translations folder, then
// "translations" beside the program (a portable copy may bring its own).
QStringList ToolkitTranslationFolders();

// Replaces the toolkit translation of the running application by that of `language` ("de",
// "it"); "en" or a language without a file removes it. Returns the file that was loaded (empty
// when none). Needs a QCoreApplication; without one it does nothing.
QString InstallToolkitTranslation(const QString &language);

}  // namespace quillon
