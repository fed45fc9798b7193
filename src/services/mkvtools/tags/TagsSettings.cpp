/*
 * Keeps the one program-wide copy of the tags editor's options and of its profile options, and
 * checks target texts against fixed lists. The checks read no settings, so text from any source
 * can be tested with them.
 */
#include "services/mkvtools/tags/TagsSettings.h"

#include <QStringList>

namespace quillon {

// Built with the header's defaults on the first call; later calls return the same object, so a
// field changed through the reference is changed for every caller.
TTagsSettings &TagsSettings() {
  static TTagsSettings settings;
  return settings;
}

TTagsProfilesSettings &TagsProfilesSettings() {
  static TTagsProfilesSettings settings;
  return settings;
}

// Compares whole texts, not numbers: "50" passes, while "55" and "050" do not.
bool IsKnownTargetTypeValue(const QString &value) {
  // Qt treats a null and an empty QString as equal, so this first entry lets both through.
  static const QStringList values = {QString(),
                                     QStringLiteral("70"),
                                     QStringLiteral("60"),
                                     QStringLiteral("50"),
                                     QStringLiteral("40"),
                                     QStringLiteral("30"),
                                     QStringLiteral("20"),
                                     QStringLiteral("10")};
  return values.contains(value);  // with regard to case
}

// Judges the type alone: "SHOT" passes here whatever target type value goes with it. Case counts,
// so "EPISODE" passes and "Episode" does not.
bool IsKnownTargetType(const QString &type) {
  static const QStringList types = {QString(),
                                    QStringLiteral("COLLECTION"),
                                    QStringLiteral("EDITION"),
                                    QStringLiteral("ISSUE"),
                                    QStringLiteral("VOLUME"),
                                    QStringLiteral("OPUS"),
                                    QStringLiteral("SEASON"),
                                    QStringLiteral("SEQUEL"),
                                    QStringLiteral("ALBUM"),
                                    QStringLiteral("OPERA"),
                                    QStringLiteral("CONCERT"),
                                    QStringLiteral("MOVIE"),
                                    QStringLiteral("EPISODE"),
                                    QStringLiteral("PART"),
                                    QStringLiteral("SESSION"),
                                    QStringLiteral("TRACK"),
                                    QStringLiteral("SONG"),
                                    QStringLiteral("CHAPTER"),
                                    QStringLiteral("SUBTRACK"),
                                    QStringLiteral("MOVEMENT"),
                                    QStringLiteral("SCENE"),
                                    QStringLiteral("SHOT")};
  return types.contains(type);
}

}  // namespace quillon
