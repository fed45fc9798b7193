// How the time edit page reads what the user types: frame rates for the stretch, the time
// shift of a move and the two times of a cut. Nothing here knows widgets.
#pragma once

#include "model/time/FrameRates.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

// The stretch factors the chapter passes take; a factor outside is no stretch.
inline constexpr long double MinimumStretchFactor = 1e-9L;
inline constexpr long double MaximumStretchFactor = 10000.0L;

enum class TRateReading {
  Read,          // a rate to stretch with
  Unrecognised,  // not the shape of a rate
  Unusable,      // the shape of a rate but no rate: 0, a zero denominator
};

// A typed frame rate ("25", "30000/1001", "29,97", "23.976").
TRateReading ReadFrameRateText(const QString &text, FrameRate &rate);

// The factor that turns times at the source rate into times at the target rate; nothing when
// it lies outside the factors a stretch takes.
std::optional<long double> StretchFactorOf(FrameRate source, FrameRate target);

// A move or cut time: any time text (a plain number is seconds, "7m" minutes), or a plain
// integer followed by "f" as a number of frames at `sourceRate`. With `signAllowed` (the move) a leading "-"
// makes it negative. Nothing when the text is none of these.
std::optional<int64_t> ReadShiftTime(const QString &text, bool signAllowed, FrameRate sourceRate);

}  // namespace quillon
