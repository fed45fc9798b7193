// The DVD model is built from title-set files of any disc or folder, and the DVD worker edits
// VobSub index files that BDSup2Sub wrote: whatever the bytes, the titles, menus, Multi-Edition
// segment map and index edits must end with a result.
#include "services/disc/model/DvdModel.h"
#include "services/disc/dvd/DvdWorker.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace quillon;
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  Disc2mkvSettings().MinPlayDuration = 0;
  Disc2mkvSettings().MinChapterCount = 0;

  TIFO_Data ifo(QStringLiteral("VTS_01_0.IFO"));
  if (ifo.ParseBytes(bytes, true)) {
    ifo.CollectTitlesAndMenus();
    for (TTitle_Data *title : ifo.Titles) title->Selected = true;
    ifo.CollectSelectedTitles();
    ifo.BuildSegmentMap();
    ifo.BuildCommonAudioIDs(false);
    ifo.BuildCommonSubPicIDs(false);
  }

  QStringList lines = QString::fromLatin1(bytes).split(u'\n');
  IdxPaletteLine(lines);
  SetIdxPaletteLine(lines, QStringLiteral("palette: 000000"));
  SetIdxLanguage(lines, QStringLiteral("German"), QStringLiteral("de"));
  return 0;
}
