/*
 * Renames chapters by walking the tree depth first, taking names from the front of a list and
 * composing numbered ones once it is empty. NameTabs picks the tabs and the list, NameChapterSet
 * turns the range and focused path into a starting list, and NameAtomList recurses, passing each
 * chapter to be named to NameChapter. The walk state, such as the names pointer, the base text and
 * the stop flag, lives in members set at the start of NameChapterSet, so the other steps work only
 * inside such a walk.
 */
#include "services/editors/naming/ChapterNamingWalk.h"

#include "headless/texts/TextCatalogue.h"

#include <algorithm>

namespace quillon {

namespace {

// A new display takes this text until it is named.
const QString kNewDisplayText = QStringLiteral("Chapter");

QString ChildNumber(const QString &parentNumber, int counter) {
  return parentNumber + u'.' + QString::number(counter);
}

// Whether a walk that starts among the sub-chapters of the atom at `parentPath` lies below a
// chapter the walk skips with its sub-chapters: the same rule as for a walk from the top, where
// any disabled ancestor (with "skip disabled") keeps every chapter below it unnamed.
bool StartsBelowSkipped(const TMkChapters &set, const ChapterPath &parentPath, bool skipDisabled) {
  if (!skipDisabled)
    return false;
  // Starts at depth 2 because a one-index path is an edition, which has no enabled flag to test
  // here. For {0,2,1} the chapters {0,2} and {0,2,1} are checked.
  for (size_t depth = 2; depth <= parentPath.size(); ++depth) {
    const ChapterPath ancestor(parentPath.begin(), parentPath.begin() + ptrdiff_t(depth));
    const TChapterAtom *atom = set.AtomOfPath(ancestor);
    if (atom && !atom->ChapterFlagEnabled)
      return true;
  }
  return false;
}

}  // namespace

bool TChapterNamingWalk::ListRanEmpty() const {
  return m_values.StopIfNameListEmpty && m_names->isEmpty();
}

void TChapterNamingWalk::NameChapterSet(TMkChapters &set, QStringList &names, const ChapterPath &path) {
  // The walk uses the caller's list directly, so names taken from it are gone for the caller too.
  // The pointer is cleared at the end because the list belongs to the caller.
  m_names = &names;
  m_base = FollowLanguage(Cmp::Chapter, m_values.ChapName);
  m_stop = false;
  m_walkCounter = 0;
  m_range = m_values.ActionRange;
  // A focused edition makes "the same level from here on" the whole edition.
  if (m_range == nrLevel && path.size() == 1)
    m_range = nrEdition;

  switch (m_range) {
    case nrAll:
      for (TEditionEntry *edition : set.Editions) {
        if (m_stop)
          break;
        if (!edition->Chapters.IsEmpty())
          NameAtomList(edition->Chapters, edition->NumberText, 0, false);
      }
      break;
    case nrEdition:
      if (TEditionEntry *edition = set.EditionOfPath(path))
        NameAtomList(edition->Chapters, edition->NumberText, 0, false);
      break;
    case nrLevel:
    case nrFixedCount: {
      TEditionEntry *edition = set.EditionOfPath(path);
      if (!edition)
        break;
      if (path.size() == 1) {
        NameAtomList(edition->Chapters, edition->NumberText, 0, false);
      } else if (path.size() == 2) {
        // The last index of the path is where naming begins; earlier siblings are neither named
        // nor counted.
        NameAtomList(edition->Chapters, edition->NumberText, path.back(), false);
      } else {
        // A path of three or more indices has a chapter as its parent, which is what the cast
        // relies on.
        auto *parent = static_cast<TChapterAtom *>(set.FindByPath(false, true, path));
        if (!parent)
          break;
        const ChapterPath parentPath(path.begin(), path.end() - 1);
        NameAtomList(parent->Chapters, parent->NumberText, path.back(),
                     StartsBelowSkipped(set, parentPath, m_values.SkipChapsDisabled));
      }
      break;
    }
    default:  // range 3 belongs to the list editors
      break;
  }
  m_names = nullptr;
}

void TChapterNamingWalk::NameAtomList(TOwnedList<TChapterAtom> &list, const QString &parentNumber,
                                      int startIndex, bool belowSkipped) {
  // One less than the first number, because the counter is raised before use: a StartNumber of 5
  // gives the first named chapter 5. Sub-chapter lists in these ranges start from StartNumber as
  // well.
  int counter = (m_range == nrLevel || m_range == nrFixedCount) ? m_values.StartNumber - 1 : 0;
  for (int i = std::max(startIndex, 0); i < list.Count() && !m_stop; ++i) {
    TChapterAtom &atom = *list[i];
    // Counts visited chapters at all depths, skipped and hidden ones included. With a FixedCount
    // of 3 the fourth visit ends the walk, and the stop flag makes the outer lists end too.
    if (m_range == nrFixedCount && ++m_walkCounter > m_values.FixedCount) {
      m_stop = true;
      return;
    }
    const bool skippedWithSubs = belowSkipped || (m_values.SkipChapsDisabled && !atom.ChapterFlagEnabled);
    QString numberText;
    if (skippedWithSubs) {
      // The counter is not raised, so a skipped chapter leaves no gap: with the second of three
      // disabled in edition "1", the third becomes "1.2". The sub-chapters are still visited, but
      // stay unnamed.
      numberText = ChildNumber(parentNumber, counter);
    } else if (m_values.SkipChapsHidden && atom.ChapterFlagHidden) {
      // A hidden chapter keeps its names and repeats the number before it, so that its
      // sub-chapters are numbered as children of that number.
      numberText = ChildNumber(parentNumber, counter);
    } else {
      numberText = ChildNumber(parentNumber, ++counter);
      NameChapter(atom, numberText);
      if (m_stop)
        return;
      // Tested after naming, so the chapter that used up the last name keeps it and the walk ends
      // there.
      if (ListRanEmpty()) {
        m_stop = true;
        return;
      }
    }
    if (!atom.Chapters.IsEmpty())
      NameAtomList(atom.Chapters, numberText, 0, skippedWithSubs);
  }
}

void TChapterNamingWalk::NameChapter(TChapterAtom &atom, const QString &numberText) {
  if (m_values.NewDisplay != 0) {
    AddNamedDisplay(atom, numberText);
    return;
  }
  if (atom.Displays.IsEmpty()) {
    TChapterDisplay *display = atom.InsertDisplay(0, kNewDisplayText, QString());
    // With KeepOrgName the base may still hold the text of a display from an earlier chapter, so
    // it is set again for the new display.
    m_base = FollowLanguage(Cmp::Chapter, m_values.ChapName);
    NameDisplay(atom, *display, numberText, true);
    return;
  }
  for (int d = 0; d < atom.Displays.Count(); ++d) {
    TChapterDisplay &display = *atom.Displays[d];
    if (m_values.KeepOrgName)
      m_base = display.ChapterString;
    switch (m_values.ReplaceNameType) {
      case 0:
        // Only the first display is renamed in this case; the caller tests for an empty list.
        NameDisplay(atom, display, numberText, d == 0);
        return;
      case 1:
        NameDisplay(atom, display, numberText, d == 0);
        break;
      default: {
        // A display is named once for every one of its tags that equals the replace language.
        const QStringList tags = display.LanguagesIETF;
        for (const QString &tag : tags) {
          // The comparison ignores case, so "EN" matches "en".
          if (tag.compare(m_values.ReplaceLangIETF, Qt::CaseInsensitive) == 0)
            NameDisplay(atom, display, numberText, d == 0);
        }
        break;
      }
    }
    // Checked between displays, so that the remaining ones keep their text once the names have run
    // out.
    if (ListRanEmpty()) {
      m_stop = true;
      return;
    }
  }
}

void TChapterNamingWalk::NameDisplay(TChapterAtom &atom, TChapterDisplay &display, const QString &numberText,
                                     bool first) {
  // The name list goes before the composed text, and each call uses up one entry.
  if (!m_names->isEmpty())
    display.ChapterString = m_names->takeFirst();
  else
    display.ChapterString =
        ComposeChapterName(m_base, numberText, m_values.Numbering, m_values.NameFirst, m_values.NumberLength);
  // The chapter's own name mirrors its first display and would otherwise keep the old text.
  if (first)
    atom.Name = display.ChapterString;
}

void TChapterNamingWalk::AddNamedDisplay(TChapterAtom &atom, const QString &numberText) {
  if (m_values.NewDisplay == 2 && !m_names->isEmpty()) {
    // Grayed: a display that already holds the next name only receives the languages.
    for (TChapterDisplay *display : atom.Displays) {
      if (display->ChapterString != m_names->first())
        continue;
      if (m_values.LanguagesActive)
        for (const QString &tag : m_values.ChapLangsIETF) display->AddLanguageIETF(tag);
      // The name counts as used although no display was added, so the next chapter gets the
      // following one.
      m_names->removeFirst();
      return;
    }
  }
  TChapterDisplay *display = atom.InsertDisplay(atom.Displays.Count(), kNewDisplayText, QString());
  m_base = FollowLanguage(Cmp::Chapter, m_values.ChapName);
  // A count of 1 after the insertion means the chapter had no display before, so this one also
  // sets the chapter's name.
  NameDisplay(atom, *display, numberText, atom.Displays.Count() == 1);
  if (m_values.LanguagesActive)
    for (const QString &tag : m_values.ChapLangsIETF) display->AddLanguageIETF(tag);
}

bool TChapterNamingWalk::NameTabs(std::vector<TNamingTarget> &tabs, int currentTab, QStringList &names) {
  if (tabs.empty())
    return true;
  if (m_values.ApplyToAllTabs && tabs.size() > 1) {
    QStringList copy;
    for (TNamingTarget &tab : tabs) {
      // Ranges other than nrAll start from the focused path, so a tab without one is passed over.
      if (!tab.Chapters || (m_values.ActionRange != nrAll && tab.FocusedPath.empty()))
        continue;
      QStringList *list = &names;
      if (!m_values.NameListGlobal) {
        // Each tab starts from the full list, and the caller's list stays untouched; with
        // NameListGlobal the tabs use up the one list in turn.
        copy = names;
        list = &copy;
      }
      NameChapterSet(*tab.Chapters, *list, tab.FocusedPath);
      if (m_values.StopIfNameListEmpty && list->isEmpty())
        break;
    }
    return true;
  }
  if (currentTab < 0 || currentTab >= int(tabs.size()) || !tabs[size_t(currentTab)].Chapters)
    return true;
  TNamingTarget &tab = tabs[size_t(currentTab)];
  // The only case that returns false: the range needs a focused element and the current tab has
  // none.
  if (m_values.ActionRange != nrAll && tab.FocusedPath.empty())
    return false;
  NameChapterSet(*tab.Chapters, names, tab.FocusedPath);
  return true;
}

}  // namespace quillon
