// Blu-ray playlists come from any disc or folder: every read must end with a result or an
// error text, whatever the bytes.
#include "model/disc/BlurayPlaylist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const QStringList ignored{QStringLiteral("0"), QStringLiteral("2")};
  for (const bool detail : {false, true}) {
    quillon::TmplsParser playlist(QStringLiteral("/nonexistent/BDMV/PLAYLIST/00001.mpls"));
    if (!playlist.ParseBytes(bytes, true, detail))
      continue;
    playlist.BuildChapterListIgnoring(&ignored);
    playlist.BuildChapterList();
    playlist.GetAngleClips(0);
    playlist.GetVideoFrameRate(true);
    playlist.GetVideoFormat(false);
  }
  quillon::TmplsParser quick(QStringLiteral("/nonexistent/00001.mpls"));
  quick.ParseBytes(bytes, false, false);
  return 0;
}
