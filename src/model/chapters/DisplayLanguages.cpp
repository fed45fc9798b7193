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

void TDisplayLanguages::Read(const TDisplayLanguageElements &elements, TChapterDisplay &display) {
  // Displays in a row mostly carry the same languages.
  if (!m_lastRead || m_lastRead->first != elements)
    m_lastRead.emplace(elements, tagsOf(elements));
  display.LanguagesIETF = m_lastRead->second;
  display.Languages.clear();
  display.Countries.clear();
}

QStringList TDisplayLanguages::tagsOf(const TDisplayLanguageElements &elements) {
  QStringList tags = elements.LanguagesIETF;
  tags.removeAll(QString());
  // Matroska ignores the legacy elements of a display that has an IETF tag: they only repeat it
  // for older players (eng beside en-GB), and joining them would add a second language.
  QStringList languages = tags.isEmpty() ? elements.Languages : QStringList();
  if (languages.isEmpty() && elements.LanguagesIETF.isEmpty())
    languages.append(QStringLiteral("eng"));
  QStringList countries;
  if (!languages.isEmpty()) {
    countries.reserve(elements.Countries.size());
    for (const QString &country : elements.Countries) countries.append(CountryCodeAsRegion(country));
  }

  const QString key = tags.join(u',') + u'|' + languages.join(u',') + u'|' + countries.join(u',');
  auto found = m_read.constFind(key);
  if (found == m_read.constEnd()) {
    MergeLegacyLanguagesIntoTags(tags, languages, &countries, true);
    found = m_read.insert(key, tags);
  }
  return *found;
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
