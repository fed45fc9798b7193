// Language tags arrive from chapter and tags files, Matroska files and settings: any text must
// give a clear verdict, and a valid tag's normalised text must parse to itself.
#include "model/language/LanguageCodes.h"
#include "model/language/LanguageTags.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace quillon;
  const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const auto tag = ParseLanguageTag(text);
  if (tag->Valid) {
    const auto again = ParseLanguageTag(tag->Tag);
    if (!again->Valid || again->Tag != tag->Tag)
      std::abort();
  } else if (tag->ParserError.isEmpty()) {
    std::abort();
  }
  QStringList tags;
  // A few legacy entries are enough to reach every path; the merge forms all their pairs.
  QStringList languages = text.split(QLatin1Char(',')).mid(0, 6);
  QStringList countries = text.split(QLatin1Char(';')).mid(0, 6);
  MergeLegacyLanguagesIntoTags(tags, languages, &countries, false);
  LegacyLanguagesFromTags(tags, languages, &countries);
  QStringList normalised;
  NormalizeLanguageTagList(text, normalised);
  ISO639ToBCP47Code(text);
  return 0;
}
