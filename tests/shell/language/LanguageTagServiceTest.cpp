// The language-tag service without its dialog: display texts, names, favourites and options
// round trip through Quillon.ini, and the translation of the language-tag texts.
#include <QDir>

#include "headless/texts/LanguageSwitch.h"
#include "services/language/LanguageTagSettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/language/LanguageTagService.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon::test {
namespace {

// Checks the language-tag service through free functions over shared state, with no dialog open:
// options set by a test or read from the settings file decide what the display functions return.
// The file tests call ReadSettings, look at the lists and options, then compare the whole BCP47
// section after WriteSettings, so key names and key order count as much as the values. The
// translation test puts a po file in the test home before it switches the language. The fixture
// has no fields of its own; it only reads the file back and resets the translation folder.
class LanguageTagServiceTest : public ShellTest {
protected:
  // The folder is not held by this fixture, so it would outlast the test that set it. It is put
  // back before the base class takes down its own part.
  void TearDown() override {
    SetTranslationFolder(QString());
    ShellTest::TearDown();
  }
  // Reads the file anew at each call, so a call after WriteSettings or writeFile sees the new
  // text.
  QString fileText() const { return QString::fromUtf8(readFile(ProgramFolders().SettingsFile)); }
  // The lines of one section of the settings file.
  QString sectionText(const QString &section) const {
    const QString text = fileText();
    const qsizetype start = text.indexOf(QLatin1Char('[') + section + QLatin1Char(']'));
    if (start < 0)
      return {};
    // The cut is made before the line break that stands directly in front of the next header. With
    // a blank line between sections the result therefore still ends in one line break, as it does
    // for the last section, where -1 takes the rest of the file.
    const qsizetype end = text.indexOf(QLatin1String("\r\n["), start);
    return text.mid(start, end < 0 ? -1 : end - start);
  }
};

// One tag with its expected text for each setting of the codes-first option. Two empty texts mean
// that the tag has no display text at all.
struct DisplayCase {
  const char *tag;
  const char *nameFirst;
  const char *codesFirst;
};

TEST_F(LanguageTagServiceTest, TagDisplayTextsNameTheLanguageOrWhatStandsForIt) {
  const DisplayCase cases[] = {
      {"de", "German (de)", "de German"},
      {"de-CH", "German (de-CH)", "de-CH German"},
      {"GER-ch", "German (GER-ch)", "GER-ch German"},  // the tag as given
      {"zh-yue", "Chinese (zh-yue)", "zh-yue Chinese"},
      {"und", "Undetermined (und)", "und Undetermined"},
      {"i-klingon", "Klingon (i-klingon)", "i-klingon Klingon"},
      {"x-abc", "Private use (x-abc)", "x-abc Private use"},
      {"de-x-abc", "German (de-x-abc)", "de-x-abc German"},
      {"xx-invalid-tag", "", ""},
      {"", "", ""},
  };
  // The option is set before each check because it stays set from one call to the next; without
  // the first call, the second row would start with the codes first.
  for (const DisplayCase &c : cases) {
    SCOPED_TRACE(c.tag);
    SetCodesAtFirstPlace(false);
    EXPECT_EQ(LanguageTagDisplayText(QString::fromUtf8(c.tag)), QString::fromUtf8(c.nameFirst));
    SetCodesAtFirstPlace(true);
    EXPECT_EQ(LanguageTagDisplayText(QString::fromUtf8(c.tag)), QString::fromUtf8(c.codesFirst));
  }
}

// One language code with its expected texts. With subtagOnly the older three-letter code is left
// out: "ger" gives "de" and not "de,ger".
struct CodeCase {
  const char *code;
  bool subtagOnly;
  const char *nameFirst;
  const char *codesFirst;
};

TEST_F(LanguageTagServiceTest, CodeDisplayTextsWithAndWithoutTheLegacyCode) {
  // Any spelling of a code leads to the same entry, so "DEU" also shows "de,ger". A code with no
  // second form, such as "grc", stands alone even when both are asked for. An unknown code such as
  // "xyz" comes back as it is, unlike an invalid tag, which gives an empty text.
  const CodeCase cases[] = {
      {"ger", false, "German (de,ger)", "de,ger German"},
      {"ger", true, "German (de)", "de German"},
      {"DEU", false, "German (de,ger)", "de,ger German"},
      {"fre", false, "French (fr,fre)", "fr,fre French"},
      {"grc", false, "Greek (ancient to 1453) (grc)", "grc Greek (ancient to 1453)"},
      {"gsw", true, "Swiss German, Alemannic, Alsatian (gsw)", "gsw Swiss German, Alemannic, Alsatian"},
      {"iw", false, "Hebrew (iw)", "iw Hebrew"},
      {"mol", true, "Romanian, Moldavian, Moldovan (ro)", "ro Romanian, Moldavian, Moldovan"},
      {"xyz", false, "xyz", "xyz"},
  };
  for (const CodeCase &c : cases) {
    SCOPED_TRACE(c.code);
    SetCodesAtFirstPlace(false);
    EXPECT_EQ(LanguageCodeDisplayText(QString::fromUtf8(c.code), c.subtagOnly),
              QString::fromUtf8(c.nameFirst));
    SetCodesAtFirstPlace(true);
    EXPECT_EQ(LanguageCodeDisplayText(QString::fromUtf8(c.code), c.subtagOnly),
              QString::fromUtf8(c.codesFirst));
  }
}

// The second argument tells whether the text is read as a whole tag (true) or as a bare code
// (false). That is why "de-CH" has a name in the first check and none in the fourth. A private-use
// tag has no language name either, although its display text says "Private use".
TEST_F(LanguageTagServiceTest, LanguageNameOfATagOrACode) {
  EXPECT_EQ(LanguageNameOf(QStringLiteral("de-CH"), true), QStringLiteral("German"));
  EXPECT_EQ(LanguageNameOf(QStringLiteral("ger"), false), QStringLiteral("German"));
  EXPECT_EQ(LanguageNameOf(QStringLiteral("und"), true), QStringLiteral("Undetermined"));
  EXPECT_TRUE(LanguageNameOf(QStringLiteral("de-CH"), false).isEmpty());  // no code
  EXPECT_TRUE(LanguageNameOf(QStringLiteral("x-abc"), true).isEmpty());
  // "UK" is not a valid region code, and one bad part leaves the whole tag without a name, even
  // though "de" alone has one.
  EXPECT_TRUE(LanguageNameOf(QStringLiteral("de-UK"), true).isEmpty());
}

TEST_F(LanguageTagServiceTest, WithoutADialogTheResultIsEmptyAndTheBoundsAreTheStoredOnes) {
  EXPECT_TRUE(GetBCP47DialogResult().isEmpty());
  EXPECT_EQ(BCP47Dialog(), nullptr);
  // Only two of the four bounds are changed, so the getters must give 31 and 600 for these and the
  // defaults 200 and 600 for top and width.
  LanguageTagSettings().FormLeft = 31;
  LanguageTagSettings().FormHeight = 600;
  EXPECT_EQ(GetBCP47FormLeft(), 31);
  EXPECT_EQ(GetBCP47FormTop(), 200);
  EXPECT_EQ(GetBCP47FormHeight(), 600);
  EXPECT_EQ(GetBCP47FormWidth(), 600);
  // A dialog service that shows no dialogs answers as cancelled.
  scriptDialogs();
  EXPECT_EQ(PickLanguageFromDialog(), nullptr);
  EXPECT_TRUE(GetBCP47DialogResult().isEmpty());
}

// The stored lists and the rows offered by the dialog are kept apart: unknown entries survive
// reading and writing, but get no row. Of "gsw,nope,de" three are stored and two are listed.
TEST_F(LanguageTagServiceTest, FavouritesAndOptionsRoundTripThroughTheSettingsFile) {
  writeFile(ProgramFolders().SettingsFile,
            "[Quillon]\r\n"
            "[BCP47]\r\nFormLeft=12\r\nFormTop=34\r\nFormHeight=520\r\nFormWidth=640\r\n"
            "CodesAtFirstPlace=1\r\nLangIETFFavs=de-CH,fr,xx-invalid,sr-Latn\r\n"
            "LanguageFavs=gsw,nope,de\r\nLanguagesOftenOnly=1\r\nUse_ISO639_3_and_5=1\r\n"
            "RegionFavs=CH,419\r\nRegionsOftenOnly=1\r\nNormalizationAuto=2\r\n");
  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_EQ(LangIETFFavs(), (QStringList{"de-CH", "fr", "xx-invalid", "sr-Latn"}));  // as stored
  EXPECT_EQ(LanguageFavs(), (QStringList{"gsw", "nope", "de"}));
  ASSERT_EQ(FavouriteLanguageRows().size(), 2);  // the dialog lists the known ones
  EXPECT_EQ(LanguageSubtagOf(FavouriteLanguageRows().at(0)), QStringLiteral("gsw"));
  ASSERT_EQ(FavouriteRegionRows().size(), 2);
  EXPECT_EQ(RegionSubtagOf(FavouriteRegionRows().at(1)), QStringLiteral("419"));
  EXPECT_TRUE(GetCodesAtFirstPlace());
  EXPECT_TRUE(GetLanguagesOftenOnly());
  EXPECT_TRUE(GetUseISO639_3_and_5());
  EXPECT_TRUE(GetRegionsOftenOnly());
  EXPECT_EQ(GetNormalizationAuto(), 2);
  EXPECT_EQ(GetBCP47FormLeft(), 12);
  // Letter case does not matter, but the whole tag has to match: "DE-ch" finds "de-CH", while "de"
  // alone does not.
  EXPECT_TRUE(IsLangIETFFavorite(QStringLiteral("DE-ch")));
  EXPECT_FALSE(IsLangIETFFavorite(QStringLiteral("de")));

  // The list is changed in place through the returned reference, and the added "it" must turn up
  // at the end of the written line.
  LangIETFFavs().append(QStringLiteral("it"));
  SetIETFOldCodes(true);  // not kept
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(sectionText(QStringLiteral("BCP47")),
            QStringLiteral("[BCP47]\r\nFormLeft=12\r\nFormTop=34\r\nFormHeight=520\r\nFormWidth=640\r\n"
                           "CodesAtFirstPlace=1\r\nLangIETFFavs=de-CH,fr,xx-invalid,sr-Latn,it\r\n"
                           "LanguageFavs=gsw,nope,de\r\nLanguagesOftenOnly=1\r\nUse_ISO639_3_and_5=1\r\n"
                           "RegionFavs=CH,419\r\nRegionsOftenOnly=1\r\nNormalizationAuto=2\r\n"));

  // A second start reads back what was written; a lone "," keeps the list as it is.
  ResetLanguageTagService();
  // A list that is neither the default nor the stored one makes the lone comma's effect visible:
  // reading it as an empty list or falling back to the defaults would not leave "fr".
  SetLanguageFavs(QStringLiteral("fr"));
  writeFile(ProgramFolders().SettingsFile,
            fileText()
                .replace(QStringLiteral("LanguageFavs=gsw,nope,de"), QStringLiteral("LanguageFavs=,"))
                .replace(QStringLiteral("NormalizationAuto=2"), QStringLiteral("NormalizationAuto=7"))
                .toUtf8());
  ASSERT_TRUE(ReadSettings().isEmpty());
  // Four stored tags plus the appended "it" make five.
  EXPECT_EQ(LangIETFFavs().size(), 5);
  EXPECT_EQ(LanguageFavs(), QStringList{QStringLiteral("fr")});
  EXPECT_EQ(GetNormalizationAuto(), 0);  // no such choice
  EXPECT_FALSE(GetIETFOldCodes());
}

// No settings file is written first, so reading must succeed without one, and the first write must
// put down every key with its default.
TEST_F(LanguageTagServiceTest, AFreshHomeGetsTheDefaults) {
  ASSERT_TRUE(ReadSettings().isEmpty());
  EXPECT_EQ(LangIETFFavs(), (QStringList{"en", "de", "it"}));
  EXPECT_EQ(LanguageFavs(), (QStringList{"en", "de", "fr", "it", "es", "zh"}));
  EXPECT_EQ(RegionFavs(), (QStringList{"us", "de"}));
  ASSERT_TRUE(WriteSettings());
  EXPECT_EQ(
      sectionText(QStringLiteral("BCP47")),
      QStringLiteral("[BCP47]\r\nFormLeft=200\r\nFormTop=200\r\nFormHeight=510\r\nFormWidth=600\r\n"
                     "CodesAtFirstPlace=0\r\nLangIETFFavs=en,de,it\r\nLanguageFavs=en,de,fr,it,es,zh\r\n"
                     "LanguagesOftenOnly=0\r\nUse_ISO639_3_and_5=0\r\nRegionFavs=us,de\r\n"
                     "RegionsOftenOnly=0\r\nNormalizationAuto=0\r\n"));
}

TEST_F(LanguageTagServiceTest, TextsFollowTheTranslationOfTheInterfaceLanguage) {
  const QString folder = QDir(home()).filePath(QStringLiteral("languages"));
  QDir().mkpath(folder);
  // The header entry names UTF-8 as the charset, which the umlaut in the last text depends on.
  // Only two texts are translated, so the others show what happens without an entry.
  writeFile(QDir(folder).filePath(QStringLiteral("bcp_47_rs.de.po")),
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "#: bcp_47_rs.rsundetermined\nmsgid \"Undetermined\"\nmsgstr \"Unbestimmt\"\n\n"
            "msgid \"The value '%s' is not a valid ISO 3166-1 country code.\"\n"
            "msgstr \"Der Wert '%s' ist kein ISO-3166-1-Ländercode.\"\n");
  // Has to come before SetLanguage, so that the switch to German finds the po file in this folder.
  SetTranslationFolder(folder);
  {
    const GettextReadScope reading;
    SetLanguage(QStringLiteral("de"));
    TranslateBCP47Form();
  }
  // The translated name goes into the same pattern as the English one; the code in brackets is
  // untouched.
  EXPECT_EQ(LanguageTagDisplayText(QStringLiteral("und")), QStringLiteral("Unbestimmt (und)"));
  // The '%s' of the translated message is filled with the part that was refused, here "UK".
  EXPECT_EQ(ParseLanguageTag(QStringLiteral("de-UK"))->ParserError,
            QStringLiteral("Der Wert 'UK' ist kein ISO-3166-1-Ländercode."));
  EXPECT_EQ(Bcp47DialogText(QStringLiteral("rslbl_language"), QStringLiteral("Language:")),
            QStringLiteral("Language:"));  // untranslated texts stay English

  {
    const GettextReadScope reading;
    SetLanguage(QStringLiteral("en"));
    TranslateBCP47Form();
  }
  // Going back to English must bring back the built-in name, so the German text may not stick
  // after the switch.
  EXPECT_EQ(LanguageTagDisplayText(QStringLiteral("und")), QStringLiteral("Undetermined (und)"));
}

}  // namespace
}  // namespace quillon::test
