#include "model/chapters/ChapterConverter.h"

#include "model/base/ModelTexts.h"
#include "model/base/TextFiles.h"
#include "model/chapters/ChapterFormatTable.h"
#include "model/time/TimeTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillon {

namespace {

namespace F = ChapterFormat;

// t × ratio rounded to the nearest nanosecond, ties to even; nothing for an unusable ratio (a
// rate of 0 or not a number) or a result beyond the 64-bit range, rather than inventing a time.
std::optional<int64_t> scaleTime(int64_t ns, long double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0)
    return std::nullopt;
  const long double scaled = std::nearbyintl(static_cast<long double>(ns) * ratio);
  if (!(std::fabs(scaled) < 9.2e18L))
    return std::nullopt;
  return static_cast<int64_t>(scaled);
}

bool sameRate(FrameRate a, FrameRate b) {
  return !std::isunordered(a, b) && a == b;
}

// A name stays on its line: a line break would start another chapter.
QString oneLine(const QString &name) {
  QString text = name;
  for (QChar &c : text)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  return text;
}

// A name stays in its column of a tab-separated line as well.
QString oneField(const QString &name) {
  QString text = oneLine(name);
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

QString quoted(const QString &text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// A text value in double quotes: these formats know no escape for a double quote inside (a
// backslash before it is kept by mkvmerge as part of the name), so it becomes an apostrophe.
QString quotedName(const QString &name) {
  QString text = oneLine(name);
  text.replace(QLatin1Char('"'), QLatin1Char('\''));
  return quoted(text);
}

// The number of a CUE INDEX point from its name ("INDEX 00"), else `fallback`.
int cueIndexNumber(const TChapterData &entry, int fallback) {
  bool ok = false;
  const int number = entry.Name.mid(6).toInt(&ok);
  return entry.Name.startsWith(QLatin1String("INDEX ")) && ok ? number : fallback;
}

// The highest INDEX number of a CUE sheet's track.
constexpr int kLastCueIndex = 99;

// "01" .. "09", "10", ..., "123"
QString twoDigits(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "ddd mmm dd hh:nn:ss yyyy" in English whatever the system language.
QString englishDate(const QDateTime &time) {
  static const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDate date = time.date();
  return QStringLiteral("%1 %2 %3 %4 %5")
      .arg(QLatin1String(kDays[date.dayOfWeek() - 1]), QLatin1String(kMonths[date.month() - 1]),
           twoDigits(date.day()), time.time().toString(QStringLiteral("HH:mm:ss")),
           QString::number(date.year()));
}

}  // namespace

QString TChapterConverter::DefaultFileName(int32_t formatCode) {
  const TChapterFormatInfo *format = FindChapterFormat(formatCode);
  return format && format->writer ? QString::fromLatin1(format->writer->defaultFileName) : QString();
}

void TChapterConverter::Convert(bool refresh) {
  m_timesFit = true;
  if (!Source || Source->Count() == 0)
    return;
  if (!refresh) {
    Target.Clear();
    Target.FileName = Source->FileName;
    m_sourceRows.clear();
    // The INDEX points of a CUE sheet go with their track, not into rows of their own.
    for (int i = IgnoreFirstChap ? 1 : 0; i < Source->Count(); ++i) {
      const TChapterData &source = *Source->GetChapter(i);
      if (IsCueIndexPoint(*Source, source))
        continue;
      TChapterData *target = Target.AddChapter();
      target->Nested = source.Nested;
      target->Name = source.Name;
      target->Name2 = source.Name2;
      target->Name3 = source.Name3;
      target->Name4 = source.Name4;
      target->Performer = source.Performer;
      target->Anchor = source.Anchor;
      m_sourceRows.push_back(i);
    }
  }
  const long double ratio = SourceFps / TargetFps;
  const bool scale = !sameRate(SourceFps, TargetFps);
  // A time the rates cannot give marks the whole conversion as unfit to be written; the grid
  // shows the source time in its place.
  const auto scaled = [&](int64_t t) {
    const std::optional<int64_t> result = scaleTime(t, ratio);
    m_timesFit = m_timesFit && result.has_value();
    return result.value_or(t);
  };
  const auto converted = [&](int64_t t) { return scale ? scaled(t) : t; };
  const TChapterFormatInfo *format = FindChapterFormat(FormatCode);
  const TChapterFormatWriter *writer = format ? format->writer : nullptr;
  // Frame counts are those of the source; the other forms are times at the target rate.
  const auto startText = [&](TConverterTimeText form, int64_t t, int64_t scaled) {
    switch (form) {
      case TConverterTimeText::Millis:
        return NsToTime(TimeFormat::Millis, scaled);
      case TConverterTimeText::CueFrames:
        return NsToFrameTime(FrameTimeFormat::Cue, 75, scaled);
      case TConverterTimeText::FrameNumbers:
        return NsToFrameTime(FrameTimeFormat::Frames, SourceFps, t);
      case TConverterTimeText::CommaTimecode:
        return NsToFrameTime(FrameTimeFormat::Comma, TargetFps, scaled);
      case TConverterTimeText::ColonTimecode:
        return NsToFrameTime(FrameTimeFormat::Colon, TargetFps, scaled);
      case TConverterTimeText::SemicolonTimecode:
        return NsToFrameTime(FrameTimeFormat::Semicolon, TargetFps, scaled);
    }
    return QString();
  };
  // Target row k belongs to the k-th source entry the rebuild took.
  const int rows = std::min(Target.Count(), int(m_sourceRows.size()));
  for (int row = 0; row < rows; ++row) {
    const int sourceRow = m_sourceRows[size_t(row)];
    TChapterData *sourceEntry = Source->GetChapter(sourceRow);
    if (!sourceEntry)
      break;
    TChapterData &source = *sourceEntry;
    TChapterData *target = Target.GetChapter(row);
    const int64_t t = UseStartTimes ? source.StartNs : source.EndNs;
    const int64_t scaled = converted(t);
    if (writer)
      target->StartText = startText(writer->timeText, t, scaled);
    target->CueIndexes.clear();
    if (FormatCode == F::Cue && UseStartTimes) {
      for (int i = sourceRow + 1; i < Source->Count() && IsCueIndexPoint(*Source, *Source->GetChapter(i));
           ++i) {
        const TChapterData &index = *Source->GetChapter(i);
        target->CueIndexes.append({cueIndexNumber(index, target->CueIndexes.size() + 1),
                                   NsToFrameTime(FrameTimeFormat::Cue, 75, converted(index.StartNs))});
      }
    }
    if (FormatCode == F::EdiusV2 || FormatCode == F::EdiusV3) {
      if (source.EndNs > 0 && source.DurationNs == 0 && source.EndNs > source.StartNs)
        source.DurationNs = source.EndNs - source.StartNs;
      if (!UseStartTimes)
        target->DurationNs = 0;
      else if (source.DurationNs > 0)
        target->DurationNs = converted(source.DurationNs);
    }
  }
}

QString TChapterConverter::LabelledDefaultFileName() const {
  QString name = DefaultFileName(FormatCode);
  if (!Source || (Source->FormatCode != F::MatroskaEdition && Source->FormatCode != F::DvdTitle))
    return name;
  QString label;
  if (Source->FormatCode == F::MatroskaEdition) {
    const qsizetype point = Source->Caption.indexOf(QLatin1Char('.'));
    label = point < 0 ? QString() : Source->Caption.left(point);
  } else {
    label = Source->TitleName;
  }
  const qsizetype point = name.indexOf(QLatin1Char('.'));
  if (point >= 0)
    name = name.left(point) + QLatin1Char('(') + label + QStringLiteral(").") + name.mid(point + 1);
  return name;
}

QStringList TChapterConverter::OutputLines() const {
  QStringList lines;
  const int count = Target.Count();
  auto chapter = [&](int i) -> const TChapterData & { return *Target.GetChapter(i); };
  switch (FormatCode) {
    case F::Ogm:
      for (int i = 0; i < count; ++i) {
        lines << QStringLiteral("CHAPTER") + twoDigits(i + 1) + QLatin1Char('=') + chapter(i).StartText;
        lines << QStringLiteral("CHAPTER") + twoDigits(i + 1) + QStringLiteral("NAME=") +
                     oneLine(chapter(i).Name);
      }
      break;
    case F::CceSdDvd:
      for (int i = 0; i < count; ++i)
        lines << chapter(i).StartText + QLatin1Char(',') + oneLine(chapter(i).Name);
      break;
    case F::ScenaristSd:
      for (int i = 0; i < count; ++i)
        lines << twoDigits(i + 1) + QLatin1Char(',') + oneLine(chapter(i).Name) + QLatin1Char(',') +
                     chapter(i).StartText;
      break;
    case F::ScenaristBd:
      lines << QStringLiteral("Timecode Format\t") + FpsRationalToDecimal(TargetFpsText) +
                   QStringLiteral("\tNonDrop");
      lines << QStringLiteral("Chapter Number\tTimecode\tChapter Label\tMark Type");
      for (int i = 0; i < count; ++i)
        lines << twoDigits(i + 1) + QLatin1Char('\t') + chapter(i).StartText + QLatin1Char('\t') +
                     oneField(chapter(i).Name) + QStringLiteral("\t1");
      break;
    case F::EdiusV2:
    case F::EdiusV3: {
      const bool v3 = FormatCode == F::EdiusV3;
      lines << QStringLiteral("# EDIUS Marker list");
      lines << (v3 ? QStringLiteral("# Format Version 3") : QStringLiteral("# Format Version 2"));
      lines << QStringLiteral("# Created Date : ") + englishDate(Clock());
      lines << QStringLiteral("#");
      lines << (v3 ? QStringLiteral("# No, Anchor, Position, Duration, Comment")
                   : QStringLiteral("# No, Position, Duration, Comment"));
      for (int i = 0; i < count; ++i) {
        const TChapterData &c = chapter(i);
        QString line = QString::number(i + 1) + QLatin1Char(',');
        if (v3)
          line += quoted(c.Anchor.isEmpty() ? QStringLiteral("ON") : c.Anchor) + QLatin1Char(',');
        line += quoted(c.StartText) + QLatin1Char(',');
        line += c.DurationNs == 0 ? QStringLiteral(" ")
                                  : quoted(NsToFrameTime(FrameTimeFormat::Colon, TargetFps, c.DurationNs));
        line += QLatin1Char(',') + quotedName(c.Name);
        lines << line;
      }
      break;
    }
    case F::Cue: {
      const QString preGap = NsToFrameTime(FrameTimeFormat::Cue, 75, int64_t(CuePreGapTime) * 1000000000);
      lines << QStringLiteral("REM GENRE ") + quotedName(CueGenre);
      lines << QStringLiteral("REM DATE ") + quotedName(CueDate);
      lines << QStringLiteral("TITLE ") + quotedName(CueTitle);
      lines << QStringLiteral("PERFORMER ") + quotedName(CuePerformer);
      lines << QStringLiteral("FILE ") + quotedName(CueAudioFile) + QStringLiteral(" WAVE");
      int track = 0;
      int index = 1;
      // The first track begins at its first INDEX point, a pregap (INDEX 00) included.
      const QString firstTime = count == 0                        ? QString()
                                : chapter(0).CueIndexes.isEmpty() ? chapter(0).StartText
                                                                  : chapter(0).CueIndexes.first().second;
      if (count > 0 && firstTime != QLatin1String("00:00:00")) {
        track = 1;
        lines << QStringLiteral("\tTRACK 01 AUDIO");
        lines << QStringLiteral("\t\tTITLE \"\"");
        lines << QStringLiteral("\t\tPERFORMER \"\"");
        if (CuePreGap != 0)
          lines << QStringLiteral("\t\tPREGAP ") + preGap;
        lines << QStringLiteral("\t\tINDEX 01 00:00:00");
      }
      for (int i = 0; i < count; ++i) {
        const TChapterData &c = chapter(i);
        // A nested chapter is an INDEX point of the track before it, while that track can take
        // one more (INDEX 99 is the last). The first chapter written has no track before it (its
        // parent was hidden or left out), so it opens a track itself, as a nested chapter after
        // INDEX 99 does: an INDEX line before any TRACK, or past 99, makes a sheet nothing reads.
        if (c.Nested && i > 0 && index < kLastCueIndex) {
          ++index;
          lines << QStringLiteral("\t\tINDEX ") + twoDigits(index) + QLatin1Char(' ') + c.StartText;
          continue;
        }
        index = 1;
        ++track;
        lines << QStringLiteral("\tTRACK ") + twoDigits(track) + QStringLiteral(" AUDIO");
        lines << QStringLiteral("\t\tTITLE ") + quotedName(c.Name);
        lines << QStringLiteral("\t\tPERFORMER ") + quotedName(c.Performer);
        if (CuePreGap == 2 || (CuePreGap == 1 && track == 1))
          lines << QStringLiteral("\t\tPREGAP ") + preGap;
        if (c.CueIndexes.isEmpty())
          lines << QStringLiteral("\t\tINDEX 01 ") + c.StartText;
        for (const auto &[number, time] : c.CueIndexes)
          lines << QStringLiteral("\t\tINDEX ") + twoDigits(number) + QLatin1Char(' ') + time;
      }
      break;
    }
    default: {
      const QString suffix = FormatCode == F::X264Qp    ? QStringLiteral(" I")
                             : FormatCode == F::MeGuiQp ? QStringLiteral(" K")
                                                        : QString();
      for (int i = 0; i < count; ++i) lines << chapter(i).StartText + suffix;
    }
  }
  return lines;
}

bool TChapterConverter::SaveToFile(const QString &fileName, QString &errorText) {
  errorText.clear();
  SavedFileName.clear();
  SaveDeclined = false;
  KeptFileName.clear();
  // Nothing is written with times the rates do not give, nor while a typed value is refused.
  if (!RefusedInput.isEmpty()) {
    errorText = RefusedInput;
    return false;
  }
  if (!m_timesFit) {
    errorText = GetMdlText(Mdl::TimeBeyondLargest);
    return false;
  }
  const QString defaultName = QLatin1Char('.') + LabelledDefaultFileName();
  QString text;
  for (const QString &line : OutputLines()) text += line + QStringLiteral("\r\n");
  const QString inOutFolder = QDir(OutFolder).filePath(QFileInfo(Target.FileName).fileName() + defaultName);
  auto write = [&](const QString &name) {
    if (!WriteTextFile(name, text, errorText))
      return false;
    SavedFileName = name;
    return true;
  };
  if (!fileName.isEmpty())
    return write(fileName);
  // Nobody chose a default name: an existing file under it is replaced only when allowed.
  auto writeDefault = [&](const QString &name) {
    if (MayReplace && QFileInfo::exists(name) && !MayReplace(name)) {
      SaveDeclined = true;
      KeptFileName = name;
      return false;
    }
    return write(name);
  };
  if (!OutFolder.isEmpty() && OutFolderAlwaysUse)
    return writeDefault(inOutFolder);
  if (writeDefault(Target.FileName + defaultName))
    return true;
  if (SaveDeclined || OutFolder.isEmpty())
    return false;
  return writeDefault(inOutFolder);
}

}  // namespace quillon
