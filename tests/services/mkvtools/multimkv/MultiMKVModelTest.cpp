// The multi-file model on real files: editions built from a film's parts and written with
// mkvpropedit, the per-file backups and restoring them, and the parts it derives from the
// editions of a multi-edition file.
#include "headless/texts/TextCatalogue.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/tags/MatroskaTags.h"
#include "services/mkvtools/multimkv/MultiMKV.h"
#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon::test {
namespace {

const QString kThreeParts = QStringLiteral("E One@0 Two@10 Three@20");

QStringList partTexts(const TMultiMKV &model) {
  QStringList texts;
  for (const TSegmentPart *part : model.Parts)
    texts << QStringLiteral("%1 %2-%3").arg(part->Name, part->StartText, part->EndText);
  return texts;
}

// Adds an edition of the given parts (indexes into the model's parts).
TMultiEdition *addEdition(TMultiMKV &model, const QString &name, std::initializer_list<int> parts) {
  TMultiEdition *edition = model.AddMultiEdition();
  edition->Name = name;
  for (int index : parts) edition->Parts.append(model.GetPart(index));
  return edition;
}

using MultiMKVModelTest = MultiMKVTest;

TEST_F(MultiMKVModelTest, EditionsOfAFilmsPartsAreWrittenIntoItAndMkvextractShowsThem) {
  const QString film =
      makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts, QStringLiteral("My Film")));
  // A file of the user's that merely has the name the written chapters once had.
  writeFile(homeFile(QStringLiteral("chapters.xml")), "the user's own file");

  TMultiMKV model(false);
  ASSERT_TRUE(model.Load(film)) << model.ErrorText.toStdString();
  EXPECT_EQ(partTexts(model), QStringList({"One 00:00:00.000000000-00:00:10.000000000",
                                           "Two 00:00:10.000000000-00:00:20.000000000",
                                           "Three 00:00:20.000000000-00:00:29.500000000"}));
  addEdition(model, QStringLiteral("Full"), {0, 1, 2});
  addEdition(model, QStringLiteral("Short"), {2, 0});
  model.DefaultEdition = 1;
  model.ChapterOption = TMultiMKV::coVisible;
  ASSERT_TRUE(model.WriteToFile(QString())) << model.ErrorText.toStdString();

  EXPECT_EQ(dumpSet(*extractChapters(film)),
            // (The reader gives an ordered edition its last chapter's end as duration.)
            "E1 o =29.5\n  1.1 0-10 One\n  1.2 10-20 Two\n  1.3 20-29.5 Three\n"
            "E2 o d =10\n  2.1 20-29.5 Three\n  2.2 0-10 One\n"
            "E3 o h =29.5\n  3.1 0-10\n  3.2 10-20\n  3.3 20-29.5\n");
  // The editions are named by title tags; the film's own title stays.
  EXPECT_EQ(titleValues(*extractTags(film)), QStringList({"Full", "Short", "My Film"}));
  // The files handed to mkvpropedit never land in the film's folder.
  EXPECT_EQ(readFile(homeFile(QStringLiteral("chapters.xml"))), "the user's own file");
  EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("tags.xml"))));
  EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("chapters_segments.xml"))));
  EXPECT_FALSE(model.SegmentsFile.startsWith(home()));
  EXPECT_EQ(dumpSet(*model.NewChapters), "E1 o h\n  1.1 0-10\n  1.2 10-20\n  1.3 20-29.5\n");
}

// A part that ends before it starts, or starts after the end of the film (29.5 s here), would
// be written as a chapter that plays nothing of it: the model names such parts and writes
// nothing, and the film keeps its chapters and tags as mkvextract shows them.
TEST_F(MultiMKVModelTest, PartsThatCannotBePlayedAreNamedAndNothingIsWritten) {
  const QString endsEarly = GetDlgText(Dlg::PartsEndBeforeStart);
  const QString startsLate = GetDlgText(Dlg::PartsStartAfterFileEnd);
  struct Case {
    const char *name;
    const char *chapters;
    QString broken;  // the refusal; empty: the parts are written
  };
  const Case cases[] = {
      {"an ordered chapter that ends before it starts", "Eo A@0-10 B@20-15 C@25-29.5",
       endsEarly + QStringLiteral(" 2 (00:00:20.000000000 - 00:00:15.000000000)")},
      {"an ordered chapter after the end of the film", "Eo A@0-10 B@10-20 C@40-50 D@35-60",
       startsLate + QStringLiteral(" 3 (00:00:40.000000000 - 00:00:50.000000000), 4 (00:00:35.000000000 - "
                                   "00:01:00.000000000)")},
      {"both", "Eo A@600-119.96 B@0-10",
       endsEarly + QStringLiteral(" 1 (00:10:00.000000000 - 00:01:59.960000000)\n") + startsLate +
           QStringLiteral(" 1 (00:10:00.000000000 - 00:01:59.960000000)")},
      {"an unordered chapter after the end of the film ends before it starts", "E A@0 B@10 C@40",
       endsEarly + QStringLiteral(" 3 (00:00:40.000000000 - 00:00:29.500000000)\n") + startsLate +
           QStringLiteral(" 3 (00:00:40.000000000 - 00:00:29.500000000)")},
      {"ordered parts up to the end of the film", "Eo A@0-10 B@10-29.5", QString()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString film =
        makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(QLatin1String(c.chapters)));
    const QByteArray before = readFile(film);
    TMultiMKV model(false);
    ASSERT_TRUE(model.Load(film)) << model.ErrorText.toStdString();
    EXPECT_EQ(model.BrokenParts().join(u'\n'), c.broken);
    TMultiEdition *edition = model.AddMultiEdition();
    for (TSegmentPart *part : model.Parts) edition->Parts.append(part);
    if (!c.broken.isEmpty()) {
      EXPECT_FALSE(model.WriteToFile(QString()));
      EXPECT_EQ(model.ErrorText, c.broken);
      EXPECT_EQ(readFile(film), before);
    } else {
      EXPECT_TRUE(model.WriteToFile(QString())) << model.ErrorText.toStdString();
      EXPECT_NE(readFile(film), before);
    }
    QFile::remove(film);
    QFile::remove(TMultiMKV::ChaptersBackupPath(film));
    QFile::remove(TMultiMKV::TagsBackupPath(film));
  }
}

TEST_F(MultiMKVModelTest, HiddenChaptersOptionWritesEveryPartChapterHidden) {
  const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts));
  TMultiMKV model(false);
  ASSERT_TRUE(model.Load(film));
  addEdition(model, QStringLiteral("Middle"), {1});
  model.ChapterOption = TMultiMKV::coHidden;
  ASSERT_TRUE(model.WriteToFile(QString())) << model.ErrorText.toStdString();
  EXPECT_EQ(dumpSet(*extractChapters(film)),
            "E1 o d =20\n  1.1 10-20 Two h\n"
            "E2 o h =29.5\n  2.1 0-10\n  2.2 10-20\n  2.3 20-29.5\n");
}

TEST_F(MultiMKVModelTest, BackupsBelongToTheirFileSoUndoNeverWritesAnotherFilmsChapters) {
  const QString first =
      makeFilm(home(), QStringLiteral("First.mkv"), withChapters(QStringLiteral("E A@0 B@10")));
  const QString second = makeFilm(home(), QStringLiteral("Second.mkv"), withChapters(kThreeParts));
  const QString firstChapters = dumpSet(*extractChapters(first));
  const QString secondChapters = dumpSet(*extractChapters(second));

  TMultiMKV firstModel(false);
  ASSERT_TRUE(firstModel.Load(first));
  TMultiMKV secondModel(false);
  ASSERT_TRUE(secondModel.Load(second));
  EXPECT_TRUE(QFileInfo::exists(TMultiMKV::ChaptersBackupPath(first)));
  EXPECT_TRUE(QFileInfo::exists(TMultiMKV::ChaptersBackupPath(second)));
  // The second film had no tags: its tags backup is an empty tags file.
  EXPECT_TRUE(QFileInfo::exists(TMultiMKV::TagsBackupPath(second)));

  addEdition(secondModel, QStringLiteral("Cut"), {2, 1});
  ASSERT_TRUE(secondModel.WriteToFile(QString()));
  // A later analysis keeps the backup of the first one.
  TMultiMKV again(false);
  ASSERT_TRUE(again.Load(second));
  ASSERT_TRUE(again.RestoreOriginals()) << again.ErrorText.toStdString();

  EXPECT_EQ(dumpSet(*extractChapters(second)), secondChapters);
  EXPECT_NE(secondChapters, firstChapters);
  EXPECT_TRUE(titleValues(*extractTags(second)).isEmpty());  // the tags written with the editions are gone
  EXPECT_EQ(dumpSet(*extractChapters(first)), firstChapters);
}

// Each Create keeps what the film held before it when the backups (the first analysis's state)
// do not hold it: beside the film, under names of its own that no later Create replaces.
TEST_F(MultiMKVModelTest, EveryCreateOverAStateTheBackupsDoNotHoldKeepsThatState) {
  const QString film =
      makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts, QStringLiteral("My Film")));
  TMultiMKV model(false);
  ASSERT_TRUE(model.Load(film));
  addEdition(model, QStringLiteral("Cut"), {2, 1});
  ASSERT_TRUE(model.WriteToFile(QString())) << model.ErrorText.toStdString();
  EXPECT_TRUE(model.StateBackupFiles.isEmpty()) << "the backups hold the state before the first Create";
  QStringList kept;
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    const QString chapters = dumpSet(*extractChapters(film));
    const QStringList titles = titleValues(*extractTags(film));
    ASSERT_TRUE(model.WriteToFile(QString())) << model.ErrorText.toStdString();
    ASSERT_EQ(model.StateBackupFiles.size(), 2);
    for (const QString &file : model.StateBackupFiles) EXPECT_FALSE(kept.contains(file));
    kept << model.StateBackupFiles;
    TMkChapters keptChapters;
    ASSERT_TRUE(keptChapters.LoadFromXML(model.StateBackupFiles[0], false).isEmpty());
    EXPECT_EQ(dumpSet(keptChapters), chapters);
    TMkTags keptTags;
    QString error;
    keptTags.LoadFromXML(model.StateBackupFiles[1], false, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(titleValues(keptTags), titles);
  }
  for (const QString &file : kept) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

TEST_F(MultiMKVModelTest, RestoringWithoutABackupSaysSo) {
  const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts));
  TMultiMKV model(false);
  ASSERT_TRUE(model.Load(film));
  QFile::remove(TMultiMKV::ChaptersBackupPath(film));
  EXPECT_FALSE(model.RestoreOriginals());
  EXPECT_TRUE(model.ErrorText.contains(TMultiMKV::ChaptersBackupPath(film)));
}

TEST_F(MultiMKVModelTest, LoadingTellsWhatIsWrongWithTheFile) {
  writeFile(homeFile(QStringLiteral("text.mkv")), "no Matroska here");
  TMultiMKV notMatroska(false);
  EXPECT_FALSE(notMatroska.Load(homeFile(QStringLiteral("text.mkv"))));
  EXPECT_TRUE(notMatroska.ErrorText.contains(QStringLiteral("not a Matroska file")));

  // Without chapters there are no parts and nothing to back up.
  const QString bare = makeFilm(home(), QStringLiteral("Bare.mkv"), {});
  TMultiMKV model(false);
  ASSERT_TRUE(model.Load(bare)) << model.ErrorText.toStdString();
  EXPECT_EQ(model.PartCount(), 0);
  EXPECT_FALSE(QFileInfo::exists(TMultiMKV::ChaptersBackupPath(bare)));
}

// ---- Split mode: the parts of the editions -----------------------------------------------------

struct EditionPartsCase {
  const char *name;
  const char *chapters;  // the file's chapters; every ordered edition is one multi-edition
  const char *parts;     // per multi-edition "|", its parts as "number [start - end]" in seconds
};

QString partsText(const TMultiMKV &model) {
  QStringList editions;
  for (const TMultiEdition *edition : model.MultiEditions) {
    QStringList parts;
    for (const TSegmentPart *part : edition->Parts)
      parts << QStringLiteral("%1 [%2-%3]")
                   .arg(part->Number)
                   .arg(part->StartTime / 1000000000)
                   .arg(part->EndTime / 1000000000);
    editions << parts.join(QStringLiteral(", "));
  }
  return editions.join(QStringLiteral(" | "));
}

class EditionParts : public ::testing::TestWithParam<EditionPartsCase> {};

TEST_P(EditionParts, AreDerivedFromTheChapters) {
  TMultiMKV model(true);
  model.Chapters = buildSet(QLatin1String(GetParam().chapters));
  model.BuildPartsFromSegmentInfo();
  model.BuildMultiEditions();
  EXPECT_EQ(partsText(model), QLatin1String(GetParam().parts));
}

INSTANTIATE_TEST_SUITE_P(
    MultiMKV, EditionParts,
    ::testing::Values(EditionPartsCase{"gap", "Eo A@0-600 B@600-1200 C@1800-2400; Eo A@0-600",
                                       "1 [0-1200], 2 [1800-2400] | 1 [0-600]"},
                      EditionPartsCase{"reordered", "Eo A@600-1200 B@0-600; Eo A@0-600",
                                       // Out of order: the parts are numbered by their place on the timeline.
                                       "2 [600-1200], 1 [0-600] | 1 [0-600]"},
                      EditionPartsCase{"repeated", "Eo A@0-10 B@10-20 A@0-10 B@10-20; Eo A@0-10",
                                       // A chapter that starts where a repeated chapter starts opens a part.
                                       "1 [0-10], 2 [10-20], 1 [0-10], 2 [10-20] | 1 [0-10]"},
                      EditionPartsCase{"segment info",
                                       "Eo X@0-10 Y@20-30; Eo Y@20-30; Eoh S@0-10 T@10-20 U@20-30",
                                       "1 [0-10], 3 [20-30] | 3 [20-30]"}),
    [](const auto &info) {
      QString name = QLatin1String(info.param.name);
      return name.replace(u' ', u'_').toStdString();
    });

TEST_F(MultiMKVModelTest, SplitModeNeedsTwoPlayableOrderedEditionsAndNamesThemByTheirTitles) {
  TMultiMKV one(true);
  one.Chapters = buildSet(QStringLiteral("Eo A@0-10; E B@0"));
  EXPECT_FALSE(one.HasMultiEditions());

  TMultiMKV two(true);
  two.Chapters = buildSet(QStringLiteral("Eo A@0-10; Eo B@10-20"));
  two.Tags = std::make_unique<TMkTags>();
  TTagClass *tag = two.Tags->InsertTags(0)->InsertTag(0);
  tag->GetTargets()->InsertTarget(0, tkEditionUID, two.Chapters->GetEdition(1)->EditionUID);
  TSimpleTagClass *title = tag->InsertSimpleTag(1);
  title->Name = QStringLiteral("TITLE");
  title->Value = QStringLiteral("Second cut");
  ASSERT_TRUE(two.HasMultiEditions());
  two.BuildMultiEditions();
  ASSERT_EQ(two.EditionCount(), 2);
  EXPECT_EQ(two.GetEdition(0)->Name, two.Chapters->GetEdition(0)->EditionUID);  // no title: its UID
  EXPECT_EQ(two.GetEdition(1)->Name, QStringLiteral("Second cut"));
}

}  // namespace
}  // namespace quillon::test
