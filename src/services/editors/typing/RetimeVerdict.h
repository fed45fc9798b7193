// Whether a value typed or chosen for a time tool (a rate, a factor, an offset, a shift, a cut)
// may change chapter times: it is refused when a time would leave the range of chapter times, or
// when times that differ would come to one time (chapters squeezed together are lost for good).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quillon {

class TMkChapters;

enum class TRetimeVerdict {
  Taken,          // every time fits and times that differed still differ
  BeyondLargest,  // a time would lie past the largest time there is
  MergesTimes,    // times that differed would come to one time
  NotRun,         // the tool changed nothing for another reason (no start chapter), said already
};

// Each time as it is and as the value would make it. Merged when two different times before
// give the same time after.
bool MergesTimes(std::vector<std::pair<int64_t, int64_t>> beforeAfter);

// Runs a time pass over a chapter set (`run` returns false, changing nothing, when a time would
// leave the range) on a copy first, and on `set` only when the copy holds every edition's
// different chapter times (starts, and the ends that are given) still apart. An empty set takes
// any pass.
TRetimeVerdict RetimeChapterSet(TMkChapters &set, const std::function<bool(TMkChapters &)> &run);

// Why `typed` is refused, in the interface language, with "The last valid value is kept."; empty
// for Taken.
QString RetimeRefusal(TRetimeVerdict verdict, const QString &typed);
// How such reasons start, so that a status bar still showing one is told apart.
QStringList RetimeRefusalStarts();

}  // namespace quillon
