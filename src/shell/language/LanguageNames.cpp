/*
 * Gives a language row its name in the interface language. A small table pairs language codes with
 * catalogue captions, and a row whose code is not in it gets the name from LanguageRowName. The
 * caption is fetched at each call, so a caller that keeps the text must ask again after a language
 * switch.
 */
#include "shell/language/LanguageNames.h"

#include "headless/texts/TextCatalogue.h"
#include "model/language/LanguageTags.h"

#include <cstring>

namespace quillon {

namespace {

// The caption of each language by its ISO 639-2 (bibliographic) code; the English captions are
// the tables' names word for word.
struct TNamedLanguage {
  const char *code;
  Cmp caption;
};

// The codes must be the bibliographic ones, "ger" and not "deu", "fre" and not "fra": another form
// would match no row and leave that language with its fallback name.
constexpr TNamedLanguage kNamedLanguages[] = {
    {"eng", Cmp::English},
    {"ger", Cmp::German},
    {"fre", Cmp::LanguageFrench},
    {"ita", Cmp::Italian},
    {"spa", Cmp::LanguageSpanish},
    {"por", Cmp::LanguagePortuguese},
    {"nor", Cmp::LanguageNorwegian},
    {"fin", Cmp::LanguageFinnish},
    {"swe", Cmp::LanguageSwedish},
    {"dut", Cmp::LanguageDutch},
    {"dan", Cmp::LanguageDanish},
    {"pol", Cmp::LanguagePolish},
    {"rus", Cmp::LanguageRussian},
    {"cze", Cmp::LanguageCzech},
    {"bul", Cmp::LanguageBulgarian},
    {"hun", Cmp::LanguageHungarian},
    {"hin", Cmp::LanguageHindi},
    {"heb", Cmp::LanguageHebrew},
    {"hrv", Cmp::LanguageCroatian},
    {"tur", Cmp::LanguageTurkish},
    {"tel", Cmp::LanguageTelugu},
    {"ice", Cmp::LanguageIcelandic},
    {"gre", Cmp::LanguageGreekModern},
    {"grc", Cmp::LanguageGreekAncient},
    {"chi", Cmp::LanguageChinese},
    {"jpn", Cmp::LanguageJapanese},
    {"rum", Cmp::LanguageRomanian},
    {"srp", Cmp::LanguageSerbian},
    {"slv", Cmp::LanguageSlovenian},
    {"slo", Cmp::LanguageSlovak},
    {"vie", Cmp::LanguageVietnamese},
};

}  // namespace

QString InterfaceLanguageName(const TLanguage *row) {
  if (row == nullptr)
    return {};
  for (const TNamedLanguage &named : kNamedLanguages)
    if (std::strcmp(row->ISO639_2B, named.code) == 0)
      return GetCmpText(named.caption);
  return LanguageRowName(row);
}

}  // namespace quillon
