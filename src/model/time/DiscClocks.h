// The clock units of the disc formats: Blu-ray 45 kHz ticks and the BCD playback times of DVDs.
#pragma once

#include <cstdint>

class QIODevice;

namespace quillon {

// Blu-ray 45 kHz ticks.
int64_t Ticks45kToNs(int32_t ticks);
// The 4-byte BCD playback time of a DVD at an absolute position of the stream: PAL times count
// 25 frames a second, NTSC times 30 frames of 1001/30000 s each. Raises
// EConvertError for a byte that is not BCD and EReadError when the stream ends. Four zero
// bytes (unused program chains) are 0 ns.
int64_t DvdBcdTimeToNs(QIODevice &stream, int64_t position);
int64_t DvdBcdTimeToNs(const uint8_t bytes[4]);

}  // namespace quillon
