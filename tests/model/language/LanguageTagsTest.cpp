/*
 * Checks the BCP 47 parser, its message texts and the static subtag tables behind them. Parser
 * tests feed a string to ParseLanguageTag and inspect the returned object: validity, normalized
 * tag, canonical and extended-language forms, warnings and error. Table tests walk the arrays
 * directly and hold them to a fixed row order, sorted blocks, exact counts and unique codes.
 * Lookups are then compared by row address, so several spellings must lead to the same row. A
 * change to the table data usually has to be matched by the counts and indexes here.
 */
#include "model/language/LanguageTags.h"

#include <QRandomGenerator>
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>

using namespace quillon;

namespace {

// Expected messages go through the production formatter, so the parser tests prove which message
// was chosen and with which arguments. The wording itself is checked against literals in the
// format test further down.
QString rs(Bcp47Text id, const QStringList &args = {}) {
  return FormatBcp47Text(id, args);
}

// One input with its expected results. The warnings are compared as a list, so their order counts
// too.
struct ValidCase {
  const char *input;
  const char *tag;
  const char *canonical;
  const char *extLangForm;
  QStringList warnings;
};

}  // namespace

TEST(LanguageTagParser, ValidTagsGiveTagTextCanonicalAndExtLangForms) {
  // Rows expect this warning exactly where the canonical form differs from the tag: zh-yue gets it
  // because its canonical form is yue, while yue alone does not.
  const auto canonical = [](const char *form) { return rs(Bcp47Text::rswarncanonical, {form}); };
  // Warnings leave a tag valid: de-CH-1901 passes although 1901 is registered for the prefix de.
  // The canonical form replaces deprecated subtags and sorts extensions by their singleton, so
  // de-u-cd-t-ab becomes de-t-ab-u-cd. A replacement can also remove its neighbour: with heploc,
  // the preceding hepburn goes as well and alalc97 remains. Three-letter input is shortened in the
  // tag itself, as GER-ch becomes de-CH, without any warning.
  const ValidCase cases[] = {
      {"de", "de", "de", "de", {}},
      {"GER-ch", "de-CH", "de-CH", "de-CH", {}},
      {"DEU", "de", "de", "de", {}},
      {"eng-US", "en-US", "en-US", "en-US", {}},
      {"aaa", "aaa", "aaa", "aaa", {rs(Bcp47Text::rswarninglanguagetag, {"aaa"})}},
      {"qaa", "qaa", "qaa", "qaa", {}},
      {"qbp", "qbp", "pt-BR", "pt-BR", {rs(Bcp47Text::rswarninglanguagetag, {"qbp"}), canonical("pt-BR")}},
      {"zh-yue", "zh-yue", "yue", "zh-yue", {canonical("yue")}},
      {"yue", "yue", "yue", "zh-yue", {rs(Bcp47Text::rswarninglanguagetag, {"yue"})}},
      {"en-Latn", "en-Latn", "en-Latn", "en-Latn", {rs(Bcp47Text::rswarnsuppressscript, {"Latn", "en"})}},
      {"ru-latn-RU", "ru-Latn-RU", "ru-Latn-RU", "ru-Latn-RU", {}},
      {"de-276", "de-276", "de-276", "de-276", {}},
      {"es-419", "es-419", "es-419", "es-419", {}},
      {"de-BU",
       "de-BU",
       "de-MM",
       "de-MM",
       {rs(Bcp47Text::rswarndeprecatedregion, {"BU"}), canonical("de-MM")}},
      {"de-DD",
       "de-DD",
       "de-DE",
       "de-DE",
       {rs(Bcp47Text::rswarndeprecatedregion, {"DD"}), canonical("de-DE")}},
      {"de-1901", "de-1901", "de-1901", "de-1901", {}},
      {"de-CH-1901",
       "de-CH-1901",
       "de-CH-1901",
       "de-CH-1901",
       {rs(Bcp47Text::rswarnvariantprefix, {"1901", "de"})}},
      {"sl-rozaj-1994", "sl-rozaj-1994", "sl-rozaj-1994", "sl-rozaj-1994", {}},
      {"ja-Latn-hepburn-heploc",
       "ja-Latn-hepburn-heploc",
       "ja-Latn-alalc97",
       "ja-Latn-alalc97",
       {rs(Bcp47Text::rswarndeprecatedvariant, {"heploc"}), canonical("ja-Latn-alalc97")}},
      {"de-u-co-phonebk", "de-u-co-phonebk", "de-u-co-phonebk", "de-u-co-phonebk", {}},
      {"de-u-cd-t-ab", "de-u-cd-t-ab", "de-t-ab-u-cd", "de-t-ab-u-cd", {canonical("de-t-ab-u-cd")}},
      {"i-klingon",
       "i-klingon",
       "tlh",
       "tlh",
       {rs(Bcp47Text::rswarndeprecatedgrandfathered, {"i-klingon"}), canonical("tlh")}},
      {"I-KLINGON",
       "i-klingon",
       "tlh",
       "tlh",
       {rs(Bcp47Text::rswarndeprecatedgrandfathered, {"i-klingon"}), canonical("tlh")}},
      {"i-default", "i-default", "i-default", "i-default", {}},
      {"zh-min-nan",
       "zh-min-nan",
       "nan",
       "zh-nan",
       {rs(Bcp47Text::rswarndeprecatedgrandfathered, {"zh-min-nan"}), canonical("nan")}},
      {"sgn-BR", "sgn-BR", "bzs", "sgn-bzs", {canonical("bzs")}},
      {"iw",
       "iw",
       "he",
       "he",
       {rs(Bcp47Text::rswarninglanguagetag, {"iw"}), rs(Bcp47Text::rswarndeprecatedlang, {"iw"}),
        canonical("he")}},
      {"x-my-tag", "x-my-tag", "x-my-tag", "x-my-tag", {}},
      {"de-x-Abc", "de-x-Abc", "de-x-Abc", "de-x-Abc", {}},
      {"scr", "hr", "hr", "hr", {}},
      {"scc", "sr", "sr", "sr", {}},
      {"mol", "ro", "ro", "ro", {}},
      {"mo",
       "mo",
       "ro",
       "ro",
       {rs(Bcp47Text::rswarninglanguagetag, {"mo"}), rs(Bcp47Text::rswarndeprecatedlang, {"mo"}),
        canonical("ro")}},
  };
  for (const ValidCase &c : cases) {
    SCOPED_TRACE(c.input);
    const auto tag = ParseLanguageTag(QString::fromUtf8(c.input));
    EXPECT_TRUE(tag->Valid);
    EXPECT_EQ(tag->ParserError, "");
    EXPECT_EQ(tag->Tag, c.tag);
    // The text composed from the parts must agree with the tag stored by the parser.
    EXPECT_EQ(tag->GetTagText(), c.tag);
    EXPECT_EQ(tag->CanonicalForm, c.canonical);
    EXPECT_EQ(tag->ExtLangForm, c.extLangForm);
    EXPECT_EQ(tag->Warnings, c.warnings);
    // The information text depends on the extended-language form differing from the tag in more
    // than case. For yue that form is zh-yue, so it is announced; for zh-yue both are equal and
    // the text stays empty, even though the canonical form differs.
    const bool informs = QString(c.extLangForm).toLower() != QString(c.tag).toLower();
    EXPECT_EQ(tag->Information, informs ? rs(Bcp47Text::rsinfoextlangform, {c.extLangForm}) : QString());
  }
}

TEST(LanguageTagParser, InvalidTagsGiveTheirErrorText) {
  // Text that does not even have the shape of a tag gets this one general message, whatever its
  // defect.
  const QString structure = rs(Bcp47Text::rsnovalidbcpstructure);
  // Rows below the structure errors have an acceptable shape and fail on a subtag's value.
  // Messages quote the input's own spelling, so XYZ is reported in capitals. The repeated -abcde
  // input is 2 + 170 * 6 = 1022 characters long and must fail at its first variant, not on
  // structure. A second singleton is found regardless of case and distance: T-ef collides with
  // t-ab although u-cd stands between them. A trailing newline counts as part of the text and
  // makes it invalid.
  const struct {
    QString input;
    QString error;
  } cases[] = {
      {"", structure},
      {"de_DE", structure},
      {"de-DE-", structure},
      {"-", structure},
      {"---", structure},
      {"de\n", structure},
      {"de-DE\n", structure},
      {QString::fromUtf8("dé"), structure},
      {QString::fromUtf8("日本語"), structure},
      {QString(1000, QLatin1Char('a')), structure},
      {QString("de") + QString("-abcde").repeated(170), rs(Bcp47Text::rsnovalidvariantcode, {"abcde"})},
      {"xyz", rs(Bcp47Text::rsnovalidlanguagecode, {"xyz"})},
      {"XYZ-DE", rs(Bcp47Text::rsnovalidlanguagecode, {"XYZ"})},
      {"abcd", rs(Bcp47Text::rsnosupportlanguage4letter)},
      {"abcdefg", rs(Bcp47Text::rsnosupportlanguage5_8letter)},
      {"ar-yue", rs(Bcp47Text::rsnovalidextlangprefix, {"yue", "zh"})},
      {"zh-abc", rs(Bcp47Text::rsnovalidextlangcode, {"abc"})},
      {"de-Abcd", rs(Bcp47Text::rsnovalidscriptcode, {"Abcd"})},
      {"de-000", rs(Bcp47Text::rsnovalidregionnumber, {"000"})},
      {"de-999", rs(Bcp47Text::rsnovalidregionnumber, {"999"})},
      {"de-UK", rs(Bcp47Text::rsnovalidregioncode, {"UK"})},
      {"de-abcdef", rs(Bcp47Text::rsnovalidvariantcode, {"abcdef"})},
      {"de-1901-1901", rs(Bcp47Text::rserrorvariantdouble, {"1901"})},
      {"de-a-bcd", rs(Bcp47Text::rsnovalidextensionsid, {"a"})},
      {"de-1-abc", rs(Bcp47Text::rsnovalidextensionsid, {"1"})},
      {"de-t-ab-t-cd", rs(Bcp47Text::rsextensionsidduplicated, {"t-ab", "t-cd", "t"})},
      {"de-t-ab-u-cd-T-ef", rs(Bcp47Text::rsextensionsidduplicated, {"t-ab", "T-ef", "t"})},
  };
  for (const auto &c : cases) {
    // Shortened because some inputs run to about a thousand characters.
    SCOPED_TRACE(c.input.left(40).toStdString());
    const auto tag = ParseLanguageTag(c.input);
    EXPECT_FALSE(tag->Valid);
    EXPECT_EQ(tag->ParserError, c.error);
  }
}

TEST(LanguageTagParser, StopKeepsWhatWasFoundBefore) {
  // Parsing runs from left to right and stops at UK, which is no region. Language and script, with
  // the script warning, were stored before that and stay readable on the invalid result.
  const auto tag = ParseLanguageTag("ger-Latn-UK");
  EXPECT_FALSE(tag->Valid);
  // A null row ends the test here, before the fields that depend on it are compared.
  ASSERT_NE(tag->LanguageRow, nullptr);
  EXPECT_EQ(tag->Language, "de");
  EXPECT_EQ(tag->Script, "Latn");
  EXPECT_EQ(tag->RegionRow, nullptr);
  EXPECT_EQ(tag->Warnings, QStringList{rs(Bcp47Text::rswarnsuppressscript, {"Latn", "de"})});
}

TEST(LanguageTagParser, ComponentsOfAFullTag) {
  // Takes each kind of part after the language in its required order: script, region, variants,
  // extension, private use.
  const auto tag = ParseLanguageTag("sl-Latn-IT-rozaj-biske-u-co-phonebk-x-One-two");
  ASSERT_TRUE(tag->Valid) << tag->ParserError.toStdString();
  EXPECT_EQ(tag->Variants, (QStringList{"rozaj", "biske"}));
  // The size is asserted first because the next line indexes the second row.
  ASSERT_EQ(tag->VariantRows.size(), 2);
  EXPECT_STREQ(tag->VariantRows[1]->Code, "biske");
  // An extension is kept as one string including its singleton, whereas the private-use list
  // leaves out the x.
  EXPECT_EQ(tag->Extensions, QStringList{"u-co-phonebk"});
  // Private-use subtags keep the case they were typed in, so One stays capitalized.
  EXPECT_EQ(tag->PrivateUse, (QStringList{"One", "two"}));
  EXPECT_EQ(tag->Tag, "sl-Latn-IT-rozaj-biske-u-co-phonebk-x-One-two");

  // A tag may consist of private use alone. It is valid without a language row, and only its
  // leading X is lowered.
  const auto privateOnly = ParseLanguageTag("X-my-tag");
  EXPECT_TRUE(privateOnly->Valid);
  EXPECT_EQ(privateOnly->PrivateUse, (QStringList{"my", "tag"}));
  EXPECT_EQ(privateOnly->LanguageRow, nullptr);
  EXPECT_EQ(privateOnly->Tag, "x-my-tag");
}

TEST(LanguageTagParser, GetTagTextComposesAndDropsQuotes) {
  // Filled by hand instead of by the parser, so nothing here has been looked up or validated.
  TLanguageBCP47 tag;
  tag.Language = "de";
  tag.Script = "latn";
  tag.Region = "ch";
  // The empty variant must not leave a doubled or trailing hyphen in the text.
  tag.SetVariants({"1901", ""});
  EXPECT_EQ(tag.GetTagText(), "de-Latn-CH-1901");
  // The script was assigned as latn and now reads Latn, so the normalized case has reached the
  // field and not just the returned text.
  EXPECT_EQ(tag.Script, "Latn");
  // The quotation mark is removed from the composed text, turning a"b into ab.
  tag.SetPrivateUse({"a\"b"});
  EXPECT_EQ(tag.GetTagText(), "de-Latn-CH-1901-x-ab");
  // Setting a row also sets the subtag, here the two-letter fr for the row found by fre. A null
  // row clears the subtag again.
  tag.SetLanguageRow(FindISO639Language("fre"));
  EXPECT_EQ(tag.Language, "fr");
  tag.SetLanguageRow(nullptr);
  EXPECT_EQ(tag.Language, "");
  // A grandfathered tag stands for the whole: script, region, variant and private use are still
  // set but no longer appear.
  tag.Grandfathered = "i-mingo";
  EXPECT_EQ(tag.GetTagText(), "i-mingo");
}

TEST(LanguageTagParser, RandomTextNeverCrashes) {
  // Pieces that the structure accepts in many combinations, joined at random.
  const char *pieces[] = {"de", "-",  "x", "zh",      "yue", "Latn", "419", "DE",        "1901", "u", "t",
                          "co", "ab", "i", "klingon", "--",  "é",    "0",   "abcdefghi", "\"",   " ", "\n"};
  // The fixed seed repeats the same 2000 inputs on each run, so a failure can be reproduced.
  QRandomGenerator random(47);
  for (int round = 0; round < 2000; ++round) {
    QString input;
    // The bound is exclusive, giving 0 to 11 pieces; zero makes the empty input part of the test.
    const int count = random.bounded(12);
    for (int i = 0; i < count; ++i)
      input += QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
    const auto tag = ParseLanguageTag(input);
    // Two rules hold for any input: the normalized tag of a valid one must itself parse as valid,
    // and an invalid one must come with an error text.
    if (tag->Valid)
      EXPECT_TRUE(ParseLanguageTag(tag->Tag)->Valid) << input.toStdString();
    else
      EXPECT_FALSE(tag->ParserError.isEmpty()) << input.toStdString();
  }
}

TEST(LanguageTagTexts, FormatFillsPositionalAndSequentialPlaceholders) {
  EXPECT_EQ(rs(Bcp47Text::rsnovalidextlangprefix, {"yue", "zh"}),
            "The extended language 'yue' can be used only with the prefix 'zh'.");
  EXPECT_EQ(rs(Bcp47Text::rsnovalidlanguagecode, {"xyz"}),
            "The value 'xyz' is not a valid ISO 639 language code.");
  // A missing argument leaves its placeholder empty instead of showing placeholder characters.
  EXPECT_EQ(rs(Bcp47Text::rsnovalidlanguagecode), "The value '' is not a valid ISO 639 language code.");
  EXPECT_EQ(rs(Bcp47Text::rsextensionsidduplicated, {"t-ab", "t-cd", "t"}),
            "The Extensions 't-ab' and 't-cd' start with the same identifier 't', which is invalid.");
}

// ---- the tables ------------------------------------------------------------------------------

namespace {

// Null and zero-length text both count as an absent column.
bool textEmpty(const char *text) {
  return text == nullptr || *text == '\0';
}

// Looks for the first neighbouring pair that is not in rising order and succeeds if there is none.
// Equality counts as a fault, so the keys aa, ab, ab fail on the last pair; this also rules out
// duplicates. An empty span passes. The key must return a non-null string, since strcmp reads it,
// and the order is by byte.
template <typename Row, typename Key>
bool strictlyAscending(std::span<const Row> rows, Key key) {
  return std::adjacent_find(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
           return std::strcmp(key(a), key(b)) >= 0;
         }) == rows.end();
}

}  // namespace

TEST(LanguageTables, LeadingAndTrailingLanguageRowsAreFixed) {
  // The first 32 rows stand in this hand-made order, not alphabetically, and other tests address
  // them by index. The third column is filled only where the terminological code differs from the
  // bibliographic one, as with ger and deu.
  const struct {
    const char *iso1, *iso2b, *iso2t;
  } leading[] = {
      {"en", "eng", ""},    {"de", "ger", "deu"}, {"fr", "fre", "fra"}, {"it", "ita", ""},
      {"es", "spa", ""},    {"pt", "por", ""},    {"no", "nor", ""},    {"fi", "fin", ""},
      {"sv", "swe", ""},    {"nl", "dut", "nld"}, {"da", "dan", ""},    {"pl", "pol", ""},
      {"ru", "rus", ""},    {"cs", "cze", "ces"}, {"bg", "bul", ""},    {"hu", "hun", ""},
      {"hi", "hin", ""},    {"he", "heb", ""},    {"hr", "hrv", ""},    {"tr", "tur", ""},
      {"te", "tel", ""},    {"is", "ice", "isl"}, {"el", "gre", "ell"}, {"", "grc", ""},
      {"zh", "chi", "zho"}, {"ja", "jpn", ""},    {"ro", "rum", "ron"}, {"sr", "srp", ""},
      {"sl", "slv", ""},    {"sk", "slo", "slk"}, {"vi", "vie", ""},    {"", "und", ""},
  };
  // Guards the indexing below and catches a truncated table.
  ASSERT_GT(LanguageTable.size(), 8000u);
  for (size_t i = 0; i < std::size(leading); ++i) {
    const TLanguage &row = LanguageTable[i];
    SCOPED_TRACE(row.ISO639_2B);
    EXPECT_STREQ(row.ISO639_1, leading[i].iso1);
    EXPECT_STREQ(row.ISO639_2B, leading[i].iso2b);
    EXPECT_STREQ(row.ISO639_2T, leading[i].iso2t);
    EXPECT_TRUE(row.InISO639_2);
    EXPECT_TRUE(row.InISO639_3);
    EXPECT_FALSE(row.Deprecated);
  }
  EXPECT_STREQ(LanguageTable[0].Name, "English");
  EXPECT_STREQ(LanguageTable[4].Name, "Spanish, Castilian");
  EXPECT_STREQ(LanguageTable[22].Name, "Greek (modern 1453-)");
  EXPECT_STREQ(LanguageTable[24].SuppressScript, "");  // zh
  EXPECT_STREQ(LanguageTable[25].SuppressScript, "Jpan");
  EXPECT_STREQ(LanguageTable[31].Name, "Undetermined");

  const struct {
    const char *code, *preferred;
  } trailing[] = {{"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}};
  // The deprecated two-letter codes close the table. They have no three-letter code, so they could
  // not take a place in the block sorted by that column.
  const auto tail = LanguageTable.last(5);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(trailing[i].code);
    EXPECT_STREQ(tail[i].ISO639_1, trailing[i].code);
    EXPECT_STREQ(tail[i].ISO639_2B, "");
    EXPECT_TRUE(tail[i].Deprecated);
    EXPECT_STREQ(tail[i].PreferredValue, trailing[i].preferred);
  }
  EXPECT_STREQ(tail[4].Name, "Moldavian, Moldovan");
}

TEST(LanguageTables, MiddleLanguageBlockIsSortedAndComplete) {
  // Leaves out the 32 fixed rows at the start and the 5 deprecated ones at the end, 37 together.
  const auto middle = LanguageTable.subspan(32, LanguageTable.size() - 37);
  EXPECT_TRUE(strictlyAscending(middle, [](const TLanguage &r) { return r.ISO639_2B; }));
  std::set<std::string> codes;
  int inIso2 = 0, inIso5 = 0, pairs = 0;
  for (const TLanguage &row : LanguageTable) {
    for (const char *code : {row.ISO639_1, row.ISO639_2B, row.ISO639_2T})
      if (!textEmpty(code)) {
        // Insertion fails if the code was already seen in any of the three columns of any row.
        // This uniqueness means that a code can identify at most one language.
        EXPECT_TRUE(codes.insert(code).second) << "code in two rows: " << code;
      }
    // The flags add up as 0 or 1. They are needed because the three-letter column also holds codes
    // outside ISO 639-2, such as qab.
    inIso2 += row.InISO639_2;
    inIso5 += row.InISO639_5;
    pairs += !textEmpty(row.ISO639_2T);
    EXPECT_FALSE(textEmpty(row.Name)) << row.ISO639_2B;
  }
  EXPECT_EQ(inIso2, 487);
  // Nine of these pairs are among the leading rows, from deu to slk.
  EXPECT_EQ(pairs, 20);
  EXPECT_GE(inIso5, 115);
  // The withdrawn codes have no row of their own, yet FindISO639Language still resolves them, so a
  // row added for one of them would compete with that mapping.
  for (const char *gone : {"scr", "scc", "mol"}) EXPECT_EQ(codes.count(gone), 0u) << gone;
}

TEST(LanguageTables, PrivateUseLanguageRows) {
  // Private-use codes that carry a replacement. Any code in the range but not in this map must
  // have an empty preferred value.
  const std::map<std::string, std::string> preferred = {
      {"qbp", "pt-BR"}, {"qca", "es-CR"}, {"qcl", "es-CL"},    {"qco", "es-CO"},    {"qcu", "es-CU"},
      {"qfc", "fr-CA"}, {"qgu", "es-GT"}, {"qms", "cmn-Hans"}, {"qmt", "cmn-Hant"}, {"qni", "es-NI"},
      {"qpa", "es-PA"}, {"qpe", "es-PE"}, {"qpr", "es-PR"},    {"qpy", "es-PY"},    {"qsa", "es-AR"},
      {"qsb", "es-BO"}, {"qsd", "es-DO"}, {"qse", "es-EC"},    {"qsh", "es-HN"},    {"qsl", "es-SV"},
      {"qsm", "es-MX"}, {"qtm", "cmn-TW"}};
  int rows = 0;
  for (const TLanguage &row : LanguageTable) {
    const std::string code = row.ISO639_2B;
    // The length test drops rows without a three-letter code; for the rest, plain string order is
    // enough to bound the range.
    if (code.size() != 3 || code < "qaa" || code > "qtz")
      continue;
    ++rows;
    SCOPED_TRACE(code);
    EXPECT_STREQ(row.Name, "Private use");
    // Only the first code of the range is flagged, so the whole range adds one to the ISO 639-2
    // count of 487.
    EXPECT_EQ(row.InISO639_2, code == "qaa");
    EXPECT_FALSE(row.Deprecated);
    const auto it = preferred.find(code);
    EXPECT_EQ(std::string(row.PreferredValue), it == preferred.end() ? "" : it->second);
  }
  // The middle letter runs from a to t and the last from a to z: 20 * 26 = 520.
  EXPECT_EQ(rows, 520);
}

TEST(LanguageTables, OtherTablesAreSortedAndHoldTheirFixedRows) {
  EXPECT_TRUE(strictlyAscending(ExtLangTable, [](const TExtLang &r) { return r.Code; }));
  EXPECT_TRUE(strictlyAscending(ScriptTable, [](const TScript &r) { return r.Code; }));
  EXPECT_TRUE(strictlyAscending(VariantTable, [](const TVariant &r) { return r.Code; }));
  // Lower bounds let these tables grow, while the tables compared with an exact size below are
  // fixed.
  EXPECT_GE(ExtLangTable.size(), 252u);
  EXPECT_GE(ScriptTable.size(), 210u);
  EXPECT_GE(VariantTable.size(), 108u);

  for (const char *code : {"bbz", "lsg", "rsi", "yds"}) EXPECT_TRUE(FindExtLang(code)->Deprecated) << code;
  EXPECT_STREQ(FindExtLang("yue")->Prefix, "zh");
  EXPECT_STREQ(FindExtLang("YUE")->Name, "Yue Chinese, Cantonese");
  EXPECT_STREQ(FindScript("qaaa")->Number, "900");
  EXPECT_STREQ(FindScript("QABX")->Number, "949");
  // Only the ends of this private-use range are expected to resolve: Qaaa and Qabx have rows, but
  // Qaab between them has none.
  EXPECT_EQ(FindScript("Qaab"), nullptr);
  EXPECT_STREQ(FindScript("latn")->Number, "215");
  // Several prefixes share one string, separated by commas without blanks. An empty string, as for
  // alalc97, means that no prefix is listed.
  EXPECT_STREQ(FindVariant("1994")->Prefixes,
               "sl-rozaj,sl-rozaj-biske,sl-rozaj-njiva,sl-rozaj-osojs,sl-rozaj-solba");
  EXPECT_STREQ(FindVariant("HEPLOC")->Prefixes, "ja-Latn-hepburn");
  EXPECT_STREQ(FindVariant("alalc97")->Prefixes, "");
  EXPECT_STREQ(FindVariant("1901")->Description, "Traditional German orthography");
  for (const char *code : {"arevela", "arevmda", "heploc"})
    EXPECT_TRUE(FindVariant(code)->Deprecated) << code;

  ASSERT_EQ(ExtensionTable.size(), 2u);
  EXPECT_STREQ(ExtensionTable[0].Singleton, "t");
  EXPECT_STREQ(ExtensionTable[1].Name, "Unicode Locale");

  ASSERT_EQ(GrandfatheredTable.size(), 26u);
  EXPECT_STREQ(GrandfatheredTable[0].Tag, "art-lojban");
  EXPECT_STREQ(GrandfatheredTable[2].PreferredValue, "en-GB-oxendict");
  EXPECT_FALSE(GrandfatheredTable[5].Deprecated);   // i-default
  EXPECT_FALSE(GrandfatheredTable[10].Deprecated);  // i-mingo
  EXPECT_STREQ(GrandfatheredTable[25].Tag, "zh-xiang");
  // All 26 rows except the two checked just above, i-default and i-mingo.
  EXPECT_EQ(std::count_if(GrandfatheredTable.begin(), GrandfatheredTable.end(),
                          [](const TGrandfathered &r) { return r.Deprecated; }),
            24);

  ASSERT_EQ(RedundantTable.size(), 19u);
  EXPECT_STREQ(RedundantTable[0].Tag, "sgn-BR");
  EXPECT_STREQ(RedundantTable[0].PreferredValue, "bzs");
  EXPECT_STREQ(RedundantTable[18].Tag, "sgn-ZA");
  EXPECT_STREQ(RedundantTable[18].PreferredValue, "sfs");
}

TEST(LanguageTables, RegionRows) {
  // The table has two parts: rows with a two-letter code, then areas known only by number. The
  // first row without a two-letter code marks the border, and each part is sorted by its own key.
  const auto areaStart = std::find_if(RegionTable.begin(), RegionTable.end(),
                                      [](const TRegion &r) { return textEmpty(r.Alpha2); });
  const std::span<const TRegion> codes(RegionTable.begin(), areaStart);
  const std::span<const TRegion> areas(areaStart, RegionTable.end());
  EXPECT_TRUE(strictlyAscending(codes, [](const TRegion &r) { return r.Alpha2; }));
  EXPECT_TRUE(strictlyAscending(areas, [](const TRegion &r) { return r.Numeric; }));
  EXPECT_EQ(areas.size(), 31u);
  EXPECT_STREQ(areas[0].Name, "World");
  EXPECT_STREQ(areas.back().Numeric, "419");
  EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](const TRegion &r) { return r.InISO3166; }), 249);
  EXPECT_EQ(std::count_if(codes.begin(), codes.end(),
                          [](const TRegion &r) { return std::strcmp(r.Name, "Private use") == 0; }),
            42);
  // Withdrawn regions with their replacement. Empty means that there is none, as for AN, whose
  // territory was divided.
  const std::map<std::string, std::string> deprecated = {
      {"AN", ""}, {"BU", "MM"}, {"CS", ""},   {"DD", "DE"}, {"FX", "FR"}, {"NT", ""},
      {"SU", ""}, {"TP", "TL"}, {"YD", "YE"}, {"YU", ""},   {"ZR", "CD"}};
  for (const TRegion &row : RegionTable) {
    const auto it = deprecated.find(row.Alpha2);
    // Works in both directions: a listed region must be flagged and an unlisted one must not. Area
    // rows search for the empty string, miss the map and so must not be deprecated.
    EXPECT_EQ(row.Deprecated, it != deprecated.end()) << row.Alpha2;
    if (it != deprecated.end()) {
      EXPECT_EQ(std::string(row.PreferredValue), it->second) << row.Alpha2;
    }
  }
  // ISO 3166-1 reserves these codes without assigning them to a country, but they are accepted as
  // region subtags.
  for (const char *reserved : {"AC", "CP", "DG", "EA", "EU", "EZ", "IC", "TA", "UN"})
    EXPECT_NE(FindRegion(reserved), nullptr) << reserved;
}

TEST(LanguageTables, LookupsMatchTheirColumnsWithoutRegardToCase) {
  // Comparing addresses proves that all spellings reach the same row, not merely an equal one.
  EXPECT_EQ(FindISO639Language("GER"), &LanguageTable[1]);
  EXPECT_EQ(FindISO639Language("deu"), &LanguageTable[1]);
  EXPECT_EQ(FindISO639Language("De"), &LanguageTable[1]);
  EXPECT_EQ(FindISO639Language("scr"), FindISO639Language("hr"));
  EXPECT_EQ(FindISO639Language("SCC"), FindISO639Language("sr"));
  EXPECT_EQ(FindISO639Language("mol"), FindISO639Language("ro"));
  // Many rows have empty columns, grc for example has no two-letter code, so empty input must be
  // refused before it can match one of them.
  EXPECT_EQ(FindISO639Language(""), nullptr);
  EXPECT_EQ(FindISO639Language("xyz"), nullptr);

  const TRegion *germany = FindRegion("de");
  ASSERT_NE(germany, nullptr);
  EXPECT_EQ(FindRegion("DEU"), germany);
  EXPECT_EQ(FindRegion("276"), germany);
  EXPECT_STREQ(germany->Name, "Germany");
  // BU comes before MM in the sorted table, so the number must not simply go to the earlier row.
  EXPECT_EQ(FindRegion("104"), FindRegion("MM"));  // not the withdrawn BU
  EXPECT_EQ(FindRegion("000"), nullptr);
  EXPECT_EQ(FindRegion(""), nullptr);
  EXPECT_STREQ(FindRegion("419")->Name, "Latin America and the Caribbean");

  EXPECT_EQ(FindGrandfathered("SGN-be-fr"), &GrandfatheredTable[18]);
  EXPECT_EQ(FindGrandfathered("sgn-BR"), nullptr);  // redundant, not grandfathered
  EXPECT_EQ(FindVariant(""), nullptr);
  EXPECT_EQ(FindScript(""), nullptr);
  EXPECT_EQ(FindExtLang(""), nullptr);
}

TEST(LanguageTables, DisplayTexts) {
  const TLanguage *german = FindISO639Language("de");
  // The second argument puts the codes in front of the name, and the third limits them to the
  // subtag used in tags. The code deu is not displayed in either form.
  EXPECT_EQ(LanguageDisplayText(german, true, false), "de,ger German");
  EXPECT_EQ(LanguageDisplayText(german, false, false), "German (de,ger)");
  EXPECT_EQ(LanguageDisplayText(german, false, true), "German (de)");
  EXPECT_EQ(LanguageDisplayText(FindISO639Language("grc"), true, false), "grc Greek (ancient to 1453)");
  // Without a three-letter code the list holds iw alone, with no stray comma.
  EXPECT_EQ(LanguageDisplayText(FindISO639Language("iw"), false, false), "Hebrew (iw)");
  // A null row gives empty text, so the result of a failed lookup can be passed straight in.
  EXPECT_EQ(LanguageDisplayText(nullptr, true, true), "");
  EXPECT_EQ(RegionDisplayText(FindRegion("DE"), true), "DE Germany");
  EXPECT_EQ(RegionDisplayText(FindRegion("419"), false), "Latin America and the Caribbean (419)");
  EXPECT_EQ(ScriptDisplayText(FindScript("Latn"), true), "Latn Latin");
  EXPECT_EQ(ExtLangDisplayText(FindExtLang("yue"), false), "Yue Chinese, Cantonese (yue)");
  EXPECT_EQ(VariantDisplayText(FindVariant("1901"), true), "1901 Traditional German orthography");
  EXPECT_EQ(GrandfatheredDisplayText(FindGrandfathered("i-klingon"), false), "Klingon (i-klingon)");
  EXPECT_EQ(ExtensionDisplayText(&ExtensionTable[1], true), "u Unicode Locale");

  EXPECT_EQ(LanguageSubtagOf(german), "de");
  // Falls back to the three-letter code where no two-letter one exists; regions fall back to their
  // number in the same way.
  EXPECT_EQ(LanguageSubtagOf(FindISO639Language("gsw")), "gsw");
  EXPECT_EQ(RegionSubtagOf(FindRegion("001")), "001");
  EXPECT_TRUE(LanguageMatchesCode(german, "deu"));
  // Unlike the lookups, the two matching functions respect case: language codes must arrive in
  // lower case and region codes in upper case.
  EXPECT_FALSE(LanguageMatchesCode(german, "DEU"));
  EXPECT_TRUE(RegionMatchesCode(FindRegion("DE"), "DEU"));
  EXPECT_FALSE(RegionMatchesCode(FindRegion("DE"), "de"));
}
