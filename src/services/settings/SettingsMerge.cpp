/*
 * Decides which values a copy writes by comparing its own value with ownBefore and the file's with
 * seen; only lists changed on both sides are merged.
 */
#include "services/settings/SettingsMerge.h"

#include "model/base/ListChanges.h"
#include "services/settings/SettingsValues.h"

namespace quillon {

namespace {

bool changedHere(const QString &value, const TSettingsKeyState &key) {
  return !key.ownBefore || value != *key.ownBefore;
}

bool changedElsewhere(const TSettingsKeyState &key) {
  // A key now missing from the file does not count as changed, so it is written again.
  return key.stored && key.stored != key.seen;
}

}  // namespace

bool WritesSettingsValue(const QString &value, const TSettingsKeyState &key) {
  return changedHere(value, key) || !changedElsewhere(key);
}

std::optional<QString> SettingsListValueToWrite(const QString &value, const TSettingsKeyState &key) {
  // ownBefore is the common base of the merge, so without it the copy's own list is written whole.
  if (key.ownBefore && changedHere(value, key) && changedElsewhere(key))
    return ListToCommaText(MergeListEntries(CommaTextToList(*key.ownBefore), CommaTextToList(value),
                                            CommaTextToList(*key.stored)));
  if (WritesSettingsValue(value, key))
    return value;
  return std::nullopt;
}

}  // namespace quillon
