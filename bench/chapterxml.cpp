// Reading and writing chapter XML of 1,000, 10,000 and 100,000 atoms (10 editions, each atom
// with an end and one display: about 490 bytes of XML an atom, 4.9 MB for 10,000), in process.
// Every run checks what it measured: no error and every atom read or written. The counter
// "per_atom" shows whether the time grows linearly with the size.
#include "model/chapters/MatroskaChapters.h"
#include "model/xml/XmlTree.h"
#include "support/ChapterSets.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace quillon;

namespace {

// The chapter XML of a large set, made once per size.
const QString &xmlOfSet(int atoms) {
  static std::map<int, QString> texts;
  QString &text = texts[atoms];
  if (text.isEmpty())
    LargeChapterSet(atoms)->SaveToText(text);
  return text;
}

bool readWhole(const TMkChapters &set, const QString &error, int atoms) {
  return error.isEmpty() && set.GetCounts(true) == qMakePair(kLargeSetEditions, atoms);
}

void perAtom(benchmark::State &state, int atoms) {
  state.counters["per_atom"] = benchmark::Counter(
      double(atoms), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// From the text, as the chapter database and the paste read it; freeing the set is counted too.
void BM_ReadChapterXml(benchmark::State &state) {
  const int atoms = int(state.range(0));
  const QString &text = xmlOfSet(atoms);
  for (auto _ : state) {
    TMkChapters set;
    QString error;
    set.LoadFromText(text, false, error);
    if (!readWhole(set, error, atoms))
      state.SkipWithError("the text was not read whole");
  }
  state.counters["bytes"] = double(text.toUtf8().size());
  perAtom(state, atoms);
}
BENCHMARK(BM_ReadChapterXml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// From the file, as the window opens it; freeing the set is counted too.
void BM_ReadChapterXmlFile(benchmark::State &state) {
  const int atoms = int(state.range(0));
  const QString &file = LargeChapterXmlFile(atoms);
  for (auto _ : state) {
    TMkChapters set;
    const QString error = set.LoadFromXML(file, false);
    if (!readWhole(set, error, atoms))
      state.SkipWithError("the file was not read whole");
  }
  perAtom(state, atoms);
}
BENCHMARK(BM_ReadChapterXmlFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The XML tree alone, from the bytes of a file, without the chapter set.
void BM_ParseXmlTree(benchmark::State &state) {
  const QByteArray bytes = xmlOfSet(10000).toUtf8();
  for (auto _ : state) {
    TXmlTree tree;
    QString error;
    if (!tree.Parse(bytes, error) || !tree.RootElement().NameIs("Chapters"))
      state.SkipWithError("parse failed");
  }
}
BENCHMARK(BM_ParseXmlTree)->Unit(benchmark::kMillisecond);

bool writtenWhole(bool ok, const QString &text, int atoms) {
  return ok && text.count(QStringLiteral("<ChapterAtom>")) == atoms;
}

void BM_WriteChapterXml(benchmark::State &state) {
  auto set = LargeChapterSet(10000);
  for (auto _ : state) {
    QString text;
    const bool ok = set->SaveToText(text);
    state.PauseTiming();
    if (!writtenWhole(ok, text, 10000))
      state.SkipWithError("the set was not written whole");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WriteChapterXml)->Unit(benchmark::kMillisecond);

// The lean file a save into a Matroska file hands mkvpropedit, as the save writes it: the UID
// checks, the writer, the file and the fingerprint the tab keeps of what was saved. The save
// writes a new file in a folder of its own; writing over the last round's file would time the
// system dropping its pages too.
void BM_WriteLeanChapterXmlFile(benchmark::State &state) {
  auto set = LargeChapterSet(10000);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("lean.xml"));
  double bytes = 0;
  QByteArray fingerprint;
  for (auto _ : state) {
    if (!set->SaveXMLWithFingerprint(file, true, fingerprint).isEmpty() || fingerprint.size() != 16)
      state.SkipWithError("the lean file was not written");
    state.PauseTiming();
    bytes = double(QFileInfo(file).size());
    QFile::remove(file);
    state.ResumeTiming();
  }
  state.counters["bytes"] = bytes;
}
BENCHMARK(BM_WriteLeanChapterXmlFile)->Unit(benchmark::kMillisecond);

// The fingerprint of the document the set would be written as, which the editor takes whenever
// it asks whether a tab holds unsaved changes.
void BM_ChapterXmlFingerprint(benchmark::State &state) {
  auto set = LargeChapterSet(10000);
  for (auto _ : state)
    if (set->XmlFingerprint().size() != 16)
      state.SkipWithError("no fingerprint");
}
BENCHMARK(BM_ChapterXmlFingerprint)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteChapterXml(benchmark::State &state) {
  const QString &text = xmlOfSet(10000);
  for (auto _ : state) {
    TMkChapters set;
    QString error;
    set.LoadFromText(text, false, error);
    QString out;
    const bool ok = readWhole(set, error, 10000) && set.SaveToText(out);
    state.PauseTiming();
    if (!writtenWhole(ok, out, 10000))
      state.SkipWithError("the text was not read and written whole");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadAndWriteChapterXml)->Unit(benchmark::kMillisecond);

}  // namespace
