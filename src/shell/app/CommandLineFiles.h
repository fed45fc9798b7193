// The files named on the command line at start-up, opened in the editors: "-l" and an editor's
// settings name ("qnMatroska", "qnOGG", "qnAVCHD", "qnConverter", "qnMTTags") choose the editor,
// otherwise the active editor takes them (the Matroska editor when the active page is no
// chapter editor, converter or tags editor). Each argument is a file, a folder (scanned for
// the chapter sources of a disc or folder) or a list of files joined by "|".
#pragma once

#include <QStringList>

namespace quillon {

void LoadCommandLineFiles(const QStringList &parameters);
// One argument, into the active editor through its load routines.
void LoadFromCommandLine(const QString &argument);

}  // namespace quillon
