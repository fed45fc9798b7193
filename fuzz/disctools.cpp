// The console output and log files of the disc tools (eac3to, tsMuxeR, BDSup2Sub, PgcDemux,
// DGIndexNV) come from outside programs: every reader must end with a result, whatever the
// bytes.
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/DGIndexNV.h"
#include "services/disc/tools/Eac3to.h"
#include "services/disc/tools/PgcDemux.h"
#include "services/disc/tools/TsMuxeR.h"

#include <cstddef>
#include <cstdint>

// Decodes one input into console text and runs it through the parsers for each disc tool. Listings
// are first split into lines or streams, and each of those goes on to the detail parsers. Results
// are discarded, so only a crash, a hang or a sanitizer report marks an input as failing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace quillon;
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const QString text = ConsoleText(bytes);

  RenderConsoleText(text);
  RemoveBackspaceRuns(text);
  DGIndexNVProgress(text);
  // Takes the raw bytes, not the decoded text the neighbouring calls share.
  ParsePgcDemuxLog(bytes);
  TBDSup2Sub::ForcedCaptionsFound(text, false);
  TBDSup2Sub::ForcedCaptionsFound(text, true);

  Teac3to eac3to;
  eac3to.ParseProgress(text, true);
  eac3to.ParseProgress(text, false);
  eac3to.SetLog(text);
  QStringList forced;
  // Gets no text of its own, so the log has to be set first.
  eac3to.GetForcedTracks(forced);
  Eac3toListingPlaylists(text);
  TEac3toAnalysis analysis = Eac3toSplitAnalysis(text);
  for (const QString &line : analysis.Lines) {
    QString pid, ext, description, delay;
    Eac3toTrackPID(line, analysis.Head, pid);
    Eac3toCodecExt(line, ext);
    Teac3to::GetTrackNumber(line);
    Teac3to::GetVideoInfo(line);
    Teac3to::GetSubtitleInfo(line);
    Teac3to::GetCoreInfo(line);
    Teac3to::GetAudioInfo(line, description, delay);
    Eac3toChText(description);
  }

  TtsMuxeR tsMuxeR;
  // Set before ParseStreams, which is passed only an error string; the loop below then walks
  // Streams.
  tsMuxeR.OutputText = text;
  tsMuxeR.ParseProgress(text);
  QString error;
  tsMuxeR.ParseStreams(error);
  for (const TtsMuxeR_TrackData &stream : tsMuxeR.Streams) {
    QString description, delay, core, coreDescription, ext;
    TtsMuxeR::GetVideoInfo(stream, description);
    TtsMuxeR::GetAudioInfo(stream, description, true, delay, core, coreDescription);
    // Reuses the strings from the call above, so they may already hold text on entry.
    TtsMuxeR::GetAudioInfo(stream, description, false, delay, core, coreDescription);
    TsMuxeRCodecExt(stream.StreamCodec, ext);
  }

  QString safe;
  SafeToolFileName(text, safe, error);
  return 0;
}
