// Stateless helpers shared by every chapter source and editor: time texts and nanoseconds,
// frame-based times and frame rates, the clock units of the disc formats, big-endian readers
// over byte streams, bit and hex texts, and file-name checks.
//
// Chapter times are signed 64-bit nanoseconds. Nothing here raises to its caller except the
// stream readers and DvdBcdTimeToNs, whose errors the binary readers turn into their error text.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace quillon {

// Extended precision: all frame-rate rounding rules are defined on 80-bit values.
using FrameRate = long double;

// Shape codes of time texts (DetectTimeFormat).
namespace TimeFormat {
constexpr int None = 0;
constexpr int HMS = 1;           // H:MM:SS
constexpr int Millis = 2;        // HH:MM:SS.mmm
constexpr int Nanos = 3;         // HH:MM:SS.nnnnnnnnn, the model's own form
constexpr int Hundredths = 4;    // HH:MM:SS:cc
constexpr int MinSec = 5;        // M:SS
constexpr int SecondsPoint = 6;  // seconds with a point fraction
constexpr int SecondsComma = 7;  // seconds with a comma fraction
constexpr int WholeSeconds = 8;  // whole seconds
constexpr int Minutes = 9;       // minutes followed by "m"
}  // namespace TimeFormat

// Shape codes of frame-based times (DetectFrameTimeFormat).
namespace FrameTimeFormat {
constexpr int None = 0;
constexpr int Colon = 1;      // HH:MM:SS:ff
constexpr int Point = 2;      // HH:MM:SS.ff
constexpr int Semicolon = 3;  // HH:MM:SS;ff
constexpr int Comma = 4;      // HH,MM,SS,ff
constexpr int Cue = 5;        // MM:SS:ff at 75 frames per second
constexpr int Frames = 6;     // a plain frame number
}  // namespace FrameTimeFormat

// Classes of frame-rate texts (DetectFpsFormat).
namespace FpsFormat {
constexpr int Invalid = 0;
constexpr int Integer = 1;
constexpr int Rational = 2;
constexpr int DecimalComma = 3;
constexpr int DecimalPoint = 4;
}  // namespace FpsFormat

struct StandardFrameRate {
  const char *text;
  FrameRate value;
};

// The twelve rates of every frame-rate list, indexed by the list's item index.
extern const std::array<StandardFrameRate, 12> StandardFrameRates;

// 24000/1001: the rate used wherever a rate is missing or invalid.
constexpr FrameRate DefaultFrameRate = 24000.0L / 1001.0L;

// A rate picked from a frame-rate list (index 0 to 11) or typed into it (index -1: the text
// is classified and read).
FrameRate FrameRateFromListItem(int itemIndex, const QString &typedText);

// --- Time texts ---------------------------------------------------------------------------
int DetectTimeFormat(const QString &text);
// True when the text has exactly the shape of code 2 or 3 (false for any other code).
bool IsExactTimeFormat(const QString &text, int code);
// 0 for code 0, for a text without the code's shape, and for a time beyond the 64-bit range.
int64_t TimeToNs(const QString &text, int code);
int64_t AnyTimeToNs(const QString &text);
// Code 2 gives HH:MM:SS.mmm (milliseconds cut, not rounded), code 3 HH:MM:SS.nnnnnnnnn.
// A negative time gives an empty text.
void NsToTime(int code, int64_t ns, QString &out);
QString NsToTime(int code, int64_t ns);

// --- Frame-based times --------------------------------------------------------------------
int DetectFrameTimeFormat(const QString &text);
// 0 when the text is empty, unrecognised or cannot be read. CUE times (code 5) expect the
// caller to pass 75 as the rate.
int64_t FrameTimeToNs(const QString &text, FrameRate rate);
// Codes 1 to 6; an empty text for a negative time, another code or an unusable rate.
void NsToFrameTime(int code, FrameRate rate, int64_t ns, QString &out);
QString NsToFrameTime(int code, FrameRate rate, int64_t ns);

// --- Disc clock units ---------------------------------------------------------------------
// Blu-ray 45 kHz ticks.
int64_t Ticks45kToNs(int32_t ticks);
// The 4-byte BCD playback time of a DVD at an absolute position of the stream. Raises
// EConvertError for a byte that is not BCD and EReadError when the stream ends. Four zero
// bytes (unused program chains) are 0 ns.
int64_t DvdBcdTimeToNs(QIODevice &stream, int64_t position);
int64_t DvdBcdTimeToNs(const uint8_t bytes[4]);

// --- Frame-rate texts ---------------------------------------------------------------------
int DetectFpsFormat(const QString &text);
// Read the same on every locale. Class 0 or an unknown class gives 24000/1001; a fraction
// with denominator 0 gives 24000/1001 as well.
FrameRate FpsTextToValue(const QString &text, int fpsFormat);
// "30000/1001" -> "29.97" and so on for the six 1001-rates; any other text unchanged.
QString FpsRationalToDecimal(const QString &text);

// --- Byte streams -------------------------------------------------------------------------
// Raised when a stream ends before the bytes a reader needs.
class EReadError : public std::runtime_error {
public:
  EReadError() : std::runtime_error("Stream read error") {}
};
// Raised for a text that is not the number it should be.
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const std::string &message) : std::runtime_error(message) {}
};

// Big-endian unsigned numbers of `count` bytes (1 to 4) at an absolute position. ReadBEInt
// raises EReadError when the stream ends first; the others treat missing bytes as 0.
int32_t ReadBEInt(QIODevice &stream, int64_t position, int count);
uint32_t ReadBEUInt32(QIODevice &stream, int64_t position, int count);
uint64_t ReadBEUInt64(QIODevice &stream, int64_t position, int count);  // count 1 to 8
// An IEEE single for a count up to 4, else an IEEE double; stored big-endian.
long double ReadBEFloat(QIODevice &stream, int64_t position, int count);
// `count` bytes as they are; missing bytes are 0. A count that runs far past the end of
// the stream (a corrupt length) raises EReadError instead of allocating it.
QByteArray ReadRawText(QIODevice &stream, int64_t position, int64_t count);
// Up to 8 bytes: a big-endian number in upper-case hex with 2 x count digits; more bytes:
// every byte as two lower-case hex digits.
QString ReadHexText(QIODevice &stream, int64_t position, int64_t count);

// --- Bit and hex texts --------------------------------------------------------------------
// A byte as eight binary digits, most significant first.
QString ByteToBinText(uint8_t value);
// Sum of 2^k for every "1" k places from the right end; other characters count as "0".
int32_t BinTextToInt(const QString &bits);
int64_t BinTextToInt64(const QString &bits);
// 1 empty, 2 plain digits (pairs only with the flag), 3 pairs separated by single blanks,
// 4 pairs written 0x.., 5 0x pairs separated by single blanks, 0 anything else.
int HexTextFormat(const QString &text, bool pairsOnly);
QString TextToHex(const QByteArray &bytes);
// n random lower-case hex digits (n from 0 to 255).
QString RandomHexText(int count);
// Converts Windows code page 1250 bytes to UTF-8, in place.
void TextToUTF8InPlace(QByteArray &text);
inline bool ByteToBoolean(uint8_t value) {
  return value != 0;
}

// --- System helpers -----------------------------------------------------------------------
// True when the free space of the volume holding the path, in whole GiB, exceeds the need.
bool HasEnoughDiskSpace(const QString &path, int32_t requiredGiB);
bool HasEnoughFreeBytes(uint64_t freeBytes, int32_t requiredGiB);
// Opens a file or folder with the program the desktop associates with it. The opener can be
// replaced (the window system's own at start-up, a recorder in tests); false when it fails.
using DocumentOpener = std::function<bool(const QString &path)>;
void SetDocumentOpener(DocumentOpener opener);
bool OpenDocumentChecked(const QString &path);
// The nine characters a portable file name may not hold: \ / : * ? < > | "
bool HasInvalidFileNameChars(const QString &text);
void ReplaceInvalidFileNameChars(QString &text, const QString &replacement);

}  // namespace quillon
