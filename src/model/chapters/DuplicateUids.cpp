// The load-time rule for UIDs that a chapter file gives twice.
#include "model/chapters/MatroskaChapters.h"

#include "model/base/ModelTexts.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quillon {

namespace {

// Notes beyond this many are summed up in one: a file that repeats one UID throughout must not
// make a message of thousands of lines.
constexpr qsizetype kMaxNotes = 8;

QString capitalised(QString text) {
  if (!text.isEmpty())
    text[0] = text[0].toUpper();
  return text;
}

void collectChapterUIDs(const TOwnedList<TChapterAtom> &atoms, QSet<QString> &uids) {
  for (const TChapterAtom *atom : atoms) {
    uids.insert(atom->ChapterUID);
    collectChapterUIDs(atom->Chapters, uids);
  }
}

// Whether a chapter of the edition has the ChapterUID of a chapter before it.
bool hasDuplicateChapterUID(const TEditionEntry &edition) {
  QSet<QString> uids;
  bool duplicate = false;
  const auto scan = [&](auto &self, const TOwnedList<TChapterAtom> &atoms) -> void {
    for (const TChapterAtom *atom : atoms) {
      const qsizetype before = uids.size();
      uids.insert(atom->ChapterUID);
      duplicate = duplicate || uids.size() == before;
      self(self, atom->Chapters);
    }
  };
  scan(scan, edition.Chapters);
  return duplicate;
}

// Whether an edition of the range has the EditionUID of another edition before it or outside
// the range, or a chapter the ChapterUID of a chapter before it in its edition: the quick look
// that nearly every file passes.
bool anyDuplicate(const TMkChapters &set, int first, int count) {
  QSet<QString> editions;
  for (int e = 0; e < set.Count(); ++e)
    if (e < first || e >= first + count)
      editions.insert(set.Editions[e]->EditionUID);
  for (int e = first; e < first + count; ++e) {
    const qsizetype before = editions.size();
    editions.insert(set.Editions[e]->EditionUID);
    if (editions.size() == before || hasDuplicateChapterUID(*set.Editions[e]))
      return true;
  }
  return false;
}

}  // namespace

QStringList TMkChapters::RenewDuplicateUIDs(int first, int count, const TReadPlaceOf &placeOf) {
  first = std::max(first, 0);
  count = std::min(count, Count() - first);
  if (count <= 0 || !anyDuplicate(*this, first, count))
    return {};
  // Every UID of the set, so that a new one is none of them.
  QSet<QString> used;
  for (const TEditionEntry *edition : Editions) {
    used.insert(edition->EditionUID);
    collectChapterUIDs(edition->Chapters, used);
  }
  const auto unusedUID = [&] {
    QString uid = NewChapterUID();
    while (used.contains(uid)) uid = NewChapterUID();
    used.insert(uid);
    return uid;
  };
  const auto withPlace = [](const QString &name, const QString &place) {
    return place.isEmpty() ? name : name + QStringLiteral(" (") + place + u')';
  };
  QStringList notes;
  qsizetype renewed = 0;
  // Gives `uid` a new value when `holders` knows it already, with a note; then it holds it.
  const auto renew = [&](QString &uid, QHash<QString, QString> &holders, const QString &kind,
                         const QString &name, const QString &place) {
    if (const auto holder = holders.constFind(uid); holder != holders.constEnd()) {
      const QString fresh = unusedUID();
      if (++renewed <= kMaxNotes) {
        const QString text = GetMdlText(Mdl::UidRenewed).arg(name, kind, uid, *holder, fresh);
        notes.append(place.isEmpty() ? capitalised(text)
                                     : capitalised(place) + QStringLiteral(": ") + capitalised(text));
      }
      uid = fresh;
    }
    holders.insert(uid, withPlace(name, place));
  };

  QHash<QString, QString> editionHolders;
  for (int e = 0; e < Count(); ++e)
    if (e < first || e >= first + count)
      editionHolders.insert(Editions[e]->EditionUID, GetMdlText(Mdl::TheEditionPlace).arg(e + 1));
  qsizetype chapterOrder = 0;
  for (int e = first; e < first + count; ++e) {
    TEditionEntry &edition = *Editions[e];
    const QString place = placeOf ? placeOf(true, e - first) : QString();
    renew(edition.EditionUID, editionHolders, QStringLiteral("EditionUID"),
          GetMdlText(Mdl::TheEditionPlace).arg(e + 1), place);
    // A chapter UID stands once in its edition; the same chapter may stand in several editions.
    QHash<QString, QString> chapterHolders;
    const auto renewChapters = [&](auto &self, const TOwnedList<TChapterAtom> &atoms,
                                   const QString &prefix) -> void {
      for (int k = 0; k < atoms.Count(); ++k) {
        const QString number = prefix + QString::number(k + 1);
        renew(atoms[k]->ChapterUID, chapterHolders, QStringLiteral("ChapterUID"),
              GetMdlText(Mdl::TheChapterOfEditionPlace).arg(number).arg(e + 1),
              placeOf ? placeOf(false, chapterOrder++) : QString());
        self(self, atoms[k]->Chapters, number + u'.');
      }
    };
    renewChapters(renewChapters, edition.Chapters, QString());
  }
  if (renewed > kMaxNotes)
    notes.append(GetMdlText(Mdl::MoreUidsRenewed).arg(renewed - kMaxNotes));
  return notes;
}

}  // namespace quillon
