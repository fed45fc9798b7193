#include "model/language/LanguageCodes.h"

#include "model/base/ModelTexts.h"
#include "model/language/LanguageTags.h"

namespace quillon {

namespace {

// Adds the normalised tag of text unless the list holds it; false when text is no valid tag.
bool addTag(QStringList &tags, const QString &text) {
  const auto parsed = ParseLanguageTag(text);
  if (!parsed->Valid)
    return false;
  const QString tag = parsed->GetTagText();
  if (!tags.contains(tag, Qt::CaseInsensitive))
    tags.append(tag);
  return true;
}

// Splits a comma text the way the favourites were written: entries separated by commas or
// blanks, an entry in double quotes may hold both ("" inside stands for one quote).
QStringList splitCommaText(const QString &text) {
  QStringList entries;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto skipBlanks = [&] {
    while (i < n && text[i] <= QLatin1Char(' ')) ++i;
  };
  skipBlanks();
  while (i < n) {
    QString entry;
    if (text[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            entry += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        entry += text[i++];
      }
    } else {
      while (i < n && text[i] > QLatin1Char(' ') && text[i] != QLatin1Char(',')) entry += text[i++];
    }
    entries.append(entry);
    skipBlanks();
    if (i < n && text[i] == QLatin1Char(',')) {
      ++i;
      skipBlanks();
      if (i == n)
        entries.append(QString());  // a trailing comma ends with an empty entry
    }
  }
  return entries;
}

// A code of the range ISO 639-2 keeps for local use, qaa to qtz.
bool isLocalUseCode(const QString &code) {
  return code.size() == 3 && code >= QLatin1String("qaa") && code <= QLatin1String("qtz");
}

// The ISO 639-2 code the legacy elements carry for a language, which take no other (mkvmerge
// refuses one of ISO 639-3 only): the language's own, that of the language an extended-language
// subtag belongs to (yue -> chi, ase -> sgn), else "und".
QString legacyCodeOfRow(const TLanguage *row) {
  const QString code = QString::fromUtf8(row->ISO639_2B);
  if ((row->InISO639_2 && !code.isEmpty()) || isLocalUseCode(code))
    return code;
  if (const TExtLang *extension = FindExtLang(code))
    if (const TLanguage *prefix = FindISO639Language(QString::fromUtf8(extension->Prefix));
        prefix != nullptr && prefix->InISO639_2)
      return QString::fromUtf8(prefix->ISO639_2B);
  return QStringLiteral("und");
}

}  // namespace

QString ISO639ToBCP47Code(const QString &code) {
  const TLanguage *row = FindISO639Language(code);
  return row == nullptr ? code : LanguageSubtagOf(row);
}

QString LegacyLanguageCode(const QString &text) {
  if (text.size() < 2 || text.size() > 3)
    return {};
  for (const QChar c : text)
    if (c < QLatin1Char('a') || c > QLatin1Char('z'))
      return {};
  if (isLocalUseCode(text))
    return text;
  // Hebrew's withdrawn two-letter code; FindISO639Language maps the withdrawn three-letter ones.
  const TLanguage *row = FindISO639Language(text == QLatin1String("iw") ? QStringLiteral("heb") : text);
  if (row == nullptr || !row->InISO639_2)
    return {};
  return QString::fromUtf8(row->ISO639_2B);
}

void TLanguageNotes::ElementRead(int line, const QString &place, const QString &element,
                                 const QString &written, const QString &readAs) {
  const QString shown = written.left(40);
  add(line, readAs.isEmpty() ? GetMdlText(Mdl::LanguageElementLeftOut).arg(place, element, shown)
                             : GetMdlText(Mdl::LanguageElementReadAs).arg(place, element, shown, readAs));
}

void TLanguageNotes::NotValid(int line, const QString &place, const QString &tag, const QString &why) {
  add(line, GetMdlText(Mdl::TagLanguageNotValidNote).arg(place, tag.left(40), why));
}

void TLanguageNotes::add(int line, const QString &text) {
  constexpr qsizetype kMostNotes = 8;
  if (m_notes.size() > kMostNotes)
    return;
  if (m_notes.size() == kMostNotes) {
    m_notes.append(GetMdlText(Mdl::FurtherLanguageElementsAlike));
    return;
  }
  // The place begins the sentence.
  const QString sentence = text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
  m_notes.append((line > 0 ? GetMdlText(Mdl::LinePrefix).arg(line) : QString()) + sentence);
}

void MergeLegacyLanguagesIntoTags(QStringList &tags, QStringList &languages, QStringList *countries,
                                  bool clearLegacy) {
  if (countries != nullptr && !countries->isEmpty()) {
    for (const QString &language : languages)
      for (const QString &country : *countries)
        if (!addTag(tags, language + QLatin1Char('-') + country))
          addTag(tags, language);  // an unknown country must not cost the language
  } else {
    for (const QString &language : languages) addTag(tags, language);
  }
  if (clearLegacy) {
    languages.clear();
    if (countries != nullptr)
      countries->clear();
  }
}

void LegacyLanguagesFromTags(const QStringList &tags, QStringList &languages, QStringList *countries) {
  languages.clear();
  if (countries != nullptr)
    countries->clear();
  for (const QString &tag : tags) {
    const auto parsed = ParseLanguageTag(tag);
    if (parsed->LanguageRow == nullptr)
      continue;
    const QString legacy = legacyCodeOfRow(parsed->LanguageRow);
    if (!languages.contains(legacy))
      languages.append(legacy);
    if (countries != nullptr && parsed->RegionRow != nullptr && *parsed->RegionRow->Alpha2 != '\0') {
      const QString country = QString::fromUtf8(parsed->RegionRow->Alpha2).toLower();
      if (!countries->contains(country, Qt::CaseInsensitive))
        countries->append(country);
    }
  }
}

QString LegacyLanguageOfTag(const QString &tag) {
  QStringList languages;
  LegacyLanguagesFromTags({tag}, languages, nullptr);
  return languages.value(0);
}

QString NormalizeLanguageTag(const QString &text) {
  const auto parsed = ParseLanguageTag(text);
  return parsed->Valid ? parsed->GetTagText() : QString();
}

void NormalizeLanguageTagList(const QString &commaText, QStringList &list) {
  list.clear();
  if (!commaText.isEmpty())
    list = splitCommaText(commaText);
  for (qsizetype i = list.size() - 1; i >= 0; --i) {
    list[i] = NormalizeLanguageTag(list[i]);
    if (list[i].isEmpty())
      list.removeAt(i);
  }
}

}  // namespace quillon
