// A compact text form of tags models for tests, read and written by the same rules so that
// operation tables can state the model before and after in a few lines:
//   S                      a tags source
//   T 50 MOVIE E:12 T:3    a Tag: TargetTypeValue, TargetType ("-" for empty), targets
//                          (T track, E edition, C chapter, A attachment)
//   . NAME=value @de *     a SimpleTag (one dot per level; "#" instead of "=" for Binary;
//                          "@" language when not empty; "*" DefaultLanguage)
// Lines are separated by "|" or line breaks.
#pragma once

#include "model/tags/MatroskaTags.h"

#include <QString>
#include <memory>

namespace quillon::test {

std::unique_ptr<TMkTags> tagsFrom(const QString &text);
void fillTags(TMkTags &tags, const QString &text);
QString tagsDump(const TMkTags &tags);  // lines joined by "|"

// Puts the shared state of the tags model back to its start values.
void resetTagsModuleState();

}  // namespace quillon::test
