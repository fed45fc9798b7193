// Feeds arbitrary bytes to the reader of the records of runs over several files that a start
// after a kill reads. What reads as a record must write back to a text that reads the same.
#include "model/mkvtoolnix/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
bool same(const quillon::TRunProgress &a, const quillon::TRunProgress &b) {
  return a.Done == b.Done && a.PutBack == b.PutBack && a.Unchanged == b.Unchanged && a.Kept == b.Kept &&
         a.At == b.At && a.KeptIn == b.KeptIn && a.Later == b.Later && a.Note == b.Note;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  quillon::TRunProgress run;
  if (!quillon::ReadRunRecord(bytes, run))
    return 0;
  quillon::TRunProgress again;
  if (!quillon::ReadRunRecord(quillon::RunRecordText(run), again) || !same(run, again))
    abort();
  return 0;
}
