// Where players find the top-level elements of a file is read before and after every write into
// it, whatever the file holds: the reading must end, never read past the end, and each element
// it finds must begin inside the file, after the Segment's start, with its end after its start.
#include "model/mkvtoolnix/SegmentLayout.h"

#include "model/matroska/MatroskaElementIds.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  using namespace quillon::mkvid;
  const std::vector<uint32_t> ids = {idInfo, idTracks, idCues, idAttachments, idChapters, idTags};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const quillon::TSegmentLayout layout = quillon::ReadSegmentLayout(buffer, ids);
  int64_t previous = -1;
  for (const quillon::TLayoutElement &element : layout.Found) {
    if (!layout.Read || element.Start <= previous || element.Start >= int64_t(size) ||
        element.End <= element.Start || element.Digest.isEmpty())
      std::abort();
    previous = element.Start;
  }
  // A layout compared with itself differs in nothing.
  if (!quillon::LeftAloneDifference(layout, layout, ids).isEmpty())
    std::abort();
  return 0;
}
