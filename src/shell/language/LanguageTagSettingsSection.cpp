// Section "BCP47" of the settings file, read and written through the language-tag service so
// that the dialog and its lists follow every value.
#include "shell/language/LanguageTagSettingsSection.h"
#include "shell/language/LanguageTagService.h"

#include "services/language/LanguageTagSettings.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

// Keys in reading and writing order.
void ReadLanguageTags(TSettingsReader &r) {
  // The setters called below and the direct assignments fill one settings record. The
  // default-constructed `d` supplies the start value that goes along with every key as its
  // fallback.
  TLanguageTagSettings &s = LanguageTagSettings();
  const TLanguageTagSettings d;
  // The bounds go straight into the record, as the service only has getters for them. A dialog
  // made later opens with these stored bounds.
  s.FormLeft = r.integer(QStringLiteral("FormLeft"), d.FormLeft);
  s.FormTop = r.integer(QStringLiteral("FormTop"), d.FormTop);
  s.FormHeight = r.integer(QStringLiteral("FormHeight"), d.FormHeight);
  s.FormWidth = r.integer(QStringLiteral("FormWidth"), d.FormWidth);
  // Options go through the setters so that an existing dialog refills the lists that depend on
  // them.
  SetCodesAtFirstPlace(r.boolean(QStringLiteral("CodesAtFirstPlace"), d.CodesAtFirstPlace));
  // The favourite tags are taken as stored; a box shows an invalid one by its tag.
  s.LangIETFFavs = r.list(QStringLiteral("LangIETFFavs"), ListToCommaText(d.LangIETFFavs));
  // Read as one text and not as a list, because the setter takes comma text and gives the lone ","
  // its own meaning.
  SetLanguageFavs(r.text(QStringLiteral("LanguageFavs"), ListToCommaText(d.LanguageFavs)));
  SetLanguagesOftenOnly(r.boolean(QStringLiteral("LanguagesOftenOnly"), d.LanguagesOftenOnly));
  SetUseISO639_3_and_5(r.boolean(QStringLiteral("Use_ISO639_3_and_5"), d.Use_ISO639_3_and_5));
  SetRegionFavs(r.text(QStringLiteral("RegionFavs"), ListToCommaText(d.RegionFavs)));
  SetRegionsOftenOnly(r.boolean(QStringLiteral("RegionsOftenOnly"), d.RegionsOftenOnly));
  // No range check is needed here: a stored 7, for example, counts as 0 in the service.
  SetNormalizationAuto(r.integer(QStringLiteral("NormalizationAuto"), d.NormalizationAuto));
}

// Keys must match those of ReadLanguageTags, or a value is lost at the next start. The bounds come
// from the getters, not from the record, so that an existing dialog's present place and size are
// saved.
void WriteLanguageTags(TSettingsWriter &w) {
  const TLanguageTagSettings &s = LanguageTagSettings();
  w.integer(QStringLiteral("FormLeft"), GetBCP47FormLeft());
  w.integer(QStringLiteral("FormTop"), GetBCP47FormTop());
  w.integer(QStringLiteral("FormHeight"), GetBCP47FormHeight());
  w.integer(QStringLiteral("FormWidth"), GetBCP47FormWidth());
  w.boolean(QStringLiteral("CodesAtFirstPlace"), GetCodesAtFirstPlace());
  // The three favourite lists are taken from the record itself and written entry by entry.
  w.entryList(QStringLiteral("LangIETFFavs"), s.LangIETFFavs);
  w.entryList(QStringLiteral("LanguageFavs"), s.LanguageFavs);
  w.boolean(QStringLiteral("LanguagesOftenOnly"), GetLanguagesOftenOnly());
  w.boolean(QStringLiteral("Use_ISO639_3_and_5"), GetUseISO639_3_and_5());
  w.entryList(QStringLiteral("RegionFavs"), s.RegionFavs);
  w.boolean(QStringLiteral("RegionsOftenOnly"), GetRegionsOftenOnly());
  w.integer(QStringLiteral("NormalizationAuto"), GetNormalizationAuto());
}

}  // namespace

// Hands over the reading and writing functions as a pair under one section name; nothing is read
// or written by this call itself.
void RegisterLanguageTagSettings() {
  RegisterSettingsKeys(QStringLiteral("BCP47"), QStringLiteral("language tags"), ReadLanguageTags,
                       WriteLanguageTags);
}

}  // namespace quillon
