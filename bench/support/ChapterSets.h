// Large chapter sets and their chapter XML files for the benchmarks.
#pragma once

#include "model/chapters/MatroskaChapters.h"

#include <QString>

#include <functional>
#include <memory>

namespace quillon {

// `atoms` chapters in 10 editions, one minute apart, each with an end and one English display:
// about 490 bytes of chapter XML a chapter.
std::unique_ptr<TMkChapters> LargeChapterSet(int atoms);
inline constexpr int kLargeSetEditions = 10;

// The set of `atoms` chapters written as chapter XML into `folder`; the file's path.
QString WriteLargeChapterXml(const QString &folder, int atoms);
// The same file, written once per size into a folder that lives as long as the program.
const QString &LargeChapterXmlFile(int atoms);

// The benchmarks' files made once per program: `make` writes the file called `name` into the
// folder it is given, which lives as long as the program, and answers its path (empty on
// failure); later calls answer the same path.
const QString &FileMadeOnce(const QString &name, const std::function<QString(const QString &folder)> &make);

}  // namespace quillon
