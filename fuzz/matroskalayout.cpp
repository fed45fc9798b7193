// The top level of a Matroska file is walked before every write into it, whatever the file
// holds: the walk must end with its ranges or an error text, every range inside the file, and
// never loop or read past the end. The kept ranges never reach into a cluster (no write changes
// one), for a write of any reach, and the bytes no write changes lie inside the file.
#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
using TRange = quillon::TMatroskaLayout::TRange;

// Sorted, apart from each other, and inside the file.
void checkRanges(const std::vector<TRange> &ranges, qint64 size) {
  qint64 end = 0;
  for (const TRange &range : ranges) {
    if (range.Start < end || range.Length <= 0 || range.End() > size)
      std::abort();
    end = range.End();
  }
}

bool overlap(const std::vector<TRange> &a, const std::vector<TRange> &b) {
  for (const TRange &x : a)
    for (const TRange &y : b)
      if (x.Start < y.End() && y.Start < x.End())
        return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  for (const quillon::TWriteReach reach : {quillon::TWriteReach{}, quillon::TWriteReach{true, 1000}}) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    quillon::TMatroskaLayout layout;
    QString errorText;
    if (!quillon::ReadMatroskaLayout(buffer, reach, layout, errorText)) {
      if (errorText.isEmpty())
        std::abort();
      continue;
    }
    checkRanges(layout.Kept, layout.Size);
    checkRanges(layout.Clusters, layout.Size);
    if (overlap(layout.Kept, layout.Clusters) || layout.Kept.empty() || layout.Kept.front().Start != 0 ||
        layout.FixedHead <= 0 || layout.FixedHead > layout.Size || layout.FixedEnd > layout.Size)
      std::abort();
  }
  return 0;
}
