// An mkvpropedit that is tampered with for some files only, as when one file of several lies on
// a failing or slow disk.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillon::test {

// Writes an mkvpropedit into `folder` that runs as writeTamperedMkvpropedit's (in a folder
// "tampered" inside, where TracedProgramIdFile lands) for the files named, and as the real one
// for every other file. mkvmerge and mkvextract in the folder are the real ones. Returns the
// folder.
QString writeMkvpropeditTamperedFor(const QString &folder, const QStringList &files, const QByteArray &injection);

}  // namespace quillon::test
