// A small MP4 file with one silent PCM audio track and, when given, Nero chapters ("chpl"), the
// way phones and tagging tools write them: enough for mkvmerge to read it and take its chapters.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace quillon::test {

// Chapters as (start in milliseconds, name); the track lasts `seconds`.
QString writeMp4(const QString &path, const QList<QPair<int, QString>> &chapters, int seconds = 3);

}  // namespace quillon::test
