// Readers of the frame-based chapter formats: they run once the frame rate of the source is
// known, since their marks are frame numbers or timecodes that count frames.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/TimeTexts.h"

#include <QRegularExpression>

#include <stdexcept>

namespace quillon {

namespace {

namespace F = ChapterFormat;

// The generic one-mark-per-match pattern of a frame-based code, or nullptr for the special
// parsers.
const char *frameLinePattern(int32_t code) {
  const TChapterFormatInfo *format = FindChapterFormat(code);
  return format ? format->frameLinePattern : nullptr;
}

// Adds one chapter per match of `pattern`; `fill` sets the fields of each.
template <typename Fill>
int parseRows(TSimpleChaps &list, const QRegularExpression &pattern, Fill fill) {
  try {
    QRegularExpressionMatchIterator it = pattern.globalMatch(list.Text);
    while (it.hasNext()) fill(*list.AddChapter(), it.next());
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return list.Count() == 0 ? 2 : 0;
}

}  // namespace

int TLoadSystem::LoadFrameBasedChapters(TSimpleChaps &list) {
  list.Clear();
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
    if (!it.hasNext())
      return 0;
    list.Clear();
    // The first number of an HC Enc list counts the chapters; it is no chapter frame.
    if (list.FormatCode == F::HcEnc)
      it.next();
    while (it.hasNext()) {
      const QRegularExpressionMatch match = it.next();
      RefuseSignedTime(list.Text, match.capturedStart(1));
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = match.captured(1);
      chapter->StartNs = FrameTimeToNs(chapter->StartText, list.Fps);
      if (list.FormatCode == F::MicroDvdPlayer)
        chapter->Name = match.captured(2);
    }
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return 0;
}

int TLoadSystem::ParseCCESDDVD(TSimpleChaps &list) {
  static const QRegularExpression pattern =
      ChapterPattern(QStringLiteral(R"(^(\d{2,18},[0-5]\d,[0-5]\d,\d{2}),?(.*)?)"));
  try {
    for (const QString &line : SplitTextLines(list.Text)) {
      const QRegularExpressionMatch match = pattern.match(line);
      if (!match.hasMatch())
        continue;
      TChapterData *chapter = list.AddChapter();
      chapter->StartText = match.captured(1);
      chapter->StartNs = FrameTimeToNs(chapter->StartText, list.Fps);
      chapter->Name = match.captured(2);
    }
  } catch (const std::exception &error) {
    list.ErrorText = QString::fromUtf8(error.what());
    return 3;
  }
  return list.Count() == 0 ? 2 : 0;
}

int TLoadSystem::ParseEdiusMarkers(TSimpleChaps &list) {
  // No, ["ON"|"OFF",] "position", (blank | ["]duration["]), "comment"
  static const QRegularExpression v2 = ChapterPattern(QStringLiteral(
      R"re(\d+,"(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})",( |"?(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})"?),"(.*?)")re"));
  static const QRegularExpression v3 = ChapterPattern(QStringLiteral(
      R"re(\d+,"(O[NF]F?)","(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})",( |"?(\d{2,18}:[0-5]\d:[0-5]\d:\d{2})"?),"(.*?)")re"));
  const bool version3 = list.FormatCode == F::EdiusV3;
  const int shift = version3 ? 1 : 0;
  return parseRows(list, version3 ? v3 : v2,
                   [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
                     if (version3)
                       chapter.Anchor = match.captured(1);
                     chapter.StartText = match.captured(1 + shift);
                     chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
                     chapter.Name = match.captured(4 + shift);
                     if (match.captured(2 + shift) != QLatin1String(" ")) {
                       chapter.DurationNs = FrameTimeToNs(match.captured(3 + shift), list.Fps);
                       chapter.EndNs = chapter.StartNs + chapter.DurationNs;
                     }
                   });
}

int TLoadSystem::ParsePremiereMarkers(TSimpleChaps &list) {
  static const QRegularExpression pattern = ChapterPattern(QStringLiteral(
      R"(\n(.*?)\t(.*?)\t(\d{2,18}:[0-5]\d:[0-5]\d:[0-5]\d)\t(\d{2,18}:[0-5]\d:[0-5]\d:[0-5]\d))"));
  return parseRows(list, pattern, [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
    chapter.Name = match.captured(1);
    chapter.Name2 = match.captured(2);
    chapter.StartText = match.captured(3);
    chapter.EndText = match.captured(4);
    chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
    chapter.EndNs = FrameTimeToNs(chapter.EndText, list.Fps);
  });
}

int TLoadSystem::ParseScenaristBD(TSimpleChaps &list) {
  static const QRegularExpression pattern =
      ChapterPattern(QStringLiteral(R"((\d{2,18}:[0-5]\d:[0-5]\d:[0-5]\d)\t(.*?)\t)"));
  return parseRows(list, pattern, [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
    RefuseSignedTime(list.Text, match.capturedStart(1));
    chapter.StartText = match.captured(1);
    chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
    chapter.Name = match.captured(2);
  });
}

int TLoadSystem::ParseScenaristSD(TSimpleChaps &list) {
  static const QRegularExpression pattern =
      ChapterPattern(QStringLiteral(R"(\d{2,18},(.*?),(\d{2,18}:[0-5]\d:[0-5]\d;[0-5]\d))"));
  return parseRows(list, pattern, [&](TChapterData &chapter, const QRegularExpressionMatch &match) {
    chapter.Name = match.captured(1);
    chapter.StartText = match.captured(2);
    chapter.StartNs = FrameTimeToNs(chapter.StartText, list.Fps);
  });
}

}  // namespace quillon
