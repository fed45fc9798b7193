// Large tag sets and their tags XML files for the benchmarks.
#pragma once

#include "model/tags/MatroskaTags.h"

#include <QString>

#include <memory>

namespace quillon {

// One source of `tags` Tags (a large series or a profile collection), each with a chapter
// target, a titled SimpleTag holding a nested one, and a Binary value: about 690 bytes of tags
// XML a Tag.
std::unique_ptr<TMkTags> LargeTagSet(int tags);
// Whether a model holds the whole set: one source of `tags` Tags.
bool IsWholeLargeTagSet(const TMkTags &model, int tags);

// The set of `tags` Tags written as tags XML into `folder`; the file's path, empty on failure.
QString WriteLargeTagsXml(const QString &folder, int tags);
// The same file, written once per size into a folder that lives as long as the program.
const QString &LargeTagsXmlFile(int tags);

}  // namespace quillon
