// The mux of a disc job on a disk that runs full while mkvmerge writes (another program fills it
// as the run begins): the run names the full disk and the room there once the cut-off file is
// gone, not only mkvmerge's "The drive may be full", and the file an earlier run made under the
// name is back byte for byte.
#include "model/base/ModelTexts.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/jobs/DiscMkvmergeRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quillon::test {
namespace {

class DiscMkvmergeRunTest : public QuillonHomeTest {
protected:
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    QuillonHomeTest::TearDown();
  }
};

TEST_F(DiscMkvmergeRunTest, AMuxOnADiskThatRunsFullNamesTheDiskAndGivesTheEarlierFileBack) {
  MatroskaFileOptions film;
  film.subtitleCount = 200;
  const QString source = makeMatroskaFile(homeFile(QStringLiteral("source.mkv")), film);
  const SmallFileSystem disk(homeFile(QStringLiteral("disk")), QFileInfo(source).size() * 3 + (1 << 20));
  if (!disk.mounted)
    GTEST_SKIP() << "no small file system can be mounted here";
  const QString output = disk.point + QStringLiteral("/Title.mkv");
  const QByteArray earlier = "the earlier run's film";
  writeFile(output, earlier);
  const QString options = homeFile(QStringLiteral("options.json"));
  writeFile(options, QJsonDocument(QJsonArray{QStringLiteral("--output"), output, source}).toJson());
  SetMKVToolNixFolder(writeDiskFillingTools(homeFile(QStringLiteral("tools")), disk.point, 4096));

  const TDiscMkvmergeRun run = RunDiscMkvmerge(options, output, {}, {});
  EXPECT_TRUE(run.Started);
  EXPECT_FALSE(run.Succeeded());
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.ErrorText, DiskFullText(output));
  EXPECT_EQ(run.RemovedFile, output);
  EXPECT_EQ(readFile(output), earlier);
}

}  // namespace
}  // namespace quillon::test
