// Conversions between the legacy Matroska language elements (ISO 639-2 codes, and ISO 3166
// country codes for chapter names) and the BCP 47 tags the models keep.
#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The BCP 47 language subtag of an ISO 639 code (ger, deu, DE -> de; scr -> hr); the code
// unchanged when no language has it, and empty for an empty code.
QString ISO639ToBCP47Code(const QString &code);

// The ISO 639-2 code (bibliographic) a legacy language element stands for, read as mkvmerge
// reads the element: an ISO 639-2 code or the ISO 639-1 code of such a language, written in
// lower case without blanks (ger, deu, de), a code of the range qaa-qtz kept for local use, or
// a withdrawn code files still carry (scr, scc, mol, iw). Empty for any other text: a name
// ("German"), a tag (de-DE), capitals, a code of ISO 639-3 only (yue), an empty text.
QString LegacyLanguageCode(const QString &text);

// The notes a reader makes on the language elements of one file: an element read as another
// text or left out, a language kept as written that is no valid tag. The first ones only (a
// file repeats the same language thousands of times), then one saying that there are more.
class TLanguageNotes {
public:
  // `place` names the element's chapter or tag ("the chapter 2 of edition 1"), `line` its line
  // in the file (0 when unknown). An empty `readAs` means the element was left out.
  void ElementRead(int line, const QString &place, const QString &element, const QString &written,
                   const QString &readAs);
  // `why` is the parser's reason.
  void NotValid(int line, const QString &place, const QString &tag, const QString &why);
  const QStringList &Notes() const { return m_notes; }

private:
  void add(int line, const QString &text);

  QStringList m_notes;
};

// Adds to tags the normalised tag of every legacy language, combined with every legacy country
// when countries are given (ger + ch -> de-CH). A tag already in the list (any case) is not added
// again. A country that is no known region keeps the language on its own (eng + uk -> en)
// rather than losing it. With clearLegacy set, languages and countries are emptied afterwards.
void MergeLegacyLanguagesIntoTags(QStringList &tags, QStringList &languages, QStringList *countries,
                                  bool clearLegacy);

// The legacy languages (ISO 639-2/B codes: for a language outside ISO 639-2 that of the language
// its extended-language subtag belongs to, zh-yue and yue -> chi, else "und") and, when asked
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
