// Reading and writing tags XML of 5,000 Tags (a large series or a profile collection), each
// with a target, a titled SimpleTag holding a nested one, and a Binary value (TagSets.h). The
// model written is one read from a file, as the tags editor holds it.
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlTree.h"
#include "support/TagSets.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kTagCount = 5000;

// The set as a user has it: read from a tags XML file, so that its texts are the reader's own
// (a set built in code shares its literal names and writes faster than any set a user opens).
std::unique_ptr<TMkTags> makeTags() {
  auto tags = std::make_unique<TMkTags>();
  QString error;
  tags->LoadFromXML(LargeTagsXmlFile(kTagCount), false, error);
  return tags;
}

// Every Tag read; a model that reads nothing would look fast.
bool readWhole(const TMkTags &tags) {
  return IsWholeLargeTagSet(tags, kTagCount);
}

void BM_TagsWriteString(benchmark::State &state) {
  auto tags = makeTags();
  for (auto _ : state) {
    QString text;
    const bool written = tags->SaveToXMLString(text);
    state.PauseTiming();
    if (!written || text.count(QStringLiteral("<Tag>")) != kTagCount)
      state.SkipWithError("write failed");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTagCount);
}

// The fingerprint of the document the model would be written as, which the tags editor takes
// whenever it asks whether a tab holds unsaved changes (on loading, saving and closing).
void BM_TagsFingerprint(benchmark::State &state) {
  auto tags = makeTags();
  if (!readWhole(*tags)) {
    state.SkipWithError("the file was not read whole");
    return;
  }
  for (auto _ : state)
    if (tags->XmlFingerprint().size() != 16)
      state.SkipWithError("no fingerprint");
  state.SetItemsProcessed(state.iterations() * kTagCount);
}

void BM_TagsReadString(benchmark::State &state) {
  QString text;
  makeTags()->SaveToXMLString(text);
  for (auto _ : state) {
    TMkTags tags;
    QString error;
    if (!tags.LoadFromXMLString(text, error) || !readWhole(tags))
      state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * kTagCount);
}

// From a file, as the tags editor opens it; freeing the model is counted too.
void BM_TagsReadFile(benchmark::State &state) {
  const QString &file = LargeTagsXmlFile(kTagCount);
  for (auto _ : state) {
    TMkTags tags;
    QString error;
    tags.LoadFromXML(file, false, error);
    if (!error.isEmpty() || !readWhole(tags))
      state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * kTagCount);
}

// The XML tree alone, without the tags model.
void BM_TagsParseTree(benchmark::State &state) {
  QString text;
  makeTags()->SaveToXMLString(text);
  const QByteArray bytes = text.toUtf8();
  for (auto _ : state) {
    TXmlTree tree;
    QString error;
    if (!tree.Parse(bytes, error) || !tree.RootElement().NameIs("Tags"))
      state.SkipWithError("parse failed");
  }
  state.SetItemsProcessed(state.iterations() * kTagCount);
  state.counters["bytes"] = double(bytes.size());
}

void BM_TagsFileRoundTrip(benchmark::State &state) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tags.xml"));
  auto tags = makeTags();
  for (auto _ : state) {
    QString error;
    tags->SaveToXML(file, error);
    TMkTags read;
    read.LoadFromXML(file, false, error);
    if (!error.isEmpty() || !readWhole(read))
      state.SkipWithError("round trip failed");
  }
  state.SetItemsProcessed(state.iterations() * kTagCount);
}

void BM_TagsGetText(benchmark::State &state) {
  auto tags = makeTags();
  for (auto _ : state) {
    const QString text = tags->GetText();
    state.PauseTiming();
    if (!text.contains(QStringLiteral("Chapter title number 4999")))
      state.SkipWithError("the text lacks the last tag");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTagCount);
}

}  // namespace

BENCHMARK(BM_TagsWriteString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsFingerprint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsReadString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsFileRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsGetText)->Unit(benchmark::kMillisecond);
