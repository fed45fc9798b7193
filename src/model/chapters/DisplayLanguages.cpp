#include "model/chapters/DisplayLanguages.h"

#include "model/chapters/MatroskaChapters.h"
#include "model/language/LanguageCodes.h"

namespace quillon {

QString CountryCodeAsRegion(const QString &code) {
  return code.compare(u"uk", Qt::CaseInsensitive) == 0 ? QStringLiteral("gb") : code;
}

QString RegionAsCountryCode(const QString &region) {
  return region.compare(u"gb", Qt::CaseInsensitive) == 0 ? QStringLiteral("uk") : region.toLower();
}

const TLanguageElementFindings &TDisplayLanguages::Read(const TDisplayLanguageElements &elements,
                                                        TChapterDisplay &display) {
  // Displays in a row mostly carry the same languages.
  if (!m_lastRead || m_lastRead->first != elements)
    m_lastRead.emplace(elements, tagsOf(elements));
  display.LanguagesIETF = m_lastRead->second.Tags;
  display.Languages.clear();
  display.Countries.clear();
  return m_lastRead->second.Findings;
}

TDisplayLanguages::TReadLanguages TDisplayLanguages::tagsOf(const TDisplayLanguageElements &elements) {
  // Each list with its length: no element and one empty element are not the same.
  QString key;
  for (const QStringList *list : {&elements.LanguagesIETF, &elements.Languages, &elements.Countries})
    key += QString::number(list->size()) + u'\x1f' + list->join(u'\0') + u'\x1e';
  if (const auto found = m_read.constFind(key); found != m_read.constEnd())
    return *found;

  TReadLanguages read;
  const QString ietfElement = QStringLiteral("ChapLanguageIETF");
  const QString legacyElement = QStringLiteral("ChapterLanguage");
  for (const QString &tag : elements.LanguagesIETF)
    if (tag.isEmpty())
      read.Findings.append({ietfElement, tag, QString()});
  QStringList tags = elements.LanguagesIETF;
  tags.removeAll(QString());
  // Matroska ignores the legacy elements of a display that has an IETF tag: they only repeat it
  // for older players (eng beside en-GB), and joining them would add a second language.
  const bool legacyCounts = tags.isEmpty();
  QStringList languages;
  QStringList keptAsWritten;  // no language: the tag check names them, and no save takes them
  for (const QString &written : elements.Languages) {
    if (const QString code = LegacyLanguageCode(written); !code.isEmpty()) {
      if (legacyCounts)
        languages.append(code);
      continue;
    }
    const QString trimmed = written.trimmed();
    if (!legacyCounts || trimmed.isEmpty()) {
      read.Findings.append({legacyElement, written, QString()});
      continue;
    }
    const QString tag = NormalizeLanguageTag(ISO639ToBCP47Code(trimmed));
    if (tag.isEmpty()) {
      keptAsWritten.append(written);
      continue;
    }
    read.Findings.append({legacyElement, written, tag});
    languages.append(tag);
  }
  if (elements.Languages.isEmpty() && elements.LanguagesIETF.isEmpty())
    languages.append(QStringLiteral("eng"));
  QStringList countries;
  if (!languages.isEmpty()) {
    countries.reserve(elements.Countries.size());
    for (const QString &country : elements.Countries) countries.append(CountryCodeAsRegion(country));
  }
  MergeLegacyLanguagesIntoTags(tags, languages, &countries, true);
  for (const QString &written : keptAsWritten)
    if (!tags.contains(written, Qt::CaseInsensitive))
      tags.append(written);
  read.Tags = tags;
  m_read.insert(key, read);
  return read;
}

const QPair<QStringList, QStringList> &TDisplayLanguages::Legacy(const TChapterDisplay &display) {
  // Displays in a row mostly carry the same tags, often the very same shared list.
  if (!m_lastLegacy || m_lastLegacy->first != display.LanguagesIETF) {
    const QString key = display.LanguagesIETF.join(u',');
    auto found = m_legacy.constFind(key);
    if (found == m_legacy.constEnd()) {
      QStringList languages;
      QStringList countries;
      LegacyLanguagesFromTags(display.LanguagesIETF, languages, &countries);
      for (QString &country : countries) country = RegionAsCountryCode(country);
      found = m_legacy.insert(key, {languages, countries});
    }
    m_lastLegacy.emplace(display.LanguagesIETF, *found);
  }
  return m_lastLegacy->second;
}

void TDisplayLanguages::FillLegacy(TChapterDisplay &display) {
  const QPair<QStringList, QStringList> &legacy = Legacy(display);
  display.Languages = legacy.first;
  display.Countries = legacy.second;
}

}  // namespace quillon
