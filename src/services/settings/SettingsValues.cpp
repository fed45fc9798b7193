/*
 * Converts between the texts of the settings file and the program's values: booleans, integers,
 * comma lists, enumeration codes, colours and frame rates. Most readers take an optional text,
 * where nullopt stands for a missing key, and answer with the caller's default; colours can also
 * fail with a message. The converters keep no state between calls apart from tables and patterns
 * that do not change once built. What the writers here produce is meant to be read back by the
 * matching reader, so the two sides of a pair must change together.
 */
#include "services/settings/SettingsValues.h"

#include "headless/texts/TextCatalogue.h"
#include "model/chapters/ChapterFormatTable.h"
#include "model/time/FrameRates.h"

#include <QRegularExpression>

#include <array>
#include <limits>
#include <vector>

namespace quillon {

// --- Booleans -------------------------------------------------------------------------------

bool BoolFromValue(const std::optional<QString> &value, bool defaultValue) {
  // An empty value counts as missing here, which also keeps at(0) within the text.
  if (!value || value->isEmpty())
    return defaultValue;
  // Only the first character counts: "1" and "10" are true, while "0", "true" and " 1" are false.
  return value->at(0) == QLatin1Char('1');
}

QString BoolToValue(bool value) {
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

// --- Integers -------------------------------------------------------------------------------

namespace {

// Decimal digits with an optional sign; blanks around are tolerated (hand-edited files).
std::optional<int64_t> parseDecimal(const QString &text) {
  const QString trimmed = text.trimmed();
  // Only the digits 0 to 9 pass, so "12px", "1.5" and a lone sign give nullopt, and the callers
  // then return their default.
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
  if (!decimal.match(trimmed).hasMatch())
    return std::nullopt;
  bool ok = false;
  const qlonglong number = trimmed.toLongLong(&ok, 10);
  // The pattern sets no limit on length, so a number beyond 64 bits is caught here.
  if (!ok)
    return std::nullopt;
  return number;
}

}  // namespace

int IntegerFromValue(const std::optional<QString> &value, int defaultValue) {
  if (!value)
    return defaultValue;
  const std::optional<int64_t> number = parseDecimal(*value);
  // Checked before the cast, so that a number too large is not cut down to a wrong one:
  // "3000000000" fits int64_t but not a 32-bit int, and gives the default.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(*number);
}

int64_t Int64FromValue(const std::optional<QString> &value, int64_t defaultValue) {
  if (!value)
    return defaultValue;
  return parseDecimal(*value).value_or(defaultValue);
}

QString TextFromValue(const std::optional<QString> &value, const QString &defaultValue) {
  return value.value_or(defaultValue);
}

// --- Comma lists ----------------------------------------------------------------------------

namespace {

// Blanks and control characters, up to and including the space, part items in a comma text just as
// commas do.
bool isBlankOrControl(QChar c) {
  return c.unicode() <= 0x20;
}

// An item with such a character would be split or misread if written bare: "a b" would come back
// as two items.
bool needsQuotes(const QString &item) {
  for (QChar c : item) {
    if (isBlankOrControl(c) || c == QLatin1Char(',') || c == QLatin1Char('"'))
      return true;
  }
  return false;
}

}  // namespace

QString ListToCommaText(const QStringList &items) {
  // A single empty item would otherwise give an empty text, which CommaTextToList reads as a list
  // with no items.
  if (items.size() == 1 && items.first().isEmpty())
    return QStringLiteral("\"\"");
  QStringList parts;
  parts.reserve(items.size());
  for (const QString &item : items) {
    if (needsQuotes(item)) {
      QString quoted = item;
      // Quotes inside the item are doubled before the outer ones are added, so a"b becomes "a""b".
      quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      parts.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    } else {
      parts.append(item);
    }
  }
  return parts.join(QLatin1Char(','));
}

// Each pass reads one item, with the comma before it if there is one. Blanks part items too, so "a
// b" gives two; "a,,b" gives "a", an empty item and "b"; a text of blanks only gives none.
QStringList CommaTextToList(const QString &text) {
  QStringList items;
  const qsizetype length = text.size();
  qsizetype i = 0;
  bool notFirst = false;
  const auto skipBlanks = [&] {
    while (i < length && isBlankOrControl(text.at(i))) ++i;
  };
  while (i < length) {
    // A comma is stepped over only after the first pass. In ",a" the first pass therefore stops at
    // the comma and adds an empty item, and the second goes on to "a".
    if (notFirst && text.at(i) == QLatin1Char(','))
      ++i;
    skipBlanks();
    if (i < length) {
      if (text.at(i) == QLatin1Char('"')) {
        // Quoted item: runs to the next single quote character; "" stands for one quote.
        QString item;
        qsizetype j = i + 1;
        while (j < length) {
          if (text.at(j) == QLatin1Char('"')) {
            // For "a""b" the quotes at 2 and 3 add one quote to the item and j goes on at 4; the
            // quote at 5 stands alone and ends it.
            if (j + 1 < length && text.at(j + 1) == QLatin1Char('"')) {
              item += QLatin1Char('"');
              j += 2;
              continue;
            }
            break;
          }
          item += text.at(j);
          ++j;
        }
        items.append(item);
        // Steps past the closing quote. When that is missing, the item holds the rest of the text
        // and i ends one beyond length, which the comparisons with length still stop.
        i = j + 1;
      } else {
        qsizetype j = i;
        while (j < length && !isBlankOrControl(text.at(j)) && text.at(j) != QLatin1Char(',')) ++j;
        items.append(text.mid(i, j - i));
        i = j;
      }
    } else if (notFirst) {
      // "a," gives "a" and an empty item, which is how ListToCommaText writes a list whose last
      // item is empty.
      items.append(QString());  // a trailing comma ends with an empty item
    }
    skipBlanks();
    // Set even when the pass did not move i, as at a leading comma; the next pass can then step
    // over it and the loop ends.
    notFirst = true;
  }
  return items;
}

// --- Enumerations ---------------------------------------------------------------------------

int EnumFromValue(const std::optional<QString> &value, EnumNames names, int defaultCode, int fallbackCode) {
  // A missing key and an unknown name are told apart: the first gives defaultCode, the second
  // fallbackCode, and callers may pass different codes for them.
  if (!value)
    return defaultCode;
  // Names are compared without regard to case, so that a value spelt differently in one place
  // ("qnoNo" for "qnoNO") or edited by hand still reads as the value it names.
  for (const EnumValueName &entry : names) {
    if (value->compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
      return entry.code;
  }
  return fallbackCode;
}

QString EnumToValue(EnumNames names, int code) {
  for (const EnumValueName &entry : names) {
    if (entry.code == code)
      return QLatin1String(entry.name);
  }
  // A code that the table lacks gives a null text rather than a neighbouring name.
  return {};
}

namespace SettingsEnums {
namespace {
// In these tables the names are what the file stores and the codes what the program uses. Renaming
// an entry makes values already stored under the old name read as fallbackCode.
constexpr EnumValueName insertPosition[] = {{"itFirst", 0}, {"itLast", 1}, {"itBefore", 2}, {"itAfter", 3}};
constexpr EnumValueName duplicatePosition[] = {
    {"ditFirst", 0}, {"ditLast", 1}, {"ditBefore", 2}, {"ditAfter", 3}};
constexpr EnumValueName threeStateFlag[] = {{"btFalse", 0}, {"btTrue", 1}, {"btUndetermined", 2}};
constexpr EnumValueName chapterNumbering[] = {
    {"ntNone", 0}, {"ntNumbered", 1}, {"ntNestedNum", 2}, {"ntIndexed", 3}};
// The codes have gaps, so they are matched by search and never used as an index.
constexpr EnumValueName choice[] = {{"qnoASK", 1},  {"qnoNO", 3},      {"qnoALL", 4},
                                    {"qnoOnly", 6}, {"qnoChapter", 7}, {"qnoPlayTime", 8}};
// This table and keyFrameChoice hold part of the names above under the same codes. A name left
// out, such as "qnoALL" here, reads as fallbackCode.
constexpr EnumValueName segmentLinkingChoice[] = {
    {"qnoASK", 1}, {"qnoNO", 3}, {"qnoChapter", 7}, {"qnoPlayTime", 8}};
constexpr EnumValueName keyFrameChoice[] = {{"qnoASK", 1}, {"qnoALL", 4}, {"qnoOnly", 6}};
constexpr EnumValueName thumbnailMode[] = {
    {"tmTimeMiddle", 0}, {"tmTimeMiddleMovieDuration", 1}, {"tmVariableDuration", 2}};
// The stored names of the written chapter formats, from the format table.
EnumNames converterOutput() {
  // Built on the first call and kept until the program ends, so that whatever refers to its
  // entries stays valid. Formats without a writer are left out and have no stored name.
  static const std::vector<EnumValueName> kNames = [] {
    std::vector<EnumValueName> names;
    for (const TChapterFormatInfo &format : ChapterFormatTable())
      if (format.writer)
        names.push_back({format.writer->settingName, format.code});
    return names;
  }();
  return kNames;
}
constexpr EnumValueName cuePreGap[] = {{"pgoNone", 0}, {"pgoFirst", 1}, {"pgoAll", 2}};
constexpr EnumValueName multipleChapterMode[] = {
    {"mcFix", 0}, {"mcDependChapDuration", 1}, {"mcDependChapNumber", 2}};
constexpr EnumValueName discMode[] = {{"dem1Click", 0}, {"demBatch", 1}, {"demMulti", 2}};
constexpr EnumValueName trackEditTool[] = {{"teteac3to", 0}, {"tettsMuxeR", 1}};
constexpr EnumValueName mainFileName[] = {{"mnoFix", 0}, {"mnoAppend", 1}, {"mnoSeries", 2}};
constexpr EnumValueName simpleChapters[] = {
    {"scoNone", 0}, {"scoSimple", 1}, {"scoOrgChaps", 2}, {"scoEditions", 3}};
constexpr EnumValueName hardLinking[] = {{"hloFull", 0},          {"hloNext", 1},
                                         {"hloPrev", 2},          {"hloSeriesIntro", 3},
                                         {"hloSeriesCredits", 4}, {"hloSeriesIntroCredits", 5}};
constexpr EnumValueName chapterStructure[] = {{"csoTopChapsOnly", 0}, {"csoNestedLAV", 1}};
constexpr EnumValueName linkingMode[] = {{"mltHard", 0}, {"mltMediumSimple", 1}, {"mltMediumMenu", 2}};
constexpr EnumValueName discAutoLoad[] = {{"aloNo", 0}, {"aloFiltered", 1}, {"aloAll", 2}};
constexpr EnumValueName editorPage[] = {
    {"qnMatroska", 1}, {"qnOGG", 2},     {"qnAVCHD", 3},  {"qnConverter", 4}, {"qnDatabase", 5},
    {"qnBD2mkv", 6},   {"qnDVD2mkv", 7}, {"qnMTMenu", 8}, {"qnMTTags", 9},    {"qnMTMultiMKV", 10}};
}  // namespace

const EnumNames InsertPosition = insertPosition;
const EnumNames DuplicatePosition = duplicatePosition;
const EnumNames ThreeStateFlag = threeStateFlag;
const EnumNames ChapterNumbering = chapterNumbering;
const EnumNames Choice = choice;
const EnumNames SegmentLinkingChoice = segmentLinkingChoice;
const EnumNames KeyFrameChoice = keyFrameChoice;
const EnumNames ThumbnailMode = thumbnailMode;
// Unlike the constant tables, this one needs a call while globals are being set up, so
// ChapterFormatTable must work before main starts.
const EnumNames ConverterOutput = converterOutput();
const EnumNames CuePreGap = cuePreGap;
const EnumNames MultipleChapterMode = multipleChapterMode;
const EnumNames DiscMode = discMode;
const EnumNames TrackEditTool = trackEditTool;
const EnumNames MainFileName = mainFileName;
const EnumNames SimpleChapters = simpleChapters;
const EnumNames HardLinking = hardLinking;
const EnumNames ChapterStructure = chapterStructure;
const EnumNames LinkingMode = linkingMode;
const EnumNames DiscAutoLoad = discAutoLoad;
const EnumNames EditorPage = editorPage;
}  // namespace SettingsEnums

// --- Colours --------------------------------------------------------------------------------

namespace {

// The value has red in its lowest byte and blue in the third: clRed is 0x0000FF and clBlue
// 0xFF0000.
struct ColorName {
  const char *name;
  uint32_t value;
};

// The top bit marks a system colour and the low part is its number, so clBtnFace is 0x8000000F.
// The numbers below are given one by one because 25 is not among them.
constexpr uint32_t SystemColor = 0x80000000u;

// The widget toolkit's colour identifiers. Where two share a value, the first is written.
constexpr ColorName colorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", SystemColor + 0},
    {"clBackground", SystemColor + 1},
    {"clActiveCaption", SystemColor + 2},
    {"clInactiveCaption", SystemColor + 3},
    {"clMenu", SystemColor + 4},
    {"clWindow", SystemColor + 5},
    {"clWindowFrame", SystemColor + 6},
    {"clMenuText", SystemColor + 7},
    {"clWindowText", SystemColor + 8},
    {"clCaptionText", SystemColor + 9},
    {"clActiveBorder", SystemColor + 10},
    {"clInactiveBorder", SystemColor + 11},
    {"clAppWorkspace", SystemColor + 12},
    {"clHighlight", SystemColor + 13},
    {"clHighlightText", SystemColor + 14},
    {"clBtnFace", SystemColor + 15},
    {"clBtnShadow", SystemColor + 16},
    {"clGrayText", SystemColor + 17},
    {"clBtnText", SystemColor + 18},
    {"clInactiveCaptionText", SystemColor + 19},
    {"clBtnHighlight", SystemColor + 20},
    {"cl3DDkShadow", SystemColor + 21},
    {"cl3DLight", SystemColor + 22},
    {"clInfoText", SystemColor + 23},
    {"clInfoBk", SystemColor + 24},
    {"clHotLight", SystemColor + 26},
    {"clGradientActiveCaption", SystemColor + 27},
    {"clGradientInactiveCaption", SystemColor + 28},
    {"clMenuHighlight", SystemColor + 29},
    {"clMenuBar", SystemColor + 30},
};

// An integer as the toolkit's number conversion reads it: decimal, or hexadecimal after "$"
// or "0x"; 32 bits, so "$8000000F" is the system colour 15.
std::optional<TColor> parseColorNumber(const QString &text) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,10}$"));
  // At most eight digits, so the captured part always fits 32 bits and toUInt needs no check.
  static const QRegularExpression hexadecimal(QStringLiteral("^(?:\\$|0[xX])([0-9A-Fa-f]{1,8})$"));
  const QString trimmed = text.trimmed();
  if (const QRegularExpressionMatch match = hexadecimal.match(trimmed); match.hasMatch())
    return match.captured(1).toUInt(nullptr, 16);
  if (decimal.match(trimmed).hasMatch()) {
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok, 10);
    // The range is that of a signed 32-bit number, and the cast keeps the bits: -2147483633
    // becomes 0x8000000F, clBtnFace. The same colour written as 2147483663 is refused.
    if (ok && number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
      return static_cast<TColor>(static_cast<int32_t>(number));
  }
  return std::nullopt;
}

}  // namespace

// Names are tried before numbers. On failure color keeps what it held, and the message quotes the
// text as it was given, blanks included.
bool ColorFromText(const QString &text, TColor &color, QString &errorText) {
  const QString trimmed = text.trimmed();
  for (const ColorName &entry : colorNames) {
    if (trimmed.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
      color = entry.value;
      return true;
    }
  }
  if (const std::optional<TColor> number = parseColorNumber(trimmed)) {
    color = *number;
    return true;
  }
  errorText = GetDlgText(Dlg::InvalidInteger).arg(text);
  return false;
}

QString ColorToText(TColor color) {
  for (const ColorName &entry : colorNames) {
    if (entry.value == color)
      return QLatin1String(entry.name);
  }
  // Eight hexadecimal digits after "$", the form parseColorNumber reads: 0x123456 is written as
  // "$00123456".
  return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

bool ColorFromValue(const std::optional<QString> &value, TColor defaultValue, TColor &color,
                    QString &errorText) {
  // Only a missing key takes the default. A value that is present but unreadable, an empty one
  // included, returns false with a message.
  if (!value) {
    color = defaultValue;
    return true;
  }
  return ColorFromText(*value, color, errorText);
}

TColor AvoidPureWhite(TColor color) {
  // Pure white loses one step of red, the lowest byte, which the eye hardly sees. System colours
  // pass unchanged, even where the desktop shows them as white.
  return color == 0xFFFFFFu ? 0xFFFFFEu : color;
}

// --- Frame rates ----------------------------------------------------------------------------

QString FrameRateTextFromValue(const std::optional<QString> &value, const QString &defaultValue) {
  const QString text = value.value_or(defaultValue);
  // The check covers the caller's default as well, so an unusable default also ends as 24000/1001.
  // A text that passes is returned as spelt, not brought into one form.
  if (DetectFpsFormat(text) == FpsFormat::Invalid)
    return QStringLiteral("24000/1001");
  return text;
}

}  // namespace quillon
