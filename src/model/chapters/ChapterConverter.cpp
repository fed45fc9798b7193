#include "model/chapters/ChapterConverter.h"

#include "model/base/TextFiles.h"
#include "model/time/TimeTexts.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace quillon {

namespace {

namespace F = ChapterFormat;

// t × ratio rounded to the nearest nanosecond, ties to even; an unusable ratio (a rate of 0
// or not a number) leaves the time as it is rather than inventing one.
int64_t scaleTime(int64_t ns, long double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0)
    return ns;
  const long double scaled = std::nearbyintl(static_cast<long double>(ns) * ratio);
  if (!(std::fabs(scaled) < 9.2e18L))
    return ns;
  return static_cast<int64_t>(scaled);
}

bool sameRate(FrameRate a, FrameRate b) {
  return !std::isunordered(a, b) && a == b;
}

// A name stays on its line: line breaks and tabs would split the output's rows and columns.
QString oneLine(const QString &name) {
  QString text = name;
  for (QChar &c : text)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
      c = QLatin1Char(' ');
  return text;
}

QString quoted(const QString &text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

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
  switch (formatCode) {
    case F::Ogm:
      return QStringLiteral("OGG_OGM.txt");
    case F::TimeList:
      return QStringLiteral("Timescodes.txt");
    case F::Cue:
      return QStringLiteral("CueSheet.cue");
    case F::Celltimes:
      return QStringLiteral("Celltimes.txt");
    case F::X264Qp:
      return QStringLiteral("x264QP.txt");
    case F::MeGuiQp:
      return QStringLiteral("MeGUI.qpf");
    case F::CceSdDvd:
      return QStringLiteral("CCE_SDDVD.csv");
    case F::EdiusV2:
      return QStringLiteral("GrassValleyEdiusV2.csv");
    case F::EdiusV3:
      return QStringLiteral("GrassValleyEdiusV3.csv");
    case F::ScenaristBd:
      return QStringLiteral("ScenaristBD.tsv");
    case F::ScenaristSd:
      return QStringLiteral("ScenaristSD.csv");
    default:
      return {};
  }
}

void TChapterConverter::Convert(bool refresh) {
  if (!Source || Source->Count() == 0)
    return;
  if (!refresh) {
    Target.Clear();
    Target.FileName = Source->FileName;
  }
  const long double ratio = SourceFps / TargetFps;
  const bool scale = !sameRate(SourceFps, TargetFps);
  const int first = IgnoreFirstChap ? 1 : 0;
  for (int i = first; i < Source->Count(); ++i) {
    TChapterData &source = *Source->GetChapter(i);
    TChapterData *target;
    if (!refresh) {
      target = Target.AddChapter();
      target->Nested = source.Nested;
      target->Name = source.Name;
      target->Name2 = source.Name2;
      target->Name3 = source.Name3;
      target->Name4 = source.Name4;
      target->Anchor = source.Anchor;
    } else {
      // The rebuild left out the first source entry when asked to, so target i - first
      // belongs to source i.
      target = Target.GetChapter(i - first);
      if (!target)
        break;
    }
    const int64_t t = UseStartTimes ? source.StartNs : source.EndNs;
    const int64_t scaled = scale ? scaleTime(t, ratio) : t;
    switch (FormatCode) {
      case F::Ogm:
      case F::TimeList:
        target->StartText = NsToTime(TimeFormat::Millis, scaled);
        break;
      case F::Cue:
        target->StartText = NsToFrameTime(FrameTimeFormat::Cue, 75, scaled);
        break;
      case F::Celltimes:
      case F::X264Qp:
      case F::MeGuiQp:
        target->StartText = NsToFrameTime(FrameTimeFormat::Frames, SourceFps, t);
        break;
      case F::CceSdDvd:
        target->StartText = NsToFrameTime(FrameTimeFormat::Comma, TargetFps, scaled);
        break;
      case F::EdiusV2:
      case F::EdiusV3:
      case F::ScenaristBd:
        target->StartText = NsToFrameTime(FrameTimeFormat::Colon, TargetFps, scaled);
        break;
      case F::ScenaristSd:
        target->StartText = NsToFrameTime(FrameTimeFormat::Semicolon, TargetFps, scaled);
        break;
      default:
        break;
    }
    if (FormatCode == F::EdiusV2 || FormatCode == F::EdiusV3) {
      if (source.EndNs > 0 && source.DurationNs == 0 && source.EndNs > source.StartNs)
        source.DurationNs = source.EndNs - source.StartNs;
      if (!UseStartTimes)
        target->DurationNs = 0;
      else if (source.DurationNs > 0)
        target->DurationNs = scaleTime(source.DurationNs, ratio);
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
                     oneLine(chapter(i).Name) + QStringLiteral("\t1");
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
        line += QLatin1Char(',') + quoted(oneLine(c.Name));
        lines << line;
      }
      break;
    }
    case F::Cue: {
      const QString preGap = NsToFrameTime(FrameTimeFormat::Cue, 75, int64_t(CuePreGapTime) * 1000000000);
      lines << QStringLiteral("REM GENRE ") + quoted(CueGenre);
      lines << QStringLiteral("REM DATE ") + quoted(CueDate);
      lines << QStringLiteral("TITLE ") + quoted(CueTitle);
      lines << QStringLiteral("PERFORMER ") + quoted(CuePerformer);
      lines << QStringLiteral("FILE ") + quoted(CueAudioFile) + QStringLiteral(" WAVE");
      int track = 0;
      int index = 1;
      if (count > 0 && chapter(0).StartText != QLatin1String("00:00:00")) {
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
        if (c.Nested) {
          ++index;
          lines << QStringLiteral("\t\tINDEX ") + twoDigits(index) + QLatin1Char(' ') + c.StartText;
          continue;
        }
        index = 1;
        ++track;
        lines << QStringLiteral("\tTRACK ") + twoDigits(track) + QStringLiteral(" AUDIO");
        lines << QStringLiteral("\t\tTITLE ") + quoted(oneLine(c.Name));
        lines << QStringLiteral("\t\tPERFORMER ") + quoted(oneLine(c.Performer));
        if (CuePreGap == 2 || (CuePreGap == 1 && track == 1))
          lines << QStringLiteral("\t\tPREGAP ") + preGap;
        lines << QStringLiteral("\t\tINDEX 01 ") + c.StartText;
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
  if (!OutFolder.isEmpty() && OutFolderAlwaysUse)
    return write(inOutFolder);
  if (write(Target.FileName + defaultName))
    return true;
  if (OutFolder.isEmpty())
    return false;
  return write(inOutFolder);
}

}  // namespace quillon
