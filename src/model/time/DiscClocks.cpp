#include "model/time/DiscClocks.h"

#include "model/base/ByteStreams.h"
#include "model/base/ModelTexts.h"
#include "model/time/TimeArithmetic.h"

#include <QIODevice>

namespace quillon {

using namespace time_arithmetic;

int64_t Ticks45kToNs(int32_t ticks) {
  const long double ns = static_cast<long double>(int64_t(ticks) * kNsPerSecond) / 45000.0L;
  return cutToNs(ns).value_or(0);
}

namespace {

// A byte written as two hex digits and read back as a decimal number (0x59 is 59). A digit
// above 9, or a negative difference, is not a decimal number.
int64_t bcdValue(int value) {
  if (value < 0 || value > 0xFF || (value >> 4) > 9 || (value & 0x0F) > 9) {
    const QString hex = QString::number(static_cast<uint32_t>(value), 16).toUpper().rightJustified(2, u'0');
    throw EConvertError(GetMdlText(Mdl::NotValidIntegerValue).arg(hex).toStdString());
  }
  return (value >> 4) * 10 + (value & 0x0F);
}

}  // namespace

int64_t DvdBcdTimeToNs(const uint8_t bytes[4]) {
  if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0)
    return 0;  // unused program chains carry an all-zero time
  const int64_t hours = bcdValue(bytes[0]);
  const int64_t minutes = bcdValue(bytes[1]);
  const int64_t seconds = bcdValue(bytes[2]);
  // The top two bits of the frame byte carry the rate: 01 is 25 fps, 11 is 30 fps.
  const int frameByte = bytes[3];
  const bool pal = frameByte < 0x96;
  const int64_t frames = bcdValue(pal ? frameByte - 0x40 : frameByte - 0xC0);
  const int64_t wholeSeconds = hours * 3600 + minutes * 60 + seconds;
  if (pal)
    return wholeSeconds * kNsPerSecond + frames * (kNsPerSecond / 25);
  // NTSC times count frames as if there were 30 a second, but the video runs at 30000/1001:
  // the whole count is stretched by 1001/1000 (a film of 1 h 49 min would otherwise have its
  // chapters 6.5 s early). Each frame lasts 100,100,000/3 ns, rounded to the nearest ns.
  const int64_t totalFrames = wholeSeconds * 30 + frames;
  return (totalFrames * 200200000 + 3) / 6;
}

int64_t DvdBcdTimeToNs(QIODevice &stream, int64_t position) {
  const auto value = static_cast<uint32_t>(ReadBEInt(stream, position, 4));
  const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
  return DvdBcdTimeToNs(bytes);
}

}  // namespace quillon
