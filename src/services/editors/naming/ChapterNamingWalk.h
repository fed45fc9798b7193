// Naming the chapters of Matroska chapter sets in one go: a walk over the chapter atoms that
// gives their displays names from a name list or composed from a base name and the chapter's
// number, optionally appends new displays with display languages, and leaves hidden or disabled
// chapters alone when asked. Free of widgets, so that it runs and is tested without a window.
#pragma once

#include "model/chapters/MatroskaChapters.h"
#include "services/editors/naming/ChapNamingSettings.h"

#include <QStringList>

#include <vector>

namespace quillon {

// Action ranges of the naming page.
enum TNamingRange : int {
  nrAll = 1,          // every chapter
  nrEdition = 2,      // every chapter of the focused element's edition (Matroska)
  nrFromFocused = 3,  // the focused chapter and all after it (list editors)
  nrLevel = 4,        // the focused chapter and those after it, same or deeper level (Matroska)
  nrFixedCount = 5,   // a fixed number of chapters from the focused one
};

// Everything an editor needs to name its chapters: the page's kept options and the values of
// one opening of the page.
struct TChapNamingValues : TChapNamingSettings {
  int ActionRange = nrAll;
  int FixedCount = 1;
  int StartNumber = 1;  // first number of ranges 4 and 5 (Matroska)
  // The display-language list is to be used: the page's language box shows a language and the
  // list is not empty.
  bool LanguagesActive = false;
};

// One tab of the Matroska editor as the walk sees it.
struct TNamingTarget {
  TMkChapters *Chapters = nullptr;
  ChapterPath FocusedPath;  // empty: nothing focused
};

class TChapterNamingWalk {
public:
  explicit TChapterNamingWalk(const TChapNamingValues &values) : m_values(values) {}

  // Names one chapter set, drawing from `names` (consumed line by line). `path` is the focused
  // element's path, needed by every range but 1.
  void NameChapterSet(TMkChapters &set, QStringList &names, const ChapterPath &path);

  // Names the current tab, or every tab with "apply to all tabs": with the global list all tabs
  // draw from `names`, otherwise each tab starts from a fresh copy and `names` keeps its lines.
  // Tabs without a focused element are passed over for ranges other than 1. False when only
  // the current tab was to be named and it has no start element (nothing changed).
  bool NameTabs(std::vector<TNamingTarget> &tabs, int currentTab, QStringList &names);

private:
  void NameAtomList(TOwnedList<TChapterAtom> &list, const QString &parentNumber, int startIndex,
                    bool belowSkipped);
  // Names a chapter's displays; sets the stop flag when the name list ran empty.
  void NameChapter(TChapterAtom &atom, const QString &numberText);
  void NameDisplay(TChapterAtom &atom, TChapterDisplay &display, const QString &numberText, bool first);
  void AddNamedDisplay(TChapterAtom &atom, const QString &numberText);
  bool ListRanEmpty() const;

  const TChapNamingValues &m_values;
  // State of one set's walk.
  QStringList *m_names = nullptr;
  QString m_base;
  bool m_stop = false;
  int m_walkCounter = 0;
  int m_range = nrAll;
};

}  // namespace quillon
