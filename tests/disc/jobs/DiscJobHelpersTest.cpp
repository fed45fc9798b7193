// The shared disc-job helpers: the minimum play time, the QP files against goldens and the
// rules that remove a work folder after a mux.
#include "disc/DiscTestSupport.h"
#include "disc/jobs/DiscJobHelpers.h"
#include "model/chapters/MatroskaChapters.h"

#include <QFile>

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

}  // namespace
}  // namespace quillon::test
