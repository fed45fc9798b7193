// Several running copies of the program share one settings file (every file opened from a file
// manager gets a window of its own), and each writes the file when its window closes. A copy
// writes only what it changed itself, into the file as it is at that moment, so that it never
// takes back what another copy stored meanwhile.
#pragma once

#include <QString>

#include <optional>

namespace quillon {

// What a copy knows about one key when it writes: the value it would have written when it read
// the file (or last wrote it), the file's value then, and the file's value now (nullopt: the key
// is missing).
struct TSettingsKeyState {
  std::optional<QString> ownBefore;
  std::optional<QString> seen;
  std::optional<QString> stored;
};

// Whether the copy writes `value` for the key: always when it changed the value itself (or never
// read the file); otherwise only when no other copy changed the key since (the key is missing, or
// the file holds what the copy saw), which also stores a value read in another form in its own.
bool WritesSettingsValue(const QString &value, const TSettingsKeyState &key);

// The comma text to write for a list of distinct entries (favourite language tags, regions):
// when both this copy and another changed the list, this copy's list with the other's added and
// removed entries (MergeListEntries); otherwise `value`, written as WritesSettingsValue says
// (nullopt: the key keeps what the file holds).
std::optional<QString> SettingsListValueToWrite(const QString &value, const TSettingsKeyState &key);

}  // namespace quillon
