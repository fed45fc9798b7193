// The converter's golden outputs: one small chapter list with the byte-exact file each of the
// eleven output formats makes of it at 25 frames per second on both sides, with the CUE sheet's
// album title "Album" and audio file "a.wav" and the EDIUS date Thu Dec 10 17:37:33 2026.
#pragma once

#include "model/chapters/SimpleChapters.h"

#include <QByteArray>
#include <QDateTime>

#include <vector>

namespace quillon::test {

// Three chapters; the second one's name has letters outside ASCII and an end time.
void fillConverterSource(TSimpleChaps &source);

struct ConverterGolden {
  int code;
  QByteArray expected;
};
const std::vector<ConverterGolden> &converterGoldens();

QDateTime converterGoldenClock();

}  // namespace quillon::test
