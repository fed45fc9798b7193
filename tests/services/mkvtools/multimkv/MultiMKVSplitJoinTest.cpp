// The job files of a split and of a folder join: mkvmerge's option files for each shape of
// edition, the chapters of an edition, the files a join takes, and renaming extracted parts.
#include "model/chapters/MatroskaChapters.h"
#include "services/mkvtools/multimkv/MultiMKV.h"
#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"
#include "services/mkvtools/multimkv/MultiMKVWorker.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace quillon::test {
namespace {

// The file's segment information: six parts of ten seconds.
const QString kSegments = QStringLiteral("; Eoh S@0-10 T@10-20 U@20-30 V@30-40 W@40-50 X@50-60");

// An option file's arguments after "--ui-language" and its value; the edition folder reads
// "F/", the source "IN".
QStringList optionItems(const QString &file, const QString &folder, const QString &source) {
  // A file that is not a JSON array gives an empty list here, so the comparison in the calling
  // test fails instead of passing by accident.
  const QJsonArray array = QJsonDocument::fromJson(readFile(file)).array();
  QStringList items;
  for (const QJsonValue &value : array) {
    // The folder is shortened before the source is compared. The source lies in the home folder
    // and not in an edition folder, so its path is still whole and matches; an empty source turns
    // that step off, as the join test needs.
    QString item = value.toString().replace(folder, QStringLiteral("F/"));
    items << (!source.isEmpty() && item == source ? QStringLiteral("IN") : item);
  }
  // The language pair is dropped only when it leads the list, so the expected lists need not name
  // a language.
  if (items.size() >= 2 && items[0] == QLatin1String("--ui-language"))
    items = items.mid(2);
  return items;
}

// Builds split-mode models in memory. Movie.mkv is only a name here and is not created, so
// whatever PrepareSplit writes has to come from the fields set below.
class SplitFixture : public MultiMKVTest {
protected:
  // A split-mode model of "Movie.mkv" whose editions are those described (plus kSegments).
  std::unique_ptr<TMultiMKV> model(const QString &editions, int splitOption) {
    auto model = std::make_unique<TMultiMKV>(true);
    model->FileName = homeFile(QStringLiteral("Movie.mkv"));
    model->Folder = home() + QLatin1Char('/');
    model->BaseName = QStringLiteral("Movie.mkv");
    // kSegments starts with a semicolon, so it follows the described editions as one more, hidden
    // edition. GetEdition(0) therefore stays the first edition described.
    model->Chapters = buildSet(editions + kSegments);
    model->SplitOption = splitOption;
    // The chapters must be set by now, and the parts come before the editions, whose entries point
    // to parts.
    model->BuildPartsFromSegmentInfo();
    model->BuildMultiEditions();
    return model;
  }
  // Folders count from 1 while GetEdition counts from 0: folder(1) belongs to GetEdition(0). The
  // closing slash is needed because file names are appended directly.
  QString folder(int edition) const { return home() + QStringLiteral("/%1/").arg(edition); }
  QStringList items(int edition, const QString &file) {
    return optionItems(folder(edition) + file, folder(edition), homeFile(QStringLiteral("Movie.mkv")));
  }
};

// One shape of edition and the job files expected for it. In splitMap a dash spans consecutive
// parts, a plus adds a further range to the same output file and a comma starts a new file:
// "1-3+5-6" is one file made of two ranges.
struct EditionShape {
  const char *name;
  const char *edition;  // the edition's chapters
  const char *splitMap;
  int status;
  QStringList split;  // mtxOptions.json
  QStringList join;   // mtxOptionsJoin.json (empty: none)
};

// The fixture is a test class already, so the parameter comes in through WithParamInterface and
// not through TestWithParam.
class SplitOptionFiles : public SplitFixture, public ::testing::WithParamInterface<EditionShape> {};

const QStringList kHead{"--no-chapters", "--no-global-tags", "(", "IN", ")", "--split"};

// Expected split arguments. The chapters flag is true only when the chapters go in during the
// split itself; in the other shapes they are applied afterwards or given to the join.
QStringList splitItems(const QString &output, const QString &parts, bool chapters) {
  QStringList items{"--output", output};
  // The plus binds tighter than the stream operator, so "parts:" and the ranges form one argument.
  items << kHead << QStringLiteral("parts:") + parts;
  if (chapters)
    items << "--chapters"
          << "F/chapters.xml";
  return items;
}

TEST_P(SplitOptionFiles, FitTheShapeOfTheEdition) {
  const EditionShape &shape = GetParam();
  auto split = model(QLatin1String(shape.edition), TMultiMKV::soEditions);
  ASSERT_TRUE(split->PrepareSplit()) << split->ErrorText.toStdString();
  const TMultiEdition *edition = split->GetEdition(0);
  EXPECT_EQ(edition->SplitMap, QLatin1String(shape.splitMap));
  EXPECT_EQ(edition->Status, shape.status);
  EXPECT_EQ(edition->Folder, folder(1));
  EXPECT_EQ(items(1, QStringLiteral("mtxOptions.json")), shape.split);
  // An empty join list means that no join file may exist at all, not that it is empty.
  if (shape.join.isEmpty())
    EXPECT_FALSE(QFileInfo::exists(folder(1) + QStringLiteral("mtxOptionsJoin.json")));
  else
    EXPECT_EQ(items(1, QStringLiteral("mtxOptionsJoin.json")), shape.join);
  // The chapters applied afterwards are in the script that repeats the run by hand.
  const QByteArray script = readFile(folder(1) + QStringLiteral("mtxMKVmerge.sh"));
  // In the other two shapes mkvmerge takes the chapters itself, through --chapters in the split or
  // in the join, so the script has no use for mkvpropedit.
  EXPECT_EQ(script.contains("mkvpropedit"), shape.status == ssChaptersAfter) << script.toStdString();
  EXPECT_TRUE(QFileInfo::exists(folder(1) + QStringLiteral("chapters.xml")));
}

// Adjoining parts share a boundary, so an end also serves as the next start: range(E1, E3) is
// parts 2 and 3, from 10 to 30 seconds.
const char *const S1 = "00:00:00.000000000", *const E1 = "00:00:10.000000000",
                  *const E2 = "00:00:20.000000000", *const S3 = "00:00:20.000000000",
                  *const E3 = "00:00:30.000000000", *const S5 = "00:00:40.000000000",
                  *const E6 = "00:01:00.000000000";

QString range(const char *start, const char *end) {
  return QLatin1String(start) + QLatin1Char('-') + QLatin1String(end);
}

// The order and position of the parts decide the shape. One part from zero takes its chapters in
// the run. Parts 2 and 3 adjoin and merge into the single range 10-30, with the chapters applied
// afterwards. Parts 1-3 and 5-6 leave out 30-40, so the second range is added with a plus. For the
// order 3, 1, 2 no single pass will do: the parts are cut in timeline order as files 001 to 003,
// then appended as 003, 001, 002.
INSTANTIATE_TEST_SUITE_P(
    MultiMKV, SplitOptionFiles,
    ::testing::Values(EditionShape{"one_part_from_zero",
                                   "Eo A@0-10",
                                   "1",
                                   ssChaptersInRun,
                                   splitItems("F/Movie.mkv", range(S1, E1), true),
                                   {}},
                      EditionShape{"contiguous_later",
                                   "Eo B@10-20 C@20-30",
                                   "2-3",
                                   ssChaptersAfter,
                                   splitItems("F/Movie.mkv", range(E1, E3), false),
                                   {}},
                      EditionShape{"gaps",
                                   "Eo A@0-10 B@10-20 C@20-30 E@40-50 F@50-60",
                                   "1-3+5-6",
                                   ssChaptersAfter,
                                   splitItems("F/Movie.mkv", range(S1, E3) + ",+" + range(S5, E6), false),
                                   {}},
                      EditionShape{
                          "reordered",
                          "Eo C@20-30 A@0-10 B@10-20",
                          "1,2,3",
                          ssJoinPartFiles,
                          splitItems("F/Movie.mkv", range(S1, E1) + ',' + range(E1, E2) + ',' + range(S3, E3),
                                     false),
                          {"--output",
                           "F/Movie.mkv",
                           "--no-chapters",
                           "--no-global-tags",
                           "(",
                           "F/Movie-003.mkv",
                           ")",
                           "--no-chapters",
                           "--no-global-tags",
                           "+",
                           "(",
                           "F/Movie-001.mkv",
                           ")",
                           "--no-chapters",
                           "--no-global-tags",
                           "+",
                           "(",
                           "F/Movie-002.mkv",
                           ")",
                           "--chapters",
                           "F/chapters.xml"}},
                      // One part played twice: its part file must not be the edition's output.
                      EditionShape{"one_part_twice",
                                   "Eo B@10-20 B@10-20",
                                   "2",
                                   ssJoinPartFiles,
                                   splitItems("F/Movie-001.mkv", range(E1, E2), false),
                                   {"--output", "F/Movie.mkv", "--no-chapters", "--no-global-tags", "(",
                                    "F/Movie-001.mkv", ")", "--no-chapters", "--no-global-tags", "+", "(",
                                    "F/Movie-001.mkv", ")", "--chapters", "F/chapters.xml"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SplitFixture, PartExtractionTakesEachPartOnceOrEveryTime) {
  // Edition 1 takes parts 1 and 2. Edition 2 shares part 2 and has only part 3 left, and edition 3
  // has nothing left. Parts 1 and 2 adjoin but stay separated by a comma, because each becomes a
  // file of its own.
  const QString editions = QStringLiteral("Eo A@0-10 B@10-20; Eo B@10-20 C@20-30; Eo B@10-20");
  auto once = model(editions, TMultiMKV::soPartsOnce);
  ASSERT_TRUE(once->PrepareSplit());
  EXPECT_EQ(once->GetEdition(0)->SplitMap, QStringLiteral("1,2"));
  EXPECT_EQ(once->GetEdition(1)->SplitMap, QStringLiteral("3"));
  EXPECT_EQ(once->GetEdition(2)->SplitMap, QString());  // nothing new: skipped
  EXPECT_FALSE(QFileInfo::exists(folder(3) + QStringLiteral("mtxOptions.json")));
  EXPECT_EQ(once->GetEdition(1)->Status, ssExtractParts);
  // With a single part to extract, the output keeps the plain name Movie.mkv; numbers such as -001
  // appear once there are several.
  EXPECT_EQ(items(2, QStringLiteral("mtxOptions.json")), splitItems("F/Movie.mkv", range(S3, E3), false));
  ASSERT_EQ(once->GetEdition(0)->PartFiles.Count(), 2);
  // FileName is what mkvmerge writes, numbered by position in the split; TargetName is the part's
  // number, which the file is renamed to later.
  EXPECT_EQ(once->GetEdition(0)->PartFiles[1]->FileName, folder(1) + QStringLiteral("Movie-002.mkv"));
  EXPECT_EQ(once->GetEdition(0)->PartFiles[1]->TargetName, QStringLiteral("2"));

  // The same editions with repeats allowed: edition 3 now extracts part 2 again. This preparation
  // also runs over the folders the first one left behind.
  auto every = model(editions, TMultiMKV::soAllParts);
  ASSERT_TRUE(every->PrepareSplit());
  EXPECT_EQ(every->GetEdition(2)->SplitMap, QStringLiteral("2"));
  EXPECT_EQ(every->GetEdition(2)->PartFiles[0]->FileName, folder(3) + QStringLiteral("Movie.mkv"));
}

TEST_F(SplitFixture, OnlySelectedEditionsArePreparedAndHandedToTheWorker) {
  auto split = model(QStringLiteral("Eo A@0-10; Eo B@10-20; Eo C@20-30"), TMultiMKV::soEditions);
  // Index 1 is the second edition, the one whose folder is 2.
  split->GetEdition(1)->Selected = false;
  ASSERT_TRUE(split->PrepareSplit());
  EXPECT_FALSE(QFileInfo::exists(folder(2)));
  const std::vector<TMultiMKVSplitEdition> job = split->SplitJob();
  ASSERT_EQ(job.size(), 2u);
  // The job closes the gap but the numbers do not: the entry at index 1 is still edition 3 and
  // keeps folder 3.
  EXPECT_EQ(job[0].Number, 1);
  EXPECT_EQ(job[1].Number, 3);
  EXPECT_EQ(job[1].Folder, folder(3));
}

TEST_F(SplitFixture, AnEditionOfHiddenChaptersKeepsThemInItsChapterFile) {
  auto split = model(QStringLiteral("Eo A@0-10!h B@10-20!h; Eo C@20-30"), TMultiMKV::soEditions);
  ASSERT_TRUE(split->PrepareSplit());
  TMkChapters chapters;
  ASSERT_TRUE(chapters.LoadFromXML(folder(1) + QStringLiteral("chapters.xml"), false).isEmpty());
  // The chapter file holds a plain edition, dumped without the ordered flag and without end times,
  // while the h of each chapter is kept.
  EXPECT_EQ(dumpSet(chapters), "E1\n  1.1 0 A h\n  1.2 10 B h\n");
}

TEST_F(SplitFixture, AFolderThatCannotBeMadeStopsThePreparationWithAReason) {
  // A plain file occupies the path of the first edition's folder, so creating that folder has to
  // fail.
  writeFile(homeFile(QStringLiteral("1")), "a file where the edition folder would go");
  auto split = model(QStringLiteral("Eo A@0-10; Eo B@10-20"), TMultiMKV::soEditions);
  EXPECT_FALSE(split->PrepareSplit());
  EXPECT_TRUE(split->ErrorText.contains(QStringLiteral("could not be created")));
}

// ---- Renaming extracted parts ------------------------------------------------------------------

TEST_F(MultiMKVTest, RenamingAPartFileReplacesAFileOnlyWhenTheUserAgreed) {
  // The replace flag is also the expected return value: renaming reports success only if no file
  // had to be left alone.
  const struct {
    const char *name;
    bool replace;
    QByteArray two;  // what "2.mkv" holds afterwards
  } cases[] = {{"unasked", false, "an earlier part two"}, {"agreed", true, "part two"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so the 1.mkv and 2.mkv of the first case cannot disturb the
    // second.
    const QString folder = home() + QStringLiteral("/%1/").arg(c.name);
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("Movie-001.mkv"), "part one");
    writeFile(folder + QStringLiteral("Movie-002.mkv"), "part two");
    writeFile(folder + QStringLiteral("2.mkv"), "an earlier part two");
    TMultiMKVSplitEdition edition;
    // Each entry pairs the extracted file with its new name without the extension: "1" becomes
    // 1.mkv.
    edition.PartFiles = {{folder + QStringLiteral("Movie-001.mkv"), QStringLiteral("1")},
                         {folder + QStringLiteral("Movie-002.mkv"), QStringLiteral("2")}};
    QString problems;
    EXPECT_EQ(RenameSplitPartFiles({edition}, problems, c.replace), c.replace);
    // Part one is renamed in both cases, so a refusal for one file does not stop the others.
    EXPECT_EQ(readFile(folder + QStringLiteral("1.mkv")), "part one");
    EXPECT_EQ(readFile(folder + QStringLiteral("2.mkv")), c.two);
    // A refused part stays under its extracted name and nothing is lost.
    EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("Movie-002.mkv")), !c.replace);
    EXPECT_EQ(problems.contains(QStringLiteral("2.mkv exists already")), !c.replace)
        << problems.toStdString();
  }
}

// What a split would replace, to be named in its question: an edition's own file, or the part
// files a part extraction renames; nothing for an edition that is not split.
TEST_F(MultiMKVTest, TheExistingResultsOfASplitAreTheFilesItWouldReplace) {
  const QString one = home() + QStringLiteral("/1/");
  const QString two = home() + QStringLiteral("/2/");
  const QString three = home() + QStringLiteral("/3/");
  for (const QString &folder : {one, two, three}) QDir().mkpath(folder);
  // The empty split map of edition 3 marks it as not split.
  const std::vector<TMultiMKVSplitEdition> editions{
      {1, one, 0, QStringLiteral("1-2"), {}},
      {2, two, 3, QStringLiteral("1,3"), {{two + "Movie-001.mkv", "1"}, {two + "Movie-002.mkv", "3"}}},
      {3, three, 0, QString(), {}},
  };
  // The folders exist but hold no files, so there is nothing to replace yet.
  EXPECT_EQ(ExistingSplitOutputs(editions, QStringLiteral("Movie.mkv")), QStringList());
  for (const QString &file : {one + "Movie.mkv", two + "3.mkv", two + "Movie-001.mkv", three + "Movie.mkv"})
    writeFile(file, "earlier");
  // Movie-001.mkv is left out because it is only the name before renaming, and 1.mkv because it
  // does not exist. Edition 3 is not split, so its Movie.mkv is not at risk.
  EXPECT_EQ(ExistingSplitOutputs(editions, QStringLiteral("Movie.mkv")),
            QStringList({one + "Movie.mkv", two + "3.mkv"}));
}

// ---- Join --------------------------------------------------------------------------------------

TEST_F(MultiMKVTest, AJoinTakesOnlyMatroskaMediaFilesAndNeverAnEarlierResult) {
  // The four bytes a Matroska file begins with. What follows is no valid content, so the selection
  // must not depend on more than this signature.
  const QByteArray ebml = QByteArray::fromHex("1A45DFA3") + "rest";
  for (const char *name :
       {"b.mkv", "a.mkv", "c.WEBM", "d.mka", "e.mk3d", "subs.mks", "a_Final.mkv", "a_Final_Final.mkv"})
    writeFile(homeFile(QLatin1String(name)), ebml);
  writeFile(homeFile(QStringLiteral("Movie.mkv.tags.xml")), "<Tags/>");
  writeFile(homeFile(QStringLiteral("b.mkv.chapters_org.xml")), "<Chapters/>");
  // This file has the right extension but the wrong content; the folder below has the right name
  // but is not a file.
  writeFile(homeFile(QStringLiteral("fake.mkv")), "not Matroska");
  QDir().mkpath(homeFile(QStringLiteral("folder.mkv")));

  QStringList names;
  // The files were written with b before a, so the expected order also shows the sorting by name.
  for (const QString &file : MatroskaFilesToJoin(home())) names << QFileInfo(file).fileName();
  EXPECT_EQ(names, QStringList({"a.mkv", "b.mkv", "c.WEBM", "d.mka", "e.mk3d"}));
}

TEST_F(MultiMKVTest, JoinOptionsAppendTheFilesInNameOrderAndTakeTheFoldersChapters) {
  // The list is deliberately unsorted: the output is named after a.mkv, the first by name, and not
  // after b.mkv, the first given.
  const QStringList files{homeFile("b.mkv"), homeFile("a.mkv"), homeFile("c.mkv")};
  QString output, error;
  ASSERT_TRUE(TMultiMKV::WriteJoinOptions(files, output, error)) << error.toStdString();
  EXPECT_EQ(output, homeFile(QStringLiteral("a_Final.mkv")));
  const QString folder = home() + QLatin1Char('/');
  // A join has no single source, so the source is empty and each input keeps its own name.
  EXPECT_EQ(optionItems(homeFile(QStringLiteral("mtxOptionsJoin.json")), folder, QString()),
            QStringList({"--output",
                         "F/a_Final.mkv",
                         "--no-chapters",
                         "--no-global-tags",
                         "(",
                         "F/a.mkv",
                         ")",
                         "--no-chapters",
                         "--no-global-tags",
                         "+",
                         "(",
                         "F/b.mkv",
                         ")",
                         "--no-chapters",
                         "--no-global-tags",
                         "+",
                         "(",
                         "F/c.mkv",
                         ")",
                         "--generate-chapters-name-template",
                         "Part <NUM:2>",
                         "--generate-chapters",
                         "when-appending"}));
  EXPECT_TRUE(QFileInfo(homeFile(QStringLiteral("mtxMKVmergeJoin.sh"))).isExecutable());

  // Both chapter files are present now, and the XML file is the one taken.
  writeFile(homeFile(QStringLiteral("chapters.txt")), "CHAPTER01=00:00:00.000\n");
  writeFile(homeFile(QStringLiteral("chapters.xml")), "<Chapters/>");
  ASSERT_TRUE(TMultiMKV::WriteJoinOptions(files, output, error));
  // The first 19 arguments are the output, the three inputs and their options, as above. From
  // there on the folder's chapters replace the generated ones.
  EXPECT_EQ(optionItems(homeFile(QStringLiteral("mtxOptionsJoin.json")), folder, QString()).mid(19),
            QStringList({"--chapters", "F/chapters.xml"}));
}

// ---- mkvmerge's progress -----------------------------------------------------------------------

TEST(MkvmergeProgress, IsTheLastLineUpToItsPercentSign) {
  // mkvmerge rewrites its line with carriage returns, so the text after the last one counts: 45%
  // supersedes 3%.
  EXPECT_EQ(MkvmergeProgress(QStringLiteral("Opened.\nProgress: 3%\rProgress: 45%\r")),
            QStringLiteral("Progress: 45%"));
  // The last line has no percent sign yet. The result is empty rather than the older 45%, as "4"
  // could still become 46.
  EXPECT_EQ(MkvmergeProgress(QStringLiteral("Progress: 45%\rProgress: 4")),
            QString());  // a line still coming
  // Text that follows the percent sign without a line break is cut off.
  EXPECT_EQ(MkvmergeProgress(QStringLiteral("Progress: 100%The cue entries are being written...")),
            QStringLiteral("Progress: 100%"));
  EXPECT_EQ(MkvmergeProgress(QString()), QString());
}

}  // namespace
}  // namespace quillon::test
