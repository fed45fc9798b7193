// The top level of a Matroska file is walked before every write into it, whatever the file
// holds: the walk must end with its ranges or an error text, every range inside the file, and
// never loop or read past the end.
#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  quillon::TMatroskaLayout layout;
  QString errorText;
  if (quillon::ReadMatroskaLayout(buffer, layout, errorText)) {
    qint64 end = 0;
    for (const auto &range : layout.Kept) {
      if (range.Start < end || range.Length <= 0 || range.Start + range.Length > layout.Size)
        std::abort();
      end = range.Start + range.Length;
    }
  }
  return 0;
}
