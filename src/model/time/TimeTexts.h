// Chapter times as texts: the shapes users and tools write ("01:02:03.456", "90", "1,5",
// "5m"), the model's own "HH:MM:SS.nnnnnnnnn", and frame-based times that count frames at a
// rate. Chapter times are signed 64-bit nanoseconds.
#pragma once

#include "model/time/FrameRates.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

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

// --- Time texts ---------------------------------------------------------------------------
int DetectTimeFormat(const QString &text);
// True when the text has exactly the shape of code 2 or 3 (false for any other code).
bool IsExactTimeFormat(const QString &text, int code);
// 0 for code 0, for a text without the code's shape, and for a time beyond the 64-bit range.
int64_t TimeToNs(const QString &text, int code);
int64_t AnyTimeToNs(const QString &text);
// A time text as other tools write chapter times, read without ever giving a silent 0: every
// shape DetectTimeFormat knows, and the clock shapes with fields of any width that Matroska
// tools accept ("[h:]m:s" with minutes and seconds below 60, an optional fraction after "." or
// ":": "0:17:02.148", "00:00:2.5", "1:2:3:05"). Nothing when the text has none of these shapes
// or its time does not fit in 64 bits.
std::optional<int64_t> ParseTimeText(const QString &text);
// A time typed into a field: a text of a shape DetectTimeFormat knows, read by ParseTimeText, so
// that the check and the value stored are one reading. Nothing when the text has none of these
// shapes or its time leaves the 64-bit range: never 0, never the fraction alone of a number of
// seconds that TimeToNs's 32-bit fields would drop.
std::optional<int64_t> ParseTypedTime(const QString &text);
// Code 2 gives HH:MM:SS.mmm (milliseconds cut, not rounded), code 3 HH:MM:SS.nnnnnnnnn.
// A negative time is written as 0: chapter times are never negative.
void NsToTime(int code, int64_t ns, QString &out);
QString NsToTime(int code, int64_t ns);

// --- Frame-based times --------------------------------------------------------------------
int DetectFrameTimeFormat(const QString &text);
// 0 when the text is empty, unrecognised or cannot be read. CUE times (code 5) expect the
// caller to pass 75 as the rate.
int64_t FrameTimeToNs(const QString &text, FrameRate rate);
// The same reading, with nothing where FrameTimeToNs gives 0 for no time: a text of no frame
// shape, an unusable rate, or a time past the 64-bit range.
std::optional<int64_t> ReadFrameTime(const QString &text, FrameRate rate);
// Codes 1 to 6; a negative time is written as 0; an empty text for another code or an unusable
// rate.
void NsToFrameTime(int code, FrameRate rate, int64_t ns, QString &out);
QString NsToFrameTime(int code, FrameRate rate, int64_t ns);
// A plain frame count typed as a time ("250" frames at `rate`), read in full: nothing when the
// text is not a run of ASCII digits, the rate is unusable or the time leaves the 64-bit range.
// Counts FrameTimeToNs reads give its value.
std::optional<int64_t> ParseFrameCount(const QString &text, FrameRate rate);

}  // namespace quillon
