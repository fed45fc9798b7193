// The DGIndexNV stand-in as the cut-and-join panel meets it: progress read from its lines and
// an index file that the chapter import reads as key frames.
#include "headless/import/ChapterImport.h"
#include "model/base/TextFiles.h"
#include "model/chapters/SimpleChapters.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/tools/DGIndexNV.h"

namespace quillon::test {
namespace {

class DGIndexNVTest : public DiscToolTest {};

TEST(DGIndexNVProgress, TheLastLineWithProjectCountingAsZero) {
  EXPECT_EQ(DGIndexNVProgress("Project\n"), "0");
  EXPECT_EQ(DGIndexNVProgress("Project\r\n10\r\n20\r\n"), "20");
  // A lone carriage return ends a line too, so progress that overwrites itself on the console is
  // still read as separate values.
  EXPECT_EQ(DGIndexNVProgress("Project\n30\r40\r"), "40");
  EXPECT_EQ(DGIndexNVProgress(""), "0");
}

TEST_F(DGIndexNVTest, TheStandInPrintsProgressAndWritesAnIndexOfKeyFrames) {
  const QString program = install("DGIndexNV");
  TDGIndexNV::SetFolder(tools());
  ASSERT_TRUE(TDGIndexNV::Program().exists);
  EXPECT_EQ(TDGIndexNV::Program().path, program);
  const QString index = work() + "/DGIndexNV.dgi";
  const QStringList arguments{"-i", "/dvd/VTS_01_1.VOB,/dvd/VTS_01_2.VOB", "-o", index, "-h"};
  QByteArray output;
  ASSERT_EQ(runProgram(program, arguments, &output), 0);
  // Both VOB paths must arrive as one argument, joined by a comma.
  EXPECT_EQ(discFakeCalls(program), QList<QStringList>{arguments});
  EXPECT_TRUE(output.startsWith("Project\n"));
  EXPECT_EQ(DGIndexNVProgress(ConsoleText(output)), "100");

  QString error;
  TSimpleChaps keyFrames;
  keyFrames.FileName = index;
  keyFrames.FileExt = ".dgi";
  keyFrames.Text = ReadTextFile(index, error);
  TLoadSystem loader;
  ASSERT_EQ(loader.RecognizeTextFormat(keyFrames), 0);
  ASSERT_EQ(loader.LoadDGIndexNVFile(keyFrames), 0);
  ASSERT_EQ(keyFrames.Count(), 3);
  // 250 / 25 = 10 seconds; the 64-bit factor is needed because 10,000,000,000 ns does not fit into
  // 32 bits.
  EXPECT_EQ(keyFrames.GetChapter(1)->StartNs, int64_t(10) * 1000000000);  // frame 250 at 25 fps
}

}  // namespace
}  // namespace quillon::test
