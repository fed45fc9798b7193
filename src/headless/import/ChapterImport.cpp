#include "headless/import/ChapterImport.h"

#include "headless/import/ChapterFormats.h"
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/LanguageNames.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quillon {

namespace {

// The compiled recognition pattern of each table row, built once.
const QRegularExpression &recognitionRegex(const TChapterFormatInfo &row) {
  static const std::vector<QRegularExpression> compiled = [] {
    std::vector<QRegularExpression> patterns;
    for (const TChapterFormatInfo &format : ChapterFormatTable())
      patterns.push_back(ChapterPattern(QString::fromLatin1(format.recognitionPattern)));
    return patterns;
  }();
  return compiled[static_cast<size_t>(&row - ChapterFormatTable().data())];
}

// Recognises the four DGIndexNV index kinds by the word between "DG" and "IndexFileNV".
int recognizeDgIndex(TSimpleChaps &list) {
  static const QRegularExpression header = ChapterPattern(
      QStringLiteral(R"(^DG(.*?)IndexFileNV[\d]{2} DGIndexNV [\d]{4}\.?\d?\.?\d?\.?\d{0,3} X[\d]{2})"));
  const QRegularExpressionMatch match = header.match(list.Text);
  if (!match.hasMatch() || !list.Text.contains(QLatin1String("\r\n0:")) ||
      !list.Text.contains(QLatin1String("\r\nFPS ")))
    return 1;
  const QString kind = match.captured(1);
  if (kind == QLatin1String("VC1"))
    list.FormatCode = ChapterFormat::DgiVc1;
  else if (kind == QLatin1String("MPG"))
    list.FormatCode = ChapterFormat::DgiMpg;
  else if (kind == QLatin1String("HEVC"))
    list.FormatCode = ChapterFormat::DgiHevc;
  else if (kind == QLatin1String("AVC"))
    list.FormatCode = ChapterFormat::DgiAvc;
  return 0;
}

// Why a ".cue" text is no CUE sheet the chapters can be read from: the first of the lines it
// needs (FILE, then TRACK, then INDEX) that it lacks.
QString cueSheetShortfall(const QString &text) {
  static const QRegularExpression file = ChapterPattern(QStringLiteral(R"((?im)^FILE[ \t]+\S)"));
  static const QRegularExpression track = ChapterPattern(QStringLiteral(R"((?im)^[ \t]*TRACK[ \t])"));
  static const QRegularExpression index = ChapterPattern(QStringLiteral(R"((?im)^[ \t]*INDEX[ \t])"));
  const QRegularExpressionMatch fileLine = file.match(text);
  if (!fileLine.hasMatch())
    return GetDlgText(Dlg::CueSheetWithoutFileLine);
  const QRegularExpressionMatch trackLine = track.match(text, fileLine.capturedEnd());
  if (!trackLine.hasMatch())
    return GetDlgText(Dlg::CueSheetWithoutTrackLine);
  if (!index.match(text, trackLine.capturedEnd()).hasMatch())
    return GetDlgText(Dlg::CueSheetWithoutIndexLine);
  return GetDlgText(Dlg::NotReadAsCueSheet);
}

// Why a ".txt" text is no chapter list of any kind the table reads: its first line that holds a
// time without beginning with one (as a short time list's lines do), or that it has no time.
QString unrecognisedTextReason(const QString &text) {
  static const QRegularExpression timeLine =
      SignedTimePattern(QStringLiteral(R"((?m)^(?![ \t]*%1%2)([^\r\n]*?\d:\d[^\r\n]*))")
                            .replace(QLatin1String("%2"), QLatin1String(kShortListTime)));
  const QRegularExpressionMatch line = timeLine.match(text);
  if (!line.hasMatch())
    return GetDlgText(Dlg::TextWithoutChapterTimes);
  const qsizetype number = QStringView(text).first(line.capturedStart(1)).count(QLatin1Char('\n')) + 1;
  return GetDlgText(Dlg::TextLineFitsNoChapterList).arg(number).arg(line.captured(1).trimmed().left(60));
}

// The kind of subtitles a text holds, empty for any other text: a WebVTT header, a cue's
// timing line ("00:00:01,000 --> 00:00:04,000"), or SubStation Alpha's script header or
// dialogue lines. Their times would otherwise read as chapters of a time list.
QString subtitleKind(const QString &text) {
  static const QRegularExpression webVtt = ChapterPattern(QStringLiteral(R"(^WEBVTT(?:[ \t]|\r|$))"));
  static const QRegularExpression cueTiming = ChapterPattern(QStringLiteral(
      R"((?m)^[ \t]*(?:\d+:)?\d{1,2}:\d{2}[.,]\d{1,3}[ \t]+-->[ \t]+(?:\d+:)?\d{1,2}:\d{2}[.,]\d{1,3})"));
  static const QRegularExpression subStation = ChapterPattern(
      QStringLiteral(R"((?m)^(?:\[Script Info\]|Dialogue:[^,\r\n]*,[ \t]*\d+:\d\d:\d\d[.,]\d+,))"));
  if (webVtt.match(text).hasMatch())
    return QStringLiteral("WebVTT");
  if (cueTiming.match(text).hasMatch())
    return QStringLiteral("SRT");
  if (subStation.match(text).hasMatch())
    return QStringLiteral("SubStation Alpha");
  return {};
}

// Whether a text is ffmpeg's own metadata file, whose [CHAPTER] sections look like ffprobe's
// default form.
bool isFfmetadata(const QString &text) {
  static const QRegularExpression header =
      ChapterPattern(QStringLiteral(R"((?m)\A;FFMETADATA|^TIMEBASE=\d+/\d+\r?$)"));
  return header.match(text).hasMatch();
}

// The name of ffprobe's text form (its -of writer) when a text is ffprobe's chapter output in
// one of them, empty for any other text: lines that only ffprobe's chapter section writes in
// that form, with any of the writer's options (keys or none, wrappers, section names, item
// separators, hierarchy), with -sexagesimal times and with -show_entries picking its fields.
QString ffprobeTextForm(const QString &text) {
  // A value of ffprobe's chapters: an id, start or end, a time base, a time with its six
  // fraction digits (also in -sexagesimal), or "N/A".
#define QUILLON_FFPROBE_TIME R"((?:-?\d+\.\d{6}|\d+:\d\d:\d\d\.\d{6}))"
#define QUILLON_FFPROBE_VALUE R"((?:-?\d+|\d+/\d+|)" QUILLON_FFPROBE_TIME R"(|N/A))"
#define QUILLON_FFPROBE_KEY R"((?:id|time_base|start|start_time|end|end_time|TAG:\w+|tag:\w+))"
  // The character that parts the items of a line (compact's "s" option), after which comes a key
  // or a value.
#define QUILLON_FFPROBE_SEPARATOR R"(([^\w\s"=./:-]))"
  struct Form {
    QLatin1String name;  // empty: "csv" when the separator (group 1) is a comma, else "compact"
    QRegularExpression pattern;
  };
  static const Form forms[] = {
      // default: [CHAPTER] wrappers around the keys (or values, with nk=1)
      {QLatin1String("default"), ChapterPattern(QStringLiteral(R"((?m)^\[/?CHAPTER\]\r?$)"))},
      // ini: a section per chapter and one for its tags, hierarchical or not (h=0)
      {QLatin1String("ini"),
       ChapterPattern(QStringLiteral(R"((?m)^\[(?:chapters\.)?chapter\.\d+(?:\.tags)?\]\r?$)"))},
      // flat: "chapters.chapter.0.start=0", with any separator (s) and hierarchical or not (h=0)
      {QLatin1String("flat"),
       ChapterPattern(QStringLiteral(R"((?m)^(?:chapters[^A-Za-z0-9\r\n])?chapter[^A-Za-z0-9\r\n]\d+)"
                                     R"([^A-Za-z0-9\r\n](?:id|time_base|start|end|tags))"))},
      // compact and csv: "chapter|id=1|..." or "chapter,1,...", keys or none
      {QLatin1String(), ChapterPattern(QStringLiteral(R"((?m)^chapter)" QUILLON_FFPROBE_SEPARATOR
                                                      R"((?:[\w:]+=)?)" QUILLON_FFPROBE_VALUE))},
      // compact and csv without the section name (p=0) but with keys: "id=1|time_base=..."
      {QLatin1String(),
       ChapterPattern(QStringLiteral(R"((?m)^)" QUILLON_FFPROBE_KEY
                                     R"(=[^\r\n]*?)" QUILLON_FFPROBE_SEPARATOR QUILLON_FFPROBE_KEY R"(=)"))},
      // default without wrappers (nw=1): one key a line
      {QLatin1String("default"),
       ChapterPattern(QStringLiteral(
           R"((?m)^(?:time_base=\d+/\d+|(?:start|end)(?:_time)?=)" QUILLON_FFPROBE_VALUE R"()\r?$)"))},
      // compact and csv without section name and keys (p=0:nk=1): "1|1/1000000000|0|..."; the
      // bare "0:00:00.000000|One" of -show_entries too
      {QLatin1String(), ChapterPattern(QStringLiteral(
                            R"((?m)^(?:-?\d+([^\w\s"=./:-]))?(?:\d+/\d+|-?\d+\.\d{6}|\d+:\d\d:\d\d\.\d{6}))"
                            R"(([^\w\s"=./:-]))"))},
      {QLatin1String("compact"),
       ChapterPattern(QStringLiteral(R"((?m)^[ \t]*)" QUILLON_FFPROBE_VALUE R"(\|)"))},
      // default without wrappers and keys (nw=1:nk=1): the id, time base and start lines
      {QLatin1String("default"),
       ChapterPattern(QStringLiteral(R"((?m)^(?:-?\d+\r\n)?\d+/\d+\r\n-?\d+\r?$)"))},
      // the same with -show_entries picking the times (and titles): a time alone on the first
      // line, and no line that begins with a digit holds more than one value
      {QLatin1String("default"),
       ChapterPattern(QStringLiteral(R"((?m)\A)" QUILLON_FFPROBE_TIME R"(\r?$(?!.*^(?!)" QUILLON_FFPROBE_VALUE
                                     R"(\r?$)\d))"))},
  };
#undef QUILLON_FFPROBE_TIME
#undef QUILLON_FFPROBE_VALUE
#undef QUILLON_FFPROBE_KEY
#undef QUILLON_FFPROBE_SEPARATOR
  for (const Form &form : forms) {
    const QRegularExpressionMatch match = form.pattern.match(text);
    if (!match.hasMatch())
      continue;
    if (!form.name.isEmpty())
      return form.name;
    const QString separator = match.captured(match.lastCapturedIndex());
    return separator == QLatin1String(",") ? QStringLiteral("csv") : QStringLiteral("compact");
  }
  return {};
}

// Why a text of another kind than chapters (subtitles, ffmpeg's metadata file, ffprobe's text
// output) is refused, empty for any other text. It is asked before the chapter formats, whose
// time lists such texts would fit.
QString otherKindOfText(const QString &text) {
  if (const QString subtitles = subtitleKind(text); !subtitles.isEmpty())
    return GetDlgText(Dlg::SubtitlesNotChapters).arg(subtitles);
  if (isFfmetadata(text))
    return GetDlgText(Dlg::FfmetadataNotRead);
  if (const QString form = ffprobeTextForm(text); !form.isEmpty())
    return GetDlgText(Dlg::FfprobeTextFormNotRead).arg(form);
  return {};
}

// Calls `onMatch` for every match of `pattern` in `text`, each search continuing where the
// previous match ended. An engine error (such as its match limit) ends the walk quietly.
template <typename OnMatch>
void forEachMatch(const QRegularExpression &pattern, const QString &text, OnMatch onMatch) {
  QRegularExpressionMatchIterator it = pattern.globalMatch(text);
  while (it.hasNext()) onMatch(it.next());
}

// The common frame of the line readers: normalised text, exceptions become result 3, an empty
// list result 2.
template <typename Body>
int runReader(TSimpleChaps &list, Body body) {
  try {
    list.Text = NormalizeLineEnds(list.Text);
    body();
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return list.Count() == 0 ? 2 : 0;
}

// The shape most line formats share: one chapter per match of `pattern` in `text` (which starts
// at `offset` of the list's text), with its time text in group `timeGroup` (converted by
// `toNs`) and, when `nameGroup` is not 0, its name in that group. The lines of each match are
// taken.
template <typename ToNs>
void readMatches(TSimpleChaps &list, TTakenLines &taken, const QRegularExpression &pattern,
                 const QString &text, qsizetype offset, int timeGroup, int nameGroup, ToNs toNs) {
  forEachMatch(pattern, text, [&](const QRegularExpressionMatch &match) {
    RefuseSignedTime(list.Text, offset + match.capturedStart(timeGroup));
    taken.Take(offset + match.capturedStart(), offset + match.capturedEnd());
    TChapterData *chapter = list.AddChapter();
    chapter->StartText = match.captured(timeGroup);
    chapter->StartNs = toNs(match);
    if (nameGroup > 0)
      chapter->Name = match.captured(nameGroup);
  });
}

// readMatches over the whole text, the lines it left that hold a time named.
template <typename ToNs>
int readTimedLines(TSimpleChaps &list, const QRegularExpression &pattern, int timeGroup, int nameGroup,
                   ToNs toNs) {
  return runReader(list, [&] {
    TTakenLines taken(list.Text);
    readMatches(list, taken, pattern, list.Text, 0, timeGroup, nameGroup, toNs);
    NoteUntakenTimeLines(list, taken);
  });
}

// Start of the H:MM:SS or HH:MM:SS.mmm times of the OGM-like formats (time in group 1, its
// fraction in group 2). Media players' tools write OGM times with one-digit hours
// ("0:17:02.148"); their milliseconds count as well.
int64_t hmsOrMillisecondsToNs(const QRegularExpressionMatch &match) {
  const QString time = match.captured(1);
  if (match.captured(2).isEmpty())
    return TimeToNs(time, TimeFormat::HMS);
  if (time.indexOf(QLatin1Char(':')) < 2)
    return ParseTimeText(time).value_or(0);
  return TimeToNs(time, TimeFormat::Millis);
}

// The names of a multi-language line (language tags and names, "en:Intro - de:Einleitung") as
// the active editor takes them: the Matroska editor splits them by language itself; the
// multiAVCHD editor takes up to four names without their tags (a fifth and further join the
// fourth); the other editors one name, without its tag, or the whole text when it holds several.
void setMultiLanguageNames(TChapterData &chapter, const QString &names, int editor) {
  if (editor == aeMatroska) {
    chapter.Name = names;
    return;
  }
  const QList<TLanguageName> parts = SplitLanguageNames(names);
  if (editor != aeAVCHD) {
    chapter.Name = parts.size() > 1 ? names : parts.front().Name;
    return;
  }
  QString *fields[] = {&chapter.Name, &chapter.Name2, &chapter.Name3, &chapter.Name4};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i < 4)
      *fields[i] = parts[i].Name;
    else
      chapter.Name4 += QStringLiteral(" / ") + parts[i].Name;
  }
}

// Takes the lines of MediaInfo's other fields ("Encoded date : 2024-03-01 12:00:00 UTC") when a
// text is MediaInfo's report of a file (it has a Menu section): they are no chapter lines.
void takeMediaInfoFields(const QString &text, TTakenLines &taken) {
  static const QRegularExpression menu = ChapterPattern(QStringLiteral(R"((?m)^Menu(?: #\d+)?\r?$)"));
  static const QRegularExpression field = ChapterPattern(QStringLiteral(R"((?m)^[A-Za-z][^\r\n]*? : )"));
  if (!menu.match(text).hasMatch())
    return;
  forEachMatch(field, text, [&](const QRegularExpressionMatch &match) {
    taken.Take(match.capturedStart(), match.capturedEnd());
  });
}

bool startsWithSymbol(const QString &name) {
  if (name.isEmpty() || name[0].unicode() < 0x80)
    return false;
  const QChar first = name[0];
  return !first.isLetterOrNumber() && !first.isHighSurrogate();
}

}  // namespace

TLoadSystem::TLoadSystem() : TLoadSystem(std::make_shared<TNoWindowLoadTarget>()) {}

TLoadSystem::TLoadSystem(std::shared_ptr<TLoadTarget> target) : m_target(std::move(target)) {}

bool TLoadSystem::ScanDiscFolder(const QString &folder) {
  QStringList found;
  bool result = false;
  // Searches one folder with a mask; entries of every kind, "." and ".." left out.
  auto search = [&](const QString &dir, const QString &mask) {
    const QDir directory(dir);
    const QStringList entries =
        directory.entryList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name | QDir::IgnoreCase);
    result = !entries.isEmpty();
    for (const QString &entry : entries) found.append(directory.filePath(entry));
  };
  // Disc structures may be mounted with lower-case names: find a child case-insensitively.
  auto child = [](const QString &dir, const QString &name) -> QString {
    const QStringList names = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : names)
      if (entry.compare(name, Qt::CaseInsensitive) == 0)
        return QDir(dir).filePath(entry);
    return {};
  };
  auto searchDisc = [&](const QString &dir) {
    const QString bdmv = child(dir, QStringLiteral("BDMV"));
    if (!bdmv.isEmpty()) {
      const QString playlist = child(bdmv, QStringLiteral("PLAYLIST"));
      if (!playlist.isEmpty())
        search(playlist, QStringLiteral("*.mpls"));
      return;
    }
    const QString videoTs = child(dir, QStringLiteral("VIDEO_TS"));
    if (!videoTs.isEmpty()) {
      search(videoTs, QStringLiteral("*_0.IFO"));
      return;
    }
    search(dir, QStringLiteral("*"));
  };

  const QFileInfo info(folder);
  if (info.isDir()) {
    const QString path = info.absoluteFilePath();
    const QString last = QDir(path).dirName();
    if (last.compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0) {
      search(path, QStringLiteral("*_0.IFO"));
    } else if (last.compare(QLatin1String("PLAYLIST"), Qt::CaseInsensitive) == 0) {
      search(path, QStringLiteral("*.mpls"));
    } else if (last.compare(QLatin1String("BDMV"), Qt::CaseInsensitive) == 0) {
      const QString playlist = child(path, QStringLiteral("PLAYLIST"));
      if (!playlist.isEmpty())
        search(playlist, QStringLiteral("*.mpls"));
    } else {
      searchDisc(path);
    }
  }
  FileNames = found;
  return result;
}

bool TLoadSystem::SetFilesFromList(const QString &listText) {
  QStringList existing;
  for (const QString &part : listText.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    if (QFileInfo::exists(part))
      existing.append(part);
  if (existing.isEmpty())
    return false;
  FileNames = existing;
  return true;
}

int TLoadSystem::RecognizeTextFormat(TSimpleChaps &list) {
  try {
    list.Text = NormalizeLineEnds(list.Text);
    const QString ext = list.FileExt.toLower();
    if (ext == QLatin1String(".dgi"))
      return recognizeDgIndex(list);
    if (const QString reason = otherKindOfText(list.Text); !reason.isEmpty()) {
      list.ErrorText = reason;
      return 1;
    }
    for (const TChapterFormatInfo &row : ChapterFormatTable()) {
      if (ext != QLatin1String(row.recognitionExt) || *row.recognitionPattern == '\0')
        continue;
      if (recognitionRegex(row).match(list.Text).hasMatch()) {
        list.FormatCode = row.code;
        return 0;
      }
    }
    if (ext == QLatin1String(".cue"))
      list.ErrorText = cueSheetShortfall(list.Text);
    else if (ext == QLatin1String(".txt"))
      list.ErrorText = unrecognisedTextReason(list.Text);
    return 1;
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
}

int TLoadSystem::RecognizeJsonKind(TSimpleChaps &list, nlohmann::json &data) {
  // A file that is no JSON at all is refused with the parser's words (they name the line).
  try {
    data = nlohmann::json::parse(list.Text.toStdString());
  } catch (const nlohmann::json::exception &error) {  // a syntax error, or a number beyond a double
    QString reason = QString::fromUtf8(error.what());
    reason.remove(QRegularExpression(QStringLiteral(R"(^\[json\.exception\.[a-z_]+\.\d+\] )")));
    list.ErrorText = GetDlgText(Dlg::FileIsNoValidJson).arg(reason);
    return 3;
  }
  // ffprobe's output holds its chapters in a "chapters" list, which may be empty; the reader
  // judges the entries. JSON of another kind is refused with what it lacks.
  const auto kindOf = [](const nlohmann::json &value) { return QString::fromUtf8(value.type_name()); };
  if (!data.is_object()) {
    list.ErrorText = GetDlgText(Dlg::JsonTopLevelNotObject).arg(kindOf(data));
    return 1;
  }
  const auto chapters = data.find("chapters");
  if (chapters == data.end()) {
    list.ErrorText = GetDlgText(Dlg::JsonWithoutChaptersList);
    return 1;
  }
  if (!chapters->is_array()) {
    list.ErrorText = GetDlgText(Dlg::JsonChaptersNotList).arg(kindOf(*chapters));
    return 1;
  }
  list.FormatCode = ChapterFormat::FfprobeJson;
  return 0;
}

int TLoadSystem::ReadChapterText(TSimpleChaps &list) {
  const TChapterFormatInfo *format = FindChapterFormat(list.FormatCode);
  const TChapterReader reader = format ? ChapterReaderOf(format->reader) : nullptr;
  if (!reader)
    return 1;
  return reader(*this, list);
}

int TLoadSystem::LoadOgmChapters(TSimpleChaps &list) {
  // A blank line may part a time from its name, as mkvmerge reads them.
  static const QRegularExpression pattern = SignedTimePattern(QStringLiteral(
      R"(CHAPTER[\d]+=%1([\d]{1,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?)[ \t]*(?:\r?\n[ \t]*)+(CHAPTER[\d]+NAME=)([^\r\n]*))"));
  static const QRegularExpression nameLine =
      ChapterPattern(QStringLiteral(R"((?m)^[ \t]*(CHAPTER[\d]+NAME=))"));
  return runReader(list, [&] {
    TTakenLines taken(list.Text);
    std::vector<qsizetype> namesRead;  // where the name lines the chapters took begin
    forEachMatch(pattern, list.Text,
                 [&](const QRegularExpressionMatch &match) { namesRead.push_back(match.capturedStart(3)); });
    // A name line that follows no time line would leave its chapter unnamed and give the next
    // chapter's name to the time before it (names written before their times): the file is
    // refused, naming the line, as mkvmerge refuses it.
    forEachMatch(nameLine, list.Text, [&](const QRegularExpressionMatch &match) {
      const qsizetype at = match.capturedStart(1);
      if (std::find(namesRead.begin(), namesRead.end(), at) != namesRead.end())
        return;
      const qsizetype lineStart = list.Text.lastIndexOf(QLatin1Char('\n'), at) + 1;
      // After a line with a time that was not read, the name is that line's: the note on it
      // says enough.
      static const QRegularExpression timeBefore(QStringLiteral(R"(\d:[0-5]\d[^\n]*\r?\n[ \t\r\n]*$)"));
      if (timeBefore.match(QStringView(list.Text).first(lineStart)).hasMatch())
        return;
      const qsizetype lineEnd = list.Text.indexOf(QLatin1Char('\r'), at);
      throw std::runtime_error(
          GetDlgText(Dlg::OgmNameWithoutTime)
              .arg(QStringView(list.Text).first(at).count(QLatin1Char('\n')) + 1)
              .arg(list.Text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart).trimmed().left(60))
              .toStdString());
    });
    readMatches(list, taken, pattern, list.Text, 0, 1, 4, hmsOrMillisecondsToNs);
    NoteUntakenTimeLines(list, taken);
  });
}

int TLoadSystem::LoadStarSeparatedList(TSimpleChaps &list) {
  static const QRegularExpression pattern = ChapterPattern(
      QStringLiteral(R"(([\d]{2,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?) :\*: ([^\r\n]*?) :\*: )"));
  return readTimedLines(list, pattern, 1, 3, hmsOrMillisecondsToNs);
}

int TLoadSystem::LoadTabList(TSimpleChaps &list) {
  static const QRegularExpression pattern = SignedTimePattern(QStringLiteral(
      R"(([\d]{2,18}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?)\t \t([^\r\n]*?)\t%1([\d]{2,}:[0-5][\d]:[0-5][\d](\.[\d]{1,3})?))"));
  static const QString kNameSeparator = QStringLiteral("\\n");
  return runReader(list, [&] {
    TTakenLines taken(list.Text);
    forEachMatch(pattern, list.Text, [&](const QRegularExpressionMatch &match) {
      RefuseSignedTime(list.Text, match.capturedStart(1));
      RefuseSignedTime(list.Text, match.capturedStart(4));
      taken.Take(match.capturedStart(), match.capturedEnd());
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = match.captured(1);
      chapter->StartNs = hmsOrMillisecondsToNs(match);
      const QString thumbnail = match.captured(4);
      if (!match.captured(5).isEmpty()) {
        chapter->ExtraNs = TimeToNs(thumbnail, TimeFormat::Millis);
        chapter->ExtraText = thumbnail;
      } else {
        chapter->ExtraNs = TimeToNs(thumbnail, TimeFormat::HMS);
        chapter->ExtraText = thumbnail + QStringLiteral(".000");
      }
      // Up to four names; the fourth keeps any further separators.
      const QStringList parts = match.captured(3).split(kNameSeparator);
      chapter->Name = parts.value(0);
      chapter->Name2 = parts.value(1);
      chapter->Name3 = parts.value(2);
      chapter->Name4 = parts.size() > 3 ? parts.mid(3).join(kNameSeparator) : QString();
    });
    NoteUntakenTimeLines(list, taken);
  });
}

int TLoadSystem::LoadNameEqualsTimeList(TSimpleChaps &list) {
  // The name is the rest of the time's own line.
  static const QRegularExpression pattern = SignedTimePattern(
      QStringLiteral(R"(([^\r\n]*?) = %1([\d]{2,18}:[0-5][\d]:[0-5][\d]:[\d]{2})(?=\r\n|$))"));
  return readTimedLines(list, pattern, 2, 1, [](const QRegularExpressionMatch &match) {
    return TimeToNs(match.captured(2), TimeFormat::Hundredths);
  });
}

int TLoadSystem::LoadChaptersIni(TSimpleChaps &list) {
  static const QRegularExpression pattern = SignedTimePattern(
      QStringLiteral(R"([\d]+=%1([\d]{2,18}:[0-5][\d]:[\d]{2})(?:[ \t]+([^\r\n]*))?(?=\r\n|$))"));
  return readTimedLines(list, pattern, 1, 2, [](const QRegularExpressionMatch &match) {
    return TimeToNs(match.captured(1), TimeFormat::HMS);
  });
}

int TLoadSystem::LoadMultiLanguageList(TSimpleChaps &list) {
  // A block runs from a chapter line (a time, the blanks that pad it and a colon, as MediaInfo
  // prints each chapter) up to the first empty line after it. Names may carry no language tag.
  static const QRegularExpression blockPattern =
      ChapterPattern(QStringLiteral(R"(([\d]{2}:[\d]{2}:[\d]{2}\.[\d]{3}[ ]+:(?:[ ]|\r\n).*?\r\n)\r\n)"));
  static const QRegularExpression linePattern =
      ChapterPattern(QStringLiteral(R"(([\d]{2}:[\d]{2}:[\d]{2}\.[\d]{3})[ ]+:(?:[ ]([^\r\n]*))?\r\n)"));
  const int editor = m_target->ActiveEditor();
  return runReader(list, [&] {
    TTakenLines taken(list.Text);
    takeMediaInfoFields(list.Text, taken);
    const QString text = list.Text + QStringLiteral("\r\n\r\n");
    // The chapter lines of a block, found in its text, which starts at `offset` of the list's.
    struct Block {
      qsizetype offset = 0;
      std::vector<QRegularExpressionMatch> lines;
    };
    const auto blockAt = [&](const QRegularExpressionMatch &found) {
      Block block{found.capturedStart(1), {}};
      forEachMatch(linePattern, found.captured(1),
                   [&](const QRegularExpressionMatch &line) { block.lines.push_back(line); });
      return block;
    };
    // The numbers of a block's first and last chapter line.
    const auto lineNumbers = [&](const Block &block) {
      const auto lineAt = [&](qsizetype at) { return QStringView(text).first(at).count(u'\n') + 1; };
      return std::pair{lineAt(block.offset + block.lines.front().capturedStart()),
                       lineAt(block.offset + block.lines.back().capturedStart())};
    };
    QRegularExpressionMatch found = blockPattern.match(text);
    const Block first = blockAt(found);
    for (const QRegularExpressionMatch &match : first.lines) {
      RefuseSignedTime(list.Text, first.offset + match.capturedStart(1));
      taken.Take(first.offset + match.capturedStart(), first.offset + match.capturedEnd());
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = match.captured(1);
      chapter->StartNs = TimeToNs(match.captured(1), TimeFormat::Millis);
      setMultiLanguageNames(*chapter, match.captured(2), editor);
    }
    // A further block that repeats the first (MediaInfo prints an MP4's chapters once from its
    // chapter track and once from its chapter list) is named, not read twice; the lines of any
    // other block are named as lines not read.
    const auto sameLine = [](const QRegularExpressionMatch &a, const QRegularExpressionMatch &b) {
      return a.captured(0) == b.captured(0);
    };
    while (found.hasMatch() && (found = blockPattern.match(text, found.capturedEnd(1))).hasMatch()) {
      const Block further = blockAt(found);
      if (further.lines.empty() || !std::equal(further.lines.begin(), further.lines.end(),
                                               first.lines.begin(), first.lines.end(), sameLine))
        continue;
      taken.Take(further.offset + further.lines.front().capturedStart(),
                 further.offset + further.lines.back().capturedEnd() - 1);
      const auto [from, to] = lineNumbers(further);
      const auto [firstFrom, firstTo] = lineNumbers(first);
      list.LoadNotes.append(
          GetDlgText(Dlg::RepeatedChapterBlockNotRead).arg(from).arg(to).arg(firstFrom).arg(firstTo));
    }
    NoteUntakenTimeLines(list, taken);
  });
}

int TLoadSystem::LoadTimeList(TSimpleChaps &list, const QString &pattern, int timeFormat) {
  return readTimedLines(
      list, ChapterPattern(pattern), 1, 0,
      [timeFormat](const QRegularExpressionMatch &match) { return TimeToNs(match.captured(1), timeFormat); });
}

int TLoadSystem::LoadTimecodeList(TSimpleChaps &list) {
  return LoadTimeList(list, QStringLiteral(R"(([\d]{2,18}:[0-5][\d]:[0-5][\d]\.[\d]{3}))"),
                      TimeFormat::Millis);
}

int TLoadSystem::LoadSecondsList(TSimpleChaps &list) {
  // Only the split points are chapters: the other options of the line (such as "-fps 23.976")
  // hold numbers of the same shape.
  static const QRegularExpression split = ChapterPattern(QStringLiteral(R"(-split\(([^)]*)\))"));
  static const QRegularExpression seconds = ChapterPattern(QStringLiteral(R"(([\d]{1,18}\.[\d]{3}))"));
  return runReader(list, [&] {
    TTakenLines taken(list.Text);
    forEachMatch(split, list.Text, [&](const QRegularExpressionMatch &points) {
      taken.Take(points.capturedStart(), points.capturedEnd());
      readMatches(list, taken, seconds, points.captured(1), points.capturedStart(1), 1, 0,
                  [](const QRegularExpressionMatch &match) {
                    return TimeToNs(match.captured(1), TimeFormat::SecondsPoint);
                  });
    });
    NoteUntakenTimeLines(list, taken);
  });
}

int TLoadSystem::LoadMinuteSecondList(TSimpleChaps &list) {
  // One chapter per line that begins with its time, the rest of the line its name. A time may
  // carry a fraction ("0:17:02.148"); the blanks, tabs or comma after it are not part of the name.
  static const QRegularExpression pattern =
      SignedTimePattern(QStringLiteral(R"((?m)^[ \t]*%1(%2)[ \t]*(?:,[ \t]*)?([^\r\n]*))")
                            .replace(QLatin1String("%2"), QLatin1String(kShortListTime)));
  return runReader(list, [&] {
    TTakenLines taken(list.Text);
    forEachMatch(pattern, list.Text, [&](const QRegularExpressionMatch &match) {
      RefuseSignedTime(list.Text, match.capturedStart(1));
      taken.Take(match.capturedStart(), match.capturedEnd());
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = match.captured(1);
      const int format = DetectTimeFormat(chapter->StartText);
      chapter->StartNs = format != TimeFormat::None ? TimeToNs(chapter->StartText, format)
                                                    : ParseTimeText(chapter->StartText).value_or(0);
      QString name = match.captured(2);
      // A leading symbol (a bullet or an arrow) and its blank are decoration, but a name that
      // begins with a non-ASCII letter keeps its first word.
      if (startsWithSymbol(name)) {
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        if (blank >= 0)
          name = name.mid(blank + 1);
      }
      chapter->Name = name;
    });
    NoteUntakenTimeLines(list, taken);
  });
}

}  // namespace quillon
