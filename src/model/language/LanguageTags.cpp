/*
 * Parses BCP 47 language tags, finds the table rows behind their subtags, and turns rows and
 * parser messages into display text. ParseLanguageTag is the centre: it tries the grandfathered
 * tags, splits other text with one regular expression and hands the pieces in order to the Check
 * methods of a fresh TLanguageBCP47, which look up rows, fill the fields and record an error or
 * warnings. Normalize then derives the tag, its canonical form and its extended-language form.
 * Lookups go through hash indexes built on first use. Messages come from translations shared
 * between threads behind a lock, with English as the fallback.
 */
#include "model/language/LanguageTags.h"

#include <QHash>
#include <QReadWriteLock>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstring>

namespace quillon {

namespace {

QString text(const char *utf8) {
  return QString::fromUtf8(utf8);
}

bool isEmpty(const char *utf8) {
  return utf8 == nullptr || *utf8 == '\0';
}

// Index of a table by one or more of its code columns, in lower case. The first row in table
// order wins, which keeps the answer of a scan from the first row.
template <typename Row>
class CodeIndex {
public:
  // keysOf returns the code columns of a row as C strings. Null and empty columns are skipped;
  // otherwise the first row lacking some code would be stored under the empty key. The index keeps
  // pointers into the table, so the table must outlive it.
  template <typename KeysOf>
  CodeIndex(std::span<const Row> table, KeysOf keysOf) {
    m_rows.reserve(static_cast<qsizetype>(table.size() * 2));
    for (const Row &row : table)
      for (const char *key : keysOf(row))
        if (!isEmpty(key))
          m_rows.insert(text(key).toLower(), &row);  // insert() would replace: keep the first
  }
  // The key must already be in lower case, since the stored keys are; the Find functions below
  // lower it before they call.
  const Row *find(const QString &lowerKey) const { return m_rows.value(lowerKey, nullptr); }

private:
  // This insert() hides the one of QHash and is not virtual, so the rule holds only while m_rows
  // is declared as FirstWins. Through a plain QHash reference a later row would replace an earlier
  // one.
  struct FirstWins : QHash<QString, const Row *> {
    void insert(const QString &key, const Row *row) {
      if (!this->contains(key))
        QHash<QString, const Row *>::insert(key, row);
    }
  };
  FirstWins m_rows;
};

// A language is found by any of its three codes, so ger, de and deu lead to the same row. The
// static is built by the first caller, with the thread-safe initialisation C++ gives local
// statics, and is just read afterwards, so parsing threads need no lock here.
const CodeIndex<TLanguage> &languageIndex() {
  static const CodeIndex<TLanguage> index(LanguageTable, [](const TLanguage &row) {
    return std::array<const char *, 3>{row.ISO639_2B, row.ISO639_1, row.ISO639_2T};
  });
  return index;
}

// Numeric goes straight into strcmp and so must not be null in any row, while the two letter
// columns may be null or empty.
const CodeIndex<TRegion> &regionIndex() {
  static const CodeIndex<TRegion> index(RegionTable, [](const TRegion &row) {
    // "000" stands for "no numeric code" and must not find anything.
    const char *numeric = std::strcmp(row.Numeric, "000") == 0 ? "" : row.Numeric;
    return std::array<const char *, 3>{row.Alpha2, numeric, row.Alpha3};
  });
  return index;
}

template <typename Row>
const CodeIndex<Row> &singleCodeIndex(std::span<const Row> table, const char *Row::*column) {
  // One index per table: each caller passes a fixed table, so the static belongs to it.
  static const CodeIndex<Row> index(
      table, [column](const Row &row) { return std::array<const char *, 1>{row.*column}; });
  return index;
}

// Joins a code part and a name in one of the two display shapes.
QString displayShape(const QString &codes, const QString &name, bool codesFirst) {
  return codesFirst ? codes + QLatin1Char(' ') + name
                    : name + QStringLiteral(" (") + codes + QLatin1Char(')');
}

QString titleCase(const QString &code) {
  QString result = code.toLower();
  if (!result.isEmpty())
    result[0] = result[0].toUpper();
  return result;
}

// The structure of a tag. Capture groups count by their opening parenthesis; the parser reads
// 5 (language), 7 (extended language), 8 (four letters), 9 (five to eight letters), 11 (script),
// 13 (region), 14 (variants), 17 (extensions), 21 (private use after "-x") and 24 (a tag that is
// private use only). Anchored with \A...\z so that a trailing line break cannot slip through "$".
const QRegularExpression &tagPattern() {
  // Length and position tell the subtags apart: in zh-Hant-TW four letters are the script and two
  // the region, while in de-1996 the leading digit makes four characters a variant. The extension
  // identifiers leave out x, so a private use part is not taken for an extension. Adding or
  // removing a parenthesis shifts the group numbers that ParseLanguageTag reads.
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
      QStringLiteral("^((((([a-zA-Z]{2,3})(-([a-zA-Z]{3}))?)|([a-zA-Z]{4})|([a-zA-Z]{5,8}))(-([a-zA-Z]{4}))?"
                     "(-([a-zA-Z]{2}|[0-9]{3}))?((-([a-zA-Z0-9]{5,8}|[0-9][a-zA-Z0-9]{3}))*)"
                     "((-[a-wA-WyYzZ0-9](-[a-zA-Z0-9]{2,8})+)*)(-[xX]((-[a-zA-Z0-9]{1,8})+))?)"
                     "|([xX]((-[a-zA-Z0-9]{1,8})+)))$")));
  return pattern;
}

// One extension: its identifier and its subtags. The structure above lets a digit be an
// identifier too; it is matched here so that the identifier check can reject it instead of
// silently dropping the extension.
const QRegularExpression &extensionPattern() {
  // A match runs until the next one-character subtag, because the subtags inside an extension have
  // at least two characters: "-u-co-phonebk-t-en" gives "u-co-phonebk" and then "t-en".
  static const QRegularExpression pattern(QStringLiteral("([a-wA-WyYzZ0-9](-[a-zA-Z0-9]{2,8})+)"));
  return pattern;
}

// "-ab-cd" -> {"ab", "cd"}
QStringList hyphenatedSubtags(const QString &text) {
  return text.split(QLatin1Char('-'), Qt::SkipEmptyParts);
}

QStringList nonEmpty(const QStringList &list) {
  QStringList result;
  for (const QString &entry : list)
    if (!entry.isEmpty())
      result.append(entry);
  return result;
}

}  // namespace

// ---- lookups -------------------------------------------------------------------------------

const TLanguage *FindISO639Language(const QString &code) {
  // Any case is accepted. The withdrawn codes are tried only after the table, so a row that
  // carries such a code itself would win over the replacement.
  if (code.isEmpty())
    return nullptr;
  const QString lower = code.toLower();
  if (const TLanguage *row = languageIndex().find(lower))
    return row;
  // Withdrawn ISO 639-2 codes that files still carry.
  if (lower == QLatin1String("scr"))
    return languageIndex().find(QStringLiteral("hrv"));
  if (lower == QLatin1String("scc"))
    return languageIndex().find(QStringLiteral("srp"));
  if (lower == QLatin1String("mol"))
    return languageIndex().find(QStringLiteral("rum"));
  return nullptr;
}

const TExtLang *FindExtLang(const QString &code) {
  return code.isEmpty() ? nullptr : singleCodeIndex(ExtLangTable, &TExtLang::Code).find(code.toLower());
}

const TScript *FindScript(const QString &code) {
  return code.isEmpty() ? nullptr : singleCodeIndex(ScriptTable, &TScript::Code).find(code.toLower());
}

const TRegion *FindRegion(const QString &code) {
  if (code.isEmpty() || code == QLatin1String("000"))
    return nullptr;
  return regionIndex().find(code.toLower());
}

const TVariant *FindVariant(const QString &code) {
  return code.isEmpty() ? nullptr : singleCodeIndex(VariantTable, &TVariant::Code).find(code.toLower());
}

const TGrandfathered *FindGrandfathered(const QString &tag) {
  return tag.isEmpty() ? nullptr
                       : singleCodeIndex(GrandfatheredTable, &TGrandfathered::Tag).find(tag.toLower());
}

// ---- row operations ------------------------------------------------------------------------

QString LanguageSubtagOf(const TLanguage *row) {
  // The two-letter code is preferred, as BCP 47 asks for the shortest one: the row of ger gives
  // de, while a language without a two-letter code gives its three-letter one. A null row gives an
  // empty text.
  if (row == nullptr)
    return {};
  return text(isEmpty(row->ISO639_1) ? row->ISO639_2B : row->ISO639_1);
}

QString RegionSubtagOf(const TRegion *row) {
  // Areas without a two-letter code, such as Latin America with 419, are written with their
  // number.
  if (row == nullptr)
    return {};
  return text(isEmpty(row->Alpha2) ? row->Numeric : row->Alpha2);
}

bool LanguageMatchesCode(const TLanguage *row, const QString &code) {
  // The empty code is refused first because an absent column also reads as empty text and would
  // match it. Unlike FindISO639Language, the comparison respects case, so the caller has to pass
  // the code as the table writes it.
  if (row == nullptr || code.isEmpty())
    return false;
  return code == text(row->ISO639_1) || code == text(row->ISO639_2B) || code == text(row->ISO639_2T);
}

bool RegionMatchesCode(const TRegion *row, const QString &code) {
  if (row == nullptr || code.isEmpty())
    return false;
  return code == text(row->Alpha2) || code == text(row->Numeric) || code == text(row->Alpha3);
}

QString LanguageRowName(const TLanguage *row) {
  if (row == nullptr)
    return {};
  // The name of "und" is the one language name taken from the translatable texts; the others come
  // from the table as they stand. ISO639_2B must not be null here.
  if (std::strcmp(row->ISO639_2B, "und") == 0)
    return Bcp47TextOf(Bcp47Text::rsundetermined);
  return text(row->Name);
}

QString LanguageDisplayText(const TLanguage *row, bool codesFirst, bool subtagOnly) {
  return LanguageDisplayText(row, codesFirst, subtagOnly, LanguageRowName(row));
}

// The separate name lets a caller show another name than that of the row, while the codes still
// come from the row. With subtagOnly the German row reads "German (de)", without it "German
// (de,ger)", and with codesFirst "de,ger German".
QString LanguageDisplayText(const TLanguage *row, bool codesFirst, bool subtagOnly, const QString &name) {
  if (row == nullptr)
    return {};
  QString codes;
  if (subtagOnly) {
    codes = LanguageSubtagOf(row);
  } else {
    QStringList parts;
    if (!isEmpty(row->ISO639_1))
      parts.append(text(row->ISO639_1));
    if (!isEmpty(row->ISO639_2B))
      parts.append(text(row->ISO639_2B));
    codes = parts.join(QLatin1Char(','));
  }
  return displayShape(codes, name, codesFirst);
}

QString RegionDisplayText(const TRegion *row, bool codesFirst) {
  return row == nullptr ? QString() : displayShape(RegionSubtagOf(row), text(row->Name), codesFirst);
}

QString ExtLangDisplayText(const TExtLang *row, bool codesFirst) {
  return row == nullptr ? QString() : displayShape(text(row->Code), text(row->Name), codesFirst);
}

QString ScriptDisplayText(const TScript *row, bool codesFirst) {
  return row == nullptr ? QString() : displayShape(text(row->Code), text(row->Name), codesFirst);
}

QString VariantDisplayText(const TVariant *row, bool codesFirst) {
  return row == nullptr ? QString() : displayShape(text(row->Code), text(row->Description), codesFirst);
}

QString GrandfatheredDisplayText(const TGrandfathered *row, bool codesFirst) {
  return row == nullptr ? QString() : displayShape(text(row->Tag), text(row->Name), codesFirst);
}

QString ExtensionDisplayText(const TExtensions *row, bool codesFirst) {
  return row == nullptr ? QString() : displayShape(text(row->Singleton), text(row->Name), codesFirst);
}

// ---- texts ---------------------------------------------------------------------------------

QString Bcp47EnglishText(Bcp47Text id) {
  // There is no default case, so compilers can warn when an enumerator has no text. The
  // placeholders, plain %s or numbered %0:s, are those FormatBcp47Text understands, and a
  // translation has to use the same ones.
  switch (id) {
    case Bcp47Text::rsnovalidbcpstructure:
      return QStringLiteral(
          "The value does not adhere to the general structure of IETF BCP 47/RFC 5646 language tags.");
    case Bcp47Text::rsnovalidlanguagecode:
      return QStringLiteral("The value '%s' is not a valid ISO 639 language code.");
    case Bcp47Text::rsnosupportlanguage4letter:
      return QStringLiteral("Four-letter language codes are reserved for future use and not supported.");
    case Bcp47Text::rsnosupportlanguage5_8letter:
      return QStringLiteral("Five- to eight-letter language codes are currently not supported.");
    case Bcp47Text::rsnovalidextlangcode:
      return QStringLiteral(
          "The value '%s' is not part of the IANA Language Subtag Registry for extended language subtags.");
    case Bcp47Text::rsnovalidextlangprefix:
      return QStringLiteral("The extended language '%0:s' can be used only with the prefix '%1:s'.");
    case Bcp47Text::rsnovalidscriptcode:
      return QStringLiteral("The value '%s' is not a valid ISO 15924 Script code.");
    case Bcp47Text::rsnovalidregionnumber:
      return QStringLiteral("The value '%s' is not a valid UN M.49 country number code.");
    case Bcp47Text::rsnovalidregioncode:
      return QStringLiteral("The value '%s' is not a valid ISO 3166-1 country code.");
    case Bcp47Text::rsnovalidvariantcode:
      return QStringLiteral(
          "The value '%s' is not part of the IANA Language Subtag Registry for language variants.");
    case Bcp47Text::rserrorvariantdouble:
      return QStringLiteral("The variant '%s' occurs more than once.");
    case Bcp47Text::rsnovalidextensionsid:
      return QStringLiteral("The value '%s' is not a registered IANA Extensions tag identifier.");
    case Bcp47Text::rsextensionsidduplicated:
      return QStringLiteral(
          "The Extensions '%0:s' and '%1:s' start with the same identifier '%2:s', which is invalid.");
    case Bcp47Text::rswarninglanguagetag:
      return QStringLiteral(
          "The language '%s' is not an ISO 639-2 code. Players that only support the legacy Matroska "
          "language elements but not the IETF BCP 47 language elements will therefore display a different "
          "language such as 'und' (undetermined).");
    case Bcp47Text::rswarnsuppressscript:
      return QStringLiteral(
          "The script '%0:s' should not be used for the language '%1:s' as it is the script the "
          "overwhelming majority of documents for this language is written in.");
    case Bcp47Text::rswarndeprecatedlang:
      return QStringLiteral("The language '%s' is deprecated.");
    case Bcp47Text::rswarndeprecatedregion:
      return QStringLiteral("The region '%s' is deprecated.");
    case Bcp47Text::rswarndeprecatedvariant:
      return QStringLiteral("The variant '%s' is deprecated.");
    case Bcp47Text::rswarndeprecatedgrandfathered:
      return QStringLiteral("The grandfathered '%s' is deprecated.");
    case Bcp47Text::rswarnvariantprefix:
      return QStringLiteral(
          "The variant '%0:s' is used with prefixes that aren't suited for it. Suitable prefixes are: %1:s.");
    case Bcp47Text::rswarncanonical:
      return QStringLiteral("The corresponding canonical form is: %s.");
    case Bcp47Text::rsinfoextlangform:
      return QStringLiteral("The corresponding extended language subtags form is: %s.");
    case Bcp47Text::rsundetermined:
      return QStringLiteral("Undetermined");
  }
  return {};
}

QList<Bcp47Text> Bcp47Texts() {
  QList<Bcp47Text> all;
  // Counts from 0 to rsundetermined, so the enumerators must stay contiguous and rsundetermined
  // must remain the last; one placed after it would be missing here and so from the translations.
  for (int id = 0; id <= int(Bcp47Text::rsundetermined); ++id) all.append(Bcp47Text(id));
  return all;
}

QString Bcp47TextName(Bcp47Text id) {
  static const char *const names[] = {
      "rsnovalidbcpstructure",
      "rsnovalidlanguagecode",
      "rsnosupportlanguage4letter",
      "rsnosupportlanguage5_8letter",
      "rsnovalidextlangcode",
      "rsnovalidextlangprefix",
      "rsnovalidscriptcode",
      "rsnovalidregionnumber",
      "rsnovalidregioncode",
      "rsnovalidvariantcode",
      "rserrorvariantdouble",
      "rsnovalidextensionsid",
      "rsextensionsidduplicated",
      "rswarninglanguagetag",
      "rswarnsuppressscript",
      "rswarndeprecatedlang",
      "rswarndeprecatedregion",
      "rswarndeprecatedvariant",
      "rswarndeprecatedgrandfathered",
      "rswarnvariantprefix",
      "rswarncanonical",
      "rsinfoextlangform",
      "rsundetermined",
  };
  // The assertion compares only the number of names. Their order must follow the enumeration by
  // hand, because the value is used as the index and a swapped pair would attach translations to
  // the wrong messages.
  static_assert(std::size(names) == size_t(Bcp47Text::rsundetermined) + 1);
  return QLatin1String(names[int(id)]);
}

namespace {

// The translated texts, indexed by enumeration value; empty while English. Worker threads
// parse tags while the interface language may change, so the table is guarded.
struct Translations {
  QReadWriteLock lock;
  QStringList texts;
};

Translations &translations() {
  static Translations instance;
  return instance;
}

}  // namespace

void SetBcp47Translations(const QHash<QString, QString> &byName) {
  // The list is complete before the lock is taken, so readers wait only for the assignment. A name
  // missing from byName gets its English text, which keeps every position equal to its enumeration
  // value. An empty byName leaves the list empty and so switches back to English.
  QStringList texts;
  if (!byName.isEmpty()) {
    for (Bcp47Text id : Bcp47Texts()) texts.append(byName.value(Bcp47TextName(id), Bcp47EnglishText(id)));
  }
  Translations &current = translations();
  QWriteLocker locker(&current.lock);
  current.texts = texts;
}

QString Bcp47TextOf(Bcp47Text id) {
  Translations &current = translations();
  {
    // The text is copied out while the lock is held. The inner block releases the lock before the
    // English fallback, which needs none.
    QReadLocker locker(&current.lock);
    if (!current.texts.isEmpty())
      return current.texts.value(int(id));
  }
  return Bcp47EnglishText(id);
}

QString FormatBcp47Text(Bcp47Text id, const QStringList &args) {
  const QString format = Bcp47TextOf(id);
  QString result;
  // Numbered and plain placeholders can be mixed, as a plain one takes the argument after the last
  // one used: after "%1:s" a "%s" reads argument 2. Arguments are appended to the result and not
  // scanned again, so a percent sign inside a tag stays as it is.
  qsizetype next = 0;  // argument of the next plain "%s"
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] != QLatin1Char('%') || i + 1 >= format.size()) {
      result += format[i];
      continue;
    }
    if (format[i + 1] == QLatin1Char('%')) {
      result += QLatin1Char('%');
      ++i;
      continue;
    }
    qsizetype j = i + 1;
    qsizetype index = next;
    if (format[j].isDigit()) {
      index = 0;
      while (j < format.size() && format[j].isDigit()) index = index * 10 + format[j++].digitValue();
      if (j < format.size() && format[j] == QLatin1Char(':'))
        ++j;
    }
    if (j < format.size() && format[j] == QLatin1Char('s')) {
      result += args.value(index);  // a missing argument reads as empty
      next = index + 1;
      i = j;
    } else {
      // A percent sign that starts no known placeholder is copied alone; i stays on it, so the
      // characters after it follow as ordinary text.
      result += format[i];
    }
  }
  return result;
}

// ---- the parser ----------------------------------------------------------------------------

QString TLanguageBCP47::GetTagText() {
  // The text is built from the fields and not from Tag, so it also works halfway through parsing,
  // as CheckVariants needs. A grandfathered tag stands for the whole and hides the other fields.
  QString result;
  if (!Grandfathered.isEmpty()) {
    result = Grandfathered;
  } else {
    result = Language;
    if (!ExtLang.isEmpty())
      result += QLatin1Char('-') + ExtLang.toLower();
    if (!Script.isEmpty()) {
      // The corrected case is written back into the field, so this method changes the object.
      // Normalize relies on it when it later copies Script into the canonical form.
      Script = titleCase(Script);
      result += QLatin1Char('-') + Script;
    }
    if (!Region.isEmpty())
      result += QLatin1Char('-') + Region.toUpper();
    if (!Variants.isEmpty())
      result += QLatin1Char('-') + Variants.join(QLatin1Char('-')).toLower();
    if (!Extensions.isEmpty())
      result += QLatin1Char('-') + Extensions.join(QLatin1Char('-')).toLower();
    if (!PrivateUse.isEmpty()) {
      if (!result.isEmpty())
        result += QLatin1Char('-');
      // Private use subtags keep the case they were written in, unlike the variants and extensions
      // above.
      result += QStringLiteral("x-") + PrivateUse.join(QLatin1Char('-'));
    }
  }
  // The pattern admits only letters, digits and hyphens, so this matters for fields that were
  // filled in another way than by parsing.
  result.remove(QLatin1Char('"'));
  return result;
}

void TLanguageBCP47::SetLanguageRow(const TLanguage *row) {
  // Row and subtag are set together so that they cannot disagree; a null row empties Language as
  // well.
  LanguageRow = row;
  Language = LanguageSubtagOf(row);
}

void TLanguageBCP47::SetVariants(const QStringList &list) {
  Variants = nonEmpty(list);
  // The rows belonged to the former variants, and CheckVariants fills both lists in parallel, so
  // they would no longer match the new texts.
  VariantRows.clear();
}

void TLanguageBCP47::SetExtensions(const QStringList &list) {
  Extensions = nonEmpty(list);
}

void TLanguageBCP47::SetPrivateUse(const QStringList &list) {
  PrivateUse = nonEmpty(list);
}

bool TLanguageBCP47::CheckGrandfathered(const QString &text) {
  // ParseLanguageTag calls this before using the pattern, because tags such as i-klingon begin
  // with a one-letter subtag the pattern refuses. The spelling of the table replaces the written
  // one. False means only that the tag is not in the table; no error is recorded.
  const TGrandfathered *row = FindGrandfathered(text);
  if (row == nullptr)
    return false;
  Grandfathered = QString::fromUtf8(row->Tag);
  GrandfatheredRow = row;
  if (row->Deprecated)
    Warnings.append(FormatBcp47Text(Bcp47Text::rswarndeprecatedgrandfathered, {Grandfathered}));
  return true;
}

bool TLanguageBCP47::CheckLanguage(const QString &code) {
  const TLanguage *row = FindISO639Language(code);
  if (row == nullptr) {
    ParserError = FormatBcp47Text(Bcp47Text::rsnovalidlanguagecode, {code});
    return false;
  }
  // Language becomes the preferred subtag and not the code as written: "ger" and "deu" both give
  // "de". A language outside ISO 639-2 or a deprecated one is still valid and only earns a
  // warning.
  SetLanguageRow(row);
  if (!row->InISO639_2)
    Warnings.append(FormatBcp47Text(Bcp47Text::rswarninglanguagetag, {Language}));
  if (row->Deprecated)
    Warnings.append(FormatBcp47Text(Bcp47Text::rswarndeprecatedlang, {Language}));
  return true;
}

bool TLanguageBCP47::CheckExtLang(const QString &code) {
  const TExtLang *row = FindExtLang(code);
  if (row == nullptr) {
    ParserError = FormatBcp47Text(Bcp47Text::rsnovalidextlangcode, {code});
    return false;
  }
  ExtLangRow = row;
  ExtLang = text(row->Code);
  // Prefix is compared with the subtag CheckLanguage stored, so that check has to run first.
  // Because the subtag is already normalised, chi-yue passes like zh-yue when the prefix is zh. On
  // a mismatch ExtLang and its row stay set although the tag is invalid.
  if (text(row->Prefix) != Language) {
    ParserError = FormatBcp47Text(Bcp47Text::rsnovalidextlangprefix, {ExtLang, text(row->Prefix)});
    return false;
  }
  return true;
}

bool TLanguageBCP47::CheckScript(const QString &code) {
  const TScript *row = FindScript(code);
  if (row == nullptr) {
    ParserError = FormatBcp47Text(Bcp47Text::rsnovalidscriptcode, {code});
    return false;
  }
  ScriptRow = row;
  Script = text(row->Code);
  // Writing out the usual script of a language, such as Latn for German, is valid but superfluous,
  // hence a warning and no error. LanguageRow must have been set before.
  if (LanguageRow != nullptr && Script == text(LanguageRow->SuppressScript))
    Warnings.append(FormatBcp47Text(Bcp47Text::rswarnsuppressscript, {Script, Language}));
  return true;
}

bool TLanguageBCP47::CheckRegion(const QString &code) {
  bool isNumber = false;
  const int number = code.toInt(&isNumber);
  isNumber = isNumber && number >= 0;
  const TRegion *row = FindRegion(code);
  if (row == nullptr) {
    ParserError =
        FormatBcp47Text(isNumber ? Bcp47Text::rsnovalidregionnumber : Bcp47Text::rsnovalidregioncode, {code});
    return false;
  }
  RegionRow = row;
  // The form of the input is kept: 276 stays a number and de-276 does not turn into de-DE, while a
  // letter code becomes the two-letter one. isNumber also chooses between the two error messages
  // above.
  Region = text(isNumber ? row->Numeric : row->Alpha2);
  if (row->Deprecated)
    Warnings.append(FormatBcp47Text(Bcp47Text::rswarndeprecatedregion, {Region}));
  return true;
}

bool TLanguageBCP47::CheckVariants(const QString &variantsText) {
  // The base starts as the tag read so far, so language, script and region must be set before. It
  // grows by every accepted variant, which lets a variant have another one as its prefix: in
  // sl-rozaj-biske, biske is compared with "sl-rozaj".
  QString base = GetTagText();
  for (const QString &piece : hyphenatedSubtags(variantsText)) {
    const TVariant *row = FindVariant(piece);
    if (row == nullptr) {
      ParserError = FormatBcp47Text(Bcp47Text::rsnovalidvariantcode, {piece});
      return false;
    }
    const QString code = text(row->Code);
    if (Variants.contains(code, Qt::CaseInsensitive)) {
      ParserError = FormatBcp47Text(Bcp47Text::rserrorvariantdouble, {code});
      return false;
    }
    if (row->Deprecated)
      Warnings.append(FormatBcp47Text(Bcp47Text::rswarndeprecatedvariant, {code}));
    const QString prefixes = text(row->Prefixes);
    // The whole base must equal one of the listed prefixes, ignoring case. A variant without
    // prefixes fits anywhere, and an unsuitable prefix gives a warning while the tag stays valid.
    if (!prefixes.isEmpty() && !prefixes.split(QLatin1Char(',')).contains(base, Qt::CaseInsensitive)) {
      QString listed = prefixes;
      Warnings.append(FormatBcp47Text(Bcp47Text::rswarnvariantprefix,
                                      {code, listed.replace(QLatin1Char(','), QStringLiteral(", "))}));
    }
    base += QLatin1Char('-') + code;
    Variants.append(code);
    VariantRows.append(row);
  }
  return true;
}

bool TLanguageBCP47::CheckExtensions(const QString &extensionsText) {
  // Matches are added to the list and not put in its place, so it is expected to be empty, as it
  // is in the object ParseLanguageTag creates.
  auto matches = extensionPattern().globalMatch(extensionsText);
  while (matches.hasNext()) Extensions.append(matches.next().captured(1));
  for (qsizetype i = 0; i < Extensions.size(); ++i) {
    const QString id = Extensions[i].left(1);
    const QString lowerId = id.toLower();
    if (lowerId != QLatin1String("t") && lowerId != QLatin1String("u")) {
      ParserError = FormatBcp47Text(Bcp47Text::rsnovalidextensionsid, {id});
      return false;
    }
    // Comparing with the later entries is enough, as earlier pairs were already seen.
    // de-u-co-phonebk-u-nu-latn fails here because both extensions start with u.
    for (qsizetype j = i + 1; j < Extensions.size(); ++j) {
      if (Extensions[j].left(1).toLower() == lowerId) {
        ParserError =
            FormatBcp47Text(Bcp47Text::rsextensionsidduplicated, {Extensions[i], Extensions[j], id});
        return false;
      }
    }
  }
  return true;
}

void TLanguageBCP47::Normalize() {
  // Has to come first: the comparisons below need Tag, and GetTagText also brings Script into its
  // final case.
  Tag = GetTagText();

  if (GrandfatheredRow != nullptr && !Grandfathered.isEmpty()) {
    const QString preferred = text(GrandfatheredRow->PreferredValue);
    CanonicalForm = preferred.isEmpty() ? Tag : preferred;
  } else if (!Grandfathered.isEmpty()) {
    CanonicalForm = Tag;
  } else if (Tag == QLatin1String("ja-Latn-hepburn-heploc")) {
    // This pair is replaced as a whole, because the construction further down copies variants
    // unchanged and would not find the replacement.
    CanonicalForm = QStringLiteral("ja-Latn-alalc97");
  } else {
    // The whole tag must match in exact case, which works because Tag is already normalised. A
    // longer tag that merely begins like a table entry goes on to the construction below.
    const auto redundant = std::find_if(RedundantTable.begin(), RedundantTable.end(),
                                        [this](const TRedundant &row) { return Tag == text(row.Tag); });
    if (redundant != RedundantTable.end()) {
      CanonicalForm = text(redundant->PreferredValue);
    } else {
      // The canonical form drops the prefix of an extended language, so zh-yue-HK becomes yue-HK.
      // Language and region are replaced by their preferred values where the row has one. Without
      // a language row, as in a tag of private use only, this part stays empty.
      QString form;
      if (LanguageRow != nullptr) {
        if (!ExtLang.isEmpty())
          form = ExtLang;
        else if (!isEmpty(LanguageRow->PreferredValue))
          form = text(LanguageRow->PreferredValue);
        else
          form = Language;
        if (!Script.isEmpty())
          form += QLatin1Char('-') + Script;
        if (RegionRow != nullptr)
          form += QLatin1Char('-') +
                  (isEmpty(RegionRow->PreferredValue) ? Region : text(RegionRow->PreferredValue));
        if (!Variants.isEmpty())
          form += QLatin1Char('-') + Variants.join(QLatin1Char('-'));
        if (!Extensions.isEmpty()) {
          // A copy is sorted, so Tag keeps the written order: for de-u-co-phonebk-t-en the
          // canonical form is de-t-en-u-co-phonebk, and the difference leads to the warning below.
          QStringList sorted = Extensions;
          sorted.sort(Qt::CaseInsensitive);
          form += QLatin1Char('-') + sorted.join(QLatin1Char('-')).toLower();
        }
      }
      if (!PrivateUse.isEmpty()) {
        if (!form.isEmpty())
          form += QLatin1Char('-');
        form += QStringLiteral("x-") + PrivateUse.join(QLatin1Char('-'));
      }
      form.remove(QLatin1Char('"'));
      CanonicalForm = form;
    }
  }

  if (CanonicalForm.toLower() != Tag.toLower())
    Warnings.append(FormatBcp47Text(Bcp47Text::rswarncanonical, {CanonicalForm}));

  if (CanonicalForm.startsWith(QLatin1String("x-"))) {
    ExtLangForm = CanonicalForm;
  } else {
    // Works in the opposite direction, from the canonical form: yue-HK gives zh-yue-HK. The input
    // yue-HK therefore gets the information text, while the input zh-yue-HK gets the canonical
    // form warning and no information, since it already has the extended form.
    const TExtLang *row = FindExtLang(CanonicalForm.section(QLatin1Char('-'), 0, 0));
    ExtLangForm = row == nullptr ? CanonicalForm : text(row->Prefix) + QLatin1Char('-') + CanonicalForm;
  }
  if (ExtLangForm.toLower() != Tag.toLower())
    Information = FormatBcp47Text(Bcp47Text::rsinfoextlangform, {ExtLangForm});
}

std::unique_ptr<TLanguageBCP47> ParseLanguageTag(const QString &tagText) {
  // The result is never null, and callers use it without a test. Valid stays false until every
  // check has passed. After a failure the fields keep what was accepted before it, so a known
  // language followed by an unknown region still has its LanguageRow, which
  // LegacyLanguagesFromTags reads without looking at Valid.
  auto result = std::make_unique<TLanguageBCP47>();
  TLanguageBCP47 &tag = *result;
  if (tagText.isEmpty()) {
    tag.ParserError = FormatBcp47Text(Bcp47Text::rsnovalidbcpstructure);
    return result;
  }
  if (tag.CheckGrandfathered(tagText)) {
    tag.Valid = true;
    tag.Normalize();
    return result;
  }
  const QRegularExpressionMatch match = tagPattern().match(tagText);
  if (!match.hasMatch()) {
    tag.ParserError = FormatBcp47Text(Bcp47Text::rsnovalidbcpstructure);
    return result;
  }
  // Such a tag has no language row, so LegacyLanguagesFromTags skips it.
  if (const QString privateOnly = match.captured(24); !privateOnly.isEmpty()) {
    tag.PrivateUse = hyphenatedSubtags(privateOnly);
    tag.Valid = true;
    tag.Normalize();
    return result;
  }
  // The order of the checks matters: the extended language is compared with the language, the
  // script with the language's usual one, and the variants with all that stands before them. The
  // first failure ends the parsing, so ParserError holds a single reason.
  if (const QString code = match.captured(5); !code.isEmpty() && !tag.CheckLanguage(code))
    return result;
  if (const QString code = match.captured(7); !code.isEmpty() && !tag.CheckExtLang(code))
    return result;
  // Groups 5, 8 and 9 are alternatives, so at most one is filled. Longer language codes fit the
  // structure and are matched on purpose, which gives them their own message in place of the
  // general one.
  if (!match.captured(8).isEmpty()) {
    tag.ParserError = FormatBcp47Text(Bcp47Text::rsnosupportlanguage4letter);
    return result;
  }
  if (!match.captured(9).isEmpty()) {
    tag.ParserError = FormatBcp47Text(Bcp47Text::rsnosupportlanguage5_8letter);
    return result;
  }
  if (const QString code = match.captured(11); !code.isEmpty() && !tag.CheckScript(code))
    return result;
  if (const QString code = match.captured(13); !code.isEmpty() && !tag.CheckRegion(code))
    return result;
  if (const QString variants = match.captured(14); !variants.isEmpty() && !tag.CheckVariants(variants))
    return result;
  if (const QString extensions = match.captured(17);
      !extensions.isEmpty() && !tag.CheckExtensions(extensions))
    return result;
  if (const QString privateUse = match.captured(21); !privateUse.isEmpty())
    tag.PrivateUse = hyphenatedSubtags(privateUse);
  // Warnings do not affect validity. Normalize runs for valid tags only, so Tag and the derived
  // forms of an invalid result are not filled.
  tag.Valid = true;
  tag.Normalize();
  return result;
}

QString TLanguageTagJudge::ProblemOf(const QString &tag) {
  // Tags in a row are mostly the same.
  if (m_lastProblem && tag == m_lastTag)
    return *m_lastProblem;
  // Returns an empty text for a valid tag and the parser's reason otherwise; the general structure
  // message stands in if there were no reason, so an invalid tag cannot look valid. The members
  // change without a lock, so one instance must not be used by several threads at once.
  auto found = m_problems.constFind(tag);
  if (found == m_problems.constEnd()) {
    const std::unique_ptr<TLanguageBCP47> parsed = ParseLanguageTag(tag);
    QString problem;
    if (!parsed->Valid)
      problem = parsed->ParserError.isEmpty() ? FormatBcp47Text(Bcp47Text::rsnovalidbcpstructure)
                                              : parsed->ParserError;
    // The iterator is taken from insert(), because the earlier one marks the end and inserting may
    // move the entries.
    found = m_problems.insert(tag, problem);
  }
  m_lastTag = tag;
  m_lastProblem = *found;
  return *found;
}

}  // namespace quillon
