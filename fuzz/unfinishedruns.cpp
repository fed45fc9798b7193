// Feeds arbitrary bytes to the reader of the records of runs under way that a start after a
// kill reads. What reads as a record must write back to a text that reads the same.
#include "model/base/UnfinishedRuns.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
bool same(const quillon::TUnfinishedRun &a, const quillon::TUnfinishedRun &b) {
  return a.Path == b.Path && a.Earlier == b.Earlier && a.Mark == b.Mark && a.Run == b.Run;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  quillon::TUnfinishedRun run;
  QString process;
  if (!quillon::ReadUnfinishedRunRecord(bytes, run, process))
    return 0;
  quillon::TUnfinishedRun again;
  QString processAgain;
  if (!quillon::ReadUnfinishedRunRecord(quillon::UnfinishedRunRecordText(run, process), again,
                                        processAgain) ||
      !same(run, again) || process != processAgain)
    abort();
  return 0;
}
