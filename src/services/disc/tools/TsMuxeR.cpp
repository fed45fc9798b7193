/*
 * Wraps tsMuxeR from both sides: it composes the text of the meta file that drives a run, and it
 * picks apart the text a run prints. For a listing the caller puts the output into OutputText and
 * calls ParseStreams, which fills Streams; GetVideoInfo and GetAudioInfo then turn one record into
 * display text. For demuxing, TsMuxeRClipPaths quotes the clips, TsMuxeRMetaLine builds one line
 * per stream and WriteTsMuxeRMeta checks and saves them. ParseProgress follows a run through
 * chunks of its output.
 */
#include "services/disc/tools/TsMuxeR.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "services/disc/tools/DiscToolSettings.h"

#include <QDir>
#include <QRegularExpression>

namespace quillon {

using disctools::TSettingsState;

namespace {
// No match and an empty capture both give an empty string, so callers that must tell them apart
// run the match themselves.
QString firstGroup(const QRegularExpression &pattern, const QString &text, int group = 1) {
  const QRegularExpressionMatch match = pattern.match(text);
  return match.hasMatch() ? match.captured(group) : QString();
}

// A lone CR counts as well as LF, since either could end a line in the meta file.
bool holdsLineBreak(const QString &text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}
}  // namespace

QString TtsMuxeR::Folder() {
  return disctools::Read(&TSettingsState::tsMuxeRFolder);
}

void TtsMuxeR::SetFolder(const QString &folder) {
  disctools::Write(&TSettingsState::tsMuxeRFolder, folder);
}

TToolProgram TtsMuxeR::Program() {
  return FindToolProgram(Folder(), {QStringLiteral("tsMuxeR")});
}

bool TtsMuxeR::Run() {
  return startProgram(Program(), QStringLiteral("tsMuxeR"));
}

bool TtsMuxeR::ParseStreams(QString &errorText) {
  // Reading a text cannot fail; the error text stays for callers that judge every step alike.
  errorText.clear();
  // The patterns are static so that they are built once and shared by later calls.
  static const QRegularExpression number(QStringLiteral(R"((\d+))"));
  static const QRegularExpression type(QStringLiteral("Stream type: (.+)"));
  static const QRegularExpression codec(QStringLiteral("Stream ID:   (.+)"));
  static const QRegularExpression info(QStringLiteral("Stream info: (.+)"));
  static const QRegularExpression delay(QStringLiteral("Stream delay: (.+)"));
  // Records of an earlier listing are dropped first, so repeated calls do not pile up streams.
  Streams.clear();
  QStringList lines = SplitTextLines(RenderConsoleText(OutputText));
  if (!lines.isEmpty())
    lines.removeFirst();  // the banner, never a stream
  for (const QString &line : lines) {
    // The key below reads index 8, so a line needs at least nine characters.
    if (line.size() < 9)
      continue;
    // Two characters tell the line kinds apart: the first, and the one at index 8. "Stream type:"
    // has "y" there and gives "Sy", "Stream ID:" gives "SD", "Stream info:" gives "Sn" and "Stream
    // delay:" gives "Se".
    const QString key = QString(line.at(0)) + line.at(8);
    // A "T:" line opens a new record, and the first run of digits in it becomes the PID. The lines
    // that follow fill this record until the next "T:" line.
    if (key == QLatin1String("T:")) {
      Streams.push_back({});
      Streams.back().StreamPID = firstGroup(number, line);
      continue;
    }
    // Detail lines before the first "T:" line have no record to go into, and back() on an empty
    // vector is undefined.
    if (Streams.empty())
      continue;
    TtsMuxeR_TrackData &stream = Streams.back();
    if (key == QLatin1String("Sy"))
      stream.StreamType = firstGroup(type, line);
    else if (key == QLatin1String("SD"))
      stream.StreamCodec = firstGroup(codec, line);
    else if (key == QLatin1String("Sn"))
      stream.StreamInfo = firstGroup(info, line);
    else if (key == QLatin1String("Se"))
      stream.StreamDelay = firstGroup(delay, line);
  }
  return true;
}

// Later matches overwrite earlier ones, so a chunk with "41.9% complete" and "42.5% complete"
// leaves "42.5". A chunk without a figure keeps the previous value.
void TtsMuxeR::ParseProgress(const QString &chunk) {
  static const QRegularExpression complete(QStringLiteral(R"((\d{1,3}\.\d)% complete)"));
  QRegularExpressionMatchIterator it = complete.globalMatch(chunk);
  while (it.hasNext()) Percent = it.next().captured(1);
}

void TtsMuxeR::GetVideoInfo(const TtsMuxeR_TrackData &stream, QString &description) {
  // The profile ends at the first blank after it and needs that blank to match, while the frame
  // rate takes the rest of the text.
  static const QRegularExpression profile(QStringLiteral("Profile: (.*?) "));
  static const QRegularExpression resolution(QStringLiteral(R"(Resolution: (\d+:\d+[ip]))"));
  static const QRegularExpression frameRate(QStringLiteral("Frame rate: (.*)"));
  description = stream.StreamType;
  // The order of this list is the order of the parts in the description; a part that is not found
  // leaves no empty place behind.
  for (const QRegularExpression *pattern : {&profile, &resolution, &frameRate}) {
    const QRegularExpressionMatch match = pattern->match(stream.StreamInfo);
    if (match.hasMatch())
      description += QStringLiteral(", ") + match.captured(1);
  }
}

// The output parameters are not reset as a group. `delay` and `coreInfo` keep the caller's value
// when the stream has none, `coreDescription` is touched only with muxMain, and `description` is
// overwritten on each call.
void TtsMuxeR::GetAudioInfo(const TtsMuxeR_TrackData &stream, QString &description, bool muxMain,
                            QString &delay, QString &coreInfo, QString &coreDescription) {
  // Takes the text before the first "core+" and drops the plus sign.
  static const QRegularExpression coreName(QStringLiteral(R"((.*?core)\+)"));
  // From "(core 640Kbps)" this captures "640Kbps", while coreText below captures "core 640Kbps".
  static const QRegularExpression coreRate(QStringLiteral(R"(\(core (\d+Kbps)\))"));
  static const QRegularExpression coreText(QStringLiteral(R"(\((core \d+Kbps)\))"));
  // The first letter is left out so that "Bitrate" and "bitrate" both match; "annels" does the
  // same for the channels.
  static const QRegularExpression bitrate(QStringLiteral(R"(itrate: (\d+Kbps))"));
  static const QRegularExpression sampling(QStringLiteral(R"(: (\d+KHz))"));
  static const QRegularExpression dtsChannels(QStringLiteral(R"(annels: (\d\.\d) \((.*?)\))"));
  static const QRegularExpression channels(QStringLiteral(R"(annels: (\d\.?\d?))"));
  const QString &info = stream.StreamInfo;
  description = stream.StreamType;
  if (!stream.StreamDelay.isEmpty())
    delay = stream.StreamDelay;
  if (muxMain) {
    coreDescription = firstGroup(coreName, info);
    const QRegularExpressionMatch rate = coreRate.match(info);
    if (rate.hasMatch())
      coreDescription += QStringLiteral(", ") + rate.captured(1);
  } else {
    const QRegularExpressionMatch core = coreText.match(info);
    if (core.hasMatch())
      coreInfo = core.captured(1);
  }
  QString channelText;
  // For DTS-HD the bracketed text after the channel count replaces the stream type. If the pattern
  // does not match, the type stays and the channel text is empty.
  if (stream.StreamType == QLatin1String("DTS-HD")) {
    const QRegularExpressionMatch match = dtsChannels.match(info);
    if (match.hasMatch()) {
      description = match.captured(2);
      channelText = match.captured(1);
    }
  } else {
    channelText = firstGroup(channels, info);
  }
  // The number of parts is fixed, for example "AC3, 5.1 xxxxx, 640Kbps, 48KHz"; a value that is
  // not found leaves its place between the commas empty.
  description += QStringLiteral(", ") + channelText + QStringLiteral(" xxxxx") + QStringLiteral(", ") +
                 firstGroup(bitrate, info) + QStringLiteral(", ") + firstGroup(sampling, info);
}

QString TsMuxeROutputName(const QStringList &clips, const QString &pid, const QString &ext) {
  return clips.join(QLatin1Char('+')) + QStringLiteral(".track_") + pid + QLatin1Char('.') + ext;
}

void TsMuxeRCodecExt(const QString &codec, QString &ext) {
  struct Row {
    const char *codec;
    const char *ext;
  };
  static const Row table[] = {
      {"V_MS/VFW/WVC1", "vc1"},   {"V_MPEGH/ISO/HEVC", "hevc"},
      {"V_MPEG4/ISO/MVC", "mvc"}, {"V_MPEG4/ISO/AVC", "264"},
      {"V_MPEG-2", "mpv"},        {"S_HDMV/PGS", "sup"},
      {"A_LPCM", "wav"},          {"A_DTS", "dts"},
      {"A_AC3", "ac3"},
  };
  for (const Row &row : table) {
    // Whole ids are compared, with regard to case, so the order of the rows does not matter.
    if (codec == QLatin1String(row.codec)) {
      ext = QString::fromLatin1(row.ext);
      return;
    }
  }
}

bool TsMuxeRClipPaths(const QStringList &paths, QString &text, QString &errorText) {
  QStringList quoted;
  for (const QString &path : paths) {
    // One unusable path rejects the whole list, and the text is emptied so that no partial clip
    // list is left to use.
    if (path.contains(QLatin1Char('"')) || holdsLineBreak(path)) {
      errorText = GetDlgText(Dlg::ClipPathNotForMetaFile).arg(path);
      text.clear();
      return false;
    }
    quoted << QLatin1Char('"') + path + QLatin1Char('"');
  }
  // Two clips give "a.m2ts"+"b.m2ts" with the quotes kept; an empty list gives empty text and
  // still succeeds.
  text = quoted.join(QLatin1Char('+'));
  return true;
}

QString TsMuxeRMetaLine(const QString &codec, const QString &clipPaths, const QString &option,
                        const QString &pid) {
  // The option follows the paths directly, so it has to bring its own leading comma and blank.
  return codec + QStringLiteral(", ") + clipPaths + option + QStringLiteral(", track=") + pid;
}

QString TsMuxeRMetaText(const QStringList &streamLines) {
  QString text = QStringLiteral("MUXOPT --demux\r\n");
  for (const QString &line : streamLines) text += line + QStringLiteral("\r\n");
  return text;
}

bool WriteTsMuxeRMeta(const QString &folder, const QStringList &streamLines, QString &errorText) {
  // All lines are checked before the file is written, so a refused line leaves an existing meta
  // file untouched.
  for (const QString &line : streamLines) {
    if (holdsLineBreak(line)) {
      errorText = GetDlgText(Dlg::MetaFileLineHoldsLineBreak).arg(line);
      return false;
    }
  }
  return WriteTextFile(QDir(folder).filePath(TsMuxeRMetaFileName), TsMuxeRMetaText(streamLines), errorText);
}

}  // namespace quillon
