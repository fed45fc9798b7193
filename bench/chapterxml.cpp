// Reading and writing chapter XML of 10,000 atoms (10 editions of 1,000 atoms, each with an
// end and one display: about 4 MB written with two-space indentation).
#include "model/chapters/MatroskaChapters.h"
#include "model/xml/XmlTree.h"

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

std::unique_ptr<TMkChapters> makeSet() {
  auto owner = std::make_unique<TMkChapters>();
  TMkChapters &set = *owner;
  set.SetLoading(true, false);
  for (int e = 0; e < 10; ++e) {
    set.AddEdition(e, false, false, false, 0);
    for (int i = 0; i < 1000; ++i) {
      const int64_t start = int64_t(i) * 60000000000;
      TChapterAtom *atom = set.AddChapter({e, i}, 0, start, start + 59000000000, true, false);
      atom->InsertDisplay(0, QStringLiteral("Chapter %1").arg(i + 1), QStringLiteral("en"));
    }
  }
  set.SetLoading(false, true);
  return owner;
}

QString xmlOfSet() {
  QString text;
  makeSet()->SaveToText(text);
  return text;
}

void BM_ReadChapterXml(benchmark::State &state) {
  const QString text = xmlOfSet();
  for (auto _ : state) {
    TMkChapters set;
    QString error;
    set.LoadFromText(text, false, error);
    benchmark::DoNotOptimize(set.Count());
  }
  state.counters["bytes"] = text.toUtf8().size();
}
BENCHMARK(BM_ReadChapterXml)->Unit(benchmark::kMillisecond);

// The XML tree alone, from the bytes of a file, without the chapter set.
void BM_ParseXmlTree(benchmark::State &state) {
  const QByteArray bytes = xmlOfSet().toUtf8();
  for (auto _ : state) {
    TXmlTree tree;
    QString error;
    if (!tree.Parse(bytes, error))
      state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(tree.Nodes.size());
  }
}
BENCHMARK(BM_ParseXmlTree)->Unit(benchmark::kMillisecond);

void BM_WriteChapterXml(benchmark::State &state) {
  auto set = makeSet();
  for (auto _ : state) {
    QString text;
    set->SaveToText(text);
    benchmark::DoNotOptimize(text.size());
  }
}
BENCHMARK(BM_WriteChapterXml)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteChapterXml(benchmark::State &state) {
  const QString text = xmlOfSet();
  for (auto _ : state) {
    TMkChapters set;
    QString error;
    set.LoadFromText(text, false, error);
    QString out;
    set.SaveToText(out);
    benchmark::DoNotOptimize(out.size());
  }
}
BENCHMARK(BM_ReadAndWriteChapterXml)->Unit(benchmark::kMillisecond);

}  // namespace
