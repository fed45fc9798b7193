// Section Chapter_Database of the settings file: the options of the chapter database page
// (the record in services/database/ChapterDatabaseSettings.h) as the file keeps them.
#pragma once

#include <functional>

#include "services/database/ChapterDatabaseSettings.h"

namespace quillon {

// Called after the section was read (the database page applies the options to its controls).
std::function<void()> &ChapterDatabaseSettingsApplied();

// Adds section Chapter_Database to the settings file's registry.
void RegisterChapterDatabaseSettings();

}  // namespace quillon
