// Conversions between the legacy Matroska language elements (ISO 639-2 codes, and ISO 3166
// country codes for chapter names) and the BCP 47 tags the models keep.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The BCP 47 language subtag of an ISO 639 code (ger, deu, DE -> de; scr -> hr); the code
// unchanged when no language has it, and empty for an empty code.
QString ISO639ToBCP47Code(const QString &code);

// Adds to tags the normalised tag of every legacy language, combined with every legacy country
// when countries are given (ger + ch -> de-CH). A tag already in the list (any case) is not added
// again. A country that is no known region keeps the language on its own (eng + uk -> en)
// rather than losing it. With clearLegacy set, languages and countries are emptied afterwards.
void MergeLegacyLanguagesIntoTags(QStringList &tags, QStringList &languages, QStringList *countries,
                                  bool clearLegacy);

// The legacy languages (ISO 639-2/B codes, "und" for a language without one) and, when asked
// for, the lower-case alpha-2 countries of the tags, without repeats. Both lists are emptied
// first. Grandfathered and private-use-only tags give nothing.
void LegacyLanguagesFromTags(const QStringList &tags, QStringList &languages, QStringList *countries);

// The one legacy ISO 639-2 code of a tag, or empty.
QString LegacyLanguageOfTag(const QString &tag);

// The normalised text of a valid tag (EN-us -> en-US), empty for an invalid text.
QString NormalizeLanguageTag(const QString &text);

// list := the normalised valid tags of a comma text (entries may also be separated by blanks
// and quoted with double quotes).
void NormalizeLanguageTagList(const QString &commaText, QStringList &list);

}  // namespace quillon
