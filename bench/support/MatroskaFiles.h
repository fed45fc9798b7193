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
// them; `tagsXml`, when given, replaces mkvmerge's track statistics tags there, also behind the
// clusters. Made once at `path` (its folder is
// created) and reused by later runs while a file of at least the frames' size is there. False
// when it could not be made.
bool MakeMatroskaWithChaptersAtEnd(const QString &path, int frames, int frameSize,
                                   const QByteArray &chaptersXml, const QByteArray &tagsXml = {});

// Chapter XML of `editions` editions of `chapters` chapters each, one minute apart, each named
// "Chapter N" in English.
QByteArray ChapterXmlOf(int editions, int chapters);

// A Matroska file of 100 MB of frames with `chapters` chapters (10 editions, ChapterXmlOf) behind
// the clusters, and mkvmerge's track statistics tags; made once per size in
// /tmp/quillon-bench-open-window and reused by later runs and other benchmark programs. Empty
// when it could not be made.
QString LargeChapterMatroskaFile(int chapters);
inline constexpr int kLargeMatroskaEditions = 10;
// A Matroska file of 100 MB of frames with ten chapters and the `tags` Tags of LargeTagSet as its
// only tags, made once per size in the same folder.
QString LargeTagsMatroskaFile(int tags);

}  // namespace quillon
