// What the converter writes reads back, as a user who converts a list and opens the file again
// finds it: every output format at every frame rate of the lists through the program's own
// readers, CUE sheets and OGM text through mkvmerge too, and CUE sheets as sources of every
// output.
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/ChapterConverter.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/FrameRates.h"

#include "support/TestSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quillon;
using namespace quillon::test;

namespace {

constexpr int64_t kSecond = 1000000000;
constexpr long double kFilm = 24000.0L / 1001.0L;
namespace F = ChapterFormat;

// The unit of a format's written times.
enum class Unit { Millisecond, CueFrame, Frame };

struct Output {
  int code;
  Unit unit;
  bool names;

  // How far a start may move: one unit of the written time, and never more than a frame.
  int64_t tolerance(long double fps) const {
    const int64_t unitNs = unit == Unit::Millisecond ? 1000000
                           : unit == Unit::CueFrame  ? kSecond / 75
                                                     : int64_t(kSecond / fps);
    return std::min(unitNs, int64_t(std::ceil(1e9L / fps)));
  }
};

const Output kOutputs[] = {
    {F::Ogm, Unit::Millisecond, true},   {F::TimeList, Unit::Millisecond, false},
    {F::Cue, Unit::CueFrame, true},      {F::Celltimes, Unit::Frame, false},
    {F::X264Qp, Unit::Frame, false},     {F::MeGuiQp, Unit::Frame, false},
    {F::CceSdDvd, Unit::Frame, true},    {F::EdiusV2, Unit::Frame, true},
    {F::EdiusV3, Unit::Frame, true},     {F::ScenaristBd, Unit::Frame, true},
    {F::ScenaristSd, Unit::Frame, true},
};

// How a name comes back from a format: a tab-separated file has no room for a tab, and a
// double quote inside a quoted value becomes an apostrophe.
QString nameAfter(int code, QString name) {
  if (code == F::ScenaristBd)
    name.replace(u'\t', u' ');
  if (code == F::Cue || code == F::EdiusV2 || code == F::EdiusV3)
    name.replace(u'"', u'\'');
  return name;
}

// Reads a written file as the chapter loader does: recognised by its extension and text, a
// frame-based one at the rate it was written for.
TSimpleChaps readBack(const QString &fileName, long double fps) {
  TLoadSystem loader;
  TSimpleChaps list;
  list.FileName = fileName;
  list.FileExt = QLatin1Char('.') + QFileInfo(fileName).suffix();
  list.Text = ReadTextFile(fileName, list.ErrorText);
  EXPECT_TRUE(list.ErrorText.isEmpty()) << list.ErrorText.toStdString();
  EXPECT_EQ(loader.RecognizeTextFormat(list), 0) << fileName.toStdString();
  if (IsFrameBasedFormat(list.FormatCode)) {
    list.Fps = fps;
    EXPECT_EQ(loader.LoadFrameBasedChapters(list), 0);
  } else {
    EXPECT_EQ(loader.ReadChapterText(list), 0);
  }
  return list;
}

// The chapters of a list as a flat chapter list takes them: a CUE sheet's tracks without their
// INDEX points.
std::vector<const TChapterData *> flatChapters(const TSimpleChaps &list) {
  std::vector<const TChapterData *> chapters;
  for (int i = 0; i < list.Count(); ++i)
    if (list.FormatCode != F::Cue || !list.GetChapter(i)->Nested)
      chapters.push_back(list.GetChapter(i));
  return chapters;
}

std::unique_ptr<TMkChapters> mkvmergeReading(const QString &fileName) {
  auto set = std::make_unique<TMkChapters>();
  QByteArray message;
  const std::optional<QByteArray> extracted = mkvmergeReadsChapters(fileName, &message);
  EXPECT_TRUE(extracted) << message.toStdString();
  QString error;
  if (extracted) {
    EXPECT_TRUE(set->LoadFromText(QString::fromUtf8(*extracted), false, error)) << error.toStdString();
  }
  return set;
}

}  // namespace

class ConverterRoundTrip : public QuillonHomeTest {
protected:
  QString write(TChapterConverter &converter, int code) {
    converter.FormatCode = code;
    converter.Convert(false);
    const QString file = homeFile(QStringLiteral("out.") + TChapterConverter::DefaultFileName(code));
    QString error;
    EXPECT_TRUE(converter.SaveToFile(file, error)) << error.toStdString();
    return file;
  }

  // One output format written from `source` at the converter's rate and read back; mkvmerge
  // reads it too when `byMkvmerge`.
  void checkReadsBack(TChapterConverter &converter, const TSimpleChaps &source, const Output &output,
                      bool byMkvmerge) {
    const QString file = write(converter, output.code);
    const TSimpleChaps read = readBack(file, converter.TargetFps);
    EXPECT_EQ(read.FormatCode, output.code);
    const std::vector<const TChapterData *> chapters = flatChapters(read);
    ASSERT_EQ(int(chapters.size()), source.Count()) << readFile(file).toStdString();
    for (int i = 0; i < source.Count(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_LE(std::llabs(chapters[i]->StartNs - source.GetChapter(i)->StartNs),
                output.tolerance(converter.TargetFps))
          << chapters[i]->StartText.toStdString();
      if (output.names) {
        EXPECT_EQ(chapters[i]->Name, nameAfter(output.code, source.GetChapter(i)->Name));
      }
    }
    // mkvmerge reads the OGM text and the CUE sheet to the same times.
    if (!byMkvmerge || (output.code != F::Ogm && output.code != F::Cue))
      return;
    const std::unique_ptr<TMkChapters> theirs = mkvmergeReading(file);
    ASSERT_EQ(theirs->Count(), 1);
    const auto &atoms = theirs->Editions[0]->Chapters;
    ASSERT_EQ(atoms.Count(), int(chapters.size()));
    for (int i = 0; i < atoms.Count(); ++i) {
      EXPECT_EQ(atoms[i]->StartNs, chapters[i]->StartNs) << i;
      if (output.code == F::Ogm) {
        EXPECT_EQ(atoms[i]->Name, chapters[i]->Name) << i;
      }
    }
  }
};

// Every output format at every rate of the lists reads back to the same chapters within one
// unit of its times, with the names it carries; the names of the second list hold a tab, a comma
// and double quotes. mkvmerge reads each list once, at 24000/1001.
TEST_F(ConverterRoundTrip, EveryOutputFormatReadsBack) {
  struct Row {
    int64_t start;
    const char *name;
  };
  const std::vector<Row> lists[] = {
      {{0, "Intro"},
       {90 * kSecond + 500000000, "\xC3\x84rger im Paradies"},
       {754 * kSecond + 123000000, "Mitte"},
       {3599 * kSecond + 999000000, "Ende der ersten Stunde"},
       {7322 * kSecond + 40000000, "Abspann"}},
      {{0, "Intro"},
       {83 * kSecond + 123456789, "Caf\xC3\xA9, the\tnight"},
       {3599 * kSecond + 999000000, "Say \"hi\""},
       {3725 * kSecond + 500000000, "End"}},
  };
  for (const std::vector<Row> &rows : lists) {
    TSimpleChaps source;
    source.FileName = homeFile("film.txt");
    for (const Row &row : rows) {
      TChapterData *chapter = source.AddChapter();
      chapter->StartNs = row.start;
      chapter->Name = QString::fromUtf8(row.name);
    }
    for (const StandardFrameRate &rate : StandardFrameRates) {
      TChapterConverter converter;
      converter.Source = &source;
      converter.SourceFps = converter.TargetFps = rate.value;
      converter.SourceFpsText = converter.TargetFpsText = QString::fromLatin1(rate.text);
      converter.CueAudioFile = "a.wav";
      for (const Output &output : kOutputs) {
        SCOPED_TRACE(QStringLiteral("format %1 at %2 fps, first name %3")
                         .arg(output.code)
                         .arg(QLatin1String(rate.text), QString::fromUtf8(rows[1].name))
                         .toStdString());
        checkReadsBack(converter, source, output, rate.value == kFilm);
      }
    }
  }
}

// A CUE sheet whose tracks have pregaps (INDEX 00) and further index points: each flat output
// holds one chapter per track at its INDEX 01, and the CUE sheet written again keeps every
// track's INDEX points and performer, so mkvmerge reads it to the same chapters as the source.
TEST_F(ConverterRoundTrip, CueSheetSourcesGiveOneChapterPerTrack) {
  const QByteArray sheet =
      "TITLE \"Album\"\r\nPERFORMER \"Band\"\r\nFILE \"a.wav\" WAVE\r\n"
      "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    PERFORMER \"Singer\"\r\n"
      "    INDEX 00 00:00:00\r\n    INDEX 01 00:00:33\r\n"
      "  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n    PERFORMER \"Choir\"\r\n"
      "    INDEX 00 03:58:60\r\n    INDEX 01 04:00:00\r\n    INDEX 02 04:30:00\r\n"
      "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    PERFORMER \"Band\"\r\n    INDEX 01 06:00:00\r\n";
  const QString sourceFile = homeFile("album.cue");
  writeFile(sourceFile, sheet);
  TSimpleChaps source = readBack(sourceFile, 0);
  ASSERT_EQ(source.FormatCode, F::Cue);
  const int64_t trackStarts[] = {kSecond * 33 / 75, 240 * kSecond, 360 * kSecond};

  TChapterConverter converter;
  converter.Source = &source;
  converter.SourceFps = converter.TargetFps = 25;
  converter.TargetFpsText = "25";
  converter.CueAudioFile = "a.wav";
  for (const Output &output : kOutputs) {
    if (output.code == F::Cue)
      continue;
    SCOPED_TRACE(output.code);
    const TSimpleChaps read = readBack(write(converter, output.code), 25);
    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_LE(std::llabs(read.GetChapter(i)->StartNs - trackStarts[i]), output.tolerance(25)) << i;
      if (output.names) {
        EXPECT_EQ(read.GetChapter(i)->Name, QStringList({"One", "Two", "Three"})[i]) << i;
      }
    }
    EXPECT_EQ(converter.Target.Count(), 3);
  }

  const QString cue = write(converter, F::Cue);
  const QString written = QString::fromUtf8(readFile(cue));
  EXPECT_TRUE(
      written.contains("\tTRACK 01 AUDIO\r\n\t\tTITLE \"One\"\r\n\t\tPERFORMER \"Singer\"\r\n"
                       "\t\tINDEX 00 00:00:00\r\n\t\tINDEX 01 00:00:33\r\n\tTRACK 02"))
      << written.toStdString();
  EXPECT_TRUE(
      written.contains("\t\tINDEX 00 03:58:60\r\n\t\tINDEX 01 04:00:00\r\n\t\tINDEX 02 04:30:00\r\n"));
  const TSimpleChaps again = readBack(cue, 0);
  ASSERT_EQ(again.Count(), source.Count());
  for (int i = 0; i < source.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(again.GetChapter(i)->StartText, source.GetChapter(i)->StartText);
    EXPECT_EQ(again.GetChapter(i)->Name, source.GetChapter(i)->Name);
    EXPECT_EQ(again.GetChapter(i)->Performer, source.GetChapter(i)->Performer);
    EXPECT_EQ(again.GetChapter(i)->Nested, source.GetChapter(i)->Nested);
  }

  const std::unique_ptr<TMkChapters> fromSource = mkvmergeReading(sourceFile);
  const std::unique_ptr<TMkChapters> fromWritten = mkvmergeReading(cue);
  ASSERT_EQ(fromSource->Count(), 1);
  ASSERT_EQ(fromWritten->Count(), 1);
  const auto &sourceTracks = fromSource->Editions[0]->Chapters;
  const auto &writtenTracks = fromWritten->Editions[0]->Chapters;
  ASSERT_EQ(writtenTracks.Count(), sourceTracks.Count());
  for (int i = 0; i < sourceTracks.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(writtenTracks[i]->StartNs, sourceTracks[i]->StartNs);
    EXPECT_EQ(writtenTracks[i]->StartNs, trackStarts[i]);
    EXPECT_EQ(writtenTracks[i]->Name, sourceTracks[i]->Name);
    ASSERT_EQ(writtenTracks[i]->Chapters.Count(), sourceTracks[i]->Chapters.Count());
    for (int k = 0; k < sourceTracks[i]->Chapters.Count(); ++k)
      EXPECT_EQ(writtenTracks[i]->Chapters[k]->StartNs, sourceTracks[i]->Chapters[k]->StartNs) << k;
  }
}

// A list of more than 99 chapters: the CUE sheet numbers its tracks on past 99, and both its
// reader here and mkvmerge read every track back.
TEST_F(ConverterRoundTrip, CueSheetsOfMoreThan99Tracks) {
  TSimpleChaps source;
  source.FileName = homeFile("long.txt");
  constexpr int kChapters = 120;
  for (int i = 0; i < kChapters; ++i) {
    TChapterData *chapter = source.AddChapter();
    chapter->StartNs = int64_t(i) * 30 * kSecond;
    chapter->Name = QStringLiteral("Part %1").arg(i + 1);
  }
  TChapterConverter converter;
  converter.Source = &source;
  converter.SourceFps = converter.TargetFps = 25;
  converter.CueAudioFile = "a.wav";
  const QString cue = write(converter, F::Cue);
  EXPECT_TRUE(readFile(cue).contains("\tTRACK 120 AUDIO\r\n")) << readFile(cue).toStdString();

  const TSimpleChaps read = readBack(cue, 0);
  const std::vector<const TChapterData *> tracks = flatChapters(read);
  ASSERT_EQ(int(tracks.size()), kChapters);
  EXPECT_EQ(tracks.back()->Name, "Part 120");
  EXPECT_EQ(tracks.back()->StartNs, 119 * 30 * kSecond);

  const std::unique_ptr<TMkChapters> theirs = mkvmergeReading(cue);
  ASSERT_EQ(theirs->Count(), 1);
  ASSERT_EQ(theirs->Editions[0]->Chapters.Count(), kChapters);
  EXPECT_EQ(theirs->Editions[0]->Chapters[kChapters - 1]->StartNs, 119 * 30 * kSecond);
}
