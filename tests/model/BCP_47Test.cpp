/*
 * Checks how language tags are parsed, normalized and reported, mostly with tables that pair an
 * input with its expected result. A parsed tag carries its components, up to three written forms
 * and its warnings, or an error text when parsing stopped. Further tests set the components by
 * hand and compose the text from them, feed random input to the parser, and pin the wording of
 * some messages.
 */
#include "model/BCP_47.h"

#include <QRandomGenerator>
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace quillon;

namespace {

// Builds expected messages from an identifier and arguments, so the parser tests check which text
// was chosen and with what values. A change of wording then breaks only the last test, which
// spells the sentences out.
QString rs(Bcp47Text id, const QStringList &args = {}) {
  return FormatBcp47Text(id, args);
}

// One input with its three written forms. For zh-yue the tag stays as typed, the canonical form is
// yue and the extended language form is zh-yue again. The warnings are compared as a list, so
// their order counts.
struct ValidCase {
  const char *input;
  const char *tag;
  const char *canonical;
  const char *extLangForm;
  QStringList warnings;
};

}  // namespace

TEST(LanguageTagParser, ValidTagsGiveTagTextCanonicalAndExtLangForms) {
  // This warning is expected exactly where the canonical form differs from the tag text, and it
  // comes last in its row.
  const auto canonical = [](const char *form) { return rs(Bcp47Text::rswarncanonical, {form}); };
  // Three-letter codes with a two-letter equivalent are replaced without a warning, so GER-ch
  // becomes de-CH and mol becomes ro, while mo stays in the tag and is warned about. Canonical
  // order sorts extensions by their first letter, which moves t before u in de-u-cd-t-ab. Private
  // use parts keep their case.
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
    EXPECT_EQ(tag->GetTagText(), c.tag);
    EXPECT_EQ(tag->CanonicalForm, c.canonical);
    EXPECT_EQ(tag->ExtLangForm, c.extLangForm);
    EXPECT_EQ(tag->Warnings, c.warnings);
    // The note is due only if the extended language form says something new, apart from case. For
    // yue it names zh-yue; for zh-yue it stays empty, although the canonical form differs there.
    const bool informs = QString(c.extLangForm).toLower() != QString(c.tag).toLower();
    EXPECT_EQ(tag->Information, informs ? rs(Bcp47Text::rsinfoextlangform, {c.extLangForm}) : QString());
  }
}

TEST(LanguageTagParser, InvalidTagsGiveTheirErrorText) {
  // Used for input that fails as a whole, before any part is looked up, so this text names no
  // part.
  const QString structure = rs(Bcp47Text::rsnovalidbcpstructure);
  // The long variant case has 2 + 170 * 6 = 1022 characters and still fails on its first variant,
  // so length alone does not give the structure error. Line feeds at the end are tried because a
  // plain end anchor in a regular expression would let them through. Repeated extensions are found
  // regardless of case and even with another one between them.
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
    // Cuts the trace, since some inputs run to a thousand characters.
    SCOPED_TRACE(c.input.left(40).toStdString());
    const auto tag = ParseLanguageTag(c.input);
    EXPECT_FALSE(tag->Valid);
    EXPECT_EQ(tag->ParserError, c.error);
  }
}

TEST(LanguageTagParser, StopKeepsWhatWasFoundBefore) {
  // The parts are taken from left to right: ger becomes de, Latn is found and draws its warning,
  // then UK stops the parser. What came before the stop stays readable, but the region row is
  // still null.
  const auto tag = ParseLanguageTag("ger-Latn-UK");
  EXPECT_FALSE(tag->Valid);
  ASSERT_NE(tag->LanguageRow, nullptr);
  EXPECT_EQ(tag->Language, "de");
  EXPECT_EQ(tag->Script, "Latn");
  EXPECT_EQ(tag->RegionRow, nullptr);
  EXPECT_EQ(tag->Warnings, QStringList{rs(Bcp47Text::rswarnsuppressscript, {"Latn", "de"})});
}

TEST(LanguageTagParser, ComponentsOfAFullTag) {
  const auto tag = ParseLanguageTag("sl-Latn-IT-rozaj-biske-u-co-phonebk-x-One-two");
  ASSERT_TRUE(tag->Valid) << tag->ParserError.toStdString();
  EXPECT_EQ(tag->Variants, (QStringList{"rozaj", "biske"}));
  // Rows and codes of the variants run in parallel, so index 1 means biske in both lists.
  ASSERT_EQ(tag->VariantRows.size(), 2);
  EXPECT_STREQ(tag->VariantRows[1]->Code, "biske");
  // An extension is kept as one string with its identifier, while the private use part is split
  // into its pieces without the x.
  EXPECT_EQ(tag->Extensions, QStringList{"u-co-phonebk"});
  EXPECT_EQ(tag->PrivateUse, (QStringList{"One", "two"}));
  EXPECT_EQ(tag->Tag, "sl-Latn-IT-rozaj-biske-u-co-phonebk-x-One-two");

  const auto privateOnly = ParseLanguageTag("X-my-tag");
  EXPECT_TRUE(privateOnly->Valid);
  EXPECT_EQ(privateOnly->PrivateUse, (QStringList{"my", "tag"}));
  // A tag of private use alone is valid without a language, so code that reads LanguageRow has to
  // expect null even when Valid is true.
  EXPECT_EQ(privateOnly->LanguageRow, nullptr);
  EXPECT_EQ(privateOnly->Tag, "x-my-tag");
}

TEST(LanguageTagParser, GetTagTextComposesAndDropsQuotes) {
  TLanguageBCP47 tag;
  tag.Language = "de";
  tag.Script = "latn";
  tag.Region = "ch";
  // The empty variant is skipped; joined as it is, it would leave a hyphen at the end of the text.
  tag.SetVariants({"1901", ""});
  EXPECT_EQ(tag.GetTagText(), "de-Latn-CH-1901");
  EXPECT_EQ(tag.Script, "Latn");
  tag.SetPrivateUse({"a\"b"});
  EXPECT_EQ(tag.GetTagText(), "de-Latn-CH-1901-x-ab");
  // Setting a row also sets the language to its preferred code, so looking up fre gives fr. A null
  // row empties the language again.
  tag.SetLanguageRow(FindISO639Language("fre"));
  EXPECT_EQ(tag.Language, "fr");
  tag.SetLanguageRow(nullptr);
  EXPECT_EQ(tag.Language, "");
  // A grandfathered tag takes precedence over the parts: script, region, variants and private use
  // are still set, yet none of them appears in the text.
  tag.Grandfathered = "i-mingo";
  EXPECT_EQ(tag.GetTagText(), "i-mingo");
}

TEST(LanguageTagParser, RandomTextNeverCrashes) {
  // Pieces that the structure accepts in many combinations, joined at random.
  const char *pieces[] = {"de", "-",  "x", "zh",      "yue", "Latn", "419", "DE",        "1901", "u", "t",
                          "co", "ab", "i", "klingon", "--",  "é",    "0",   "abcdefghi", "\"",   " ", "\n"};
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  QRandomGenerator random(47);
  for (int round = 0; round < 2000; ++round) {
    QString input;
    // The bound is exclusive, so 0 to 11 pieces are joined and the empty input occurs too.
    const int count = random.bounded(12);
    for (int i = 0; i < count; ++i)
      input += QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
    const auto tag = ParseLanguageTag(input);
    // Either outcome is accepted, but it must be consistent: the text of a valid tag has to parse
    // again, and an invalid one has to give a reason.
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
  // A missing argument leaves its place empty between the quotes, and no placeholder remains in
  // the text.
  EXPECT_EQ(rs(Bcp47Text::rsnovalidlanguagecode), "The value '' is not a valid ISO 639 language code.");
  EXPECT_EQ(rs(Bcp47Text::rsextensionsidduplicated, {"t-ab", "t-cd", "t"}),
            "The Extensions 't-ab' and 't-cd' start with the same identifier 't', which is invalid.");
}
