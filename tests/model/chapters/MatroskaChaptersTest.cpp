// Elements of the chapter model: paired time setters, displays, processes, UIDs, segment UIDs,
// numbering, locating by path and index-path texts.
#include "support/ChapterSetBuilder.h"
#include "model/base/IndexPath.h"
#include "model/chapters/MatroskaChapters.h"

#include <gtest/gtest.h>

#include <set>

using namespace quillon;
using quillon::test::buildSet;
using quillon::test::dumpSet;
using quillon::test::sec;

// Each setter rewrites both halves of a time, the nanosecond number and its text, so most checks
// here read the half that was not passed in.
TEST(ChapterAtomTimes, SettersKeepNanosecondsAndTextInStep) {
  TChapterAtom atom;
  EXPECT_EQ(atom.StartText, "00:00:00.000000000");
  EXPECT_TRUE(atom.EndText.isEmpty());

  atom.SetEndNs(0);  // a fresh atom: nothing changes, still no end
  EXPECT_TRUE(atom.EndText.isEmpty());
  // The detour over 5 is needed: on a fresh atom 0 equals the stored number and the text stays
  // empty, while a change from 5 back to 0 writes the zero text.
  atom.SetEndNs(5);
  atom.SetEndNs(0);  // now the end is written as zero
  EXPECT_EQ(atom.EndText, "00:00:00.000000000");
  // An end of 0 ns can mean no end or an end at zero. EndText tells the two apart, and clearing it
  // is the way back to no end.
  atom.SetEndText(QString());
  EXPECT_EQ(atom.EndNs, 0);
  EXPECT_TRUE(atom.EndText.isEmpty());

  atom.SetStartText("00:01:02.500000000");
  EXPECT_EQ(atom.StartNs, sec(62.5));
  // 3723 s is 1 * 3600 + 2 * 60 + 3, which gives 01:02:03.
  atom.SetStartNs(sec(3723));
  EXPECT_EQ(atom.StartText, "01:02:03.000000000");
  // The flag picks the end (true) or the start (false), and the return value is the text just
  // stored, here already raised from -7 to 0.
  EXPECT_EQ(atom.SetTime(false, -7), "00:00:00.000000000");
  EXPECT_EQ(atom.StartNs, 0);
  EXPECT_EQ(atom.SetTime(true, sec(1)), "00:00:01.000000000");
  EXPECT_EQ(atom.EndNs, sec(1));

  // Chapter times are never negative: a negative one becomes 0 in number and text alike, never
  // an empty start that a file would hold in place of the time.
  atom.SetStartNs(sec(5));
  // The start stands at 5 s before this call, so a setter that merely ignored negative values
  // would leave 5 s and fail the next check.
  atom.SetStartNs(-sec(1));
  EXPECT_EQ(atom.StartNs, 0);
  EXPECT_EQ(atom.StartText, "00:00:00.000000000");
  // The end is still 1 s from SetTime above. A negative end becomes a written zero, not a missing
  // end.
  atom.SetEndNs(-sec(1));
  EXPECT_EQ(atom.EndNs, 0);
  EXPECT_EQ(atom.EndText, "00:00:00.000000000");
}

TEST(EditionDuration, EmptyTextMeansNone) {
  TEditionEntry edition;
  EXPECT_EQ(edition.SetDuration(sec(100)), "00:01:40.000000000");
  // A negative duration also becomes 0, but zero is shown as empty text here, unlike a chapter
  // start, which shows its zeros.
  EXPECT_EQ(edition.SetDuration(-5), "");
  EXPECT_EQ(edition.DurationNs, 0);
  edition.SetDurationText("00:00:10.000000000");
  EXPECT_EQ(edition.DurationNs, sec(10));
  edition.SetDurationText("");
  EXPECT_EQ(edition.DurationNs, 0);
}

// Name mirrors the text of Displays[0], so an insert, move or delete that changes which display
// comes first has to refresh it.
TEST(ChapterDisplays, NameFollowsDisplayZero) {
  TChapterAtom atom;
  atom.InsertDisplay(0, "One", "en");
  // Both -1 and an index past the end append, so the order after these calls is One, Two, Three.
  atom.InsertDisplay(-1, "Two", "de");
  atom.InsertDisplay(99, "Three", "");
  EXPECT_EQ(atom.Name, "One");
  EXPECT_EQ(atom.Displays[1]->LanguagesIETF, QStringList{"de"});
  EXPECT_TRUE(atom.Displays[2]->LanguagesIETF.isEmpty());

  // The order becomes Three, One, Two. The later deletes at 0 remove them in that order.
  atom.MoveDisplay(2, 0);
  EXPECT_EQ(atom.Name, "Three");
  atom.MoveDisplay(-1, 0);  // ignored
  atom.MoveDisplay(0, 7);   // ignored: no such place
  EXPECT_EQ(atom.Name, "Three");
  EXPECT_TRUE(atom.DeleteDisplay(0));
  EXPECT_EQ(atom.Name, "One");
  EXPECT_FALSE(atom.DeleteDisplay(5));
  // The last two displays go, and with no display left the name must fall back to empty instead of
  // keeping the last text.
  EXPECT_TRUE(atom.DeleteDisplay(0));
  EXPECT_TRUE(atom.DeleteDisplay(0));
  EXPECT_EQ(atom.Name, "");

  TChapterDisplay display;
  display.AddLanguageIETF("de");
  // Tags are compared without regard to case, so DE counts as a duplicate of de and the first
  // spelling stays. An empty tag is not added.
  display.AddLanguageIETF("DE");
  display.AddLanguageIETF("");
  EXPECT_EQ(display.LanguagesIETF, QStringList{"de"});
  display.RemoveLanguageIETF("De");
  EXPECT_TRUE(display.LanguagesIETF.isEmpty());
}

TEST(ChapterDisplays, CopyGoesInFrontOfTargetDisplays) {
  TChapterAtom source;
  source.InsertDisplay(-1, "A", "en");
  source.InsertDisplay(-1, "B", "de");
  TChapterAtom target;
  target.InsertDisplay(-1, "Old", "fr");
  // The copies keep their own order, A before B, and push Old to the end, so the target's name
  // changes as well.
  source.CopyDisplaysTo(&target);
  ASSERT_EQ(target.Displays.Count(), 3);
  EXPECT_EQ(target.Displays[0]->ChapterString, "A");
  EXPECT_EQ(target.Displays[1]->ChapterString, "B");
  EXPECT_EQ(target.Displays[2]->ChapterString, "Old");
  EXPECT_EQ(target.Name, "A");

  TChapterAtom fromLists;
  // The second argument is the zero-based place in each language's list. Place 1 gives Credits for
  // en, while de has one entry only and so adds no display.
  fromLists.AddDisplaysFromLanguageLists({{"en", {"Intro", "Credits"}}, {"de", {"Vorspann"}}}, 1);
  ASSERT_EQ(fromLists.Displays.Count(), 1);
  EXPECT_EQ(fromLists.Name, "Credits");
}

TEST(ChapterProcesses, InvalidCodesAndDataAreReplaced) {
  TChapterAtom atom;
  // Bad input does not make the call fail: the codec ID falls back to 0, the private data to
  // empty, and the process is still added.
  TChapterProcess *process = atom.AddProcess("5", "not hex");
  EXPECT_EQ(process->ChapterProcessCodecID, "0");
  EXPECT_EQ(process->ChapterProcessPrivate, "");
  // An unknown command time falls back to 2. Valid hex data is kept as typed, with its mixed case.
  TChapterProcessCommand *command = process->AddCommand("7", "0A1b");
  EXPECT_EQ(command->ChapterProcessTime, "2");
  EXPECT_EQ(command->ChapterProcessData, "0A1b");
  EXPECT_EQ(process->AddCommand("1", "0A1")->ChapterProcessData, "");  // odd digit count
  EXPECT_EQ(atom.AddProcess("1", "0102")->ChapterProcessPrivate, "0102");
  EXPECT_FALSE(process->DeleteCommand(9));

  // Moving commands inside and between processes, and whole processes.
  process->AddCommand("0", "01");
  ASSERT_EQ(process->Commands.Count(), 3);
  // A path is {process, command}. The commands hold 0A1b, nothing and 01 at this point, so moving
  // place 2 to place 0 puts 01 first.
  atom.MoveProcessItem({0, 2}, {0, 0});
  EXPECT_EQ(process->Commands[0]->ChapterProcessData, "01");
  // A move between processes takes the command out of the first, leaving two, and inserts it at
  // the given place in the second.
  atom.MoveProcessItem({0, 0}, {1, 0});
  EXPECT_EQ(process->Commands.Count(), 2);
  EXPECT_EQ(atom.Processes[1]->Commands[0]->ChapterProcessData, "01");
  // A path with one index stands for a whole process. Afterwards the process with codec ID 1 comes
  // first.
  atom.MoveProcessItem({1}, {0});
  EXPECT_EQ(atom.Processes[0]->ChapterProcessCodecID, "1");
  // Neither an empty source path nor a process index past the end names an item to move, and both
  // calls simply have to return.
  atom.MoveProcessItem({}, {0});
  atom.MoveProcessItem({5, 0}, {0, 0});  // out of range: nothing
}

TEST(ChapterUIDs, DigitCountsAndRange) {
  // The digit limits are settings shared by the whole test program. A failing ASSERT leaves the
  // test body at once, and the destructor still puts 10 and 20 back for the tests that follow.
  struct Restore {
    ~Restore() {
      SetUIDDigitsMin(10);
      SetUIDDigitsMax(20);
    }
  } restore;

  // The largest unsigned 64-bit number, 18446744073709551615, has 20 digits. A UID of that length
  // must therefore start with 1 and can still be too large, which is why each one also goes
  // through IsUIDSet.
  SetUIDDigitsMin(20);
  SetUIDDigitsMax(20);
  for (int i = 0; i < 500; ++i) {
    const QString uid = NewChapterUID();
    ASSERT_EQ(uid.size(), 20);
    ASSERT_TRUE(uid.startsWith(u'1'));
    ASSERT_TRUE(IsUIDSet(uid)) << uid.toStdString();
  }
  SetUIDDigitsMin(10);
  SetUIDDigitsMax(10);
  for (int i = 0; i < 200; ++i) {
    const QString uid = NewChapterUID();
    ASSERT_EQ(uid.size(), 10);
    ASSERT_NE(uid[0], u'0');
  }
  // The lower limit is still 10. All ten lengths must turn up in 2000 draws, so the length has to
  // be drawn by itself: among evenly drawn numbers up to 19 digits, about nine in ten would have
  // 19 digits and short ones would hardly appear.
  SetUIDDigitsMax(19);
  std::set<int> lengths;
  for (int i = 0; i < 2000; ++i) lengths.insert(NewChapterUID().size());
  EXPECT_EQ(lengths, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));

  // The two limits push each other.
  SetUIDDigitsMin(15);
  // A minimum of 15 still lies below the maximum of 19, so the maximum stays.
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMax, 19);
  SetUIDDigitsMax(12);
  // A maximum of 12 lies below the minimum of 15 and pulls it down to 12. The next call does the
  // reverse, as a minimum of 20 lifts the maximum from 12 to 20.
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMin, 12);
  SetUIDDigitsMin(20);
  EXPECT_EQ(MkChaptersSettings().UIDDigitsMax, 20);
}

TEST(ChapterUIDs, IsUIDSet) {
  // The first value is 2^64 - 1 and the second 2^63, which a signed 64-bit conversion would
  // refuse.
  for (const char *good : {"18446744073709551615", "9223372036854775808", "1", "12345"})
    EXPECT_TRUE(IsUIDSet(good)) << good;
  // Zero, leading zeros, signs, blanks and letters are refused, and so is 2^64, the first number
  // past the range.
  for (const char *bad : {"0", "01", "", "18446744073709551616", "99999999999999999999",
                          "100000000000000000000", "12a", "-1", " 1"})
    EXPECT_FALSE(IsUIDSet(bad)) << bad;
}

TEST(SegmentUIDs, ShapesAndNormalForm) {
  const QString plain = "00112233445566778899aabbccddeeff";
  // Shape 0 means not recognised and 1 means empty. Shapes 2 to 5 are the accepted spellings:
  // plain digits, pairs with blanks, pairs with 0x, and 0x pairs with blanks.
  struct Case {
    QString text;
    int shape;
  } cases[] = {
      {"", 1},
      {plain, 2},
      {"00112233445566778899AABBCCDDEEFF", 2},
      {"00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff", 3},
      {"0x000x110x220x330x440x550x660x770x880x990xaa0xbb0xcc0xdd0xee0xff", 4},
      {"0x00 0x11 0x22 0x33 0x44 0x55 0x66 0x77 0x88 0x99 0xAA 0xbb 0xcc 0xdd 0xee 0xff", 5},
      {plain.left(31), 0},
      {"00,11", 0},
      {"00  11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff", 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SegmentUIDFormat(c.text), c.shape) << c.text.toStdString();
    // Only shapes from 2 up hold a UID. Whatever the spelling, each must come out as the same 32
    // lower-case digits.
    if (c.shape >= 2) {
      EXPECT_EQ(NormalizeSegmentUID(c.text, c.shape), plain) << c.text.toStdString();
    }
  }
  // Text of shape 0 is handed back unchanged, so normalising does not lose what was typed.
  EXPECT_EQ(NormalizeSegmentUID("Odd Text", 0), "Odd Text");
}

TEST(ChapterNumbering, NumbersFollowTheTree) {
  // In the builder text E opens an edition, @ gives a start, brackets hold the children of the
  // chapter before them, and a semicolon ends an edition.
  auto set = buildSet("E A@0 [A1@1 [A11@2 A12@3] A2@4] B@5; E C@0");
  EXPECT_EQ(dumpSet(*set),
            "E1\n"
            "  1.1 0 A\n"
            "    1.1.1 1 A1\n"
            "      1.1.1.1 2 A11\n"
            "      1.1.1.2 3 A12\n"
            "    1.1.2 4 A2\n"
            "  1.2 5 B\n"
            "E2\n"
            "  2.1 0 C\n");
  // While renumbering is off, neither the move nor an explicit Renumber touches the numbers, so
  // the edition now in front still reads 2.
  set->RenumberEnabled = false;
  set->Editions.Move(0, 1);
  set->Renumber();
  EXPECT_EQ(set->Editions[0]->NumberText, "2");
  // Ending the load with true as the second argument brings the numbers up to date. A2, formerly
  // 1.1.2, becomes 2.1.2 because its edition is now second.
  set->SetLoading(false, true);
  EXPECT_EQ(set->Editions[0]->NumberText, "1");
  EXPECT_EQ(set->Editions[1]->Chapters[0]->Chapters[1]->NumberText, "2.1.2");
}

TEST(ChapterQueries, CountsLanguagesAndDuplicateUIDs) {
  auto set = buildSet("E; E A@0 [A1@1] B@2; E C@0");
  // Only top-level chapters count here: A, B and C make 3, and A1 is left out. An edition index of
  // -1 stands for all editions.
  EXPECT_EQ(set->CountChapters(-1, false), 3);
  EXPECT_EQ(set->CountChapters(-1, true), 2);  // stops at the first edition with atoms
  EXPECT_EQ(set->CountChapters(0, false), 0);
  EXPECT_EQ(set->CountChapters(7, false), 0);
  // The pair is editions, then chapters. The flag adds nested chapters, so A1 raises the second
  // number from 3 to 4.
  EXPECT_EQ(set->GetCounts(false), qMakePair(3, 3));
  EXPECT_EQ(set->GetCounts(true), qMakePair(3, 4));
  EXPECT_EQ(set->GetFirstDisplayLanguages(), "");  // edition 0 has no atoms
  set->Editions.Move(1, 0);
  EXPECT_EQ(set->GetFirstDisplayLanguages(), "en");
  EXPECT_EQ(set->GetEdition(-1), nullptr);
  EXPECT_EQ(set->GetEdition(3), nullptr);

  // After the move above, place 1 holds the edition without chapters.
  const QString uid = set->Editions[1]->EditionUID;
  EXPECT_FALSE(set->IsUIDUsedTwice(uid));
  set->Editions[0]->Chapters[0]->Chapters[0]->ChapterUID = uid;  // a chapter may clash with an edition
  EXPECT_TRUE(set->IsUIDUsedTwice(uid));
}

// A path starts with the edition index, followed by one chapter index per level. The first flag
// asks for the edition alone, the second for the parent of the item named.
TEST(ChapterPaths, FindByPathReturnsNilForBadPaths) {
  auto set = buildSet("E A@0 [A1@1] B@2");
  EXPECT_EQ(set->FindByPath(false, true, {0}), nullptr);
  // The parent lookup does not check the last index, so a place just behind the existing chapters
  // still finds its parent.
  EXPECT_EQ(set->FindByPath(false, true, {0, 9}), set->Editions[0]);  // parent of a past-the-end atom
  EXPECT_EQ(set->FindByPath(false, false, {0, 9}), nullptr);
  EXPECT_EQ(set->FindByPath(false, false, {0, -1}), nullptr);
  EXPECT_EQ(set->FindByPath(false, false, {1}), nullptr);
  EXPECT_EQ(set->FindByPath(false, false, {}), nullptr);
  // With the first flag set, the indexes after the edition are not looked at, so 5, 5 does no
  // harm.
  EXPECT_EQ(set->FindByPath(true, false, {0, 5, 5}), set->Editions[0]);
  EXPECT_EQ(set->FindByPath(false, false, {0, 0, 0}), set->Editions[0]->Chapters[0]->Chapters[0]);
  EXPECT_EQ(set->FindByPath(false, true, {0, 0, 0}), set->Editions[0]->Chapters[0]);
  // This path ends at an edition, which is not an atom.
  EXPECT_EQ(set->AtomOfPath({0}), nullptr);
  EXPECT_EQ(set->PathOfAtom(set->Editions[0]->Chapters[0]->Chapters[0]), (ChapterPath{0, 0, 0}));
  EXPECT_EQ(set->PathOfAtom(nullptr), ChapterPath{});
  // Paths count from zero and number texts from one, so each index is raised by one.
  EXPECT_EQ(ChapterPathNumberText({0, 2, 1}), "1.3.2");
  EXPECT_EQ(ChapterPathNumberText({}), "");
}

TEST(IndexPaths, DottedTextToZeroBasedPath) {
  EXPECT_EQ(ParseIndexPath("1.2.3"), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(ParseIndexPath("10"), (std::vector<int32_t>{9}));
  EXPECT_TRUE(ParseIndexPath("").empty());
  // These cover an empty part, letters, a trailing dot and a number too large for int32_t. Only a
  // wholly empty text is accepted as an empty path.
  for (const char *bad : {"1..2", "1.a", "x", "1.", "1.2.99999999999"})
    EXPECT_THROW(ParseIndexPath(bad), std::invalid_argument) << bad;
}

TEST(ChapterNames, ComposeChapterName) {
  // From the number 1.2.3, mode 1 takes the last part, mode 2 the last two and mode 3 the whole,
  // while mode 0 adds no number. The width pads with zeros, so 3 becomes 03 at width 2. An unknown
  // mode such as 9 gives an empty number but keeps the blank after the name.
  struct Case {
    QString name;
    int mode;
    bool nameFirst;
    int width;
    QString expected;
  } cases[] = {
      {"Chapter", 1, true, 2, "Chapter 03"},  {"Chapter", 1, false, 2, "03. Chapter"},
      {"Chapter", 2, true, 0, "Chapter 2.3"}, {"Chapter", 3, true, 0, "Chapter 1.2.3"},
      {"Chapter", 0, true, 2, "Chapter"},     {"", 1, true, 2, "03"},
      {"Chapter", 1, true, 0, "Chapter 3"},   {"Chapter", 9, true, 0, "Chapter "},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ComposeChapterName(c.name, "1.2.3", c.mode, c.nameFirst, c.width), c.expected)
        << c.mode << " " << c.width;
  // Mode 2 needs two parts and the number has one, so the number stays empty and the blank
  // remains.
  EXPECT_EQ(ComposeChapterName("N", "1", 2, true, 0), "N ");
}

TEST(ChapterMenuData, GotoAndPlay) {
  // Only the number's digits differ between the two results, one hex pair each: 35 for 5, and 31
  // 32 for 12.
  EXPECT_EQ(GotoAndPlayCommandData("5"), "476f746f416e64506c61792835293b");
  EXPECT_EQ(GotoAndPlayCommandData("12"), "476f746f416e64506c6179283132293b");
}

TEST(EditionOperations, NameTimelineAndUnordered) {
  // The o marks the edition as ordered and =100 is its duration. Chapters have start-end ranges,
  // with !h for hidden and !x for disabled.
  auto set = buildSet("Eo=100 A@0-10 B@10-30!h C@30-60!x D@60-100");
  TEditionEntry *edition = set->Editions[0];
  EXPECT_EQ(edition->GetName("Edition entry 1"), "Edition entry 1");
  // A display with an empty text does not count as a name, so the fallback passed in is returned.
  edition->AddDisplay("", "en");
  EXPECT_EQ(edition->GetName("Edition entry 1"), "Edition entry 1");
  edition->AddDisplay("Second", "de,fr");
  EXPECT_EQ(edition->Displays[1]->LanguagesIETF, (QStringList{"de", "fr"}));
  edition->DeleteDisplay(0);
  EXPECT_EQ(edition->GetName("x"), "Second");

  // Hidden parts play but do not appear; disabled parts neither appear nor count.
  TMkChapters timeline;
  TEditionEntry *target = timeline.AddEdition(0, false, false, false, 0);
  // This chapter is there to be replaced: the timeline below must not contain it.
  target->AppendChapter();
  // A plays 10 and the hidden B 20 without an entry of its own, while the disabled C adds nothing,
  // so D starts at 10 + 20 = 30 instead of 60.
  edition->CopyAsTimeline(target);
  EXPECT_EQ(dumpSet(timeline),
            "E1\n"
            "  1.1 0 A\n"
            "  1.2 30 D\n");

  // Starts, the hidden and disabled marks and the duration survive. The ordered mark and the
  // chapter ends do not.
  edition->MakeUnordered();
  EXPECT_EQ(dumpSet(*set),
            "E1 =100\n"
            "  1.1 0 A\n"
            "  1.2 10 B h\n"
            "  1.3 30 C x\n"
            "  1.4 60 D\n");
}

TEST(EditionOperations, CloneCopiesEverythingWithNewUIDs) {
  auto set = buildSet("Eo=50 A@0-20 [A1@5-10] B@20-50");
  TChapterAtom *a = set->Editions[0]->Chapters[0];
  a->Comment = "note";
  a->ChapterSkipType = 2;
  a->ChapterSegmentUID = "00112233445566778899aabbccddeeff";
  a->RateFactor = 1.5L;
  a->AddTrack("3")->TrackKind = 1;
  a->AddProcess("1", "01")->AddCommand("0", "0203");
  set->Editions[0]->Comment = "edition note";

  auto copy = set->Clone();
  ASSERT_TRUE(copy);
  EXPECT_EQ(dumpSet(*copy), dumpSet(*set));
  // The copies carry new UIDs, yet both the dump and the comparison report equality, so neither
  // takes UIDs into account. The UIDs and single fields are therefore checked one by one below.
  EXPECT_EQ(copy->CompareWith(set.get()), ccEqual);
  const TChapterAtom *b = copy->Editions[0]->Chapters[0];
  EXPECT_NE(b->ChapterUID, a->ChapterUID);
  EXPECT_NE(b->Chapters[0]->ChapterUID, a->Chapters[0]->ChapterUID);
  EXPECT_NE(copy->Editions[0]->EditionUID, set->Editions[0]->EditionUID);
  EXPECT_EQ(b->Comment, "note");
  EXPECT_EQ(b->ChapterSkipType, 2);
  EXPECT_EQ(b->ChapterSegmentUID, a->ChapterSegmentUID);
  EXPECT_EQ(b->RateFactor, 1.5L);
  EXPECT_TRUE(b->OrderedEdition);
  EXPECT_EQ(b->Tracks[0]->TrackKind, 1);
  EXPECT_EQ(b->Processes[0]->Commands[0]->ChapterProcessData, "0203");
  EXPECT_EQ(copy->Editions[0]->Comment, "edition note");

  TMkChapters empty;
  // A set without editions yields a null pointer, not an empty copy.
  EXPECT_EQ(empty.Clone(), nullptr);
  TMkChapters target;
  target.AddEdition(0, false, false, false, 0);
  EXPECT_TRUE(set->CloneTo(target));
  EXPECT_EQ(target.Count(), 2);
  EXPECT_EQ(target.Editions[0]->Chapters.Count(), 2);  // the copies come first
  // The edition that was already in the target moves behind the copy and is renumbered from 1 to
  // 2.
  EXPECT_EQ(target.Editions[1]->NumberText, "2");
}
