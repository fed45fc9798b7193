// Matroska files come from anywhere: whatever the bytes, the reader must end with its results
// or an error text, without a crash, a hang or an allocation the file does not justify.
#include "model/chapters/MatroskaChapters.h"
#include "model/matroska/MatroskaReader.h"
#include "model/tags/MatroskaTags.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The reader takes a file name, so each input is written to one scratch file.
const QString &scratchFile() {
  static QTemporaryDir folder;
  static const QString path = folder.filePath(QStringLiteral("input.mkv"));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString &path = scratchFile();
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return 0;
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  const int all = quillon::mpChapters | quillon::mpTags | quillon::mpDuration | quillon::mpSegmentUID |
                  quillon::mpClusters | quillon::mpTracks | quillon::mpVideoTimes | quillon::mpAttachments;
  // Each way of reading: strict (damage is an error) and reading past damage, as the loaders do.
  for (const bool quick : {false, true}) {
    quillon::TMatroska_Parser parser(path, quick ? all | quillon::mpRecover : all);
    if (parser.ChaptersFound) {
      quillon::TMkChapters chapters;
      parser.ReadChapters(chapters, false);
      parser.ReadChapters(chapters, true);
    }
    if (parser.TagsFound) {
      quillon::TMkTags tags;
      parser.ReadTags(tags, false);
    }
    parser.ReadVideoTimes(quick);
    parser.ReadVideoTimes(!quick);
  }
  return 0;
}
