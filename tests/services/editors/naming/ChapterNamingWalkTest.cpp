/*
 * Runs the naming walk over small chapter trees built from text and compares the result, printed
 * as text again, with an expected string. A case starts from common page values, changes a few of
 * them, and passes a list of names that the walk uses up before it falls back to numbered names.
 * The walk edits the set and the list in place, so both are made afresh or refilled where a full
 * start is needed. NameChapterSet handles one set, while NameTabs applies the same rules to
 * several and decides how they share the list.
 */
#include "services/editors/naming/ChapterNamingWalk.h"

#include "support/ChapterSetBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
using namespace quillon::test;

namespace {

// The display texts of every chapter: "A;B[B1;B2];C|D", several displays as "A/A2", a display's
// languages other than the builder's "en" in braces: "N 1{de,fr}".
QString namesOf(const TOwnedList<TChapterAtom> &list) {
  QStringList atoms;
  for (const TChapterAtom *atom : list) {
    QStringList displays;
    for (const TChapterDisplay *display : atom->Displays) {
      QString text = display->ChapterString;
      // An empty language list prints bare, just as "en" does.
      if (display->LanguagesIETF != QStringList{QStringLiteral("en")} && !display->LanguagesIETF.isEmpty())
        text += u'{' + display->LanguagesIETF.join(u',') + u'}';
      displays << text;
    }
    QString text = displays.join(u'/');
    // The chapter's own name has to follow its first display, so a mismatch is marked in the text
    // and fails the comparison in whichever case it occurs. A chapter without display has nothing
    // to compare with.
    if (!displays.isEmpty() && atom->Name != atom->Displays[0]->ChapterString)
      text += QStringLiteral("<name differs>");
    if (!atom->Chapters.IsEmpty())
      text += u'[' + namesOf(atom->Chapters) + u']';
    atoms << text;
  }
  return atoms.join(u';');
}

QString namesOf(const TMkChapters &set) {
  QStringList editions;
  for (const TEditionEntry *edition : set.Editions) editions << namesOf(edition->Chapters);
  return editions.join(u'|');
}

// Page values as the settings start them, with the common test choices: name line "N", simple
// numbering, name first, one digit.
TChapNamingValues values(const std::function<void(TChapNamingValues &)> &change = {}) {
  // The change runs after these assignments, so a case can override them.
  TChapNamingValues v;
  v.ChapName = QStringLiteral("N");
  v.Numbering = 1;
  v.NumberLength = 1;
  if (change)
    change(v);
  return v;
}

// Adds a display to the atom at `path`.
void addDisplay(TMkChapters &set, const ChapterPath &path, const QString &name, const QString &language) {
  // Index -1 puts the display behind the existing ones, which keeps the builder's display first.
  // The path must lead to an existing chapter, since the result is used unchecked.
  set.AtomOfPath(path)->InsertDisplay(-1, name, language);
}

// Paths count from 0, edition first: {0} is the edition, {0, 1} is B and {0, 1, 1} is B2.
const char *const kTree = "E A@0 B@10 [B1@11 B2@12] C@20 D@30";

}  // namespace

TEST(ChapterNamingWalk, NamesOneSetByTheRulesOfThePage) {
  struct Case {
    const char *what;
    const char *set;
    std::function<void(TChapNamingValues &)> change;
    ChapterPath path;
    QStringList names;
    const char *expected;
    int namesLeft;
  };
  // A skipped hidden chapter uses up no number: after A as 1.1, the children of hidden B become
  // 1.1.1 and 1.1.2, and C becomes 1.2. The stop option is checked after a chapter is named, so an
  // empty list still gives the first chapter "N 1".
  const Case cases[] = {
      {"simple numbering, two digits; sub-chapters count from 1 again", kTree,
       [](auto &v) {
         v.ChapName = "Chapter";
         v.NumberLength = 2;
       },
       {}, {}, "Chapter 01;Chapter 02[Chapter 01;Chapter 02];Chapter 03;Chapter 04", 0},
      {"indexed numbering ignores the digits", kTree,
       [](auto &v) {
         // The parts are edition, chapter and sub-chapter, so B2 becomes 1.2.2 with no padding to
         // two digits.
         v.Numbering = 3;
         v.NumberLength = 2;
       },
       {}, {}, "N 1.1;N 1.2[N 1.2.1;N 1.2.2];N 1.3;N 1.4", 0},
      {"nested numbering drops the edition", "E A@0 [A1@1]; E B@0", [](auto &v) { v.Numbering = 2; }, {}, {},
       "N 1[N 1.1]|N 1", 0},
      {"number before the name", "E A@0 B@1",
       [](auto &v) {
         v.NameFirst = false;
         v.NumberLength = 2;
       },
       {}, {}, "01. N;02. N", 0},
      {"no numbering", "E A@0 B@1", [](auto &v) { v.Numbering = 0; }, {}, {}, "N;N", 0},
      {"keep the existing name as base", "E A@0 B@1", [](auto &v) { v.KeepOrgName = true; }, {}, {}, "A 1;B 2", 0},
      {"a hidden chapter keeps its name and lends its number to its children",
       "E A@0 B@10!h [B1@11 B2@12] C@20", [](auto &v) { v.Numbering = 3; }, {}, {},
       "N 1.1;B[N 1.1.1;N 1.1.2];N 1.2", 0},
      {"hidden chapters are named when not skipped", "E A@0 B@10!h C@20", [](auto &v) { v.SkipChapsHidden = false; },
       {}, {}, "N 1;N 2;N 3", 0},
      {"a disabled chapter and everything below it keep their names", "E A@0 B@10!x [B1@11] C@20 [C1@21]", {}, {},
       {}, "N 1;B[B1];N 2[N 1]", 0},
      {"disabled chapters are named when not skipped", "E A@0 B@10!x [B1@11]",
       [](auto &v) { v.SkipChapsDisabled = false; }, {}, {}, "N 1;N 2[N 1]", 0},
      {"a chapter without display gets one", "E @0 B@1", {}, {}, {}, "N 1;N 2", 0},
      {"names from the list first, without numbers", "E A@0 B@1 C@2 D@3 E@4", {}, {}, {"x", "y", "z"},
       "x;y;z;N 4;N 5", 0},
      {"stop when the list runs empty", "E A@0 B@1 C@2 D@3 E@4", [](auto &v) { v.StopIfNameListEmpty = true; }, {},
       {"x", "y", "z"}, "x;y;z;D;E", 0},
      {"stop with an empty list names the first chapter", "E A@0 B@1 C@2",
       [](auto &v) { v.StopIfNameListEmpty = true; }, {}, {}, "N 1;B;C", 0},
      {"stop unwinds through nesting and editions", "E A@0 [A1@1 A2@2] B@3; E C@0",
       [](auto &v) { v.StopIfNameListEmpty = true; }, {}, {"x", "y"}, "x[y;A2];B|C", 0},
      {"range 2: the focused element's edition", "E A@0; E B@0 [B1@1]; E C@0", [](auto &v) { v.ActionRange = 2; },
       {1, 0, 0}, {}, "A|N 1[N 1]|C", 0},
      {"range 4 from the focused chapter on its level and below, from the start number", kTree,
       [](auto &v) {
         // B takes 10 and its children start at 10 again, while C and D go on with 11 and 12. A
         // lies before the start and keeps its name.
         v.ActionRange = 4;
         v.StartNumber = 10;
       },
       {0, 1}, {}, "A;N 10[N 10;N 11];N 11;N 12", 0},
      {"range 4 with an edition focused names the edition from 1", kTree,
       [](auto &v) {
         // The start number 10 has no effect here, unlike with a chapter focused.
         v.ActionRange = 4;
         v.StartNumber = 10;
       },
       {0}, {}, "N 1;N 2[N 1;N 2];N 3;N 4", 0},
      {"range 4 inside the sub-chapters", kTree, [](auto &v) { v.ActionRange = 4; }, {0, 1, 1}, {},
       "A;B[B1;N 1];C;D", 0},
      {"range 5: a fixed count in walk order, nested ones included", kTree,
       [](auto &v) {
         // B, B1 and B2 use up the count of 3, so C is no longer reached.
         v.ActionRange = 5;
         v.FixedCount = 3;
         v.StartNumber = 10;
       },
       {0, 1}, {}, "A;N 10[N 10;N 11];C;D", 0},
      {"range 5 counts skipped chapters too", "E A@0 B@1!h C@2 D@3",
       [](auto &v) {
         // A, hidden B and C make up the 3. B keeps its name and takes no number, so C is 2 and D
         // is left out.
         v.ActionRange = 5;
         v.FixedCount = 3;
       },
       {0, 0}, {}, "N 1;B;N 2;D", 0},
      {"range 5 with an edition focused starts at its first chapter", kTree,
       [](auto &v) {
         // The edition itself is not counted: A and B use up the 2, and the walk ends before B1.
         v.ActionRange = 5;
         v.FixedCount = 2;
       },
       {0}, {}, "N 1;N 2[B1;B2];C;D", 0},
      {"a start below a disabled parent names nothing", "E A@0!x [A1@1 A2@2] B@3",
       [](auto &v) { v.ActionRange = 4; }, {0, 0, 0}, {}, "A[A1;A2];B", 0},
      {"range 3 is no Matroska range", kTree, [](auto &v) { v.ActionRange = 3; }, {0, 0}, {},
       "A;B[B1;B2];C;D", 0},
      {"the list is consumed only as far as the walk went", "E A@0 B@1",
       [](auto &v) {
         // Only B is named, which takes "x" and leaves "y" in the list.
         v.ActionRange = 5;
         v.FixedCount = 1;
       },
       {0, 1}, {"x", "y"}, "A;x", 1},
  };
  for (const Case &c : cases) {
    auto set = buildSet(QString::fromLatin1(c.set));
    const TChapNamingValues v = values(c.change);
    // The walk removes the names it uses, so it gets a copy and the remainder can be counted
    // afterwards.
    QStringList names = c.names;
    TChapterNamingWalk(v).NameChapterSet(*set, names, c.path);
    EXPECT_EQ(namesOf(*set), QString::fromLatin1(c.expected)) << c.what;
    EXPECT_EQ(names.size(), c.namesLeft) << c.what;
  }
}

TEST(ChapterNamingWalk, ReplaceModesAndNewDisplays) {
  // A has an English and a German display, B an English one only.
  auto makeSet = [] {
    auto set = buildSet("E A@0 B@1");
    addDisplay(*set, {0, 0}, QStringLiteral("A-de"), QStringLiteral("de"));
    addDisplay(*set, {0, 0}, QStringLiteral("A-de2"), QStringLiteral("de"));
    return set;
  };
  struct Case {
    const char *what;
    std::function<void(TChapNamingValues &)> change;
    QStringList names;
    const char *expected;
  };
  // Both values are needed: a language list without LanguagesActive leaves the new display without
  // languages.
  auto languages = [](TChapNamingValues &v) {
    v.ChapLangsIETF = {"de", "fr"};
    v.LanguagesActive = true;
  };
  const Case cases[] = {
      {"mode 0 renames the first display", {}, {}, "N 1/A-de{de}/A-de2{de};N 2"},
      {"mode 1 renames every display", [](auto &v) { v.ReplaceNameType = 1; }, {},
       "N 1/N 1{de}/N 1{de};N 2"},
      {"mode 2 renames the displays of one language only",
       [](auto &v) {
         // The language is matched regardless of case. Each matching display draws its own name,
         // so the first German one gets "x" and the second, with the list empty, "N 1". B has no
         // German display and stays as it is.
         v.ReplaceNameType = 2;
         v.ReplaceLangIETF = "DE";
       },
       {"x"}, "A/x{de}/N 1{de};B"},
      {"a new display with the display languages",
       [&](auto &v) {
         // The added display comes last, so the chapter's own name stays that of the first
         // display.
         v.NewDisplay = 1;
         languages(v);
       },
       {}, "A/A-de{de}/A-de2{de}/N 1{de,fr};B/N 2{de,fr}"},
      {"a new display without active languages has none",
       [](auto &v) {
         v.NewDisplay = 1;
         v.ChapLangsIETF = {"de"};
       },
       {}, "A/A-de{de}/A-de2{de}/N 1;B/N 2"},
      {"grayed: a display holding the next name only gains the languages",
       [&](auto &v) {
         // "A-de2" is already there, so that display gains "fr" and none is added. B has no "y"
         // and gets a new display with both languages.
         v.NewDisplay = 2;
         languages(v);
       },
       {"A-de2", "y"}, "A/A-de{de}/A-de2{de,fr};B/y{de,fr}"},
  };
  for (const Case &c : cases) {
    auto set = makeSet();
    const TChapNamingValues v = values(c.change);
    QStringList names = c.names;
    TChapterNamingWalk(v).NameChapterSet(*set, names, {});
    EXPECT_EQ(namesOf(*set), QString::fromLatin1(c.expected)) << c.what;
  }

  // A chapter whose only display is the new one takes its text as name.
  auto bare = buildSet("E @0");
  QStringList none;
  TChapterNamingWalk(values([](auto &v) { v.NewDisplay = 1; })).NameChapterSet(*bare, none, {});
  EXPECT_EQ(bare->AtomOfPath({0, 0})->Name, QStringLiteral("N 1"));
}

TEST(ChapterNamingWalk, AllTabsShareOrCopyTheNameList) {
  auto run = [](bool global, bool stop, QStringList &names, int range = 1) {
    auto first = buildSet("E A@0 B@1 C@2");
    auto second = buildSet("E D@0 E@1 F@2");
    auto third = buildSet("E G@0");
    // The targets hold plain pointers, so the three sets must outlive this vector. Only the second
    // tab has a focused chapter, E.
    std::vector<TNamingTarget> tabs{{first.get(), {}}, {second.get(), {0, 1}}, {third.get(), {}}};
    const TChapNamingValues v = values([&](auto &v) {
      v.ApplyToAllTabs = true;
      v.NameListGlobal = global;
      v.StopIfNameListEmpty = stop;
      v.ActionRange = range;
    });
    EXPECT_TRUE(TChapterNamingWalk(v).NameTabs(tabs, 0, names));
    return namesOf(*first) + " / " + namesOf(*second) + " / " + namesOf(*third);
  };
  QStringList names{"x", "y"};
  EXPECT_EQ(run(false, false, names), "x;y;N 3 / x;y;N 3 / x");
  // Each tab worked on its own copy, so the caller's list is untouched.
  EXPECT_EQ(names.size(), 2);
  // The first tab uses up the shared list, and the later ones get numbered names only.
  EXPECT_EQ(run(true, false, names), "x;y;N 3 / N 1;N 2;N 3 / N 1");
  EXPECT_TRUE(names.isEmpty());
  names = {"x", "y"};
  // With a shared list the stop carries over to the following tabs, so not even their first
  // chapter is named.
  EXPECT_EQ(run(true, true, names), "x;y;C / D;E;F / G");
  // Tabs without a focused element are passed over for other ranges.
  names = {};
  EXPECT_EQ(run(false, false, names, 4), "A;B;C / D;N 1;N 2 / G");
}

TEST(ChapterNamingWalk, CurrentTabOnlyNeedsAStartElementForOtherRanges) {
  auto set = buildSet("E A@0 B@1");
  auto other = buildSet("E C@0");
  std::vector<TNamingTarget> tabs{{other.get(), {}}, {set.get(), {}}};
  QStringList names;
  // The current tab has no focused element to find the edition by, so the call reports failure and
  // leaves the set alone.
  EXPECT_FALSE(TChapterNamingWalk(values([](auto &v) { v.ActionRange = 2; })).NameTabs(tabs, 1, names));
  EXPECT_EQ(namesOf(*set), "A;B");
  // All tabs asked with a single tab: only that tab, and the page's list is drawn from.
  names = {"x"};
  std::vector<TNamingTarget> single{{set.get(), {}}};
  EXPECT_TRUE(TChapterNamingWalk(values([](auto &v) { v.ApplyToAllTabs = true; })).NameTabs(single, 0, names));
  EXPECT_EQ(namesOf(*set), "x;N 2");
  EXPECT_TRUE(names.isEmpty());
  // Having no tabs, with -1 as the current one, counts as success.
  std::vector<TNamingTarget> none;
  EXPECT_TRUE(TChapterNamingWalk(values()).NameTabs(none, -1, names));
}
