#include "model/language/LanguageCodes.h"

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

}  // namespace

QString ISO639ToBCP47Code(const QString &code) {
  const TLanguage *row = FindISO639Language(code);
  return row == nullptr ? code : LanguageSubtagOf(row);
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
    const char *code = parsed->LanguageRow->ISO639_2B;
    const QString legacy = *code == '\0' ? QStringLiteral("und") : QString::fromUtf8(code);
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
