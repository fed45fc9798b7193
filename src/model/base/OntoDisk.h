// Forcing what the system still holds in memory onto the disk, for the files a later start may
// have to rely on after a power cut, a pulled stick or a kernel that hung: the copy of what a
// file held before a write into it, and the notes beside it. Closing a file does not put it on
// the disk; only the data of each file and the names in each folder that was changed, forced
// there one by one, do.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quillon {

// Forces the data of each file and the names of each folder in `paths` onto the disk, in that
// order of kinds: every file's data first (all of them set going before the first is waited for),
// then the folders. Empty, or a sentence naming the first path that could not be, with the
// system's reason. A file system that cannot force anything (it has no disk of its own, or is
// read-only) has nothing to force.
QString ForceOntoDisk(const QStringList &paths);

// Makes the folder `path` and those above it that are missing, adding each it made to `made`: the
// folders above those hold their names, which must be forced onto the disk too. False with the
// reason when one cannot be made.
bool MakeFolders(const QString &path, QString &errorText, QStringList &made);

// For tests: called with each path once it has been forced onto the disk (from the thread that
// forced it); an empty function ends the watch.
void WatchForcingOntoDisk(std::function<void(const QString &path)> watcher);

}  // namespace quillon
