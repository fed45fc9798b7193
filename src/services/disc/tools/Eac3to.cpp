/*
 * Starts eac3to and takes its console text apart with regular expressions. During a run
 * FollowProgress passes each chunk to ParseProgress, which keeps the figures as text in the
 * object. SetLog has to fill LogText before GetForcedTracks can find anything. For a playlist
 * analysis, Eac3toSplitAnalysis supplies the lines for the listing readers and the head for
 * Eac3toTrackPID, which shortens that head with each match, so streams must be looked up in
 * listing order.
 */
#include "services/disc/tools/Eac3to.h"

#include "model/base/TextFiles.h"
#include "services/disc/tools/DiscToolSettings.h"

#include <QRegularExpression>

namespace quillon {

using disctools::TSettingsState;

namespace {

const QString kDefaultMinRuntime = QStringLiteral("0:15:00");
const QString kDefaultMaxRuntime = QStringLiteral("4:00:00");

// Group `group` of the first match, empty without one.
QString firstGroup(const QRegularExpression &pattern, const QString &text, int group = 1) {
  const QRegularExpressionMatch match = pattern.match(text);
  return match.hasMatch() ? match.captured(group) : QString();
}

// The codec text of a listing line: what follows ": " up to the first comma.
QString codecOf(const QString &line) {
  // "2: h264/AVC, 1080p24" gives "h264/AVC"; a line with no comma after the ": " gives an empty
  // text, which callers treat as an unknown codec.
  static const QRegularExpression codec(QStringLiteral(": (.*?),"));
  return firstGroup(codec, line);
}

}  // namespace

// ---- Class-wide settings --------------------------------------------------------------------------

QString Teac3to::Folder() {
  return disctools::Read(&TSettingsState::eac3toFolder);
}

void Teac3to::SetFolder(const QString &folder) {
  disctools::Write(&TSettingsState::eac3toFolder, folder);
}

bool Teac3to::UsePlayListRuntimes() {
  return disctools::Read(&TSettingsState::usePlayListRuntimes);
}

void Teac3to::SetUsePlayListRuntimes(bool on) {
  disctools::Write(&TSettingsState::usePlayListRuntimes, on);
}

QString Teac3to::MinPlayListRuntime() {
  return disctools::Read(&TSettingsState::minPlayListRuntime);
}

QString Teac3to::MaxPlayListRuntime() {
  return disctools::Read(&TSettingsState::maxPlayListRuntime);
}

void Teac3to::SetMinPlayListRuntime(const QString &text) {
  // A text of the wrong form replaces the stored value with the default; the previous value is not
  // kept.
  disctools::Write(&TSettingsState::minPlayListRuntime, IsRuntimeText(text) ? text : kDefaultMinRuntime);
}

void Teac3to::SetMaxPlayListRuntime(const QString &text) {
  disctools::Write(&TSettingsState::maxPlayListRuntime, IsRuntimeText(text) ? text : kDefaultMaxRuntime);
}

bool Teac3to::IsRuntimeText(const QString &text) {
  // Only one hour digit fits, so "9:59:59" is the longest runtime and "10:00:00" is refused.
  static const QRegularExpression runtime(QStringLiteral(R"(^\d:[0-5]\d:[0-5]\d$)"));
  return runtime.match(text).hasMatch();
}

TToolProgram Teac3to::Program() {
  return FindToolProgram(Folder(), {QStringLiteral("eac3to")});
}

// ---- Running ------------------------------------------------------------------------------------------

bool Teac3to::Run() {
  return startProgram(Program(), QStringLiteral("eac3to"));
}

void Teac3to::AddOptions(const QString &text) {
  // Quotes have no meaning here: a quoted path with a blank is split too. An empty text still adds
  // one empty argument.
  Arguments += text.split(QLatin1Char(' '));
}

QString Teac3to::NextSpinner() {
  if (Spinner.isEmpty() || Spinner == QLatin1String("/"))
    Spinner = QStringLiteral("-");
  else if (Spinner == QLatin1String("-"))
    Spinner = QStringLiteral("\\");
  else if (Spinner == QLatin1String("\\"))
    Spinner = QStringLiteral("|");
  else if (Spinner == QLatin1String("|"))
    Spinner = QStringLiteral("/");
  return Spinner;
}

void Teac3to::ParseProgress(const QString &chunk, bool analyse) {
  // The patterns begin inside the word, so a chunk that starts with "alyze: 42%" because "an" came
  // in the one before still gives 42.
  static const QRegularExpression analysing(QStringLiteral("yze: ([0-9]{1,3})%"));
  static const QRegularExpression processing(QStringLiteral("ess: ([0-9]{1,3})%"));
  QRegularExpressionMatchIterator it = (analyse ? analysing : processing).globalMatch(chunk);
  // Each match overwrites the one before, so "process: 40%" followed by "process: 41%" leaves
  // "41". Without a match the old figure stays.
  while (it.hasNext()) {
    const QString figure = it.next().captured(1);
    (analyse ? AnalysePercent : ProcessPercent) = figure;
  }
}

void Teac3to::FollowProgress(const QString &chunk, bool secondPassCounts) {
  static const QString secondPass = QStringLiteral("Starting 2nd pass...");
  const QString hundred = QStringLiteral("100");
  // Each call reads one kind of figure, chosen by the state before the call. Once both figures are
  // "100" nothing more is read.
  auto follow = [&](const QString &text) {
    if (AnalysePercent != hundred)
      ParseProgress(text, true);
    else if (ProcessPercent != hundred)
      ParseProgress(text, false);
  };
  const qsizetype at = secondPassCounts ? chunk.indexOf(secondPass) : -1;
  if (at < 0) {
    follow(chunk);
    return;
  }
  // The first pass's last figures may come in the same chunk as the second pass's first ones.
  follow(chunk.left(at));
  // At "100" the process figure is no longer read, so without this reset the second pass would not
  // show.
  if (ProcessPercent == hundred)
    ProcessPercent = QStringLiteral("0");
  follow(chunk.mid(at + secondPass.size()));
}

void Teac3to::SetLog(const QString &text) {
  QStringList kept;
  // Rendering comes before the filter: a line redrawn from "process: 10%" to "process: 100%" is a
  // single line by now and is dropped whole.
  for (const QString &line : SplitTextLines(RenderConsoleText(text))) {
    if (!line.contains(QLatin1String("analyze:")) && !line.contains(QLatin1String("process:")))
      kept << line;
  }
  LogText = kept.join(QLatin1String("\r\n"));
}

void Teac3to::GetForcedTracks(QStringList &list) const {
  static const QRegularExpression captions(QStringLiteral(R"((\d+) contains (\d+) normal and (\d+) f)"));
  QRegularExpressionMatchIterator it = captions.globalMatch(LogText);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    // "3 contains 120 normal and 7 forced captions" adds "3"; with 7 and 7 the track is left out.
    // A track reported twice is added twice.
    if (match.captured(2) != match.captured(3))
      list << match.captured(1);
  }
}

// ---- Listing lines -------------------------------------------------------------------------------

QString Teac3to::GetTrackNumber(const QString &line) {
  static const QRegularExpression number(QStringLiteral(R"((\d+): )"));
  return firstGroup(number, line);
}

QString Teac3to::GetVideoInfo(const QString &line) {
  // Takes everything after the first ": ", commas included, unlike the codec reader.
  static const QRegularExpression rest(QStringLiteral(": (.*)"));
  return firstGroup(rest, line).trimmed();
}

QString Teac3to::GetSubtitleInfo(const QString &line) {
  return codecOf(line);
}

QString Teac3to::GetCoreInfo(const QString &line) {
  // The brackets themselves are left out: "(core: AC3, 5.1 channels)" gives "core: AC3, 5.1
  // channels".
  static const QRegularExpression core(QStringLiteral(R"(\((core:.*?)\))"));
  return firstGroup(core, line);
}

// Picks the known pieces out of the line and joins them in a fixed order; whatever is not
// recognised, such as a language, drops out. "3: AC3, English, 5.1 channels, 640kbps, 48kHz"
// becomes "AC3, 5.1 xxxxx, 640kbps, 48kHz". A missing piece adds nothing.
void Teac3to::GetAudioInfo(const QString &line, QString &description, QString &delay) {
  static const QRegularExpression codec(QStringLiteral(": (.*?, )"));
  static const QRegularExpression channels(
      QStringLiteral(R"(, ([\d][\.][\d])( \(strange setup\))? channels)"));
  static const QRegularExpression bitrate(QStringLiteral(R"((, \d+kbps))"));
  static const QRegularExpression sampling(QStringLiteral(R"((, \d+kHz))"));
  static const QRegularExpression dialnorm(QStringLiteral(R"((, dialnorm: [-+][\d]+dB))"));
  static const QRegularExpression delayPattern(QStringLiteral(R"((, ([-+][\d]+)ms))"));

  QString channelPiece;
  const QRegularExpressionMatch channelMatch = channels.match(line);
  if (channelMatch.hasMatch()) {
    channelPiece = channelMatch.captured(1) + QStringLiteral(" xxxxx");
    if (channelMatch.hasCaptured(2))
      channelPiece += QLatin1Char(' ') + channelMatch.captured(2);
  }
  QString delayPiece;
  const QRegularExpressionMatch delayMatch = delayPattern.match(line);
  // For ", -8ms" the description gets the whole piece with its comma, while `delay` gets just
  // "-8".
  if (delayMatch.hasMatch()) {
    delayPiece = delayMatch.captured(1);
    delay = delayMatch.captured(2);
  }
  description = firstGroup(codec, line) + channelPiece + firstGroup(bitrate, line) +
                firstGroup(sampling, line) + firstGroup(dialnorm, line) + delayPiece;
}

void Eac3toTrackPID(const QString &line, QString &head, QString &pid) {
  static const QRegularExpression pidPattern(QStringLiteral(R"(PID: \d+/(\d+) )"));
  pid.clear();
  QString codec = codecOf(line);
  // The name from the listing is changed to the one searched for in the head. Plain "E-AC3"
  // becomes "AC3" only when the head contains "AC-3".
  if (codec == QLatin1String("TrueHD/AC3 (Atmos)") || codec == QLatin1String("TrueHD/AC3"))
    codec = QStringLiteral("TrueHD");
  else if (codec == QLatin1String("E-AC3 EX"))
    codec = QStringLiteral("AC3");
  else if (codec == QLatin1String("E-AC3") && head.contains(QLatin1String("AC-3")))
    codec = QStringLiteral("AC3");
  else if (codec == QLatin1String("AC3 Surround") || codec == QLatin1String("AC3 Headphone"))
    codec = QStringLiteral("AC3");
  // An empty codec would make the needle a bare ", ", which would fit almost any line and use up
  // another stream's entry.
  if (codec.isEmpty())
    return;
  // The leading ", " ties the match to the start of the name, so "AC3" does not hit a line with ",
  // E-AC3". The end is open: "DTS" also fits ", DTS Master Audio".
  const QString needle = QStringLiteral(", ") + codec;
  QStringList lines = SplitTextLines(head);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines.at(i).contains(needle))
      continue;
    // Takes the number after the slash. The line is removed even when it holds no such number, and
    // `pid` is then empty.
    pid = firstGroup(pidPattern, lines.at(i));
    lines.removeAt(i);
    head = lines.join(QLatin1String("\r\n"));
    return;
  }
}

void Eac3toCodecExt(const QString &line, QString &ext) {
  struct Row {
    const char *codec;
    const char *ext;
  };
  static const Row table[] = {
      {"h265/HEVC", "h265"},
      {"h264/AVC", "h264"},
      {"VC-1", "vc1"},
      {"TrueHD/AC3 (Atmos)", "thd+ac3"},
      {"TrueHD/AC3", "thd+ac3"},
      {"TrueHD", "thd"},
      {"Subtitle (PGS)", "sup"},
      {"RAW/PCM", "pcm"},
      {"MPEG2", "m2v"},
      {"E-AC3 EX", "ac3"},
      {"E-AC3", "eac3"},
      {"DTS Master Audio", "dtsma"},
      {"DTS Hi-Res", "dtshr"},
      {"DTS Express", "dts"},
      {"DTS", "dts"},
      {"AC3 Surround", "ac3"},
      {"AC3 Headphone", "ac3"},
      {"AC3", "ac3"},
  };
  const QString codec = codecOf(line);
  for (const Row &row : table) {
    // The whole name must be equal, so "TrueHD" cannot catch "TrueHD/AC3" and the order of the
    // rows does not matter.
    if (codec == QLatin1String(row.codec)) {
      ext = QString::fromLatin1(row.ext);
      return;
    }
  }
}

QString Eac3toTrackPrefix(const QString &number, const QString &letter) {
  // Only a single character is padded: "5" becomes "05", while "12", "112" and an empty number
  // stay as they are.
  const QString padded = number.size() == 1 ? QStringLiteral("0") + number : number;
  return QStringLiteral("[") + letter + padded + QStringLiteral("] ");
}

QString Eac3toChText(const QString &text) {
  QString result = text;
  const qsizetype at = result.indexOf(QLatin1String("xxxxx"), 0, Qt::CaseInsensitive);
  // 5 is the length of the placeholder that GetAudioInfo writes: "5.1 xxxxx" becomes "5.1 Ch".
  if (at >= 0)
    result.replace(at, 5, QStringLiteral("Ch"));
  return result;
}

QStringList Eac3toListingPlaylists(const QString &listing) {
  static const QRegularExpression playlist(QStringLiteral(R"(([\d]{5}).mpls)"));
  QStringList numbers;
  QRegularExpressionMatchIterator it = playlist.globalMatch(RemoveBackspaceRuns(listing));
  while (it.hasNext()) {
    const QString number = it.next().captured(1);
    // A playlist named again is skipped, so 00002, 00001, 00002 gives 00002, 00001.
    if (!numbers.contains(number))
      numbers << number;
  }
  return numbers;
}

TEac3toAnalysis Eac3toSplitAnalysis(const QString &output) {
  TEac3toAnalysis analysis;
  const qsizetype analyse = output.indexOf(QLatin1String("analyze"));
  // Without "analyze" the whole output is the head. The tail is searched for separately, so the
  // two may then overlap.
  analysis.Head = analyse < 0 ? output : output.left(analyse);
  const qsizetype tail = output.indexOf(QLatin1String("M2TS,"));
  if (tail < 0)
    return analysis;
  analysis.Tail = output.mid(tail);
  // Only Lines is rendered; Tail keeps the raw text with its back-spaces and carriage returns.
  QStringList lines = SplitTextLines(RenderConsoleText(analysis.Tail));
  if (!lines.isEmpty())
    lines.removeFirst();
  // The word has to follow something, as in "1: Chapters"; a line that begins with it is kept.
  // Only this one position is checked.
  if (!lines.isEmpty() && lines.first().indexOf(QLatin1String("Chapters")) > 0)
    lines.removeFirst();
  analysis.Lines = lines;
  return analysis;
}

}  // namespace quillon
