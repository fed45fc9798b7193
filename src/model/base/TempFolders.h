// The program's private temporary folders. Each is named after the process that made it
// ("quillon-<process id>-<kind>-XXXXXX" in the system's temporary folder), so that a later
// start can tell the folders a killed program could not remove from those of one that runs.
#pragma once

#include <QString>

namespace quillon {

// The template (for QTemporaryDir) of a private folder of this process; `kind` names its use.
QString PrivateTempFolderTemplate(const QString &kind);

// Removes the private folders in `tempPath` whose program no longer runs: folders of this
// user named by the template above whose process id belongs to no process. Returns how many
// went. Folders of a program that runs, and every other folder, stay.
int RemoveStaleTempFolders(const QString &tempPath);

}  // namespace quillon
