/*
 * Pins the conversions between legacy ISO 639 language codes with ISO 3166-1 countries and BCP 47
 * tags, in both directions. The functions under test write their results into lists passed by
 * reference, so each test prepares lists, makes the call and compares contents as well as order.
 * The country list travels by pointer and may be null. Table rows share one assertion and
 * therefore print their input, which tells them apart on failure.
 */
#include "model/language/LanguageCodes.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillon;

TEST(LanguageCodeConversion, ISO639ToBCP47CodeMapsEveryIso639Form) {
  // A code without a table row comes back as it was, so xyz stays xyz and the non-ASCII entry is
  // not damaged. The withdrawn codes scr, scc and mol still reach hr, sr and ro.
  const struct {
    const char *code, *expected;
  } cases[] = {
      {"ger", "de"},  {"deu", "de"}, {"DE", "de"},   {"GER", "de"},  {"fre", "fr"},
      {"mol", "ro"},  {"scr", "hr"}, {"scc", "sr"},  {"und", "und"}, {"zxx", "zxx"},
      {"xyz", "xyz"}, {"", ""},      {"gsw", "gsw"}, {"chi", "zh"},  {"Ünï", "Ünï"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ISO639ToBCP47Code(QString::fromUtf8(c.code)), QString::fromUtf8(c.expected)) << c.code;
}

TEST(LanguageCodeConversion, MergeCombinesEveryLanguageWithEveryCountryOnce) {
  QStringList tags;
  QStringList languages{"ger", "eng"};
  QStringList countries{"de", "at"};
  MergeLegacyLanguagesIntoTags(tags, languages, &countries, false);
  // Languages form the outer loop and countries the inner one: ger gives de-DE and de-AT before
  // eng gives its pair.
  EXPECT_EQ(tags, (QStringList{"de-DE", "de-AT", "en-DE", "en-AT"}));
  // Merging the same input again must add nothing. Only now does the clear flag empty both source
  // lists.
  MergeLegacyLanguagesIntoTags(tags, languages, &countries, true);
  EXPECT_EQ(tags, (QStringList{"de-DE", "de-AT", "en-DE", "en-AT"}));
  EXPECT_TRUE(languages.isEmpty());
  EXPECT_TRUE(countries.isEmpty());
}

TEST(LanguageCodeConversion, MergeWithoutCountriesAddsLanguagesAndSkipsInvalidOnes) {
  QStringList tags{"EN"};
  // Here eng becomes en, which equals the EN already present when case is ignored, so the old
  // spelling stays and nothing is added. The unknown qqqq and the empty entry are skipped.
  QStringList languages{"ger", "eng", "qqqq", "", "fre"};
  QStringList noCountries;
  MergeLegacyLanguagesIntoTags(tags, languages, &noCountries, false);
  EXPECT_EQ(tags, (QStringList{"EN", "de", "fr"}));
  EXPECT_EQ(languages.size(), 5);  // kept without the clear flag

  QStringList more{"ita"};
  MergeLegacyLanguagesIntoTags(tags, more, nullptr, true);
  EXPECT_EQ(tags.last(), "it");
  EXPECT_TRUE(more.isEmpty());
}

TEST(LanguageCodeConversion, MergeKeepsLanguageWhenCountryIsUnknown) {
  // "uk" is no ISO 3166-1 code (the United Kingdom is GB); the language must survive it.
  QStringList tags;
  QStringList languages{"eng"};
  QStringList countries{"uk"};
  MergeLegacyLanguagesIntoTags(tags, languages, &countries, true);
  EXPECT_EQ(tags, QStringList{"en"});
  EXPECT_TRUE(languages.isEmpty());

  QStringList mixedTags;
  // For ger, uk falls back to plain de and ch gives de-CH. The unknown xyz yields no tag with
  // either country.
  QStringList mixedLanguages{"ger", "xyz"};
  QStringList mixedCountries{"uk", "ch"};
  MergeLegacyLanguagesIntoTags(mixedTags, mixedLanguages, &mixedCountries, false);
  EXPECT_EQ(mixedTags, (QStringList{"de", "de-CH"}));
}

TEST(LanguageCodeConversion, LegacyLanguagesFromTags) {
  const struct {
    // Repeats collapse to one entry, and unparsable or private-use tags add nothing. An area
    // number such as 419 has no country code, so es-419 leaves only spa.
    QStringList tags;
    QStringList languages;
    QStringList countries;
  } cases[] = {
      {{"de", "de-CH", "gsw"}, {"ger", "gsw"}, {"ch"}},
      {{"fr-CA"}, {"fre"}, {"ca"}},
      {{"es-419"}, {"spa"}, {}},
      {{"he"}, {"heb"}, {}},
      {{"iw"}, {"und"}, {}},
      {{"x-abc", "i-klingon", "", "not a tag"}, {}, {}},
      {{"de-DE", "DE-de"}, {"ger"}, {"de"}},
      {{"de-UK"}, {"ger"}, {}},  // the language row was found before the region failed
      // The legacy elements take ISO 639-2 codes only (mkvmerge refuses others): a language of
      // ISO 639-3 is that of its extended-language prefix, or undetermined.
      {{"zh-yue", "yue", "ase"}, {"chi", "sgn"}, {}},
      {{"aaa", "swg"}, {"und"}, {}},
      {{"qab"}, {"qab"}, {}},
  };
  for (const auto &c : cases) {
    // The stale entries prove that old contents are replaced, even when a row expects empty lists.
    QStringList languages{"stale"};
    QStringList countries{"stale"};
    LegacyLanguagesFromTags(c.tags, languages, &countries);
    EXPECT_EQ(languages, c.languages) << c.tags.join(',').toStdString();
    EXPECT_EQ(countries, c.countries) << c.tags.join(',').toStdString();
  }
  QStringList languages;
  LegacyLanguagesFromTags({"de-CH"}, languages, nullptr);
  EXPECT_EQ(languages, QStringList{"ger"});
}

// A tag without a language gives empty text here, not und.
TEST(LanguageCodeConversion, LegacyLanguageOfTag) {
  EXPECT_EQ(LegacyLanguageOfTag("x-abc"), "");
  EXPECT_EQ(LegacyLanguageOfTag("i-klingon"), "");
  EXPECT_EQ(LegacyLanguageOfTag("zh-yue"), "chi");
  EXPECT_EQ(LegacyLanguageOfTag("de-Latn-CH"), "ger");
  EXPECT_EQ(LegacyLanguageOfTag(""), "");
}

TEST(LanguageCodeConversion, NormalizeLanguageTagAndList) {
  EXPECT_EQ(NormalizeLanguageTag("EN-us"), "en-US");
  EXPECT_EQ(NormalizeLanguageTag("GER-ch"), "de-CH");
  EXPECT_EQ(NormalizeLanguageTag("xx-invalid-tag"), "");
  EXPECT_EQ(NormalizeLanguageTag(""), "");

  QStringList list{"old"};
  NormalizeLanguageTagList("EN-us,xx-invalid-tag,de", list);
  EXPECT_EQ(list, (QStringList{"en-US", "de"}));
  NormalizeLanguageTagList("", list);
  EXPECT_TRUE(list.isEmpty());
  // Blanks and quotes around an entry are stripped, and the empty entries between or after commas
  // vanish.
  NormalizeLanguageTagList(" fr , \"it\",,ja ,", list);
  EXPECT_EQ(list, (QStringList{"fr", "it", "ja"}));
}
