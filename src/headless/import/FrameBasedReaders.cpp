// Readers of the frame-based chapter formats: they run once the frame rate of the source is
// known, since their marks are frame numbers or timecodes that count frames.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace quillon {

namespace {

namespace F = ChapterFormat;

// The generic one-mark-per-match pattern of a frame-based code, or nullptr for the special
// parsers.
const char *frameLinePattern(int32_t code) {
  const TChapterFormatInfo *format = FindChapterFormat(code);
  return format ? format->frameLinePattern : nullptr;
}

// What makes a line of a frame list worth naming when it was not read: the lists of frame
// counts name a line with any number, the timecode lists one with a time.
TLineMarks lineMarksOf(int32_t code) {
  const TChapterFormatInfo *format = FindChapterFormat(code);
  return format && !format->frameTimeShape ? TLineMarks::FrameNumbers : TLineMarks::Times;
}

// Whether the frame field of a timecode mark lies below the list's rate: a second at 25 frames
// per second has the frames 0 to 24, and a larger field would put the mark past later ones.
// Frame numbers, and marks of a list whose rate is not known, have no such field to judge.
bool frameFieldBelowRate(const QString &mark, const TSimpleChaps &list) {
  const int shape = DetectFrameTimeFormat(mark);
  if (shape == FrameTimeFormat::None || shape == FrameTimeFormat::Frames || list.Fps <= 0)
    return true;
  return mark.right(2).toInt() < list.Fps;
}

// Refuses the line at `position` when the frame field of its `mark` is not below the rate,
// naming it in the load notes; true when it did.
bool refusedForItsFrames(const TSimpleChaps &list, TTakenLines &taken, const QString &mark,
                         qsizetype position) {
  if (frameFieldBelowRate(mark, list))
    return false;
  const QString rate = list.FpsText.isEmpty() ? QString::number(double(list.Fps)) : list.FpsText;
  taken.Refuse(position, GetDlgText(Dlg::FrameFieldNotBelowRate), {mark, rate});
  return true;
}

// The same for the timecodes of a match in `groups`.
bool refusedForItsFrames(const TSimpleChaps &list, TTakenLines &taken, const QRegularExpressionMatch &match,
                         std::initializer_list<int> groups) {
  return std::any_of(groups.begin(), groups.end(), [&](int group) {
    return refusedForItsFrames(list, taken, match.captured(group), match.capturedStart(group));
  });
}

// Adds one chapter per match of `pattern`; `fill` sets the fields of each. The lines of each
// match are taken, those with a time that no match took are named (`taken` may have taken
// header lines before); so is a match whose timecode in one of `markGroups` counts more frames
// than the rate has.
template <typename Fill>
int parseRows(TSimpleChaps &list, const QRegularExpression &pattern, std::initializer_list<int> markGroups,
              TTakenLines &taken, Fill fill) {
  try {
    QRegularExpressionMatchIterator it = pattern.globalMatch(list.Text);
    while (it.hasNext()) {
      const QRegularExpressionMatch match = it.next();
      taken.Take(match.capturedStart(), match.capturedEnd());
      if (!refusedForItsFrames(list, taken, match, markGroups))
        fill(*list.AddChapter(), match);
    }
    NoteUntakenTimeLines(list, taken);
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return list.Count() == 0 ? 2 : 0;
}

template <typename Fill>
int parseRows(TSimpleChaps &list, const QRegularExpression &pattern, std::initializer_list<int> markGroups,
              Fill fill) {
  TTakenLines taken(list.Text);
  return parseRows(list, pattern, markGroups, taken, fill);
}

}  // namespace

int TLoadSystem::LoadFrameBasedChapters(TSimpleChaps &list) {
  list.Clear();
  list.LoadNotes.clear();
  list.Text = NormalizeLineEnds(list.Text);
  if (const char *pattern = frameLinePattern(list.FormatCode))
    return ParseFrameLines(QString::fromLatin1(pattern), list);
  switch (list.FormatCode) {
    case F::CceSdDvd:
      return ParseCCESDDVD(list);
    case F::EdiusV2:
    case F::EdiusV3:
      return ParseEdiusMarkers(list);
    case F::Premiere:
      return ParsePremiereMarkers(list);
    case F::ScenaristBd:
      return ParseScenaristBD(list);
    case F::ScenaristSd:
      return ParseScenaristSD(list);
    default:
      return 0;
  }
}

int TLoadSystem::ParseFrameLines(const QString &pattern, TSimpleChaps &list) {
  try {
    const QRegularExpression regex = ChapterPattern(pattern);
    QRegularExpressionMatchIterator it = regex.globalMatch(list.Text);
    TTakenLines taken(list.Text, lineMarksOf(list.FormatCode));
    list.Clear();
    // The first number of an HC Enc list counts the chapters; it is no chapter frame.
    if (list.FormatCode == F::HcEnc && it.hasNext()) {
      const QRegularExpressionMatch count = it.next();
      taken.Take(count.capturedStart(), count.capturedEnd());
    }
    while (it.hasNext()) {
      const QRegularExpressionMatch match = it.next();
      RefuseSignedTime(list.Text, match.capturedStart(1));
      taken.Take(match.capturedStart(), match.capturedEnd());
      if (refusedForItsFrames(list, taken, match, {1}))
        continue;
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = match.captured(1);
      chapter->StartNs = FrameTimeToNs(chapter->StartText, list.Fps);
      chapter->Name = match.captured(2);  // the patterns whose lines carry a name
    }
    NoteUntakenTimeLines(list, taken);
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return 0;
}

int TLoadSystem::ParseCCESDDVD(TSimpleChaps &list) {
  static const QRegularExpression pattern = SignedTimePattern(
      QStringLiteral(R"((?m)^%1(\d{2,18},[0-5]\d,[0-5]\d,\d{2})(?:[ \t]*,)?[ \t]*([^\r\n]*))"));
  return parseRows(list, pattern, {1}, [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
    RefuseSignedTime(list.Text, match.capturedStart(1));
    chapter.StartText = match.captured(1);
    chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
    chapter.Name = match.captured(2);
  });
}

int TLoadSystem::ParseEdiusMarkers(TSimpleChaps &list) {
  // No, ["ON"|"OFF",] "position", (blank | ["]duration["]), "comment"
  static const QRegularExpression v2 = SignedTimePattern(QStringLiteral(
      R"re((?m)^\d+,"%1(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})",( |"?%1(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})"?),"([^\r\n]*?)")re"));
  static const QRegularExpression v3 = SignedTimePattern(QStringLiteral(
      R"re((?m)^\d+,"(O[NF]F?)","%1(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})",( |"?%1(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})"?),"([^\r\n]*?)")re"));
  const bool version3 = list.FormatCode == F::EdiusV3;
  const int shift = version3 ? 1 : 0;
  // The header's comment lines (one gives the date and time the list was made) hold no marker.
  TTakenLines taken(list.Text);
  taken.TakeLinesStartingWith(QStringLiteral("#"));
  return parseRows(list, version3 ? v3 : v2, {1 + shift, 3 + shift}, taken,
                   [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
                     RefuseSignedTime(list.Text, match.capturedStart(1 + shift));
                     if (version3)
                       chapter.Anchor = match.captured(1);
                     chapter.StartText = match.captured(1 + shift);
                     chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
                     chapter.Name = match.captured(4 + shift);
                     if (match.captured(2 + shift) != QLatin1String(" ")) {
                       RefuseSignedTime(list.Text, match.capturedStart(3 + shift));
                       chapter.DurationNs = FrameTimeToNs(match.captured(3 + shift), list.Fps);
                       chapter.EndNs = chapter.StartNs + chapter.DurationNs;
                     }
                   });
}

int TLoadSystem::ParsePremiereMarkers(TSimpleChaps &list) {
  // One marker per line, its columns parted by tabs in the order the header line names them
  // (Marker Name, Description, In, Out, Duration, Marker Type): In is the start, Out, when it
  // is a timecode, the end. A line whose columns do not fit the header, or whose Out lies
  // before its In, is named rather than read with its columns shifted.
  static const QRegularExpression timecode =
      SignedTimePattern(QStringLiteral(R"(^%1(\d{2,18}:[0-5]\d:[0-5]\d:[0-5]\d)$)"));
  try {
    TTakenLines taken(list.Text);
    QStringList header;
    qsizetype lineStart = 0;
    for (const QString &line : list.Text.split(QStringLiteral("\r\n"))) {
      const qsizetype start = std::exchange(lineStart, lineStart + line.size() + 2);
      if (header.isEmpty()) {
        if (line.startsWith(QLatin1String("Marker Name\t"))) {
          header = line.split(QLatin1Char('\t'));
          taken.Take(start, start + 1);
        }
        continue;
      }
      QStringList columns = line.split(QLatin1Char('\t'));
      while (columns.size() > header.size() && columns.last().isEmpty()) columns.removeLast();
      if (columns.size() != header.size()) {
        if (LineHoldsTime(line))
          taken.Refuse(start, GetDlgText(Dlg::LineColumnsDoNotFitHeader),
                       {QString::number(columns.size()), QString::number(header.size())});
        continue;
      }
      // The timecode of a column without its sign, empty when the column holds none; a signed
      // one is refused.
      const auto timecodeOf = [&](const QString &name) -> QString {
        const qsizetype index = header.indexOf(name);
        const QRegularExpressionMatch match = timecode.match(columns.value(index));
        if (index < 0 || !match.hasMatch())
          return {};
        qsizetype offset = start;
        for (qsizetype column = 0; column < index; ++column) offset += columns[column].size() + 1;
        RefuseSignedTime(list.Text, offset + match.capturedStart(1));
        return match.captured(1);
      };
      const QString in = timecodeOf(QStringLiteral("In"));
      const QString out = timecodeOf(QStringLiteral("Out"));
      if (in.isEmpty() || (out.isEmpty() && !columns.value(header.indexOf(QStringLiteral("Out"))).isEmpty()))
        continue;  // named below when it holds a time
      if (refusedForItsFrames(list, taken, in, start) || refusedForItsFrames(list, taken, out, start))
        continue;
      const int64_t startNs = FrameTimeToNs(in, list.Fps);
      const int64_t endNs = out.isEmpty() ? 0 : FrameTimeToNs(out, list.Fps);
      if (!out.isEmpty() && endNs < startNs) {
        taken.Refuse(start, GetDlgText(Dlg::ChapterEndsBeforeStart), {out, in});
        continue;
      }
      taken.Take(start, start + 1);
      TChapterData *chapter = list.AddChapter();
      chapter->Name = columns.value(header.indexOf(QStringLiteral("Marker Name")));
      chapter->Name2 = columns.value(header.indexOf(QStringLiteral("Description")));
      chapter->StartText = in;
      chapter->StartNs = startNs;
      if (!out.isEmpty()) {
        chapter->EndText = out;
        chapter->EndNs = endNs;
      }
    }
    NoteUntakenTimeLines(list, taken);
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return list.Count() == 0 ? 2 : 0;
}

int TLoadSystem::ParseScenaristBD(TSimpleChaps &list) {
  // Chapter Number, Timecode, Chapter Label, Mark Type.
  static const QRegularExpression pattern = SignedTimePattern(
      QStringLiteral(R"((?m)^\d{1,18}\t%1(\d{2,18}:[0-5]\d:[0-5]\d:[0-5]\d)\t([^\t\r\n]*)\t)"));
  return parseRows(list, pattern, {1}, [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
    RefuseSignedTime(list.Text, match.capturedStart(1));
    chapter.StartText = match.captured(1);
    chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
    chapter.Name = match.captured(2);
  });
}

int TLoadSystem::ParseScenaristSD(TSimpleChaps &list) {
  // Number, name, timecode: the name runs up to the line's last timecode, so that a timecode
  // within the name stays part of it.
  static const QRegularExpression pattern =
      SignedTimePattern(QStringLiteral(R"((?m)^\d{2,18},([^\r\n]*),%1(\d{2,18}:[0-5]\d:[0-5]\d;[0-5]\d))"));
  return parseRows(list, pattern, {2}, [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
    RefuseSignedTime(list.Text, match.capturedStart(2));
    chapter.Name = match.captured(1);
    chapter.StartText = match.captured(2);
    chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
  });
}

}  // namespace quillon
