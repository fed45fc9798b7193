// The shared disc-job helpers: the minimum play time, the QP files against goldens, a title's
// work folder made again with the earlier result kept aside, and the rules that remove a work
// folder after a mux.
#include "model/base/UnfinishedOutput.h"
#include "model/base/UnfinishedRuns.h"
#include "model/chapters/MatroskaChapters.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/jobs/DiscJobHelpers.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <csignal>

#include <unistd.h>

namespace quillon::test {
namespace {

class DiscJobHelpersTest : public DiscToolTest {};

// A chapter set with one edition per list of start times (top-level chapters), and one nested
// chapter that the QP file leaves out.
std::unique_ptr<TMkChapters> chaptersAt(const QList<QStringList> &editions) {
  auto chapters = std::make_unique<TMkChapters>();
  for (const QStringList &starts : editions) {
    TEditionEntry *edition = chapters->AddEdition(chapters->Count(), false, false, false, 0);
    for (const QString &start : starts) edition->AppendChapter()->SetStartText(start);
  }
  if (chapters->Count() > 0 && chapters->GetEdition(0)->Chapters.Count() > 0) {
    auto nested = std::make_unique<TChapterAtom>();
    nested->SetStartText("00:01:00.000000000");
    chapters->GetEdition(0)->GetChapter(0)->Chapters.Add(std::move(nested));
  }
  return chapters;
}

TEST_F(DiscJobHelpersTest, MinimumPlayTimeInNanoseconds) {
  EXPECT_EQ(MinPlayDurationNs(), 120000000000);
  Disc2mkvSettings().MinPlayDuration = 3 * 3600;
  EXPECT_EQ(MinPlayDurationNs(), int64_t(10800) * 1000000000);
}

TEST_F(DiscJobHelpersTest, QPFilesHoldChapterStartsAndCutTimesAsFrames) {
  struct Case {
    QString fps;
    QList<QStringList> chapters;
    QStringList cutTimes;
    bool meGUI;
    QByteArray x264;
  };
  const Case cases[] = {
      {"25", {{"00:00:00.000000000", "00:05:00.000000000"}}, {}, true, "0 I\n7500 I\n"},
      // A cut time at a chapter start gives one line; others are merged in time order; the
      // chapters of every edition count, each time once.
      {"25",
       {{"00:00:00.000000000", "00:05:00.000000000"}, {"00:05:00.000000000", "00:20:00.040000000"}},
       {"00:05:00.000000000", "00:02:30.000000000"},
       false,
       "0 I\n3750 I\n7500 I\n30001 I\n"},
      {"24000/1001", {{"00:00:00.000000000", "00:05:00.000000000"}}, {}, false, "0 I\n7193 I\n"},
      {"29,97", {}, {"01:00:00.000000000"}, false, "107892 I\n"},
      // Beyond 99 hours the order is the order of the times, not of the texts.
      {"25", {{"100:00:00.000000000", "99:00:00.000000000"}}, {}, false, "8910000 I\n9000000 I\n"},
  };
  int index = 0;
  for (const Case &c : cases) {
    const QString folder = work() + QString::number(index++);
    QDir().mkpath(folder);
    Disc2mkvSettings().Save_MeGUIFile = c.meGUI;
    const auto chapters = chaptersAt(c.chapters);
    QString error;
    ASSERT_TRUE(WriteQPFile(folder, c.fps, chapters.get(), c.cutTimes, error)) << error.toStdString();
    EXPECT_EQ(readFile(folder + "/QP_x264.txt"), c.x264) << c.fps.toStdString();
    EXPECT_EQ(QFile::exists(folder + "/QP_MeGUI.qpf"), c.meGUI);
    if (c.meGUI) {
      EXPECT_EQ(readFile(folder + "/QP_MeGUI.qpf"), QByteArray(c.x264).replace('I', 'K'));
    }
  }
}

TEST_F(DiscJobHelpersTest, QPFileRefusesATextThatIsNoTime) {
  QString error;
  QDir().mkpath(work());
  EXPECT_FALSE(WriteQPFile(work(), "25", nullptr, {"later"}, error));
  EXPECT_TRUE(error.contains("later"));
  EXPECT_FALSE(QFile::exists(work() + "/QP_x264.txt"));
  EXPECT_FALSE(WriteQPFile(homeFile("missing/folder"), "25", nullptr, {"00:00:01.000000000"}, error));
}

TEST_F(DiscJobHelpersTest, WorkFolderGoesOnlyWhenTheSettingsAndTheExitCodeAllowIt) {
  struct Case {
    int setting;  // 0 btFalse, 1 btTrue, 2 btUndetermined
    bool mkvInWorkFolder;
    int exitCode;
    bool removed;
  };
  const Case cases[] = {
      {0, false, 0, false}, {1, false, 0, true},   {1, false, 1, true},  {1, false, 2, false},
      {2, false, 0, true},  {2, false, 1, false},  {2, false, 2, false}, {1, true, 0, false},
      {2, true, 0, false},  {1, false, -1, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ShouldDeleteTempFolder(c.setting, c.mkvInWorkFolder, c.exitCode), c.removed)
        << c.setting << c.mkvInWorkFolder << c.exitCode;
    const QString folder = work() + "/00800";
    QDir().mkpath(folder + "/sub");
    writeFile(folder + "/sub/mtxOptions.json", "[]");
    Disc2mkvSettings().DeleteTempFolder = c.setting;
    Disc2mkvSettings().SaveMKV2TempDir = c.mkvInWorkFolder;
    EXPECT_EQ(DeleteTempFolder(folder, c.exitCode), c.removed);
    EXPECT_EQ(QDir(folder).exists(), !c.removed);
  }
}

// The files below a folder (hidden ones too) with their contents.
QMap<QString, QByteArray> filesBelow(const QString &folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(folder).relativeFilePath(path), readFile(path));
  }
  return files;
}

TEST_F(DiscJobHelpersTest, AWorkFolderMadeAgainKeepsTheEarlierResultAsideUntilTheNewRunHasOne) {
  const TWorkFolders folders(".test-work");
  const QString folder = work() + "/I1_T1";
  const QString earlier = work() + "/.I1_T1.earlier";
  EXPECT_EQ(EarlierWorkFolder(folder), earlier);
  QString first, second, third, error;
  ASSERT_TRUE(folders.Make(folder, true, first, error)) << error.toStdString();
  writeFile(folder + "/Title 1.mkv", "finished");
  const QMap<QString, QByteArray> finished = filesBelow(folder);

  // A new run works in a fresh folder; stopped, it gives the earlier result back as it was.
  ASSERT_TRUE(folders.Make(folder, true, second, error));
  EXPECT_NE(second, first);
  EXPECT_EQ(filesBelow(folder).keys(), QStringList{".test-work"});
  EXPECT_EQ(filesBelow(earlier), finished);
  writeFile(folder + "/Title 1.mkv", "cut off");
  EXPECT_FALSE(folders.RestoreEarlier(folder, first));  // not the run that holds the folder
  EXPECT_TRUE(folders.RestoreEarlier(folder, second));
  EXPECT_EQ(filesBelow(folder), finished);
  EXPECT_FALSE(QFileInfo::exists(earlier));
  EXPECT_FALSE(folders.RestoreEarlier(folder, first));  // nothing waits aside
  EXPECT_EQ(filesBelow(folder), finished);

  // Made again twice (a demux repeated before any mux): the second time the folder holds an
  // unfinished run, which goes; the finished result keeps waiting, and the first of the two
  // runs, given up late, leaves the second alone.
  ASSERT_TRUE(folders.Make(folder, true, second, error));
  writeFile(folder + "/VideoFile.m2v", "demuxed");
  ASSERT_TRUE(folders.Make(folder, true, third, error));
  EXPECT_EQ(filesBelow(folder).keys(), QStringList{".test-work"});
  EXPECT_EQ(filesBelow(earlier), finished);
  EXPECT_FALSE(folders.RestoreEarlier(folder, second));
  folders.DropEarlier(folder, second);
  EXPECT_EQ(filesBelow(earlier), finished);

  // A run that has its result lets the earlier one go, also when it removed its own folder.
  writeFile(folder + "/Title 1.mkv", "new");
  folders.DropEarlier(folder, third);
  EXPECT_FALSE(QFileInfo::exists(earlier));
  EXPECT_EQ(readFile(folder + "/Title 1.mkv"), "new");
  ASSERT_TRUE(folders.Make(folder, true, second, error));
  QDir(folder).removeRecursively();
  folders.DropEarlier(folder, second);
  EXPECT_FALSE(QFileInfo::exists(earlier));

  // Without keeping, the folder is made afresh at once.
  ASSERT_TRUE(folders.Make(folder, true, first, error));
  writeFile(folder + "/Title 1.mkv", "new");
  ASSERT_TRUE(folders.Make(folder, false, second, error));
  EXPECT_EQ(filesBelow(folder).keys(), QStringList{".test-work"});
  EXPECT_FALSE(QFileInfo::exists(earlier));

  // Folders the pipeline did not make are never touched: neither under the work folder's name
  // nor under the hidden one.
  writeFile(folder + "/Title 1.mkv", "new");
  QDir().mkpath(earlier);
  writeFile(earlier + "/notes.txt", "the user's");
  EXPECT_FALSE(folders.Make(folder, true, third, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readFile(folder + "/Title 1.mkv"), "new");
  EXPECT_FALSE(folders.RestoreEarlier(folder, second));
  EXPECT_EQ(readFile(folder + "/Title 1.mkv"), "new");
  folders.DropEarlier(folder, second);
  EXPECT_EQ(readFile(earlier + "/notes.txt"), "the user's");
  const QString foreign = work() + "/mine";
  QDir().mkpath(foreign);
  writeFile(foreign + "/keep.txt", "mine");
  EXPECT_FALSE(folders.Make(foreign, true, third, error));
  EXPECT_EQ(filesBelow(foreign).keys(), QStringList{"keep.txt"});
  EXPECT_FALSE(QFileInfo::exists(work() + "/.mine.earlier"));
}

// A program killed while a run filled a title's folder again (kill -9, a crash) and mkvmerge
// wrote the title's file in it: the next start gives back the folder of the earlier run with its
// file, as a stop would have.
TEST(DiscJobHelpersDeathTest, AStartAfterAKillGivesBackTheEarlierWorkFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const TWorkFolders folders(".test-work");
  const QString folder = shared.filePath("I1_T1");
  const QString records = shared.filePath("records");
  QMap<QString, QByteArray> finished;
  if (shared.inTest()) {
    QString run, error;
    ASSERT_TRUE(folders.Make(folder, true, run, error)) << error.toStdString();
    writeFile(folder + "/Title 1.mkv", "finished");
    finished = filesBelow(folder);
  }
  EXPECT_EXIT(
      {
        SetUnfinishedRunsFolder(records);
        QString run;
        QString error;
        if (folders.Make(folder, true, run, error)) {
          TUnfinishedOutput mux(folder + "/Title 1.mkv");
          writeFile(folder + "/Title 1.mkv", "cut off");
          ::raise(SIGKILL);
        }
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(readFile(folder + "/Title 1.mkv"), "cut off");
  EXPECT_EQ(filesBelow(EarlierWorkFolder(folder)), finished);

  SetUnfinishedRunsFolder(records);
  EXPECT_EQ(RecoverUnfinishedRuns(), QStringList());
  SetUnfinishedRunsFolder(QString());
  EXPECT_EQ(filesBelow(folder), finished);
  EXPECT_FALSE(QFileInfo::exists(EarlierWorkFolder(folder)));
  EXPECT_EQ(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
}  // namespace quillon::test
