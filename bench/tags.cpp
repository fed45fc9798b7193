// Reading and writing tags XML of 5,000 Tags (a large series or a profile collection), each
// with a target, a titled SimpleTag holding a nested one, and a Binary value.
#include "model/tags/MatroskaTags.h"
#include "model/xml/XmlTree.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quillon;

namespace {

constexpr int kTagCount = 5000;

std::unique_ptr<TMkTags> makeTags() {
  auto tags = std::make_unique<TMkTags>();
  TTagsClass *source = tags->InsertTags(0);
  for (int i = 0; i < kTagCount; ++i) {
    TTagClass *tag = source->InsertTag(i);
    tag->GetTargets()->TargetType = QStringLiteral("CHAPTER");
    tag->GetTargets()->TargetTypeValue = QStringLiteral("30");
    tag->GetTargets()->InsertTarget(0, tkChapterUID, QString::number(1000000000000ULL + i));
    TSimpleTagClass *title = tag->InsertSimpleTag(1);
    title->Name = QStringLiteral("TITLE");
    title->Value = QStringLiteral("Chapter title number %1 with some text").arg(i);
    title->LanguageIETF = (i % 2) ? QStringLiteral("de-CH") : QStringLiteral("en");
    title->DefaultLanguage = true;
    TSimpleTagClass *sort = title->InsertSimpleTag(0);
    sort->Name = QStringLiteral("SORT_WITH");
    sort->Value = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    sort->LanguageIETF = QStringLiteral("und");
    TSimpleTagClass *binary = tag->InsertSimpleTag(2);
    binary->Name = QStringLiteral("MCDI");
    binary->IsString = false;
    binary->Value = QStringLiteral("00112233445566778899aabbccddeeff");
  }
  return tags;
}

// Every Tag read; a model that reads nothing would look fast.
bool readWhole(const TMkTags &tags) {
  return tags.Count() == 1 && tags.GetTags(0)->Count() == kTagCount;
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
BENCHMARK(BM_TagsReadString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsFileRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsGetText)->Unit(benchmark::kMillisecond);
