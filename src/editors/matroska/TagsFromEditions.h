// Matroska tags made from the editions of a chapter set: one Tags group holding, per edition,
// a Tag that targets the edition's UID with one SimpleTag carrying the edition's name.
#pragma once

#include "editors/matroska/MatroskaOptions.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"

#include <memory>

namespace quillon {

// Inserts that Tags group at index 0 of `tags`.
void AddTagsFromEditions(const TMkChapters &chapters, const TTagsFromChaptersOptions &options, TMkTags &tags);

}  // namespace quillon
