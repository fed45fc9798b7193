// The work files this program writes beside the user's files under fixed or derived names
// (a menu's chapters, tags and configuration, the job files of a split or join). Such a name may
// already belong to a file of the user's: a page writes over a file there only when this
// program wrote it itself (and nobody changed it since), and asks the user first otherwise.
//
// What was written is kept for the run of the program: the path with the state the write left
// the file in (size, modification time, file number). A file written by an earlier run of the
// program counts as the user's, so it is asked about once more: the simple, safe side.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// Notes that this program has just written `path`. Safe from any thread.
void NoteOwnWrittenFile(const QString &path);
// Whether `path` is a file this program wrote and that still holds what it wrote.
bool IsOwnWrittenFile(const QString &path);
// Of `paths`, the files that exist and that this program did not write (or that were changed
// since): the ones a write must ask about before replacing them.
QStringList ForeignFiles(const QStringList &paths);

}  // namespace quillon
