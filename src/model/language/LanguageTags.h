// IETF BCP 47 (RFC 5646) language tags: the subtag tables compiled into the program, the
// lookups and display texts over them, and the parser that validates a tag against them.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <span>

namespace quillon {

// Table rows. Texts are UTF-8; an empty text means none.
struct TLanguage {
  const char *ISO639_1;   // two-letter code or empty
  const char *ISO639_2B;  // bibliographic ISO 639-2 code, else the ISO 639-3/-5 code
  const char *ISO639_2T;  // terminologic code where it differs from the bibliographic one
  bool InISO639_2;
  bool InISO639_3;
  bool InISO639_5;
  const char *SuppressScript;
  bool Deprecated;
  const char *PreferredValue;
  const char *Name;
};

struct TExtLang {
  const char *Code;
  bool Deprecated;
  const char *Prefix;
  const char *Name;
};

struct TScript {
  const char *Code;
  const char *Number;
  const char *Name;
};

struct TRegion {
  const char *Alpha2;   // empty for an area code
  const char *Alpha3;   // empty when there is none
  const char *Numeric;  // "000" when there is none
  bool InISO3166;
  bool Deprecated;
  const char *PreferredValue;
  const char *Name;
  const char *FullName;
};

struct TVariant {
  const char *Code;
  bool Deprecated;
  const char *Description;
  const char *Prefixes;  // comma-separated suitable prefixes
};

struct TExtensions {
  const char *Singleton;
  const char *Name;
};

struct TGrandfathered {
  const char *Tag;
  bool Deprecated;
  const char *PreferredValue;
  const char *Name;
};

struct TRedundant {
  const char *Tag;
  const char *PreferredValue;
};

// The eight tables (generated into BCP_47_Tables.cpp by tools/gen_bcp47_tables.py).
extern const std::span<const TLanguage> LanguageTable;
extern const std::span<const TExtLang> ExtLangTable;
extern const std::span<const TScript> ScriptTable;
extern const std::span<const TRegion> RegionTable;
extern const std::span<const TVariant> VariantTable;
extern const std::span<const TExtensions> ExtensionTable;
extern const std::span<const TGrandfathered> GrandfatheredTable;
extern const std::span<const TRedundant> RedundantTable;

// Lookups: the first matching row in table order, or nullptr. Hashed, so they are cheap enough
// to run on every keystroke.
const TLanguage *FindISO639Language(const QString &code);
const TExtLang *FindExtLang(const QString &code);
const TScript *FindScript(const QString &code);
const TRegion *FindRegion(const QString &code);
const TVariant *FindVariant(const QString &code);
const TGrandfathered *FindGrandfathered(const QString &tag);

// Row operations.
QString LanguageSubtagOf(const TLanguage *row);
QString RegionSubtagOf(const TRegion *row);
bool LanguageMatchesCode(const TLanguage *row, const QString &code);
bool RegionMatchesCode(const TRegion *row, const QString &code);

// The English name of a language row; for "und" the translatable text rsundetermined.
QString LanguageRowName(const TLanguage *row);
QString LanguageDisplayText(const TLanguage *row, bool codesFirst, bool subtagOnly);
// The same with `name` in place of the row's name (a name in the interface language).
QString LanguageDisplayText(const TLanguage *row, bool codesFirst, bool subtagOnly, const QString &name);
QString RegionDisplayText(const TRegion *row, bool codesFirst);
QString ExtLangDisplayText(const TExtLang *row, bool codesFirst);
QString ScriptDisplayText(const TScript *row, bool codesFirst);
QString VariantDisplayText(const TVariant *row, bool codesFirst);
QString GrandfatheredDisplayText(const TGrandfathered *row, bool codesFirst);
QString ExtensionDisplayText(const TExtensions *row, bool codesFirst);

// The user-visible texts of the parser (catalogue bcp_47_rs), in English.
enum class Bcp47Text {
  rsnovalidbcpstructure,
  rsnovalidlanguagecode,
  rsnosupportlanguage4letter,
  rsnosupportlanguage5_8letter,
  rsnovalidextlangcode,
  rsnovalidextlangprefix,
  rsnovalidscriptcode,
  rsnovalidregionnumber,
  rsnovalidregioncode,
  rsnovalidvariantcode,
  rserrorvariantdouble,
  rsnovalidextensionsid,
  rsextensionsidduplicated,
  rswarninglanguagetag,
  rswarnsuppressscript,
  rswarndeprecatedlang,
  rswarndeprecatedregion,
  rswarndeprecatedvariant,
  rswarndeprecatedgrandfathered,
  rswarnvariantprefix,
  rswarncanonical,
  rsinfoextlangform,
  rsundetermined,
};
// The text as written, with its placeholders ("%s", "%0:s"): the translation when one is set,
// else the English text.
QString Bcp47TextOf(Bcp47Text id);
// The English text and the identifier ("rsnovalidbcpstructure") of a text.
QString Bcp47EnglishText(Bcp47Text id);
QString Bcp47TextName(Bcp47Text id);
// Every text in enumeration order.
QList<Bcp47Text> Bcp47Texts();
// Replaces the texts by translations, keyed by identifier; a text without one is English again.
// Safe while other threads parse tags.
void SetBcp47Translations(const QHash<QString, QString> &byName);
// The text with its placeholders filled: "%s" takes the next argument, "%N:s" argument N.
QString FormatBcp47Text(Bcp47Text id, const QStringList &args = {});

// One parsed language tag. Row pointers point into the fixed tables.
class TLanguageBCP47 {
public:
  QString ParserError;   // why the tag is invalid; empty for a valid tag
  QStringList Warnings;  // in the order found
  QString Information;   // the extended-language-subtags form, or empty
  bool Valid = false;
  QString Tag;  // the normalised text as computed by Normalize
  QString Language;
  const TLanguage *LanguageRow = nullptr;
  QString ExtLang;
  const TExtLang *ExtLangRow = nullptr;
  QString Script;
  const TScript *ScriptRow = nullptr;
  QString Region;  // alpha-2 or three digits
  const TRegion *RegionRow = nullptr;
  QStringList Variants;
  QList<const TVariant *> VariantRows;  // the row of each variant when the parser filled the list
  QStringList Extensions;               // identifier and subtags: t-ab-cd
  QStringList PrivateUse;               // without the "x"
  QString Grandfathered;
  const TGrandfathered *GrandfatheredRow = nullptr;
  QString CanonicalForm;
  QString ExtLangForm;

  // The normalised text composed from the current components. Rewrites Script in place to
  // its title-case form, as the composed text shows it.
  QString GetTagText();
  void SetLanguageRow(const TLanguage *row);
  void SetVariants(const QStringList &list);
  void SetExtensions(const QStringList &list);
  void SetPrivateUse(const QStringList &list);

  // The Check steps record their finding and return false when the tag is invalid.
  bool CheckGrandfathered(const QString &text);  // true when the text is a grandfathered tag
  bool CheckLanguage(const QString &code);
  bool CheckExtLang(const QString &code);
  bool CheckScript(const QString &code);
  bool CheckRegion(const QString &code);
  bool CheckVariants(const QString &text);
  bool CheckExtensions(const QString &text);
  // Fills Tag, CanonicalForm and ExtLangForm and the messages that compare them.
  void Normalize();
};

// Parses any text; never throws. The result is never null.
std::unique_ptr<TLanguageBCP47> ParseLanguageTag(const QString &text);

// Judges the language tags of a file or a set with the parser, each text once: a file repeats the
// same few tags thousands of times. One object per pass, used by one thread.
class TLanguageTagJudge {
public:
  // Empty for a valid tag, else why it is none (the parser's text).
  QString ProblemOf(const QString &tag);

private:
  QHash<QString, QString> m_problems;
  QString m_lastTag;
  std::optional<QString> m_lastProblem;
};

}  // namespace quillon
