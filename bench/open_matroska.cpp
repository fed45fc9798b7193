// Opening a Matroska file with 10,000 chapters (10 editions of 1,000) into the Matroska editor
// the way a file named on the command line is opened, until its tree is filled and the window
// has painted it; beside it `mkvextract FILE chapters` on the same file. The file is made with
// mkvmerge. Runs on the offscreen platform in a shown main window; bench/open_matroska.sh runs
// it (and the whole program under Xvfb) and prints the ratio.
#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaEditor.h"
#include "shell/app/AppCore.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kEditions = 10;
constexpr int kChaptersPerEdition = 1000;

QApplication &application() {
  static int argc = 1;
  static char name[] = "bench_open_matroska";
  static char *argv[] = {name, nullptr};
  static QApplication *app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The test file, made once: 10 editions of 1,000 named chapters with a one-line subtitle track.
struct LargeFile {
  QTemporaryDir folder;
  QString path;
  bool made = false;
  LargeFile() {
    application();
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Chapters>\n";
    for (int e = 0; e < kEditions; ++e) {
      xml += "<EditionEntry>\n";
      for (int c = 0; c < kChaptersPerEdition; ++c) {
        const qint64 ms = qint64(c) * 60000;
        xml += QStringLiteral("<ChapterAtom><ChapterTimeStart>%1:%2:%3.000</ChapterTimeStart>"
                              "<ChapterDisplay><ChapterString>Chapter %4</ChapterString>"
                              "<ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>\n")
                   .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                   .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(c + 1)
                   .toUtf8();
      }
      xml += "</EditionEntry>\n";
    }
    xml += "</Chapters>\n";
    const QString chapters = folder.filePath("chapters.xml");
    const QString srt = folder.filePath("s.srt");
    {
      QFile file(chapters);
      file.open(QIODevice::WriteOnly);
      file.write(xml);
      QFile subtitles(srt);
      subtitles.open(QIODevice::WriteOnly);
      subtitles.write("1\n00:00:01,000 --> 00:00:02,000\nText\n");
    }
    path = folder.filePath("large.mkv");
    QProcess mkvmerge;
    mkvmerge.start(QStandardPaths::findExecutable("mkvmerge"), {"-q", "-o", path, "--chapters", chapters, srt});
    made = mkvmerge.waitForFinished(120000) && mkvmerge.exitCode() < 2;
  }
};

LargeFile &largeFile() {
  static LargeFile file;
  return file;
}

void BM_OpenFromCommandLine(benchmark::State &state) {
  LargeFile &file = largeFile();
  if (!file.made) {
    state.SkipWithError("mkvmerge could not make the file");
    return;
  }
  auto window = std::make_unique<TFrm_uvo>();
  window->resize(990, 620);
  SetMainWindow(window.get());
  SetActiveEditor(aeMatroska);
  auto editor = std::make_unique<TMatroska>(window.get());
  CreateFileImport();
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    LoadCommandLineFiles({file.path});
    QApplication::processEvents();  // the window paints the filled tree
    state.PauseTiming();
    if (editor->TabCount() != 1 || editor->CurrentTab()->Chapters->GetCounts(true).second != kEditions * kChaptersPerEdition)
      state.SkipWithError("the file did not open");
    editor->CloseTabs(true, true);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  editor.reset();
  SetMainWindow(nullptr);
  window.reset();
}
BENCHMARK(BM_OpenFromCommandLine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MkvextractChapters(benchmark::State &state) {
  LargeFile &file = largeFile();
  if (!file.made) {
    state.SkipWithError("mkvmerge could not make the file");
    return;
  }
  const QString mkvextract = QStandardPaths::findExecutable("mkvextract");
  const QString out = file.folder.filePath("extracted.xml");
  for (auto _ : state) {
    QProcess process;
    process.start(mkvextract, {file.path, "chapters", out});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
      state.SkipWithError("mkvextract failed");
  }
}
BENCHMARK(BM_MkvextractChapters)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
