// Chapter XML: the reader on any bytes, and the writer on whatever it read. After one cycle
// (which gives every edition a UID and drops what XML cannot hold) writing and reading must
// reach a fixed point. A language that is no valid tag loads with a warning and its save is
// refused: the refusal must name the language the warning named; with such languages made
// "und", the set must save as any other.
#include "model/chapters/MatroskaChapters.h"
#include "model/language/LanguageTags.h"
#include "model/xml/XmlTree.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

QString cycle(const QString &xml) {
  quillon::TMkChapters set;
  QString error;
  if (!set.LoadFromText(xml, false, error))
    abort();  // what the writer wrote must read back
  QString out;
  if (!set.SaveToText(out))
    abort();
  return out;
}

// True when a refused save is the refusal of a language that is no tag: the load warned about
// the first such language of the set, and the refusal names it.
bool refusedForAWarnedLanguage(const quillon::TMkChapters &set, const QString &refusal) {
  const std::vector<quillon::TInvalidLanguage> invalid = quillon::InvalidLanguages(set, 0, set.Count(), 1);
  if (invalid.empty())
    return false;
  const QString named = QLatin1Char('"') + invalid.front().Tag.left(40) + QLatin1Char('"');
  if (!refusal.contains(named))
    return false;
  for (const QString &note : set.LoadNotes)
    if (note.contains(named))
      return true;
  return false;
}

// Every language of the set that is no tag made "und".
void replaceInvalidLanguages(quillon::TMkChapters &set) {
  quillon::TLanguageTagJudge judge;
  const auto fix = [&judge](QStringList &tags) {
    for (QString &tag : tags)
      if (!judge.ProblemOf(tag).isEmpty())
        tag = QStringLiteral("und");
  };
  for (quillon::TEditionEntry *edition : set.Editions) {
    for (quillon::TEditionDisplay *display : edition->Displays) fix(display->LanguagesIETF);
    const auto walk = [&](auto &self, quillon::TOwnedList<quillon::TChapterAtom> &atoms) -> void {
      for (quillon::TChapterAtom *atom : atoms) {
        for (quillon::TChapterDisplay *display : atom->Displays) fix(display->LanguagesIETF);
        self(self, atom->Chapters);
      }
    };
    walk(walk, edition->Chapters);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  quillon::TXmlTree document;
  QString error;
  if (!document.Parse(bytes, error))
    return 0;
  quillon::TMkChapters set;
  if (!set.LoadFromXML(document, false, false).isEmpty())
    return 0;
  QString first;
  if (!set.SaveToText(first)) {
    // A segment UID of another size than 16 bytes is refused, naming it: a save must never write
    // one that mkvextract cannot read.
    if (first.contains(QLatin1String("ChapterSegmentUID \"")))
      return 0;
    // So is a ChapterSegmentEditionUID that is no UID, which mkvmerge and mkvpropedit refuse.
    if (first.contains(QLatin1String("ChapterSegmentEditionUID \"")))
      return 0;
    if (!refusedForAWarnedLanguage(set, first))
      abort();  // anything else that loads must save
    replaceInvalidLanguages(set);
    if (!quillon::InvalidLanguages(set, 0, set.Count(), 1).empty() || !set.SaveToText(first))
      abort();
  }
  const QString second = cycle(first);
  if (cycle(second) != second)
    abort();
  return 0;
}
