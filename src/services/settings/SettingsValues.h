// How the settings file writes and reads each kind of value: Booleans, integers, texts,
// comma lists, enumerations stored by name, colours and frame rates.
//
// Readers take the value as found in the file (nullopt when the key is missing) and the
// key's default; writers give the text to store.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>

namespace quillon {

// --- Booleans: "1" / "0"; only a first character "1" reads as true; missing or empty: default.
bool BoolFromValue(const std::optional<QString> &value, bool defaultValue);
QString BoolToValue(bool value);

// --- Integers: decimal with "-" for negatives; anything else (also out of range): default.
int IntegerFromValue(const std::optional<QString> &value, int defaultValue);
int64_t Int64FromValue(const std::optional<QString> &value, int64_t defaultValue);

// --- Texts: the value itself; a missing key gives the default, an empty value empty text.
QString TextFromValue(const std::optional<QString> &value, const QString &defaultValue);

// --- Lists as comma text. Writing joins the items with ","; an item holding a blank, a
// control character, a comma or a double quote is put in double quotes with inner quotes
// doubled (a list of one empty item is written as "" so that it survives). Reading splits at
// commas and at unquoted blanks and removes the quotes.
QString ListToCommaText(const QStringList &items);
QStringList CommaTextToList(const QString &text);

// --- Enumerations stored by the name of their value.
struct EnumValueName {
  const char *name;
  int code;
};
using EnumNames = std::span<const EnumValueName>;

// A missing key gives `defaultCode`; a text that is no value name (compared without regard
// to case) gives `fallbackCode`. Writing always uses the table's own spelling.
int EnumFromValue(const std::optional<QString> &value, EnumNames names, int defaultCode, int fallbackCode);
// The name of a code; empty when the code has no name in the table.
QString EnumToValue(EnumNames names, int code);

// The enumerations of the settings file.
namespace SettingsEnums {
extern const EnumNames InsertPosition;     // itFirst 0, itLast 1, itBefore 2, itAfter 3
extern const EnumNames DuplicatePosition;  // ditFirst 0 .. ditAfter 3
extern const EnumNames ThreeStateFlag;     // btFalse 0, btTrue 1, btUndetermined 2
extern const EnumNames ChapterNumbering;   // ntNone 0, ntNumbered 1, ntNestedNum 2, ntIndexed 3
extern const EnumNames Choice;  // qnoASK 1, qnoNO 3, qnoALL 4, qnoOnly 6, qnoChapter 7, qnoPlayTime 8
// The names of the choice that one key uses; another choice name reads as the key's fallback.
extern const EnumNames SegmentLinkingChoice;  // qnoASK 1, qnoNO 3, qnoChapter 7, qnoPlayTime 8
extern const EnumNames KeyFrameChoice;        // qnoASK 1, qnoALL 4, qnoOnly 6
extern const EnumNames ThumbnailMode;    // tmTimeMiddle 0, tmTimeMiddleMovieDuration 1, tmVariableDuration 2
extern const EnumNames ConverterOutput;  // cfOGG_txt 5 .. cfScenaristSD_csv 39 (chapter format codes)
extern const EnumNames CuePreGap;        // pgoNone 0, pgoFirst 1, pgoAll 2
extern const EnumNames MultipleChapterMode;  // mcFix 0, mcDependChapDuration 1, mcDependChapNumber 2
extern const EnumNames DiscMode;             // dem1Click 0, demBatch 1, demMulti 2
extern const EnumNames TrackEditTool;        // teteac3to 0, tettsMuxeR 1
extern const EnumNames MainFileName;         // mnoFix 0, mnoAppend 1, mnoSeries 2
extern const EnumNames SimpleChapters;       // scoNone 0 .. scoEditions 3
extern const EnumNames HardLinking;          // hloFull 0 .. hloSeriesIntroCredits 5
extern const EnumNames ChapterStructure;     // csoTopChapsOnly 0, csoNestedLAV 1
extern const EnumNames LinkingMode;          // mltHard 0, mltMediumSimple 1, mltMediumMenu 2
extern const EnumNames DiscAutoLoad;         // aloNo 0, aloFiltered 1, aloAll 2
extern const EnumNames EditorPage;           // qnMatroska 1 .. qnMTMultiMKV 10 (active editor codes)
}  // namespace SettingsEnums

// --- Colours: 32-bit values 0x00BBGGRR as the settings file keeps them; values with the top
// bit set (0x80000000 + n) name the system colour n. (The main window's controls use the same
// alias and convert to QColor where they paint.)
using TColor = std::uint32_t;

// Reads a colour identifier ("clBlack", "clBtnFace", ...; case does not matter) or an
// integer in decimal or "$" hexadecimal form. Any other text, empty text included, is an
// error: false with `errorText` naming the text ("\"green\" is an invalid integer").
bool ColorFromText(const QString &text, TColor &color, QString &errorText);
// The colour's identifier when it has one, else "$" and eight upper-case hexadecimal digits.
QString ColorToText(TColor color);
// A colour key: missing gives the default; a present value must be a colour (see above).
bool ColorFromValue(const std::optional<QString> &value, TColor defaultValue, TColor &color,
                    QString &errorText);
// Time-field colours never store pure white (white marks a field without problems).
TColor AvoidPureWhite(TColor color);

// --- Frame rates: a text that is no frame-rate text becomes "24000/1001".
QString FrameRateTextFromValue(const std::optional<QString> &value, const QString &defaultValue);

}  // namespace quillon
