// Reading, recognising and parsing 1,000 chapter text files of mixed formats.
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

QString chapterFile(int kind, int chapters) {
  QString text;
  for (int i = 0; i < chapters; ++i) {
    // Chapters lie one second apart, so 20 of them run from 00:00:00 to 00:00:19; the time wraps
    // to zero after 3,600.
    const QString time = QStringLiteral("00:%1:%2")
                             .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'));
    switch (kind) {
      case 0:
        // The first arg call fills all three %1, the second the time: i = 0 gives
        // CHAPTER01=00:00:00.000 and CHAPTER01NAME=Chapter 01.
        text += QStringLiteral("CHAPTER%1=%2.000\r\nCHAPTER%1NAME=Chapter %1\r\n")
                    .arg(i + 1, 2, 10, QLatin1Char('0'))
                    .arg(time);
        break;
      case 1:
        // The escaped n is written as a backslash and a letter, not a line break, so the entry
        // stays on one line; its second time is half a second after the first.
        text += QStringLiteral("%1.000\t \tName %2\\nSecond\t%1.500\r\n").arg(time).arg(i);
        break;
      case 2:
        text += QStringLiteral("%1.000\n").arg(time);
        break;
      case 3:
        text += QStringLiteral("Chapter %1 = %2:00\r\n").arg(i).arg(time);
        break;
      default:
        // mid(3) drops the hours, so i = 3 starts with 00:03, and the name brings a letter outside
        // ASCII into the file.
        text += QStringLiteral("%1 \u00C4rger %2\n").arg(time.mid(3)).arg(i);
        break;
    }
  }
  return text;
}

void BM_RecognizeAndRead1000Files(benchmark::State &state) {
  QTemporaryDir dir;
  QStringList files;
  for (int i = 0; i < 1000; ++i) {
    const QString name = dir.filePath(QStringLiteral("c%1.txt").arg(i));
    QString error;
    WriteTextFile(name, chapterFile(i % 5, 20), error);
    files << name;
  }
  int64_t chapters = 0;
  for (auto _ : state) {
    TLoadSystem loader;
    int read = 0;
    for (const QString &name : files) {
      TSimpleChaps list;
      QString error;
      list.Text = ReadTextFile(name, error);
      list.FileExt = QStringLiteral(".txt");
      // The chain stops at the first failure: a list is read once its format is recognised (0 from
      // both calls), and counts as read with exactly the 20 chapters written.
      if (loader.RecognizeTextFormat(list) == 0 && loader.ReadChapterText(list) == 0 && list.Count() == 20) {
        chapters += list.Count();
        ++read;
      }
    }
    if (read != files.size())
      state.SkipWithError("not every file was read whole");
  }
  // The total adds up over the rounds; kAvgIterations divides it by their number, which leaves
  // 20,000 for a complete round.
  state.counters["chapters"] =
      benchmark::Counter(static_cast<double>(chapters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecognizeAndRead1000Files)->Unit(benchmark::kMillisecond);

}  // namespace
