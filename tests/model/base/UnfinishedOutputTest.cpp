// The output of an outside program while it runs: how a run that ends well, is stopped, fails
// or is cut short by an exception leaves the final name and a file an earlier run left there.
#include "model/base/UnfinishedOutput.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quillon;

namespace {

QByteArray contentOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeContent(const QString &path, const QByteArray &content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace

TEST(UnfinishedOutput, TheEarlierFileGoesOnlyWhenARunPutsANewOneInItsPlace) {
  enum End { Kept, Removed, Abandoned };
  struct Case {
    const char *name;
    bool earlier;  // a file of an earlier run lies under the final name
    bool written;  // the run wrote the final name (cut off or whole)
    End end;
    QByteArray left;  // what the final name holds afterwards
    bool removed;     // Remove() reports a removed file
  };
  const Case cases[] = {
      {"done, replacing", true, true, Kept, "new", false},
      {"done, first", false, true, Kept, "new", false},
      {"done without writing the name (split parts)", true, false, Kept, "old", false},
      {"stopped half-way", true, true, Removed, "old", true},
      {"stopped half-way, first", false, true, Removed, "<none>", true},
      {"failed before writing", true, false, Removed, "old", false},
      {"cut short by an exception", true, true, Abandoned, "old", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("Movie_Final.mkv");
    if (c.earlier)
      writeContent(file, "old");
    {
      TUnfinishedOutput output(file);
      // While the run goes on, the earlier file waits under a hidden name beside it.
      EXPECT_FALSE(QFile::exists(file));
      EXPECT_EQ(QFile::exists(output.Earlier()), c.earlier);
      if (c.written)
        writeContent(file, "new");
      if (c.end == Kept) {
        output.Keep();
      } else if (c.end == Removed) {
        EXPECT_EQ(output.Remove(), c.removed);
      }
    }
    EXPECT_EQ(contentOf(file), c.left);
    // Nothing is left behind beside it.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, c.left == "<none>" ? QStringList() : QStringList{"Movie_Final.mkv"});
  }
}

TEST(UnfinishedOutput, AHiddenNameInUseIsNeverTaken) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("a.mkv");
  writeContent(file, "old");
  writeContent(dir.filePath(".a.mkv.earlier"), "the user's");
  TUnfinishedOutput output(file);
  EXPECT_EQ(output.Earlier(), dir.filePath(".a.mkv.earlier2"));
  writeContent(file, "cut");
  EXPECT_TRUE(output.Remove());
  EXPECT_EQ(contentOf(file), "old");
  EXPECT_EQ(contentOf(dir.filePath(".a.mkv.earlier")), "the user's");
}
