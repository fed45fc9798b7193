// tsMuxeR: lists the streams of a Blu-ray playlist (one argument, the .mpls file) and demuxes,
// extracts or down-converts streams driven by a meta file "demux.meta" (two arguments, the
// meta file and the output folder). The wrapper owns the program folder (class-wide), starts
// the program with the caller's arguments and reads its output: the stream listing, the
// "% complete" progress and the names it gives its output files.
#pragma once

#include "services/disc/tools/DiscToolProcess.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillon {

// One listed stream.
struct TtsMuxeR_TrackData {
  QString StreamPID;    // decimal
  QString StreamType;   // "TRUE-HD", "E-AC3 (DD+)", "DTS-HD", ...
  QString StreamCodec;  // tsMuxeR's codec id, e.g. "A_AC3"
  QString StreamInfo;   // profile, resolution, bit rate, channels ...
  QString StreamDelay;
};
using TtsMuxeR_Tracks = std::vector<TtsMuxeR_TrackData>;

class TtsMuxeR : public TDiscToolProcess {
public:
  TtsMuxeR_Tracks Streams;   // the streams of the last listing
  QString OutputText;        // the listing output handed over for parsing
  QString Percent;           // last "% complete" figure, such as "42.5"
  QStringList DemuxedFiles;  // the final names of demuxed subtitle files (kept by the caller)

  // Class-wide setting (section "tsMuxeR").
  static QString Folder();
  static void SetFolder(const QString &folder);
  static TToolProgram Program();

  // Starts tsMuxeR with Arguments and returns at once; false with ErrorText when it cannot be
  // started.
  bool Run();
  // Reads the stream records of OutputText; false with the reason when it cannot be read.
  bool ParseStreams(QString &errorText);
  // Reads the last "n.n% complete" figure of a chunk of output.
  void ParseProgress(const QString &chunk);

  // Stream type, then ", " + profile, resolution and frame rate where the info names them.
  static void GetVideoInfo(const TtsMuxeR_TrackData &stream, QString &description);
  // Stream type (for "DTS-HD" the bracketed kind of the channel text), channels with
  // " xxxxx" where the channel word goes, bit rate and sampling rate. muxMain: the stream
  // carries a lossless track with a separate core, described in coreDescription; otherwise a
  // core named in the info goes into coreInfo. `delay` is set when the stream has one.
  static void GetAudioInfo(const TtsMuxeR_TrackData &stream, QString &description, bool muxMain,
                           QString &delay, QString &coreInfo, QString &coreDescription);
};

// The name tsMuxeR gives a demuxed stream: the clip names joined by "+", ".track_", the PID,
// ".", the extension: "00001+00002.track_4352.ac3".
QString TsMuxeROutputName(const QStringList &clips, const QString &pid, const QString &ext);
// The extension of a stream by tsMuxeR's codec id; an unknown id leaves `ext` as it is.
void TsMuxeRCodecExt(const QString &codec, QString &ext);

// ---- demux.meta -------------------------------------------------------------------------------

inline const QString TsMuxeRMetaFileName = QStringLiteral("demux.meta");
// The clip files as the meta file names them: each path in double quotes, joined by "+". False
// when a path holds a double quote or a line break, which the meta file cannot carry.
bool TsMuxeRClipPaths(const QStringList &paths, QString &text, QString &errorText);
// One stream line: codec + ", " + clip paths + option (", down-to-ac3", ", down-to-dts" or
// empty) + ", track=" + PID.
QString TsMuxeRMetaLine(const QString &codec, const QString &clipPaths, const QString &option,
                        const QString &pid);
// The meta file's text: "MUXOPT --demux" and the stream lines, each line ended by CR LF.
QString TsMuxeRMetaText(const QStringList &streamLines);
// Writes folder + "demux.meta"; false with the reason when a stream line holds a line break
// (it would smuggle in a line of its own) or the file cannot be written.
bool WriteTsMuxeRMeta(const QString &folder, const QStringList &streamLines, QString &errorText);

}  // namespace quillon
