// The languages of a chapter set that mkvmerge and mkvpropedit refuse: tags that are no valid
// IETF BCP 47 tags, as a damaged byte leaves them. Found once a file is read, to warn, and before
// a set is written for them, to refuse it with the chapter named.
#include "model/chapters/MatroskaChapters.h"

#include "model/base/ModelTexts.h"
#include "model/language/LanguageTags.h"

#include <algorithm>

namespace quillon {

namespace {

// Notes beyond this many are summed up in one, as for UIDs given twice.
constexpr size_t kMaxNotes = 8;

}  // namespace

std::vector<TInvalidLanguage> InvalidLanguages(const TMkChapters &set, int first, int count, size_t limit) {
  std::vector<TInvalidLanguage> found;
  TLanguageTagJudge judge;
  std::vector<int> path;  // the chapter's number within its edition, made into text only for a find
  // Displays mostly share one list of tags (a file's reader hands each the same), judged once.
  QStringList lastValid;
  const auto check = [&](const QStringList &tags, int edition, const TChapterAtom *atom, qsizetype order) {
    if (tags.isSharedWith(lastValid) || tags.isEmpty())
      return;
    const size_t before = found.size();
    for (const QString &tag : tags) {
      if (found.size() >= limit)
        return;
      if (QString problem = judge.ProblemOf(tag); !problem.isEmpty()) {
        TInvalidLanguage &invalid = found.emplace_back();
        invalid.Edition = edition;
        invalid.Atom = atom;
        QStringList number;
        for (const int k : path) number.append(QString::number(k));
        invalid.Number = number.join(u'.');
        invalid.Order = order;
        invalid.Tag = tag;
        invalid.Problem = problem;
      }
    }
    if (found.size() == before)
      lastValid = tags;
  };
  first = std::max(first, 0);
  const int end = std::min(first + count, set.Count());
  qsizetype order = 0;
  for (int e = first; e < end && found.size() < limit; ++e) {
    const TEditionEntry &edition = *set.Editions[e];
    for (const TEditionDisplay *display : edition.Displays) check(display->LanguagesIETF, e, nullptr, -1);
    const auto walk = [&](auto &self, const TOwnedList<TChapterAtom> &atoms) -> void {
      for (int k = 0; k < atoms.Count() && found.size() < limit; ++k) {
        const TChapterAtom *atom = atoms[k];
        path.push_back(k + 1);
        const qsizetype place = order++;
        for (const TChapterDisplay *display : atom->Displays) check(display->LanguagesIETF, e, atom, place);
        self(self, atom->Chapters);
        path.pop_back();
      }
    };
    walk(walk, edition.Chapters);
  }
  return found;
}

QStringList TMkChapters::InvalidLanguageNotes(int first, int count, const TReadPlaceOf &placeOf) const {
  const std::vector<TInvalidLanguage> found = InvalidLanguages(*this, first, count, kMaxNotes + 1);
  QStringList notes;
  for (size_t i = 0; i < std::min(found.size(), kMaxNotes); ++i) {
    const TInvalidLanguage &invalid = found[i];
    const QString place =
        placeOf ? placeOf(!invalid.Atom, invalid.Atom ? invalid.Order : qsizetype(invalid.Edition - first))
                : QString();
    QString note = invalid.Atom ? GetMdlText(Mdl::ChapterLanguageNotValidNote)
                                      .arg(invalid.Number)
                                      .arg(invalid.Edition + 1)
                                      .arg(invalid.Tag.left(40), invalid.Problem)
                                : GetMdlText(Mdl::EditionLanguageNotValidNote)
                                      .arg(invalid.Edition + 1)
                                      .arg(invalid.Tag.left(40), invalid.Problem);
    if (!place.isEmpty())
      note = place.at(0).toUpper() + place.mid(1) + QStringLiteral(": ") + note;
    notes.append(note);
  }
  if (found.size() > kMaxNotes)
    notes.append(GetMdlText(Mdl::FurtherLanguagesNotValid));
  return notes;
}

}  // namespace quillon
