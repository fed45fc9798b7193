// Between chapter sets and the format-neutral chapter lists: any imported chapter text becomes
// one edition, and an edition becomes a list for the converter and the list editors.
#include "model/chapters/ChapterFormatTable.h"
#include "model/chapters/LanguageNames.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayChapterNames.h"
#include "model/language/LanguageCodes.h"

namespace quillon {

namespace {

namespace F = ChapterFormat;

// A code without a row in the table counts as a format whose reader gives no playing time, so the
// edition keeps the one it was made with.
bool takesDuration(int32_t code) {
  const TChapterFormatInfo *format = FindChapterFormat(code);
  return format && format->listDuration;
}

bool takesEnd(int32_t code) {
  const TChapterFormatInfo *format = FindChapterFormat(code);
  return format && format->chapterEnds;
}

void appendDisplay(TChapterAtom &atom, const QString &name, const QString &languageTag = {}) {
  atom.InsertDisplay(-1, name, languageTag, 0);
}

// "en:Intro - de-DE:Einleitung" → a display per language; a line without names gives none.
void appendDisplaysByLanguage(TChapterAtom &atom, const QString &names) {
  // A pair with a language but no name still makes a display, so that the language is kept; only a
  // pair empty in both is passed over.
  for (const TLanguageName &name : SplitLanguageNames(names))
    if (!name.Name.isEmpty() || !name.Language.isEmpty())
      appendDisplay(atom, name.Name, name.Language);
}

// Each list holds one language's names in chapter order, so that a chapter's index picks its name
// from every list.
TLanguageNameLists languageLists(const Ttnmt_Parser &names) {
  TLanguageNameLists lists;
  for (const TnmtLanguage &language : names.Languages) lists.append({language.Tag, language.Names});
  return lists;
}

// Flattens an atom and, with `nested`, its descendants into `list`, depth first and parents before
// children, which keeps the edition's order.
void exportAtom(const TChapterAtom &atom, TSimpleChaps &list, bool includeHidden, bool nested,
                bool includeDisabled, bool isNested) {
  // A disabled atom takes its whole subtree with it, whereas a hidden one below leaves out only
  // its own entry and its children are still visited.
  if (!atom.ChapterFlagEnabled && !includeDisabled)
    return;
  if (!atom.ChapterFlagHidden || includeHidden) {
    TChapterData *entry = list.AddChapter();
    QString *names[] = {&entry->Name, &entry->Name2, &entry->Name3, &entry->Name4};
    for (int i = 0; i < atom.Displays.Count(); ++i) {
      const QString &name = atom.Displays[i]->ChapterString;
      // An entry has four name fields, so later displays are joined to the last: with six displays
      // A to F, Name4 becomes "D E F".
      if (i < 4)
        *names[i] = name;
      else
        entry->Name4 += QLatin1Char(' ') + name;
    }
    entry->StartNs = atom.StartNs;
    entry->StartText = atom.StartText;
    // An end counts only when its text is set; 0 stands for no end in the list.
    entry->EndNs = atom.EndText.isEmpty() ? 0 : atom.EndNs;
    // One flag is all that remains of the depth: a child and a grandchild look alike in the list.
    entry->Nested = isNested;
  }
  if (nested)
    for (int i = 0; i < atom.Chapters.Count(); ++i)
      exportAtom(*atom.Chapters[i], list, includeHidden, nested, includeDisabled, true);
}

}  // namespace

// Adds the list as one new edition, after the existing ones with `append`, otherwise as the only
// one. Renumbering is held back while atoms are added and done once at the end.
void TMkChapters::ImportSimpleChaps(const TSimpleChaps &list, bool append) {
  Loading = true;
  if (!append)
    Clear();
  RenumberEnabled = false;
  // Taken after Clear, so it is 0 for a replaced set and the next free index for an appended list.
  const int editionIndex = Count();
  TEditionEntry *edition = AddEdition(editionIndex, false, false, false, 0);
  // The source's own EditionUID stays, unless another edition of the set has it already.
  if (IsUIDSet(list.EditionUID)) {
    bool used = false;
    for (const TEditionEntry *other : Editions) used = used || other->EditionUID == list.EditionUID;
    if (!used)
      edition->EditionUID = list.EditionUID;
  }
  const int32_t code = list.FormatCode;
  if (takesDuration(code)) {
    edition->SetDurationNs(list.DurationNs);
    if (edition->DurationText != list.DurationText)
      edition->SetDurationText(list.DurationText);
  }
  const QString listLanguage = code == F::ChapterInfoXml ? ISO639ToBCP47Code(list.Language) : QString();
  const bool withNameLists = code == F::BluRayPlaylist && list.ChapterNames;
  const TLanguageNameLists nameLists =
      withNameLists ? languageLists(*list.ChapterNames) : TLanguageNameLists{};

  if (code == F::Cue) {
    // CUE tracks are top-level chapters; their INDEX points nest inside, hidden: they mark
    // places within the track, not chapters of their own (as mkvmerge reads a CUE sheet).
    int top = -1;
    int sub = -1;
    for (int i = 0; i < list.Count(); ++i) {
      const TChapterData &entry = *list.GetChapter(i);
      TChapterAtom *atom;
      // A nested entry with no track before it becomes a top-level chapter, as there is no parent
      // to hold it. Entries track, index, index, track get the paths 0, 0.0, 0.1 and 1 within the
      // edition.
      if (!entry.Nested || top < 0) {
        sub = -1;
        atom = AddChapter({editionIndex, ++top}, 0, 0, 0, true, false);
      } else {
        ++sub;
        atom = AddChapter({editionIndex, top, sub}, 0, 0, 0, true, true);
      }
      if (!atom)
        continue;
      atom->SetStartNs(entry.StartNs);
      if (!entry.Name.isEmpty())
        appendDisplay(*atom, entry.Name);
      if (!entry.Name2.isEmpty())
        appendDisplay(*atom, entry.Name2);
    }
  } else {
    for (int i = 0; i < list.Count(); ++i) {
      const TChapterData &entry = *list.GetChapter(i);
      TChapterAtom *atom = AddChapter({editionIndex, i}, 0, 0, 0, true, false);
      if (!atom)
        continue;
      atom->SetStartNs(entry.StartNs);
      if (withNameLists) {
        // The names by language come first; the entry's own name follows as a further display,
        // even when it is empty.
        atom->AddDisplaysFromLanguageLists(nameLists, i);
        appendDisplay(*atom, entry.Name);
      } else if (code == F::MultiLanguage) {
        appendDisplaysByLanguage(*atom, entry.Name);
      } else if (!entry.Name.isEmpty()) {
        appendDisplay(*atom, entry.Name, listLanguage);
      }
      if (code == F::TabList) {
        for (const QString *name : {&entry.Name2, &entry.Name3, &entry.Name4, &entry.ExtraText})
          if (!name->isEmpty())
            appendDisplay(*atom, *name);
      }
      if (code == F::Premiere && !entry.Name2.isEmpty())
        appendDisplay(*atom, entry.Name2);
      if (takesEnd(code))
        atom->SetEndNs(entry.EndNs);
    }
  }
  Loading = false;
  RenumberEnabled = true;
  Renumber();
}

// Adds to the entries `list` already holds. The result tells whether the edition is ordered, not
// whether the export succeeded.
bool TEditionEntry::ExportToSimpleChaps(TSimpleChaps &list, bool includeHidden, bool nested,
                                        bool includeDisabled) const {
  for (int i = 0; i < Chapters.Count(); ++i)
    exportAtom(*Chapters[i], list, includeHidden, nested, includeDisabled, false);
  list.FormatCode = F::MatroskaEdition;
  list.OrderedEdition = EditionFlagOrdered;
  return EditionFlagOrdered;
}

}  // namespace quillon
