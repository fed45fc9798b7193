// Every output format of the chapter converter, written and read back by the import as a user
// who converts a list and opens the file again: the same chapters, each start within a frame of
// where it was, and the names where the format keeps them.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/ChapterConverter.h"
#include "model/chapters/SimpleChapters.h"
#include "model/time/FrameRates.h"

#include "support/TestSupport.h"

#include <QFileInfo>

#include <cmath>

using namespace quillon;
using namespace quillon::test;

namespace {

constexpr int64_t kSecond = 1000000000;

class ConverterOutputs : public QuillonHomeTest {
protected:
  // Reads a written file as the import does: recognised by extension and content, frame-based
  // formats at the rate they were written at.
  int readBack(const QString &path, FrameRate fps, TSimpleChaps &list) {
    TLoadSystem loader;
    list.FileName = path;
    list.FileExt = QLatin1Char('.') + QFileInfo(path).suffix();
    QString error;
    list.Text = ReadTextFile(path, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    if (loader.RecognizeTextFormat(list) != 0)
      return -1;
    if (IsFrameBasedFormat(list.FormatCode)) {
      list.Fps = fps;
      return loader.LoadFrameBasedChapters(list);
    }
    return loader.ReadChapterText(list);
  }
};

TEST_F(ConverterOutputs, EveryFormatReadsBackToTheSameChapters) {
  const struct {
    int32_t code;
    bool keepsNames;
  } formats[] = {{5, true},  {16, false}, {19, true}, {27, false}, {30, false}, {31, false},
                 {34, true}, {35, true},  {36, true}, {38, true},  {39, true}};
  TSimpleChaps source;
  source.FileName = homeFile("film.txt");
  const struct {
    int64_t start;
    const char *name;
  } rows[] = {{0, "Intro"},
              {90 * kSecond + 500000000, "\xC3\x84rger im Paradies"},
              {754 * kSecond + 123000000, "Mitte"},
              {3599 * kSecond + 999000000, "Ende der ersten Stunde"},
              {7322 * kSecond + 40000000, "Abspann"}};
  for (const auto &row : rows) {
    TChapterData *chapter = source.AddChapter();
    chapter->StartNs = row.start;
    chapter->Name = QString::fromUtf8(row.name);
  }
  // Every rate of the lists, as the page offers them.
  for (const StandardFrameRate &rate : StandardFrameRates) {
    const FrameRate fps = rate.value;
    const int64_t frame = int64_t(std::ceil(1e9L / fps));
    for (const auto &format : formats) {
      SCOPED_TRACE(
          QStringLiteral("format %1 at %2 fps").arg(format.code).arg(QLatin1String(rate.text)).toStdString());
      TChapterConverter converter;
      converter.Source = &source;
      converter.SourceFps = fps;
      converter.SourceFpsText = QString::fromLatin1(rate.text);
      converter.TargetFps = fps;
      converter.TargetFpsText = QString::fromLatin1(rate.text);
      converter.FormatCode = format.code;
      converter.Convert(false);
      const QString path = homeFile(TChapterConverter::DefaultFileName(format.code));
      QString error;
      ASSERT_TRUE(converter.SaveToFile(path, error)) << error.toStdString();

      TSimpleChaps read;
      ASSERT_EQ(readBack(path, fps, read), 0) << readFile(path).toStdString();
      // A CUE track's INDEX points come back as entries nested under it.
      std::vector<const TChapterData *> chapters;
      for (int i = 0; i < read.Count(); ++i)
        if (!read.GetChapter(i)->Nested)
          chapters.push_back(read.GetChapter(i));
      ASSERT_EQ(int(chapters.size()), source.Count()) << readFile(path).toStdString();
      for (int i = 0; i < source.Count(); ++i) {
        EXPECT_LE(std::abs(chapters[size_t(i)]->StartNs - source.GetChapter(i)->StartNs), frame)
            << "chapter " << i + 1 << ": " << chapters[size_t(i)]->StartText.toStdString();
        if (format.keepsNames) {
          EXPECT_EQ(chapters[size_t(i)]->Name, source.GetChapter(i)->Name) << "chapter " << i + 1;
        }
      }
    }
  }
}

}  // namespace
