// The top level of a Matroska file is walked before every write into it, whatever the file
// holds: the walk must end with its ranges or an error text, every range inside the file, and
// never loop or read past the end. The kept ranges and the clusters between them make up the
// whole file, and the bytes no write changes lie inside it.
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
    qint64 clusterBytes = 0;
    qint64 clusterEnd = 0;
    for (const auto &cluster : layout.Clusters()) {
      if (cluster.Start < clusterEnd || cluster.Length <= 0 || cluster.End() > layout.Size)
        std::abort();
      clusterEnd = cluster.End();
      clusterBytes += cluster.Length;
    }
    if (clusterBytes + layout.KeptBytes() != layout.Size || layout.FixedHead <= 0 ||
        layout.FixedHead > layout.Size)
      std::abort();
  }
  return 0;
}
