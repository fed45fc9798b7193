// Readers of the structured chapter sources: chapterInfo XML, XSPF and M3U playlists with VLC
// bookmarks, ffprobe XML and JSON output, CUE sheets and DGIndexNV index files.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/FrameRates.h"
#include "model/time/TimeTexts.h"
#include "model/xml/XmlTree.h"

#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace quillon {

namespace {

// Raised for a missing element, attribute or member that a reader needs.
std::runtime_error missing(const QString &what) {
  return std::runtime_error(GetDlgText(Dlg::NameIsMissing).arg(what).toStdString());
}

// A chapterInfo time with exactly nine fraction digits.
QString toNineFractionDigits(const QString &time) {
  if (time == QLatin1String("00:00:00"))
    return QStringLiteral("00:00:00.000000000");
  const qsizetype point = time.indexOf(QLatin1Char('.'));
  if (point < 0)
    return time + QStringLiteral(".000000000");
  return time.left(point + 1) + (time.mid(point + 1) + QStringLiteral("000000000")).left(9);
}

const TXmlNode *child(const TXmlNode *parent, const char *name) {
  return parent ? parent->FirstChild(QString::fromLatin1(name)) : nullptr;
}

const TXmlNode &requiredChild(const TXmlNode *parent, const char *name) {
  const TXmlNode *element = child(parent, name);
  if (!element)
    throw missing(QString::fromLatin1(name));
  return *element;
}

// False, with the reason in `error`, for a file that is not well-formed XML or cannot be read,
// and for a media file given by mistake, which is told from its first bytes instead of being
// read whole.
bool parseXmlFile(const QString &fileName, TXmlTree &document, QString &error) {
  error = NonTextFileReason(fileName);
  if (!error.isEmpty()) {
    document.Clear();
    return false;
  }
  return document.ParseFile(fileName, error);
}

bool parseXmlFile(const QString &fileName, TXmlTree &document) {
  QString error;
  return parseXmlFile(fileName, document, error);
}

int64_t integerOr0(const QString &text) {
  bool ok = false;
  const int64_t value = text.toLongLong(&ok);
  return ok ? value : 0;
}

// A failure of the ffprobe readers that names the chapter (counted from 1 in the file).
std::runtime_error chapterFault(size_t number, const QString &what) {
  return std::runtime_error(GetDlgText(Dlg::ChapterFault).arg(number).arg(what).toStdString());
}

// A time base "numerator/denominator" of two integers; nothing for any other text.
std::optional<std::pair<int64_t, int64_t>> timeBaseOf(const QString &text) {
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  bool numeratorOk = false, denominatorOk = false;
  const int64_t numerator = text.left(slash).trimmed().toLongLong(&numeratorOk);
  const int64_t denominator = text.mid(slash + 1).trimmed().toLongLong(&denominatorOk);
  if (slash < 0 || !numeratorOk || !denominatorOk)
    return std::nullopt;
  return std::pair(numerator, denominator);
}

// `value` units of the time base in nanoseconds: exact when that is a whole number, else rounded
// to the nearest (halves away from zero). Nothing when it does not fit 64 bits.
std::optional<int64_t> timeBaseToNs(int64_t value, int64_t numerator, int64_t denominator) {
  __int128 scale = __int128(numerator) * 1000000000;
  __int128 divisor = denominator;
  if (divisor < 0) {
    scale = -scale;
    divisor = -divisor;
  }
  const auto gcd = [](__int128 a, __int128 b) {
    a = a < 0 ? -a : a;
    while (b != 0) a = std::exchange(b, a % b);
    return a;
  };
  if (const __int128 common = gcd(scale, divisor); common > 1) {
    scale /= common;
    divisor /= common;
  }
  __int128 product = 0;
  if (__builtin_mul_overflow(__int128(value), scale, &product))
    return std::nullopt;
  __int128 ns = product / divisor;
  const __int128 rest = product % divisor;
  if (2 * (rest < 0 ? -rest : rest) >= divisor)
    ns += product < 0 ? -1 : 1;
  // The range is kept symmetric, so that a negative time can be named by its amount.
  if (ns > std::numeric_limits<int64_t>::max() || ns < -std::numeric_limits<int64_t>::max())
    return std::nullopt;
  return int64_t(ns);
}

// One ffprobe chapter entry: its number (counted from 1 in the file), start and end in
// nanoseconds (no end when the file gives none or gives none later than the start: ffprobe
// clamps ends to the media), title and the UID of the edition it belongs to (empty when not
// given).
struct FfprobeEntry {
  size_t number = 0;
  int64_t start = 0;
  std::optional<int64_t> end;
  QString title;
  QString edition;
};

// The times of the chapter `number` from its time base and its "start" and "end" values.
void setFfprobeTimes(FfprobeEntry &entry, size_t number, const QString &timeBaseText, int64_t start,
                     std::optional<int64_t> end) {
  const std::optional<std::pair<int64_t, int64_t>> timeBase = timeBaseOf(timeBaseText);
  if (!timeBase)
    throw chapterFault(number, GetDlgText(Dlg::TimeBaseNoFraction).arg(timeBaseText.left(40)));
  const int64_t numerator = timeBase->first;
  const int64_t denominator = timeBase->second;
  if (denominator == 0)
    throw chapterFault(number, GetDlgText(Dlg::TimeBaseDividesByZero).arg(timeBaseText));
  const auto toNs = [&](const char *name, int64_t value) {
    const std::optional<int64_t> ns = timeBaseToNs(value, numerator, denominator);
    if (!ns)
      throw chapterFault(
          number, GetDlgText(Dlg::TimeBeyondLongest).arg(QLatin1String(name)).arg(value).arg(timeBaseText));
    return *ns;
  };
  entry.start = toNs("start", start);
  entry.end.reset();
  if (end) {
    const int64_t endNs = toNs("end", *end);
    if (endNs > entry.start)
      entry.end = endNs;
  }
}

// The tags of a chapter that the reader takes; names are matched without regard to case (some
// muxers write "TITLE"), and the first title wins.
void takeFfprobeTag(FfprobeEntry &entry, const QString &key, const QString &value) {
  if (key.compare(u"title", Qt::CaseInsensitive) == 0) {
    if (entry.title.isEmpty())
      entry.title = value;
  } else if (key.compare(u"EDITION_UID", Qt::CaseInsensitive) == 0) {
    entry.edition = value;
  }
}

// A time as ffprobe gave it, a negative one with its sign.
QString signedTimeText(int64_t ns) {
  return ns < 0 ? QLatin1Char('-') + NsToTime(TimeFormat::Nanos, -ns) : NsToTime(TimeFormat::Nanos, ns);
}

// What became of a chapter that starts before the media begins in ffprobe's output: one sentence
// for a chapter with a title and one without, each for an end kept and an end before 0.
QString startBeforeMediaNote(const FfprobeEntry &entry, bool endKept) {
  const QString number = QString::number(entry.number);
  const QString start = signedTimeText(entry.start);
  const bool titled = !entry.title.isEmpty();
  const QString title = entry.title.left(60);
  if (endKept || !entry.end)
    return titled ? GetDlgText(Dlg::TitledChapterStartsBeforeMedia).arg(number, title, start)
                  : GetDlgText(Dlg::ChapterStartsBeforeMedia).arg(number, start);
  const QString end = signedTimeText(*entry.end);
  return titled ? GetDlgText(Dlg::TitledChapterEndsBeforeMedia).arg(number, title, start, end)
                : GetDlgText(Dlg::ChapterEndsBeforeMedia).arg(number, start, end);
}

// Every chapter at the times ffprobe gives. Chapter times are never negative: one that starts
// before the media begins (ffprobe gives such times for media whose first timestamp is
// negative) starts at 0, keeps its end when that lies after 0, and the list's notes say so;
// no other chapter moves.
int readFfprobeEntries(TSimpleChaps &list, const std::vector<FfprobeEntry> &entries) {
  for (const FfprobeEntry &entry : entries) {
    TChapterData *chapter = list.AddChapter();
    chapter->Name = entry.title;
    chapter->StartNs = std::max<int64_t>(entry.start, 0);
    chapter->EndNs = entry.end && *entry.end > chapter->StartNs ? *entry.end : 0;  // 0: no end
    if (entry.start < 0)
      list.LoadNotes.append(startBeforeMediaNote(entry, chapter->EndNs > 0));
  }
  const size_t count = entries.size();
  list.DurationNs = count == 0 ? 0 : list.GetChapter(list.Count() - 1)->EndNs;
  list.DurationText = NsToTime(TimeFormat::Nanos, list.DurationNs);
  return count == 0 ? 2 : 0;
}

// The entries grouped by their EDITION_UID tag, the editions in the order they first appear:
// the first into `list`, each further one into a list of its own in `furtherEditions` (without
// it, every chapter goes into `list`). Each list keeps the UID of its edition.
int readFfprobeEditions(TSimpleChaps &list, const std::vector<FfprobeEntry> &entries,
                        std::vector<std::unique_ptr<TSimpleChaps>> *furtherEditions) {
  std::vector<QString> editions;
  std::vector<std::vector<FfprobeEntry>> groups;
  for (const FfprobeEntry &entry : entries) {
    const auto found = std::find(editions.begin(), editions.end(), entry.edition);
    const size_t group = size_t(std::distance(editions.begin(), found));
    if (found == editions.end()) {
      editions.push_back(entry.edition);
      groups.emplace_back();
    }
    groups[group].push_back(entry);
  }
  if (!furtherEditions || groups.size() < 2) {
    if (groups.size() == 1)
      list.EditionUID = editions.front();
    return readFfprobeEntries(list, entries);
  }
  list.EditionUID = editions.front();
  readFfprobeEntries(list, groups[0]);
  for (size_t i = 1; i < groups.size(); ++i) {
    auto edition = std::make_unique<TSimpleChaps>();
    edition->FormatCode = list.FormatCode;
    edition->FileName = list.FileName;
    edition->FileExt = list.FileExt;
    edition->EditionUID = editions[i];
    readFfprobeEntries(*edition, groups[i]);
    furtherEditions->push_back(std::move(edition));
  }
  return 0;
}

template <typename Body>
int guarded(TSimpleChaps &list, Body body) {
  try {
    return body();
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
}

int notThisFormat(TSimpleChaps &list) {
  list.FormatCode = ChapterFormat::None;
  return 1;
}

// Where the value after a CUE keyword that ends at `keywordEnd` starts: past the blanks and
// tabs between them (a sheet may part them either way); -1 when neither follows the keyword.
qsizetype valueStart(const QString &line, qsizetype keywordEnd) {
  qsizetype at = keywordEnd;
  while (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) ++at;
  return at > keywordEnd ? at : -1;
}

// Where the value of a CUE keyword (in any letter case) starts when the keyword is the line's
// first word, after blanks; -1 otherwise. A keyword further on is text of its line, as mkvmerge
// reads it: REM SUBTITLE "Radio Edit" or SONGWRITER "TITLE ..." names no track.
qsizetype keywordValueAt(const QString &line, QLatin1String keyword) {
  qsizetype start = 0;
  while (start < line.size() && line[start].isSpace()) ++start;
  if (!QStringView(line).sliced(start).startsWith(keyword, Qt::CaseInsensitive))
    return -1;
  return valueStart(line, start + keyword.size());
}

// Where the value of a keyword of the sheet's own lines starts: those begin with the keyword.
qsizetype sheetKeywordValueAt(const QString &line, QLatin1String keyword) {
  return line.startsWith(keyword, Qt::CaseInsensitive) ? valueStart(line, keyword.size()) : -1;
}

// The value that starts at `open`: between its double quote and the last double quote of the
// line, or, written without quotes ("TITLE Racines"), the rest of the line.
QString cueValue(const QString &line, qsizetype open) {
  if (open < line.size() && line[open] == QLatin1Char('"')) {
    const qsizetype close = line.lastIndexOf(QLatin1Char('"'));
    return close > open ? line.mid(open + 1, close - open - 1) : QString();
  }
  return line.mid(open).trimmed();
}

// A line that begins (after blanks) with the keyword, in any letter case, and a blank or tab.
bool startsWithKeyword(const QString &line, QLatin1String keyword) {
  const QStringView text = QStringView(line).trimmed();
  return text.startsWith(keyword, Qt::CaseInsensitive) && text.size() > keyword.size() &&
         (text[keyword.size()] == u' ' || text[keyword.size()] == u'\t');
}

// A sheet that cannot be read as mkvmerge reads it: the reason names the line (counted from 1).
std::runtime_error malformedCueLine(qsizetype index, const QString &line, const QString &why) {
  return std::runtime_error(
      GetDlgText(Dlg::CueLineMalformed).arg(index + 1).arg(line.trimmed().left(60), why).toStdString());
}

// A track or index number as a whole number within 32 bits; `tooLarge` says which is too large.
int cueNumber(const QString &digits, qsizetype index, const QString &line, Dlg tooLarge) {
  bool ok = false;
  const int number = digits.toInt(&ok);
  if (!ok)
    throw malformedCueLine(index, line, GetDlgText(tooLarge));
  return number;
}

// Whether the line's first word is a command of CUE sheets (in any letter case). Lines of
// other words are no part of the sheet's structure.
bool startsWithCueCommand(const QString &line) {
  static const QLatin1String commands[] = {
      QLatin1String("CATALOG"),   QLatin1String("CDTEXTFILE"), QLatin1String("FILE"),
      QLatin1String("FLAGS"),     QLatin1String("INDEX"),      QLatin1String("ISRC"),
      QLatin1String("PERFORMER"), QLatin1String("POSTGAP"),    QLatin1String("PREGAP"),
      QLatin1String("REM"),       QLatin1String("SONGWRITER"), QLatin1String("TITLE"),
      QLatin1String("TRACK"),     QLatin1String("ARRANGER"),   QLatin1String("COMPOSER"),
      QLatin1String("MESSAGE"),   QLatin1String("GENRE"),      QLatin1String("DISC_ID"),
      QLatin1String("UPC_EAN"),   QLatin1String("TOC_INFO1"),  QLatin1String("TOC_INFO2"),
      QLatin1String("SIZE_INFO")};
  const QStringView text = QStringView(line).trimmed();
  qsizetype end = 0;
  while (end < text.size() && !text[end].isSpace()) ++end;
  const QStringView word = text.first(end);
  return std::any_of(std::begin(commands), std::end(commands),
                     [&](QLatin1String command) { return word.compare(command, Qt::CaseInsensitive) == 0; });
}

// The note for a line that is no command of the sheet but holds a time (a misspelt INDEX, say):
// its time would otherwise go without a word. Empty for any other line.
QString unreadCueTimeLine(qsizetype index, const QString &line) {
  static const QRegularExpression time(QStringLiteral(R"(\d:[0-5]\d:\d)"));
  if (startsWithCueCommand(line) || !time.match(line).hasMatch())
    return {};
  return GetDlgText(Dlg::TimeLineNotRead).arg(index + 1).arg(line.trimmed().left(60));
}

// One INDEX point of a CUE sheet: its name ("INDEX 01") and its time as MM:SS:FF, every field
// with at least two digits (mkvmerge also reads one-digit fields).
struct CueIndex {
  QString name;
  QString time;
};

CueIndex cueIndexOf(const QRegularExpressionMatch &match, qsizetype index, const QString &line) {
  const int number = cueNumber(match.captured(1), index, line, Dlg::IndexNumberTooLarge);
  const QString digits[3] = {match.captured(2), match.captured(3), match.captured(4)};
  if (digits[0].size() > 18)
    throw malformedCueLine(index, line, GetDlgText(Dlg::TimeIsTooLarge));
  const int64_t minutes = digits[0].toLongLong();
  const int seconds = digits[1].toInt();
  const int frames = digits[2].toInt();
  if (seconds > 59)
    throw malformedCueLine(index, line, GetDlgText(Dlg::CueMinuteHas60Seconds));
  // A second has 75 frames: a larger frame is no CUE time, and the track must not vanish or
  // move without a word.
  if (frames > 74)
    throw std::runtime_error(GetDlgText(Dlg::CueFrameTooLarge)
                                 .arg(index + 1)
                                 .arg(number, 2, 10, QLatin1Char('0'))
                                 .arg(digits[0], digits[1], digits[2])
                                 .toStdString());
  if ((__int128(minutes) * 60 + seconds + 1) * 1000000000 > std::numeric_limits<int64_t>::max())
    throw malformedCueLine(index, line, GetDlgText(Dlg::TimeIsTooLarge));
  const auto twoDigits = [](int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  return {QStringLiteral("INDEX ") + twoDigits(number),
          twoDigits(minutes) + u':' + twoDigits(seconds) + u':' + twoDigits(frames)};
}

}  // namespace

int TLoadSystem::RecognizeXmlKind(const QString &fileName, TXmlTree &document, QString *errorText) {
  QString error;
  if (!parseXmlFile(fileName, document, error)) {
    if (errorText)
      *errorText = error;
    return 0;
  }
  if (IsChapterXMLDocument(document))
    return ChapterFormat::MatroskaEdition;
  const TXmlNodeRef root = document.RootElement();
  if (root.NameIs("ffprobe") && root.HasChild("chapters"))
    return ChapterFormat::FfprobeXml;
  if (root.NameIs("chapterInfo"))
    return ChapterFormat::ChapterInfoXml;
  return 0;
}

QString NotChapterXmlReason(const TXmlTree &document) {
  if (IsChapterXMLDocument(document))
    return {};
  const TXmlNodeRef root = document.RootElement();
  if (!root)
    return GetDlgText(Dlg::XmlWithoutRootElement);
  if (root.NameIs("Tags"))
    return GetDlgText(Dlg::TagsFileOpenInTagsEditor);
  if (root.NameIs("Chapters"))
    return GetDlgText(Dlg::ChaptersElementWithoutEdition);
  if (root.NameIs("ffprobe"))
    return GetDlgText(Dlg::FfprobeOutputWithoutChapters);
  return GetDlgText(Dlg::XmlRootNotChapters).arg(root.Name().left(40));
}

int TLoadSystem::LoadChapterInfoXml(TSimpleChaps &list, bool durationOnly) {
  return guarded(list, [&] {
    TXmlTree document;
    if (!parseXmlFile(list.FileName, document))
      return notThisFormat(list);
    const TXmlNode *root = document.Root();
    if (!root || root->Name != QLatin1String("chapterInfo") || !child(root, "title") ||
        !child(root, "source") || !child(child(root, "chapters"), "chapter"))
      return notThisFormat(list);
    const TXmlNode *source = child(root, "source");
    list.DurationText = toNineFractionDigits(requiredChild(source, "duration").Text);
    list.DurationNs = TimeToNs(list.DurationText, TimeFormat::Nanos);
    if (durationOnly)
      return 0;
    list.FpsText = requiredChild(source, "fps").Text;
    list.Fps = FpsTextToValue(list.FpsText, FpsFormat::DecimalPoint);
    bool hasLanguage = false;
    list.Language = root->Attribute(u"xml:lang", &hasLanguage);
    if (!hasLanguage)
      throw missing(QStringLiteral("xml:lang"));
    size_t number = 0;
    for (const TXmlNode &node : child(root, "chapters")->Children) {
      if (node.IsComment || node.Name != QLatin1String("chapter"))
        continue;
      ++number;
      const QString time = node.Attribute(u"time");
      if (time.isEmpty())
        continue;
      // A time that does not read (a negative one, say) must not become 0 without a word.
      const QString nineDigits = toNineFractionDigits(time);
      const std::optional<int64_t> ns = ParseTimeText(nineDigits);
      if (!ns)
        throw chapterFault(number, GetDlgText(Dlg::ChapterInfoTimeUnreadable).arg(time.left(40)));
      TChapterData *chapter = list.AddChapter();
      chapter->Name = node.Attribute(u"name");
      chapter->StartText =
          IsExactTimeFormat(nineDigits, TimeFormat::Nanos) ? nineDigits : NsToTime(TimeFormat::Nanos, *ns);
      chapter->StartNs = *ns;
    }
    return list.Count() == 0 ? 2 : 0;
  });
}

int TLoadSystem::LoadXspfPlaylist(TSimpleChaps &list, bool durationOnly) {
  return guarded(list, [&] {
    TXmlTree document;
    if (!parseXmlFile(list.FileName, document))
      return notThisFormat(list);
    const TXmlNode *root = document.Root();
    const TXmlNode *track = child(child(root, "trackList"), "track");
    const TXmlNode *extension = child(track, "extension");
    if (!root || root->Name != QLatin1String("playlist") || !root->HasAttribute(u"xmlns") || !extension)
      return notThisFormat(list);
    const TXmlNode *durationNode = child(track, "duration");
    const QString duration = durationNode ? durationNode->Text : QString();
    // Milliseconds; a negative count, or one beyond the longest time, is no duration.
    int64_t durationNs = 0;
    if (const int64_t ms = integerOr0(duration); ms < 0 || __builtin_mul_overflow(ms, 1000000, &durationNs))
      durationNs = 0;
    list.DurationNs = durationNs;
    list.DurationText = duration.isEmpty() ? QString() : NsToTime(TimeFormat::Nanos, list.DurationNs);
    if (durationOnly)
      return 0;
    if (extension->Children.empty())
      return 2;
    return ParseVlcBookmarks(extension->Children.back().Text, list);
  });
}

int TLoadSystem::LoadM3uPlaylist(TSimpleChaps &list, bool durationOnly) {
  return guarded(list, [&] {
    list.ErrorText.clear();
    list.Text = ReadTextFile(list.FileName, list.ErrorText);
    if (!list.ErrorText.isEmpty())
      return 3;
    const QStringList lines = SplitTextLines(list.Text);
    if (lines.size() < 2 || lines[0] != QLatin1String("#EXTM3U") ||
        !lines[lines.size() - 2].startsWith(QLatin1String("#EXTVLCOPT:bookmarks={name=")))
      return notThisFormat(list);
    if (lines[1].startsWith(QLatin1String("#EXTINF:"))) {
      const qsizetype comma = lines[1].indexOf(QLatin1Char(','));
      const QString seconds = lines[1].mid(8, comma < 0 ? -1 : comma - 8);
      // "-1" is how M3U says the length is not known: no duration, as for any text that does
      // not read (a negative duration, or one beyond the longest time, is none).
      list.DurationNs = ParseTimeText(seconds).value_or(0);
      list.DurationText = NsToTime(TimeFormat::Nanos, list.DurationNs);
    }
    if (durationOnly)
      return 0;
    return ParseVlcBookmarks(lines[lines.size() - 2], list);
  });
}

int TLoadSystem::ParseVlcBookmarks(const QString &bookmarks, TSimpleChaps &list) {
  static const QRegularExpression pattern =
      ChapterPattern(QStringLiteral(R"(\{name=(.*?)(,bytes=.*?)?,time=(.*?)\})"));
  QRegularExpressionMatchIterator it = pattern.globalMatch(bookmarks);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    const QString time = match.captured(3);
    // Seconds ("95.5"); a time that does not read (a negative one, say) is refused rather than
    // read as another time.
    const std::optional<int64_t> ns = ParseTimeText(time);
    if (!ns)
      throw std::runtime_error(
          GetDlgText(Dlg::BookmarkTimeUnreadable)
              .arg(QString::number(list.Count() + 1), match.captured(1).left(60), time.left(40))
              .toStdString());
    TChapterData *chapter = list.AddChapter();
    chapter->Name = match.captured(1);
    chapter->StartText = time;
    chapter->StartNs = *ns;
  }
  return list.Count() == 0 ? 2 : 0;
}

int TLoadSystem::LoadFfprobeXml(TSimpleChaps &list, const TXmlTree &document,
                                std::vector<std::unique_ptr<TSimpleChaps>> *furtherEditions) {
  return guarded(list, [&] {
    std::vector<FfprobeEntry> entries;
    const TXmlNode *chapters = child(document.Root(), "chapters");
    for (const TXmlNode &chapter : chapters ? chapters->Children : std::vector<TXmlNode>{}) {
      if (chapter.IsComment || chapter.Name != QLatin1String("chapter"))
        continue;
      const size_t number = entries.size() + 1;
      const auto integer = [&](const char16_t *name) -> std::optional<int64_t> {
        bool found = false, ok = false;
        const QString text = chapter.Attribute(name, &found);
        if (!found)
          return std::nullopt;
        const int64_t value = text.trimmed().toLongLong(&ok);
        if (!ok)
          throw chapterFault(
              number, GetDlgText(Dlg::AttributeNoWholeNumber).arg(QString::fromUtf16(name), text.left(40)));
        return value;
      };
      for (const char16_t *name : {u"time_base", u"start"})
        if (!chapter.HasAttribute(name))
          throw chapterFault(number, GetDlgText(Dlg::NameIsMissingSentence).arg(QString::fromUtf16(name)));
      FfprobeEntry entry;
      entry.number = number;
      setFfprobeTimes(entry, number, chapter.Attribute(u"time_base"), *integer(u"start"), integer(u"end"));
      for (const TXmlNode &tag : chapter.Children) {
        if (tag.IsComment || tag.Name != QLatin1String("tag"))
          continue;
        takeFfprobeTag(entry, tag.Attribute(u"key"), tag.Attribute(u"value"));
      }
      entries.push_back(std::move(entry));
    }
    return readFfprobeEditions(list, entries, furtherEditions);
  });
}

int TLoadSystem::LoadFfprobeJson(TSimpleChaps &list, const nlohmann::json &data,
                                 std::vector<std::unique_ptr<TSimpleChaps>> *furtherEditions) {
  return guarded(list, [&] {
    std::vector<FfprobeEntry> entries;
    const auto chapters = data.find("chapters");
    if (chapters != data.end() && chapters->is_array()) {
      for (const nlohmann::json &chapter : *chapters) {
        const size_t number = entries.size() + 1;
        if (!chapter.is_object())
          throw chapterFault(number, GetDlgText(Dlg::ItIsNoJsonObject));
        const auto member = [&](const char *name) -> const nlohmann::json * {
          const auto found = chapter.find(name);
          return found == chapter.end() || found->is_null() ? nullptr : &*found;
        };
        const auto integer = [&](const char *name) -> std::optional<int64_t> {
          const nlohmann::json *value = member(name);
          if (!value)
            return std::nullopt;
          if (!value->is_number_integer() ||
              (value->is_number_unsigned() && value->get<uint64_t>() > uint64_t(INT64_MAX)))
            throw chapterFault(number,
                               GetDlgText(Dlg::MemberNoWholeNumber)
                                   .arg(QLatin1String(name), QString::fromStdString(value->dump()).left(40)));
          return value->get<int64_t>();
        };
        for (const char *name : {"time_base", "start"})
          if (!member(name))
            throw chapterFault(number, GetDlgText(Dlg::NameIsMissingSentence).arg(QLatin1String(name)));
        const nlohmann::json &timeBase = *member("time_base");
        if (!timeBase.is_string())
          throw chapterFault(
              number, GetDlgText(Dlg::TimeBaseNoText).arg(QString::fromStdString(timeBase.dump()).left(40)));
        FfprobeEntry entry;
        entry.number = number;
        setFfprobeTimes(entry, number, QString::fromStdString(timeBase.get<std::string>()), *integer("start"),
                        integer("end"));
        const auto tags = chapter.find("tags");
        if (tags != chapter.end() && tags->is_object()) {
          for (const auto &[key, value] : tags->items())
            if (value.is_string())
              takeFfprobeTag(entry, QString::fromStdString(key),
                             QString::fromStdString(value.get<std::string>()));
        }
        entries.push_back(std::move(entry));
      }
    }
    return readFfprobeEditions(list, entries, furtherEditions);
  });
}

// Read as mkvmerge reads a sheet: keywords in any letter case, one-digit fields, tracks of any
// number, every FILE's INDEX times as they stand, and the tracks that are not AUDIO (the data
// tracks of a mixed-mode CD) passed over with their lines.
int TLoadSystem::LoadCueSheet(TSimpleChaps &list) {
  static const QRegularExpression trackLine(QStringLiteral(R"(^\s*TRACK\s+(\d+)\s+(\S+))"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression indexLine(QStringLiteral(R"(^\s*INDEX\s+(\d+)\s+(\d+):(\d+):(\d+)\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
  return guarded(list, [&] {
    const QStringList lines = SplitTextLines(list.Text);
    QString sheetTitle, sheetPerformer;
    qsizetype line = 0;
    bool fileFound = false;
    for (; line < lines.size(); ++line) {
      const QString &text = lines[line];
      qsizetype at;
      if ((at = sheetKeywordValueAt(text, QLatin1String("PERFORMER"))) >= 0) {
        sheetPerformer = cueValue(text, at);
      } else if ((at = sheetKeywordValueAt(text, QLatin1String("TITLE"))) >= 0) {
        sheetTitle = cueValue(text, at);
      } else if (sheetKeywordValueAt(text, QLatin1String("FILE")) >= 0) {
        fileFound = true;
        break;
      }
    }
    if (!fileFound) {
      list.ErrorText = GetDlgText(Dlg::CueSheetHasNoFileLine);
      return 2;
    }
    const auto isTrackLine = [&](qsizetype at) {
      return startsWithKeyword(lines[at], QLatin1String("TRACK"));
    };
    const auto noteUnreadTimeLine = [&](qsizetype at) {
      const QString note = unreadCueTimeLine(at, lines[at]);
      if (!note.isEmpty())
        list.LoadNotes.append(note);
      return note;
    };
    // What stands before the first track belongs to no track: an INDEX line there (or a line
    // with a time) is named, since its time is no chapter.
    const qsizetype fileLine = line;
    for (line = 0; line < lines.size() && (line <= fileLine || !isTrackLine(line)); ++line) {
      if (startsWithKeyword(lines[line], QLatin1String("INDEX")))
        list.LoadNotes.append(
            GetDlgText(Dlg::CueIndexBeforeFirstTrack).arg(line + 1).arg(lines[line].trimmed().left(60)));
      else
        noteUnreadTimeLine(line);
    }
    while (line < lines.size()) {
      const QRegularExpressionMatch track = trackLine.match(lines[line]);
      if (!track.hasMatch())
        throw malformedCueLine(line, lines[line], GetDlgText(Dlg::CueTrackLineForm));
      cueNumber(track.captured(1), line, lines[line], Dlg::TrackNumberTooLarge);
      const bool audio = track.captured(2).compare(QLatin1String("AUDIO"), Qt::CaseInsensitive) == 0;
      QString title, performer;
      std::vector<CueIndex> indexes;
      QString firstUnread;  // the note on the track's first line with a time that was not read
      qsizetype next = line + 1;
      for (; next < lines.size() && !isTrackLine(next); ++next) {
        const QString &text = lines[next];
        qsizetype at;
        if ((at = keywordValueAt(text, QLatin1String("TITLE"))) >= 0) {
          title = cueValue(text, at);
        } else if ((at = keywordValueAt(text, QLatin1String("PERFORMER"))) >= 0) {
          performer = cueValue(text, at);
        } else if (startsWithKeyword(text, QLatin1String("INDEX"))) {
          const QRegularExpressionMatch match = indexLine.match(text);
          if (!match.hasMatch())
            throw malformedCueLine(next, text, GetDlgText(Dlg::CueIndexLineForm));
          indexes.push_back(cueIndexOf(match, next, text));
        } else if (audio) {
          if (const QString note = noteUnreadTimeLine(next); firstUnread.isEmpty())
            firstUnread = note;
        }
      }
      // A track without a time cannot be a chapter, and dropping it would leave the sheet's
      // other tracks looking complete: the sheet is refused, as mkvmerge refuses it, naming the
      // TRACK line and the line with a time that was likely meant as its INDEX (a misspelt one).
      if (audio && indexes.empty()) {
        QString reason =
            GetDlgText(Dlg::CueTrackWithoutIndex).arg(line + 1).arg(lines[line].trimmed().left(60));
        if (!firstUnread.isEmpty())
          reason += u' ' + firstUnread;
        throw std::runtime_error(reason.toStdString());
      }
      if (audio) {
        auto add = [&](const QString &time, const QString &name, bool nested) {
          TChapterData *chapter = list.AddChapter();
          chapter->StartText = time;
          chapter->StartNs = FrameTimeToNs(time, 75);
          chapter->Name = name;
          chapter->Name2 = performer;
          chapter->Performer = performer;
          chapter->Name3 = sheetTitle;
          chapter->Name4 = sheetPerformer;
          chapter->Nested = nested;
        };
        // A track plays from its INDEX 01; an INDEX 00 before it marks the pregap, which
        // belongs to the track before. Only a track without INDEX 01 starts at its first index.
        const auto first = std::find_if(indexes.begin(), indexes.end(), [](const CueIndex &index) {
          return index.name == QLatin1String("INDEX 01");
        });
        add((first == indexes.end() ? indexes.front() : *first).time, title, false);
        for (const CueIndex &index : indexes) add(index.time, index.name, true);
      }
      line = next;
    }
    if (list.Count() > 0)
      return 0;
    list.ErrorText = GetDlgText(Dlg::NoAudioTrackHasIndexLine);
    return 2;
  });
}

int TLoadSystem::LoadDGIndexNVFile(TSimpleChaps &list, bool durationOnly) {
  static const QRegularExpression fpsPattern = ChapterPattern(QStringLiteral(R"(FPS ([\d]+) \/ ([\d]+)\s)"));
  static const QRegularExpression playbackPattern = ChapterPattern(QStringLiteral(R"(PLAYBACK ([\d]+))"));
  static const QRegularExpression codedPattern = ChapterPattern(QStringLiteral(R"(CODED ([\d]+))"));
  static const QRegularExpression hevcFrame = ChapterPattern(QStringLiteral(R"((\d+):([CIDRBLA]{3}) )"));
  static const QRegularExpression mpegFrame = ChapterPattern(QStringLiteral(R"((\d+):FRM I)"));
  static const QRegularExpression vc1Frame = ChapterPattern(QStringLiteral(R"((\d+):FRM 0)"));
  static const QRegularExpression avcFrame = ChapterPattern(QStringLiteral(R"((\d+):FRM [27])"));
  return guarded(list, [&] {
    list.Text = NormalizeLineEnds(list.Text);
    const QRegularExpressionMatch fps = fpsPattern.match(list.Text);
    if (!fps.hasMatch())
      return 1;
    bool numeratorOk = false, denominatorOk = false;
    int numerator = fps.captured(1).toInt(&numeratorOk);
    int denominator = fps.captured(2).toInt(&denominatorOk);
    if (!numeratorOk || !denominatorOk || denominator == 0) {
      numerator = 24000;
      denominator = 1001;
    }
    const FrameRate rate = static_cast<FrameRate>(numerator) / denominator;
    list.FpsText = fps.captured(1) + QLatin1Char('/') + fps.captured(2);
    list.Fps = FpsTextToValue(list.FpsText, FpsFormat::Rational);
    const QRegularExpressionMatch count =
        (list.Text.contains(QLatin1String("\r\nPLAYBACK ")) ? playbackPattern : codedPattern)
            .match(list.Text);
    if (count.hasMatch()) {
      const int64_t frames = integerOr0(count.captured(1));
      if (frames > 0 && rate > 0) {
        list.DurationNs = static_cast<int64_t>(std::llroundl(frames * 1e9L / rate));
        list.DurationText = NsToTime(TimeFormat::Nanos, list.DurationNs);
      }
    }
    if (durationOnly)
      return 0;

    const QString frameCaption = GetCmpText(Cmp::Frame);
    auto addFrame = [&](const QString &frameNumber, const QString &namePrefix) {
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = frameNumber;
      chapter->StartNs = FrameTimeToNs(frameNumber, rate);
      const QString number = QString::number(integerOr0(frameNumber) + 1);
      chapter->Name = namePrefix + frameCaption + QStringLiteral(": ") + number;
      chapter->Name2 = number;
    };
    auto addEveryMatch = [&](const QRegularExpression &pattern, bool withPictureType) {
      QRegularExpressionMatchIterator it = pattern.globalMatch(list.Text);
      while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        addFrame(match.captured(1), withPictureType ? match.captured(2) + QLatin1Char('-') : QString());
      }
    };
    switch (list.FormatCode) {
      case ChapterFormat::DgiHevc:
        addEveryMatch(hevcFrame, true);
        break;
      case ChapterFormat::DgiMpg:
        addEveryMatch(mpegFrame, false);
        break;
      case ChapterFormat::DgiVc1:
        addEveryMatch(vc1Frame, false);
        break;
      case ChapterFormat::DgiAvc: {
        int mode = KeyFrameOption;
        if (mode == 1) {
          mode = m_target->AskKeyframeKind();
          if (mode != 4 && mode != 6)
            return 4;
        }
        const QStringList lines = SplitTextLines(list.Text);
        bool idr = false;
        for (qsizetype i = 14; i < lines.size(); ++i) {
          const QString &line = lines[i];
          if (line.isEmpty())
            continue;
          if (line.startsWith(QLatin1Char('I'))) {
            idr = line.size() > 1 && line[1] == QLatin1Char('D');
            continue;
          }
          const QRegularExpressionMatch match = avcFrame.match(line);
          if (match.hasMatch() && (mode == 4 || idr))
            addFrame(match.captured(1), idr ? QStringLiteral("IDR ") : QStringLiteral("I "));
        }
        break;
      }
      default:
        break;
    }
    return list.Count() == 0 ? 2 : 0;
  });
}

}  // namespace quillon
