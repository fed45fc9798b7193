// Parsing and canonicalising a batch of 10,000 mixed language tags, as a large tags file or
// chapter set with many languages would need.
#include "model/language/LanguageCodes.h"
#include "model/language/LanguageTags.h"

#include <benchmark/benchmark.h>
#include <QStringList>

using namespace quillon;

namespace {

QStringList mixedTags() {
  const char *shapes[] = {
      "en",
      "de-CH",
      "GER-ch",
      "zh-yue",
      "zh-Hant-TW",
      "sr-Latn-RS",
      "es-419",
      "de-CH-1901",
      "ja-Latn-hepburn-heploc",
      "sl-rozaj-biske",
      "i-klingon",
      "zh-min-nan",
      "sgn-BR",
      "x-my-tag",
      "de-x-Abc",
      "de-u-cd-t-ab",
      "qbp",
      "iw",
      "mo",
      "scr",
      "aaa",
      "de-BU",
      "en-GB-oed",
      "de-UK",
      "xyz",
      "abcd",
      "de_DE",
      "",
      "de-1901-1901",
      "ar-yue",
      "en-Latn-US-u-co-phonebk-x-private",
      "fr-CA",
      "pt-BR",
  };
  QStringList tags;
  tags.reserve(10000);
  for (int i = 0; tags.size() < 10000; ++i) {
    QString tag = QString::fromUtf8(shapes[i % std::size(shapes)]);
    // Vary the case so that nothing can be served from one spelling.
    if ((i / std::size(shapes)) % 2 == 1)
      tag = tag.toUpper();
    tags.append(tag);
  }
  return tags;
}

void BM_ParseAndCanonicalise10000Tags(benchmark::State &state) {
  const QStringList tags = mixedTags();
  for (auto _ : state) {
    qsizetype valid = 0;
    for (const QString &text : tags) {
      const auto tag = ParseLanguageTag(text);
      valid += tag->Valid;
      benchmark::DoNotOptimize(tag->CanonicalForm);
    }
    // Most shapes are valid tags: a parser refusing everything at once would look fast.
    if (valid < tags.size() / 2)
      state.SkipWithError("most tags were not parsed");
  }
  state.SetItemsProcessed(state.iterations() * tags.size());
}
BENCHMARK(BM_ParseAndCanonicalise10000Tags)->Unit(benchmark::kMillisecond);

void BM_LegacyLanguagesOf10000Tags(benchmark::State &state) {
  const QStringList tags = mixedTags();
  for (auto _ : state) {
    QStringList languages;
    QStringList countries;
    LegacyLanguagesFromTags(tags, languages, &countries);
    // The legacy codes come once each: English, German, Chinese, Serbian, Spanish and more.
    if (languages.size() < 10 || !languages.contains(QStringLiteral("ger")))
      state.SkipWithError("the tags gave too few languages");
  }
  state.SetItemsProcessed(state.iterations() * tags.size());
}
BENCHMARK(BM_LegacyLanguagesOf10000Tags)->Unit(benchmark::kMillisecond);

}  // namespace
