// Chapter lists of any format into Matroska editions, and editions back into lists.
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayChapterNames.h"

#include "support/TestSupport.h"

using namespace quillon;

namespace {

// Chapter times are 64-bit counts of nanoseconds. 60 * kSecond is already 60000000000, more than
// 32 bits hold, so the constant has to stay an int64_t.
constexpr int64_t kSecond = 1000000000;

// The reference returned is the entry inside the list, not a copy, so a test can go on setting
// Name2, ExtraText or EndNs after the call. Entries keep the order of the calls, and a nested one
// belongs to the last entry before it that is not nested.
TChapterData &add(TSimpleChaps &list, int64_t start, const QString &name, bool nested = false) {
  TChapterData &entry = *list.AddChapter();
  entry.StartNs = start;
  entry.Name = name;
  entry.Nested = nested;
  return entry;
}

// "number name[lang,...]|..." for the displays of an atom.
QString displays(const TChapterAtom &atom) {
  QStringList parts;
  for (int i = 0; i < atom.Displays.Count(); ++i)
    parts << atom.Displays[i]->ChapterString + "[" + atom.Displays[i]->LanguagesIETF.join(',') + "]";
  // A display without languages ends in "[]", while an atom without displays leaves just its
  // number and a blank, as in "3.3 ". The expected texts thus tell a missing language from a
  // missing name.
  return atom.NumberText + " " + parts.join('|');
}

}  // namespace

TEST(ChapterListImport, AppendsAnEditionNamedByTheFirstNames) {
  TMkChapters set;
  // Two editions stand before the import, so the appended one must land at index 2 and its
  // chapters be numbered from 3.1.
  set.AddEdition(0, false, false, false, 0);
  set.AddEdition(1, false, false, false, 0);
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Ogm;
  list.DurationNs = 99 * kSecond;
  add(list, 0, "One");
  add(list, 60 * kSecond, "Two");
  add(list, 120 * kSecond, "");
  set.ImportSimpleChaps(list, true);
  ASSERT_EQ(set.Count(), 3);
  const TEditionEntry &edition = *set.GetEdition(2);
  ASSERT_EQ(edition.Chapters.Count(), 3);
  EXPECT_EQ(displays(*edition.Chapters[0]), "3.1 One[]");
  // The third entry has an empty name and gets no display at all, rather than one with an empty
  // text.
  EXPECT_EQ(displays(*edition.Chapters[2]), "3.3 ");
  EXPECT_EQ(edition.Chapters[1]->StartNs, 60 * kSecond);
  // The 99 seconds of the list are not taken over for this format; PerFormatOptions has formats
  // that do take a duration.
  EXPECT_EQ(edition.DurationNs, 0);
  EXPECT_TRUE(edition.Chapters[0]->ChapterFlagEnabled);
  EXPECT_FALSE(set.Loading);

  // Without appending, the one new edition replaces all three, and the numbering starts at 1
  // again.
  set.ImportSimpleChaps(list, false);
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(set.GetEdition(0)->Chapters[0]->NumberText, "1.1");
}

TEST(ChapterListImport, PerFormatOptions) {
  struct Case {
    int32_t code;
    QString expectedFirst;  // displays of the first atom
    int64_t expectedEnd;
    QString duration;
  };
  const Case cases[] = {
      {ChapterFormat::MultiLanguage, "1.1 Intro[en]|Einleitung[de]|Intro FR[fr]", 0, ""},
      {ChapterFormat::ChapterInfoXml, "1.1 en:Intro / de:Einleitung / fr:Intro FR[de]", 0,
       "00:01:40.000000000"},
      {ChapterFormat::TabList, "1.1 en:Intro / de:Einleitung / fr:Intro FR[]|Second[]|00:00:05.000[]", 0, ""},
      {ChapterFormat::FfprobeJson, "1.1 en:Intro / de:Einleitung / fr:Intro FR[]", 7 * kSecond,
       "00:01:40.000000000"},
      {ChapterFormat::Premiere, "1.1 en:Intro / de:Einleitung / fr:Intro FR[]|Second[]", 7 * kSecond, ""},
  };
  // The same entry is imported under each code, so every difference comes from the format.
  // MultiLanguage splits the name at its language marks into three displays, and ChapterInfoXml
  // turns the list's "ger" into the tag "de". The others keep the name whole and differ in what
  // they take of Name2, ExtraText, the end and the duration.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    TSimpleChaps list;
    list.FormatCode = c.code;
    list.Language = "ger";
    list.DurationNs = 100 * kSecond;
    list.DurationText = "00:01:40.000000000";
    TChapterData &entry = add(list, kSecond, "en:Intro / de:Einleitung / fr:Intro FR");
    entry.Name2 = "Second";
    entry.ExtraText = "00:00:05.000";
    entry.EndNs = 7 * kSecond;
    TMkChapters set;
    set.ImportSimpleChaps(list, false);
    const TEditionEntry &edition = *set.GetEdition(0);
    EXPECT_EQ(displays(*edition.Chapters[0]), c.expectedFirst);
    EXPECT_EQ(edition.Chapters[0]->EndNs, c.expectedEnd);
    EXPECT_EQ(edition.DurationText, c.duration);
  }
}

TEST(ChapterListImport, BluRayNamesByLanguage) {
  Ttnmt_Parser names;
  names.Languages.push_back({"en", {"Opening", "Finale"}});
  names.Languages.push_back({"de", {"Anfang"}});
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::BluRayPlaylist;
  // The list holds a pointer, so the parsed names have to live until the import is done. They are
  // matched by position: "de" has a single name, so the second chapter gets no German display. The
  // chapter's own name comes last, without a language.
  list.ChapterNames = &names;
  add(list, 0, "Chapter 1");
  add(list, kSecond, "Chapter 2");
  TMkChapters set;
  set.ImportSimpleChaps(list, false);
  EXPECT_EQ(displays(*set.GetEdition(0)->Chapters[0]), "1.1 Opening[en]|Anfang[de]|Chapter 1[]");
  EXPECT_EQ(displays(*set.GetEdition(0)->Chapters[1]), "1.2 Finale[en]|Chapter 2[]");
}

TEST(ChapterListImport, CueIndexesNestHidden) {
  TSimpleChaps list;
  list.FormatCode = ChapterFormat::Cue;
  add(list, 0, "Track 1").Name2 = "Singer";
  add(list, 0, "INDEX 00", true);
  add(list, 2 * kSecond, "INDEX 01", true);
  add(list, 200 * kSecond, "Track 2");
  TMkChapters set;
  set.ImportSimpleChaps(list, false);
  const TEditionEntry &edition = *set.GetEdition(0);
  ASSERT_EQ(edition.Chapters.Count(), 2);
  const TChapterAtom &first = *edition.Chapters[0];
  EXPECT_EQ(displays(first), "1.1 Track 1[]|Singer[]");
  ASSERT_EQ(first.Chapters.Count(), 2);
  // Index points mark places inside their track, no chapters of their own.
  EXPECT_TRUE(first.Chapters[0]->ChapterFlagHidden);
  EXPECT_TRUE(first.Chapters[1]->ChapterFlagHidden);
  EXPECT_EQ(first.Chapters[1]->StartNs, 2 * kSecond);
  EXPECT_EQ(edition.Chapters[1]->StartNs, 200 * kSecond);
}

TEST(ChapterListExport, FiltersNestingAndNames) {
  TMkChapters set;
  TEditionEntry *edition = set.AddEdition(0, true, false, false, 0);
  set.Loading = true;
  // The braces hold a path of indexes: {0, 0} is the first chapter of edition 0, {0, 2, 0} the
  // first child of its third chapter. A parent therefore has to be added before its children.
  TChapterAtom *first = set.AddChapter({0, 0}, 0, 0, 0, true, false);
  for (const char *name : {"a", "b", "c", "d", "e", "f"}) first->InsertDisplay(-1, name, "en");
  set.AddChapter({0, 0, 0}, 0, kSecond, 0, true, false)->InsertDisplay(-1, "nested", "en");
  set.AddChapter({0, 1}, 0, 2 * kSecond, 0, false, false)->InsertDisplay(-1, "disabled", "en");
  TChapterAtom *hidden = set.AddChapter({0, 2}, 0, 3 * kSecond, 0, true, true);
  hidden->InsertDisplay(-1, "hidden", "en");
  set.AddChapter({0, 2, 0}, 0, 4 * kSecond, 0, true, false)->InsertDisplay(-1, "under hidden", "en");
  set.Loading = false;

  auto exported = [&](bool includeHidden, bool nested, bool includeDisabled) {
    TSimpleChaps list;
    EXPECT_TRUE(edition->ExportToSimpleChaps(list, includeHidden, nested, includeDisabled));
    EXPECT_EQ(list.FormatCode, ChapterFormat::MatroskaEdition);
    EXPECT_TRUE(list.OrderedEdition);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
      names << (list.GetChapter(i)->Nested ? ">" : "") + list.GetChapter(i)->Name;
    return names;
  };
  EXPECT_EQ(exported(false, false, false), (QStringList{"a"}));
  // Each atom is judged by its own flags. The hidden chapter is dropped here, yet its visible
  // child "under hidden" is still exported.
  EXPECT_EQ(exported(false, true, false), (QStringList{"a", ">nested", ">under hidden"}));
  EXPECT_EQ(exported(true, true, true), (QStringList{"a", ">nested", "disabled", "hidden", ">under hidden"}));

  TSimpleChaps list;
  edition->ExportToSimpleChaps(list, false, false, false);
  const TChapterData &entry = *list.GetChapter(0);
  // An entry has four name fields for the six displays: the first three take one each, and the
  // fourth takes the rest joined with blanks, "d e f".
  EXPECT_EQ((QStringList{entry.Name, entry.Name2, entry.Name3, entry.Name4}),
            (QStringList{"a", "b", "c", "d e f"}));
}
