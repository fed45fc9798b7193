// The language rule of a chapter display, in one place for every reader of chapters (chapter
// XML and Matroska files) and for the writers of the legacy language elements.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quillon {

class TChapterDisplay;

// The language elements of one chapter display, as the file gives them (empty texts included).
struct TDisplayLanguageElements {
  QStringList Languages;      // ChapterLanguage: ISO 639-2 codes
  QStringList LanguagesIETF;  // ChapLanguageIETF: BCP 47 tags
  QStringList Countries;      // ChapterCountry: Internet country codes

  bool operator==(const TDisplayLanguageElements &other) const = default;
};

// A language element of a display whose text is not how that element names a language, and
// what the reading made of it. (A text that names no language at all is kept as the display's
// tag as it stands: the check of the set's tags names it, and no save takes it.)
struct TLanguageElementFinding {
  QString Element;  // "ChapterLanguage" or "ChapLanguageIETF"
  QString Written;  // the text as the file gives it
  QString ReadAs;   // the tag it was read as; empty when it was left out

  bool operator==(const TLanguageElementFinding &other) const = default;
};
using TLanguageElementFindings = QList<TLanguageElementFinding>;

// Converts between the language elements of a file and what a display keeps (BCP 47 tags
// only). A file repeats the same few combinations thousands of times, so each one is converted
// once per object: use one object for one file.
class TDisplayLanguages {
public:
  // Sets the display's languages from the elements read for it:
  // - a display with neither a ChapterLanguage nor a ChapLanguageIETF element is English
  //   ("eng", Matroska's default); an IETF element, even an empty one, rules that default out;
  // - the IETF tags stay as the file writes them (repeats included); empty ones are left out;
  // - a display with an IETF tag takes no legacy language or country (Matroska ignores them
  //   there); without one:
  // - Matroska's country codes are Internet domains, so "uk" is the region GB;
  // - each legacy language becomes a tag, combined with each country (ger + at -> de-AT), when
  //   no tag of that text is there yet; the legacy lists of the display end up empty;
  // - a legacy language that is no ISO 639-2 code as the element takes it (LegacyLanguageCode)
  //   is read as the tag it names where it names one ("GER", "de-DE"), is left out when empty,
  //   and is kept as it stands otherwise ("German").
  // Returns the elements read as another text or left out; valid until the next call.
  const TLanguageElementFindings &Read(const TDisplayLanguageElements &elements, TChapterDisplay &display);

  // The legacy languages (ISO 639-2/B, "und" for a language without one) and countries of a
  // display's IETF tags, for writing the legacy elements beside the tags. Valid until the next
  // call; the display is left as it is.
  const QPair<QStringList, QStringList> &Legacy(const TChapterDisplay &display);
  // Fills the display's legacy languages and countries with Legacy's.
  void FillLegacy(TChapterDisplay &display);

private:
  struct TReadLanguages {
    QStringList Tags;
    TLanguageElementFindings Findings;
  };
  TReadLanguages tagsOf(const TDisplayLanguageElements &elements);

  QHash<QString, TReadLanguages> m_read;
  std::optional<std::pair<TDisplayLanguageElements, TReadLanguages>> m_lastRead;
  QHash<QString, QPair<QStringList, QStringList>> m_legacy;
  std::optional<std::pair<QStringList, QPair<QStringList, QStringList>>> m_lastLegacy;
};

// A ChapterCountry code as a region: "uk" (any case) becomes "gb", anything else stays.
QString CountryCodeAsRegion(const QString &code);
// A region as a ChapterCountry code, an Internet domain: "GB" (any case) becomes "uk", any
// other region its lower-case code.
QString RegionAsCountryCode(const QString &region);

}  // namespace quillon
