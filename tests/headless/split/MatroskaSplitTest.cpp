/*
 * Splits generated Matroska chapter sets and checks the names, times, durations and errors that
 * come out. Each test builds its source with chapterSet, which writes XML text and loads it, sets
 * the options on a TSplitChapters and then runs SplitMkChapters on the set in memory or SplitFile
 * on a saved file. Results holds one entry per part, and PartChapters gives the chapters of a part
 * by its zero-based number. The edition argument is zero-based too, with -1 for the whole set,
 * while file names and error texts count editions from 1. Chapter starts lie whole minutes apart,
 * so expected times can be worked out by hand.
 */
#include "headless/split/ChapterSplitter.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/time/TimeTexts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace quillon {
namespace {

// One minute in nanoseconds, the unit of the chapter times compared below.
constexpr int64_t kMinute = 60'000'000'000;

// Nine decimals keep the full nanosecond value, so a time passes through the XML without rounding.
QString NsToText(int64_t ns) {
  return NsToTime(TimeFormat::Nanos, ns);
}

// A set with one edition per entry of `editions`, each of that many chapters a minute apart
// starting at `offset` minutes, with end times and one nested chapter in chapter 2.
std::unique_ptr<TMkChapters> chapterSet(const std::vector<int> &editions, int offset = 1) {
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<Chapters>\n");
  for (int count : editions) {
    xml += QStringLiteral(
        "<EditionEntry><EditionFlagOrdered>0</EditionFlagOrdered>"
        "<EditionDisplay><EditionString>Main</EditionString></EditionDisplay>\n");
    for (int i = 0; i < count; ++i) {
      // With offset 1 the chapter at i = 2 runs from 00:03:00 to 00:03:30. The end lies half a
      // minute before the next start, so the two cannot be mistaken for each other in a check.
      const QString start = NsToText((offset + i) * kMinute);
      xml += QStringLiteral(
                 "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart>"
                 "<ChapterTimeEnd>%2</ChapterTimeEnd>"
                 "<ChapterDisplay><ChapterString>C%3</ChapterString></ChapterDisplay>")
                 .arg(start, NsToText((offset + i) * kMinute + 30'000'000'000))
                 .arg(i + 1);
      // The nested atom is added before its parent is closed below. With offset 1 it runs from
      // 2:10 to 2:20, inside the parent's 2:00 to 2:30.
      if (i == 1)
        xml += QStringLiteral(
                   "<ChapterAtom><ChapterTimeStart>%1</ChapterTimeStart>"
                   "<ChapterTimeEnd>%2</ChapterTimeEnd></ChapterAtom>")
                   .arg(NsToText((offset + i) * kMinute + 10'000'000'000),
                        NsToText((offset + i) * kMinute + 20'000'000'000));
      xml += QStringLiteral("</ChapterAtom>\n");
    }
    xml += QStringLiteral("</EditionEntry>\n");
  }
  xml += QStringLiteral("</Chapters>\n");
  auto set = std::make_unique<TMkChapters>();
  QString error;
  // A failed load is reported here but does not stop the test, because a function that returns a
  // value cannot use ASSERT. Later failures may then only be a consequence of this one.
  EXPECT_TRUE(set->LoadFromText(xml, false, error)) << error.toStdString();
  return set;
}

// Keeps the order of Results, so comparing the list checks the sequence of the parts as well as
// their names.
QStringList outputNames(const TSplitChapters &splitter) {
  QStringList names;
  for (const TSplitResult &result : splitter.Results) names.append(result.Text);
  return names;
}

// Chapters at minutes 1 to 5, two per file, make the parts 1-2, 3-4 and 5. Each part is moved back
// by the start of its own first chapter.
TEST(SplitChaptersMatroska, PartsStartAtZeroWithoutEndsAndWithTheDistanceAsDuration) {
  const auto source = chapterSet({5});
  // Set by hand because the generated XML carries no edition duration. Only the last part needs
  // it, having no following part to measure against.
  source->GetEdition(0)->SetDurationNs(10 * kMinute);
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(2);
  ASSERT_TRUE(splitter.SplitMkChapters(QStringLiteral("/m/Film.xml"), *source, 0));
  EXPECT_EQ(outputNames(splitter), (QStringList{"/m/Film_1.xml", "/m/Film_2.xml", "/m/Film_3.xml"}));

  const TMkChapters *second = splitter.PartChapters(1);
  ASSERT_NE(second, nullptr);
  // A Matroska split fills PartChapters only; the list form of the same part stays null.
  EXPECT_EQ(splitter.PartList(1), nullptr);
  ASSERT_EQ(second->Count(), 1);
  const TEditionEntry &edition = *second->GetEdition(0);
  // A fresh edition: nothing of the source edition goes with it.
  EXPECT_EQ(edition.Displays.Count(), 0);
  EXPECT_NE(edition.EditionUID, source->GetEdition(0)->EditionUID);
  EXPECT_FALSE(edition.EditionFlagOrdered);
  ASSERT_EQ(edition.Chapters.Count(), 2);
  EXPECT_EQ(edition.GetChapter(0)->StartText, "00:00:00.000000000");
  // Source chapter 4 starts at minute 4 and its part at minute 3, which leaves one minute.
  EXPECT_EQ(edition.GetChapter(1)->StartNs, kMinute);
  EXPECT_TRUE(edition.GetChapter(0)->EndText.isEmpty());
  EXPECT_EQ(edition.GetChapter(1)->Name, "C4");
  // The first chapter of the second part is a copy of source chapter 3, index 2, and must get a
  // UID of its own.
  EXPECT_NE(edition.GetChapter(0)->ChapterUID, source->GetEdition(0)->GetChapter(2)->ChapterUID);
  // The third part begins at minute 5 and this one at minute 3, so the duration is two minutes,
  // although the last chapter in it starts after one.
  EXPECT_EQ(edition.DurationNs, 2 * kMinute);  // to the next part's first chapter
  // The last part runs to the end of the source edition.
  EXPECT_EQ(splitter.PartChapters(2)->GetEdition(0)->DurationNs, 10 * kMinute - 5 * kMinute);
  // Chapters nested in a copy move with it.
  const TChapterAtom &nested = *splitter.PartChapters(0)->GetEdition(0)->GetChapter(1)->Chapters.Get(0);
  // In the source the nested chapter starts at 2:10. The first part begins at minute 1, so the
  // shift must reach the nested level too and give 1:10.
  EXPECT_EQ(nested.StartNs, kMinute + 10'000'000'000);
  EXPECT_EQ(nested.EndNs, kMinute + 20'000'000'000);
  // The source is not changed.
  EXPECT_EQ(source->GetEdition(0)->GetChapter(2)->StartNs, 3 * kMinute);
}

// Three chapters per file leave chapter 4 alone in the second part, which starts at minute 4. An
// edition that ends at minute 2 would give it minus two minutes, so the duration falls back to the
// start of the part's last chapter.
TEST(SplitChaptersMatroska, LastPartDurationWithoutAUsableEditionDuration) {
  const auto source = chapterSet({4});
  source->GetEdition(0)->SetDurationNs(2 * kMinute);  // before the last part's start
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(3);
  ASSERT_TRUE(splitter.SplitMkChapters(QStringLiteral("/m/a.xml"), *source, 0));
  ASSERT_EQ(splitter.Results.size(), 2u);
  EXPECT_EQ(splitter.PartChapters(1)->GetEdition(0)->DurationNs, 0);  // its last chapter's start
  // The first part does not depend on the edition duration: it runs from minute 1 to the next
  // part's start at minute 4.
  EXPECT_EQ(splitter.PartChapters(0)->GetEdition(0)->DurationNs, 3 * kMinute);
}

TEST(SplitChaptersMatroska, EditionNamingAndNewName) {
  const auto source = chapterSet({4, 3});
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(2);
  // With -1 the names carry _E and the edition number, and part numbers begin again at 1 in each
  // edition. The second edition's three chapters make parts of two and one.
  ASSERT_TRUE(splitter.SplitMkChapters(QStringLiteral("/Movies/Film.xml"), *source, -1));
  EXPECT_EQ(outputNames(splitter), (QStringList{"/Movies/Film_E1_1.xml", "/Movies/Film_E1_2.xml",
                                                "/Movies/Film_E2_1.xml", "/Movies/Film_E2_2.xml"}));
  EXPECT_TRUE(splitter.EditionErrors.isEmpty());

  TSplitChapters named;
  // The new name replaces only the base name; folder and extension still come from the source
  // path. A single chosen edition adds no _E to the name.
  named.SetNewName(QStringLiteral("Part"));
  named.SetChaptersPerFile(2);
  ASSERT_TRUE(named.SplitMkChapters(QStringLiteral("/Movies/Film.xml"), *source, 0));
  EXPECT_EQ(outputNames(named), (QStringList{"/Movies/Part_1.xml", "/Movies/Part_2.xml"}));

  // A set without a file: names without folder and extension.
  TSplitChapters unnamed;
  unnamed.SetChaptersPerFile(2);
  // Index 1 is the second edition, yet with one edition chosen its number does not appear in the
  // names.
  ASSERT_TRUE(unnamed.SplitMkChapters(QStringLiteral("Tab 3"), *source, 1));
  EXPECT_EQ(outputNames(unnamed), (QStringList{"Tab 3_1", "Tab 3_2"}));
}

// Three per file splits four chapters into 3 and 1 and five into 3 and 2, but two chapters fit
// into one file, so edition 2 makes no part. The third edition keeps its number, E3, and does not
// move up to E2.
TEST(SplitChaptersMatroska, EditionsThatCannotBeSplitAreReported) {
  const auto source = chapterSet({4, 2, 5});
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(3);
  EXPECT_TRUE(splitter.SplitMkChapters(QStringLiteral("/m/a.xml"), *source, -1));
  EXPECT_EQ(outputNames(splitter),
            (QStringList{"/m/a_E1_1.xml", "/m/a_E1_2.xml", "/m/a_E3_1.xml", "/m/a_E3_2.xml"}));
  ASSERT_EQ(splitter.EditionErrors.size(), 1);
  EXPECT_TRUE(splitter.EditionErrors[0].startsWith("edition 2: "));

  TSplitChapters pastEnd;
  // Valid indexes are 0 to 2 here. An index past the end gives the same error code as a set
  // without editions.
  EXPECT_FALSE(pastEnd.SplitMkChapters(QStringLiteral("/m/a.xml"), *source, 3));
  EXPECT_EQ(pastEnd.ErrorCode, 3);
  TMkChapters empty;
  TSplitChapters noEdition;
  EXPECT_FALSE(noEdition.SplitMkChapters(QStringLiteral("/m/a.xml"), empty, -1));
  EXPECT_EQ(noEdition.ErrorCode, 3);
  TSplitChapters tooFew;
  // The edition that is merely listed in EditionErrors when the whole set is split makes the call
  // fail when it is the only one asked for.
  EXPECT_FALSE(tooFew.SplitMkChapters(QStringLiteral("/m/a.xml"), *source, 1));
  EXPECT_EQ(tooFew.ErrorCode, 2);
  EXPECT_TRUE(tooFew.Results.empty());
}

TEST(SplitChaptersMatroska, ChaptersOutOfOrderNeverGetNegativeTimes) {
  const auto source = chapterSet({4});
  // The second part starts at minute 3, so this chapter would land at minus three minutes. It is
  // held at zero instead, in the number as well as in the text.
  source->GetEdition(0)->GetChapter(3)->SetStartNs(0);  // before the second part's start
  TSplitChapters splitter;
  splitter.SetChaptersPerFile(2);
  ASSERT_TRUE(splitter.SplitMkChapters(QStringLiteral("/m/a.xml"), *source, 0));
  const TEditionEntry &second = *splitter.PartChapters(1)->GetEdition(0);
  EXPECT_EQ(second.GetChapter(1)->StartNs, 0);
  EXPECT_EQ(second.GetChapter(1)->StartText, "00:00:00.000000000");
  EXPECT_GE(second.DurationNs, 0);
}

TEST(SplitChaptersMatroska, SplitFileWritesPartsAndReportsLoadAndWriteErrors) {
  QTemporaryDir dir;
  const auto source = chapterSet({4});
  const QString file = dir.filePath(QStringLiteral("s.xml"));
  // SaveToXML and LoadFromXML return an error text, so an empty result means success.
  ASSERT_TRUE(source->SaveToXML(file, false).isEmpty());
  // A folder in the place of the second part makes its write fail.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("s_2.xml")));
  TSplitChapters splitter;
  splitter.Save = true;
  splitter.SetChaptersPerFile(1);  // raised to 2: parts s_1 .. s_2
  // The split stops at the part it cannot write and says which file it was.
  EXPECT_FALSE(splitter.SplitFile(file, 0));
  EXPECT_EQ(splitter.ErrorCode, TSplitChapters::seWrite);
  EXPECT_TRUE(splitter.ErrorText.contains(dir.filePath(QStringLiteral("s_2.xml"))))
      << splitter.ErrorText.toStdString();
  // The part whose write failed is counted in Results as well, so the size alone does not tell how
  // many files were written.
  EXPECT_EQ(splitter.Results.size(), 2u);
  ASSERT_EQ(splitter.WriteErrors.size(), 1);
  EXPECT_TRUE(splitter.WriteErrors[0].startsWith(dir.filePath(QStringLiteral("s_2.xml"))));
  TMkChapters written;
  // The part written before the failure stays on disk and can be read.
  EXPECT_TRUE(written.LoadFromXML(dir.filePath(QStringLiteral("s_1.xml")), false).isEmpty());
  EXPECT_EQ(written.GetEdition(0)->Chapters.Count(), 2);

  test::writeFile(dir.filePath(QStringLiteral("bad.xml")), "<Chapters><EditionEntry>");
  TSplitChapters broken;
  EXPECT_FALSE(broken.SplitFile(dir.filePath(QStringLiteral("bad.xml")), 0));
  EXPECT_EQ(broken.ErrorCode, 1);
  EXPECT_FALSE(broken.ErrorText.isEmpty());
}

// With the whole set asked for, ErrorText starts with the message of the first failing edition,
// while EditionErrors has one entry for each of the two.
TEST(SplitChaptersMatroska, AllEditionsFailOnlyWhenNoEditionMadeAPart) {
  const auto shortOnes = chapterSet({2, 2});
  TSplitChapters splitter;
  EXPECT_FALSE(splitter.SplitMkChapters(QStringLiteral("/m/a.xml"), *shortOnes, -1));
  EXPECT_EQ(splitter.ErrorCode, TSplitChapters::seSplit);
  EXPECT_EQ(splitter.EditionErrors.size(), 2);
  EXPECT_TRUE(splitter.ErrorText.startsWith("edition 1: ")) << splitter.ErrorText.toStdString();
  EXPECT_TRUE(splitter.Results.empty());

  // One edition that splits is a success; the other is still listed.
  const auto mixed = chapterSet({2, 4});
  TSplitChapters partly;
  partly.SetChaptersPerFile(2);
  // Edition 1 fits into one file, edition 2 makes two parts. The error code stays at none, so a
  // caller has to look at EditionErrors to learn of the edition left out.
  EXPECT_TRUE(partly.SplitMkChapters(QStringLiteral("/m/a.xml"), *mixed, -1));
  EXPECT_EQ(partly.ErrorCode, TSplitChapters::seNone);
  EXPECT_EQ(partly.EditionErrors.size(), 1);
  EXPECT_EQ(partly.Results.size(), 2u);
}

// Both sources use the new name Part in the same folder, so the second call would produce the
// names of the first. KeepNamesApart adds " (2)" after the part number. Results grows over both
// calls, which is why four names are expected.
TEST(SplitChaptersMatroska, PartsOfOneRunNeverShareAFile) {
  QTemporaryDir dir;
  const auto first = chapterSet({4});
  const auto second = chapterSet({4}, 10);
  TSplitChapters splitter;
  splitter.Save = true;
  splitter.SetChaptersPerFile(2);
  splitter.SetNewName(QStringLiteral("Part"));
  splitter.KeepNamesApart = true;
  ASSERT_TRUE(splitter.SplitMkChapters(dir.filePath(QStringLiteral("a.xml")), *first, 0));
  ASSERT_TRUE(splitter.SplitMkChapters(dir.filePath(QStringLiteral("b.xml")), *second, 0));
  EXPECT_EQ(outputNames(splitter), (QStringList{dir.filePath("Part_1.xml"), dir.filePath("Part_2.xml"),
                                                dir.filePath("Part_1 (2).xml"), dir.filePath("Part_2 (2).xml")}));
  // Each file holds its own part: the second source's parts start at minute 10.
  TMkChapters written;
  ASSERT_TRUE(written.LoadFromXML(dir.filePath(QStringLiteral("Part_1 (2).xml")), false).isEmpty());
  EXPECT_EQ(written.GetEdition(0)->GetChapter(1)->StartNs, kMinute);
  TMkChapters firstPart;
  ASSERT_TRUE(firstPart.LoadFromXML(dir.filePath(QStringLiteral("Part_1.xml")), false).isEmpty());
  EXPECT_EQ(firstPart.GetEdition(0)->Chapters.Count(), 2);
}

}  // namespace
}  // namespace quillon
