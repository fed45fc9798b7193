// The rule of the recent-files list (most recent first, at least ten entries, empty ones filling
// the places not used yet), kept apart from the menu so that a copy of the program can make its
// own openings and removals again on the list another copy stored.
#pragma once

#include <QString>
#include <QStringList>

#include "model/base/ListChanges.h"

namespace quillon {

inline constexpr int kRecentFilesKept = 10;

// A file that was opened goes to the front; its earlier place (compared without regard to case)
// is given up. Nothing changes when it is the first entry already.
void PutRecentFileFirst(QStringList &list, const QString &fileName);
// A file that is gone leaves the list.
void DropRecentFile(QStringList &list, const QString &fileName);

// What this copy of the program did to its list (files opened, files found gone) since it last
// stored it: made again on the list as the settings file holds it when the list is stored, so
// that the files another copy stored meanwhile stay.
TListChanges<QString> &RecentFileChanges();

}  // namespace quillon
