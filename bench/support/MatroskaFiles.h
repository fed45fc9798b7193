// Large Matroska files for the benchmarks, made with mkvmerge and mkvpropedit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillon {

// Runs an MKVToolNix program found on PATH; true when it ended with an exit code below 2.
bool RunMkvTool(const QString &program, const QStringList &arguments);

// A file of `frames` fake VP8 key frames of `frameSize` bytes with the chapters added by
// mkvpropedit afterwards, which puts them behind the clusters, where files edited in place have
// them; `tagsXml`, when given, goes in as global tags. Made once at `path` (its folder is
// created) and reused by later runs while a file of at least the frames' size is there. False
// when it could not be made.
bool MakeMatroskaWithChaptersAtEnd(const QString &path, int frames, int frameSize,
                                   const QByteArray &chaptersXml, const QByteArray &tagsXml = {});

// Chapter XML of `editions` editions of `chapters` chapters each, one minute apart, each named
// "Chapter N" in English.
QByteArray ChapterXmlOf(int editions, int chapters);

}  // namespace quillon
