#include "shell/language/LanguageTagSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

// A list value that is a lone "," leaves the list as it is.
QStringList FavouritesFromValue(TSettingsReader &r, const QString &key, const QStringList &current,
                                const QStringList &defaults) {
  const QString text = r.text(key, ListToCommaText(defaults));
  return text == QLatin1String(",") ? current : CommaTextToList(text);
}

// Keys in reading and writing order.
void ReadLanguageTags(TSettingsReader &r) {
  TLanguageTagSettings &s = LanguageTagSettings();
  const TLanguageTagSettings d;
  s.FormLeft = r.integer(QStringLiteral("FormLeft"), d.FormLeft);
  s.FormTop = r.integer(QStringLiteral("FormTop"), d.FormTop);
  s.FormHeight = r.integer(QStringLiteral("FormHeight"), d.FormHeight);
  s.FormWidth = r.integer(QStringLiteral("FormWidth"), d.FormWidth);
  s.CodesAtFirstPlace = r.boolean(QStringLiteral("CodesAtFirstPlace"), d.CodesAtFirstPlace);
  s.LangIETFFavs = r.list(QStringLiteral("LangIETFFavs"), ListToCommaText(d.LangIETFFavs));
  s.LanguageFavs = FavouritesFromValue(r, QStringLiteral("LanguageFavs"), s.LanguageFavs, d.LanguageFavs);
  s.LanguagesOftenOnly = r.boolean(QStringLiteral("LanguagesOftenOnly"), d.LanguagesOftenOnly);
  s.Use_ISO639_3_and_5 = r.boolean(QStringLiteral("Use_ISO639_3_and_5"), d.Use_ISO639_3_and_5);
  s.RegionFavs = FavouritesFromValue(r, QStringLiteral("RegionFavs"), s.RegionFavs, d.RegionFavs);
  s.RegionsOftenOnly = r.boolean(QStringLiteral("RegionsOftenOnly"), d.RegionsOftenOnly);
  s.NormalizationAuto = r.integer(QStringLiteral("NormalizationAuto"), d.NormalizationAuto);
}

void WriteLanguageTags(TSettingsWriter &w) {
  const TLanguageTagSettings &s = LanguageTagSettings();
  w.integer(QStringLiteral("FormLeft"), s.FormLeft);
  w.integer(QStringLiteral("FormTop"), s.FormTop);
  w.integer(QStringLiteral("FormHeight"), s.FormHeight);
  w.integer(QStringLiteral("FormWidth"), s.FormWidth);
  w.boolean(QStringLiteral("CodesAtFirstPlace"), s.CodesAtFirstPlace);
  w.list(QStringLiteral("LangIETFFavs"), s.LangIETFFavs);
  w.list(QStringLiteral("LanguageFavs"), s.LanguageFavs);
  w.boolean(QStringLiteral("LanguagesOftenOnly"), s.LanguagesOftenOnly);
  w.boolean(QStringLiteral("Use_ISO639_3_and_5"), s.Use_ISO639_3_and_5);
  w.list(QStringLiteral("RegionFavs"), s.RegionFavs);
  w.boolean(QStringLiteral("RegionsOftenOnly"), s.RegionsOftenOnly);
  w.integer(QStringLiteral("NormalizationAuto"), s.NormalizationAuto);
}

}  // namespace

TLanguageTagSettings &LanguageTagSettings() {
  static TLanguageTagSettings settings;
  return settings;
}

void RegisterLanguageTagSettings() {
  RegisterSettingsKeys(QStringLiteral("BCP47"), QStringLiteral("language tags"), ReadLanguageTags,
                       WriteLanguageTags);
}

}  // namespace quillon
