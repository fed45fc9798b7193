// Runs cut short by a kill: the next start gives back the result a killed run was replacing and
// takes away what it left under the name, leaves the runs of programs that still run alone and
// names both places when it cannot put a result back.
#include "model/base/UnfinishedOutput.h"
#include "model/base/UnfinishedRuns.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <unistd.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Keeps the records in `folder` for the scope.
class RecordsIn {
public:
  explicit RecordsIn(const QString &folder) { SetUnfinishedRunsFolder(folder); }
  ~RecordsIn() { SetUnfinishedRunsFolder(QString()); }
};

QStringList entriesOf(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Kills a copy of the running test in the middle of a run that writes `file`: the run has
// moved the earlier file aside and written part of its own, and stops nothing.
void killInTheMiddleOfARun(const QString &records, const QString &file) {
  EXPECT_EXIT(
      {
        SetUnfinishedRunsFolder(records);
        TUnfinishedOutput output(file);
        writeFile(file, "cut off");
        ::raise(SIGKILL);
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGKILL), "");
}

}  // namespace

TEST(UnfinishedRunsDeathTest, AStartAfterAKillGivesBackTheEarlierFileAndTakesAwayTheCutOffOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const struct {
    const char *name;
    QByteArray earlier;  // empty: the run wrote the name for the first time
  } cases[] = {{"replacing an earlier result", "finished earlier"}, {"a first run", ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = shared.filePath(QString::fromLatin1(c.name));
    const QString records = shared.filePath(QStringLiteral("records"));
    const QString film = folder + QStringLiteral("/Film.mkv");
    if (shared.inTest()) {
      QDir().mkpath(folder);
      if (!c.earlier.isEmpty())
        writeFile(film, c.earlier);
    }
    killInTheMiddleOfARun(records, film);
    // What the kill left: a cut-off file under the final name, the earlier one hidden beside it.
    EXPECT_EQ(readFile(film), "cut off");
    EXPECT_EQ(entriesOf(folder).size(), c.earlier.isEmpty() ? 1 : 2);

    const RecordsIn kept(records);
    EXPECT_EQ(RecoverUnfinishedRuns(), QStringList());
    if (c.earlier.isEmpty()) {
      EXPECT_EQ(entriesOf(folder), QStringList());
    } else {
      EXPECT_EQ(entriesOf(folder), QStringList{"Film.mkv"});
      EXPECT_EQ(readFile(film), c.earlier);
    }
    EXPECT_EQ(entriesOf(records), QStringList());
  }
}

// The earlier result cannot be put back while something the start cannot remove holds its
// name: both places are named, and the record stays for a later start, which succeeds once the
// way is free.
TEST(UnfinishedRunsDeathTest, AResultThatCannotBePutBackIsNamedWithWhereItWaits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const KilledCopyFolder shared;
  const QString records = shared.filePath(QStringLiteral("records"));
  const QString film = shared.filePath(QStringLiteral("Film.mkv"));
  const QString earlier = shared.filePath(QStringLiteral(".Film.mkv.earlier"));
  if (shared.inTest())
    writeFile(film, "finished earlier");
  killInTheMiddleOfARun(records, film);
  ASSERT_TRUE(QFile::remove(film));
  ASSERT_TRUE(QDir().mkpath(film + QStringLiteral("/in the way")));

  const RecordsIn kept(records);
  const QStringList problems = RecoverUnfinishedRuns();
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].contains(film)) << problems[0].toStdString();
  EXPECT_TRUE(problems[0].contains(earlier)) << problems[0].toStdString();
  EXPECT_EQ(readFile(earlier), "finished earlier");
  EXPECT_EQ(entriesOf(records).size(), 1);

  ASSERT_TRUE(QDir(film).removeRecursively());
  EXPECT_EQ(RecoverUnfinishedRuns(), QStringList());
  EXPECT_EQ(readFile(film), "finished earlier");
  EXPECT_FALSE(QFileInfo::exists(earlier));
  EXPECT_EQ(entriesOf(records), QStringList());
}

class UnfinishedRunsTest : public QuillonHomeTest {};

// A run of this program is its own to settle; so is one of another program that still runs. A
// record whose process id now belongs to another program is a killed run's, and so settled; one
// that cannot be read goes.
TEST_F(UnfinishedRunsTest, OnlyTheRunsOfProgramsThatAreGoneAreSettled) {
  const QString records = homeFile(QStringLiteral("records"));
  const QString film = homeFile(QStringLiteral("Film.mkv"));
  writeFile(film, "finished earlier");
  const RecordsIn kept(records);
  TUnfinishedOutput output(film);
  writeFile(film, "being written");
  ASSERT_EQ(entriesOf(records).size(), 1);
  EXPECT_EQ(RecoverUnfinishedRuns(), QStringList());
  EXPECT_EQ(readFile(film), "being written");
  EXPECT_EQ(entriesOf(records).size(), 1);

  // The same record under the id of the program that runs these tests: its start does not match.
  const QString name = entriesOf(records).first();
  const QString reused = QString::number(::getppid()) + name.mid(name.indexOf(u'-'));
  ASSERT_TRUE(QFile::rename(QDir(records).filePath(name), QDir(records).filePath(reused)));
  writeFile(QDir(records).filePath(QStringLiteral("1-unreadable.run")), "{ not a record");
  EXPECT_EQ(RecoverUnfinishedRuns(), QStringList());
  EXPECT_EQ(readFile(film), "finished earlier");
  EXPECT_EQ(entriesOf(records), QStringList());
  EXPECT_EQ(entriesOf(home()), QStringList({"Film.mkv", "records"}));
}

// A run that settles itself leaves no record, whichever way it ends.
TEST_F(UnfinishedRunsTest, ASettledRunLeavesNoRecord) {
  const QString records = homeFile(QStringLiteral("records"));
  const RecordsIn kept(records);
  for (const bool done : {true, false}) {
    SCOPED_TRACE(done ? "kept" : "removed");
    for (const bool earlier : {true, false}) {
      const QString film = homeFile(QStringLiteral("Film.mkv"));
      QFile::remove(film);
      if (earlier)
        writeFile(film, "finished earlier");
      TUnfinishedOutput output(film);
      EXPECT_EQ(entriesOf(records).size(), 1);
      writeFile(film, "new");
      if (done)
        output.Keep();
      else
        output.Remove();
      EXPECT_EQ(entriesOf(records), QStringList());
    }
  }
}
