// The worker with real mkvmerge and mkvpropedit: a multi-edition file split into one file per
// edition and into its parts, a folder joined into one file; and, with a stand-in mkvmerge,
// its failure report and a stop while it runs.
#include "model/base/ModelTexts.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/mkvtools/multimkv/MultiMKV.h"
#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"
#include "services/mkvtools/multimkv/MultiMKVWorker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QTimer>

namespace quillon::test {
namespace {

struct JobRecord {
  QStringList log;
  QString output;
  bool ended = false;
  int exitCode = -2;
  bool stopped = false;
  QString errorText;
};

// Runs a job on its thread and collects what reaches the main thread, as the page gets it.
JobRecord runJob(TMultiMKVJob job, const std::function<void(TMT_MultiMKVThread &)> &whileRunning = {}) {
  JobRecord record;
  TMT_MultiMKVThread worker(std::move(job));
  QObject receiver;
  QEventLoop loop;
  QObject::connect(
      &worker, &TMT_MultiMKVThread::logLine, &receiver,
      [&](const QString &text, bool replace) {
        if (replace && !record.log.isEmpty())
          record.log.last() = text;
        else
          record.log << text;
      },
      Qt::QueuedConnection);
  QObject::connect(
      &worker, &TMT_MultiMKVThread::outputReceived, &receiver,
      [&](const QString &text) { record.output += text; }, Qt::QueuedConnection);
  QObject::connect(
      &worker, &TMT_MultiMKVThread::JobEnded, &receiver,
      [&](TJobOutcome outcome) {
        record.ended = true;
        record.stopped = outcome == TJobOutcome::Stopped;
        if (!worker.Job().Split) {
          record.exitCode = worker.ExitCode();
          record.errorText = worker.ErrorText();
        }
        loop.quit();
      },
      Qt::QueuedConnection);
  worker.start();
  if (whileRunning)
    whileRunning(worker);
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  loop.exec();
  worker.wait();
  return record;
}

// "start name" of each chapter with its hidden flag, from mkvextract.
QString timeline(const QString &file) {
  return dumpSet(*extractChapters(file));
}

// The Matroska files of a folder, hidden ones too, with their bytes.
QMap<QString, QByteArray> matroskaFiles(const QString &folder) {
  QMap<QString, QByteArray> files;
  for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
    if (file.fileName().contains(QStringLiteral(".mkv")))
      files.insert(file.fileName(), readFile(file.absoluteFilePath()));
  return files;
}

// The first numbered file of a split of Movie.mkv, under whatever name the run chose for it.
QStringList firstPartFiles(const QString &folder) {
  return QDir(folder).entryList({QStringLiteral("*Movie*-001.mkv")}, QDir::Files | QDir::Hidden);
}

class MultiMKVWorkerTest : public MultiMKVTest {
protected:
  void TearDown() override {
    SetMKVToolNixFolder(QString());
    MultiMKVTest::TearDown();
  }
  // Uses a stand-in mkvmerge for this test.
  FakeTool fakeMkvmerge(const FakeToolOptions &options) {
    const QString folder = homeFile(QStringLiteral("tools"));
    QDir().mkpath(folder);
    FakeTool tool = writeFakeTool(folder, QStringLiteral("mkvmerge"), options);
    SetMKVToolNixFolder(folder);
    return tool;
  }
  // A film of three parts of ten seconds with an edition of hidden part chapters for each list
  // of parts, as the create mode writes it.
  QString makeMultiEditionFilm(const std::vector<std::vector<int>> &editions) {
    const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"),
                                  withChapters(QStringLiteral("E One@0 Two@10 Three@20")));
    TMultiMKV create(false);
    EXPECT_TRUE(create.Load(film));
    for (const std::vector<int> &parts : editions) {
      TMultiEdition *edition = create.AddMultiEdition();
      for (int part : parts) edition->Parts.append(create.GetPart(part));
    }
    create.ChapterOption = TMultiMKV::coHidden;
    EXPECT_TRUE(create.WriteToFile(QString())) << create.ErrorText.toStdString();
    return film;
  }
};

TEST_F(MultiMKVWorkerTest, AMultiEditionFileIsSplitIntoOneFilePerEditionAndIntoItsParts) {
  // A film of three parts gets three editions of hidden part chapters.
  const QString film = makeMultiEditionFilm({{0, 1, 2}, {2, 0}, {1, 2}});

  TMultiMKV split(true);
  ASSERT_TRUE(split.Load(film)) << split.ErrorText.toStdString();
  ASSERT_FALSE(split.NoMultiEditions);
  ASSERT_EQ(split.EditionCount(), 3);
  ASSERT_TRUE(split.PrepareSplit()) << split.ErrorText.toStdString();
  EXPECT_EQ(split.GetEdition(0)->Status, ssChaptersInRun);
  EXPECT_EQ(split.GetEdition(1)->Status, ssJoinPartFiles);
  EXPECT_EQ(split.GetEdition(2)->Status, ssChaptersAfter);

  TMultiMKVJob job{true, QString(), split.BaseName, split.SplitOption, split.SplitJob()};
  const JobRecord editions = runJob(job);
  ASSERT_TRUE(editions.ended);
  EXPECT_FALSE(editions.stopped);
  EXPECT_EQ(editions.log.count(MultiMKVLogText(lcEditionExtracted)), 3)
      << editions.log.join('\n').toStdString();
  EXPECT_FALSE(editions.log.join('\n').contains(MultiMKVLogText(lcFileNotCreated)));

  const QString one = home() + QStringLiteral("/1/Movie.mkv");
  const QString two = home() + QStringLiteral("/2/Movie.mkv");
  const QString three = home() + QStringLiteral("/3/Movie.mkv");
  EXPECT_NEAR(durationSeconds(one), 29.5, 0.6);
  EXPECT_NEAR(durationSeconds(two), 19.5, 0.6);
  EXPECT_NEAR(durationSeconds(three), 19.5, 0.6);
  // Each file carries its edition's chapters on its own timeline, hidden as they were.
  EXPECT_EQ(timeline(one), "E1\n  1.1 0 One h\n  1.2 10 Two h\n  1.3 20 Three h\n");
  EXPECT_EQ(timeline(two), "E1\n  1.1 0 Three h\n  1.2 9.5 One h\n");
  EXPECT_EQ(timeline(three), "E1\n  1.1 0 Two h\n  1.2 10 Three h\n");

  // The parts, each once, named by their numbers.
  split.SplitOption = TMultiMKV::soPartsOnce;
  ASSERT_TRUE(split.PrepareSplit());
  const JobRecord parts = runJob({true, QString(), split.BaseName, split.SplitOption, split.SplitJob()});
  ASSERT_TRUE(parts.ended);
  EXPECT_EQ(parts.log.count(MultiMKVLogText(lcSegmentsExtracted)), 1) << parts.log.join('\n').toStdString();
  EXPECT_NEAR(durationSeconds(home() + QStringLiteral("/1/1.mkv")), 10, 0.6);
  EXPECT_NEAR(durationSeconds(home() + QStringLiteral("/1/2.mkv")), 10, 0.6);
  EXPECT_NEAR(durationSeconds(home() + QStringLiteral("/1/3.mkv")), 9.5, 0.6);
  EXPECT_EQ(QDir(home() + QStringLiteral("/2")).entryList({"?.mkv"}, QDir::Files), QStringList());
}

TEST_F(MultiMKVWorkerTest, AFolderIsJoinedIntoOneFileOfTheSummedDuration) {
  const QString folder = homeFile(QStringLiteral("join"));
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("a.mkv"), lasting(10, true));
  makeFilm(folder, QStringLiteral("b.mkv"), lasting(5, true));
  // Neither an earlier result, nor tags beside a film, nor a subtitle file joins.
  QFile::copy(folder + QStringLiteral("/a.mkv"), folder + QStringLiteral("/a_Final.mkv"));
  makeFilm(folder, QStringLiteral("subs.mks"), lasting(3));
  writeFile(folder + QStringLiteral("/Movie.mkv.tags.xml"), "<Tags/>");

  const QStringList files = MatroskaFilesToJoin(folder);
  ASSERT_EQ(files.size(), 2);
  QString output, error;
  ASSERT_TRUE(TMultiMKV::WriteJoinOptions(files, output, error)) << error.toStdString();
  TMultiMKVJob job;
  job.JoinFolder = folder + QLatin1Char('/');
  const JobRecord joined = runJob(job);
  ASSERT_TRUE(joined.ended);
  EXPECT_EQ(joined.exitCode, 0) << joined.output.toStdString();
  EXPECT_FALSE(joined.stopped);
  // mkvmerge's progress lines end in CR; while it ran, the last of them was the progress.
  const qsizetype done = joined.output.indexOf(QStringLiteral("Progress: 100%\r"));
  ASSERT_GE(done, 0) << joined.output.toStdString();
  EXPECT_EQ(MkvmergeProgress(joined.output.left(done + 15)), QStringLiteral("Progress: 100%"));
  EXPECT_NEAR(durationSeconds(output), 10 + 5, 0.1);
  // mkvmerge made a chapter for each joined file.
  EXPECT_EQ(extractChapters(output)->CountChapters(0, true), 2);
}

TEST_F(MultiMKVWorkerTest, AFailingRunIsLoggedWithMkvmergesErrorAndTheNextEditionFollows) {
  FakeToolOptions failing;
  failing.stdoutText = "Progress: 10%\r";
  failing.stderrText = "Error: The file is broken.\n";
  failing.exitCode = 2;
  fakeMkvmerge(failing);
  TMultiMKVJob job;
  job.Split = true;
  job.BaseName = QStringLiteral("Movie.mkv");
  job.Editions = {{1, home() + QStringLiteral("/1/"), ssChaptersInRun, QStringLiteral("1"), {}},
                  {2, home() + QStringLiteral("/2/"), ssChaptersInRun, QString(), {}}};
  const JobRecord record = runJob(job);
  ASSERT_TRUE(record.ended);
  EXPECT_EQ(record.log, QStringList({MultiMKVLogText(lcProcessEdition, QStringLiteral(" 1\nSplit map: 1")),
                                     MultiMKVLogText(lcSplittingStart), MultiMKVLogText(lcFileNotCreated),
                                     QStringLiteral("Error: The file is broken."),
                                     MultiMKVLogText(lcProcessEdition, QStringLiteral(" 2\nSplit map: "))}));

  TMultiMKVJob join;
  join.JoinFolder = home() + QLatin1Char('/');
  const JobRecord joined = runJob(join);
  EXPECT_EQ(joined.exitCode, 2);
  EXPECT_EQ(joined.errorText, QStringLiteral("Error: The file is broken."));
}

TEST_F(MultiMKVWorkerTest, AStopEndsTheRunningMkvmergeAndTheJob) {
  const QString started = homeFile(QStringLiteral("started"));
  FakeToolOptions slow;
  slow.stdoutText = "Progress: 1%\r";
  slow.sleepMilliseconds = kStoppedToolSeconds * 1000;
  slow.createFile = started;
  fakeMkvmerge(slow);
  TMultiMKVJob job;
  job.JoinFolder = home() + QLatin1Char('/');
  const JobRecord record = runJob(job, [&](TMT_MultiMKVThread &worker) {
    ASSERT_TRUE(waitForFile(started));
    worker.RequestStop();
  });
  EXPECT_TRUE(record.ended);
  EXPECT_TRUE(record.stopped);  // mkvmerge would sleep for an hour
}

// A split that ends half-way while the real mkvmerge writes leaves no cut-off file under any
// name mkvmerge was writing, its numbered part files included, and what the earlier split of
// the same editions left in the folder is as it was, byte for byte. It ends by a stop (mkvmerge
// crawling as on a slow share) or by a failure (the disk is full: mkvmerge's writes fail).
TEST_F(MultiMKVWorkerTest, ASplitEndedHalfWayLeavesNoCutOffFileAndGivesBackTheEarlierResults) {
  const QString film = makeMultiEditionFilm({{0, 1, 2}, {2, 0}});
  const QString crawling = homeFile(QStringLiteral("crawling"));
  const QString launched = homeFile(QStringLiteral("launched"));
  const QString mark = homeFile(QStringLiteral("muxing"));
  writeCrawlingMkvmerge(crawling, MKVmergePath(), mark);
  // Behind a launcher that a stop ends at once while mkvmerge, which ignores SIGTERM, writes on.
  writeCrawlingMkvmerge(launched, MKVmergePath(), mark, Launcher::OutlivedByTheProgram);
  enum Ending { Stop, StopLauncher, DiskFull };
  const struct {
    const char *name;
    int splitOption;
    int edition;  // the one edition split
    Ending ending;
  } cases[] = {
      {"the parts of the film, stopped", TMultiMKV::soPartsOnce, 0, Stop},
      {"the parts of the film, stopped behind a launcher", TMultiMKV::soPartsOnce, 0, StopLauncher},
      {"the parts of the film, disk full", TMultiMKV::soPartsOnce, 0, DiskFull},
      {"an edition of parts out of order, stopped", TMultiMKV::soEditions, 1, Stop},
      {"an edition of parts out of order, disk full", TMultiMKV::soEditions, 1, DiskFull},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TMultiMKV split(true);
    ASSERT_TRUE(split.Load(film)) << split.ErrorText.toStdString();
    for (int e = 0; e < split.EditionCount(); ++e) split.GetEdition(e)->Selected = e == c.edition;
    split.SplitOption = c.splitOption;
    const QString folder = home() + QStringLiteral("/%1/").arg(c.edition + 1);

    SetMKVToolNixFolder(QString());
    ASSERT_TRUE(split.PrepareSplit()) << split.ErrorText.toStdString();
    const JobRecord earlier = runJob({true, QString(), split.BaseName, split.SplitOption, split.SplitJob()});
    ASSERT_TRUE(earlier.ended);
    const QMap<QString, QByteArray> before = matroskaFiles(folder);
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(split.PrepareSplit()) << split.ErrorText.toStdString();
    const TMultiMKVJob job{true, QString(), split.BaseName, split.SplitOption, split.SplitJob()};
    JobRecord ended;
    if (c.ending != DiskFull) {
      const QString tools = c.ending == Stop ? crawling : launched;
      SetMKVToolNixFolder(tools);
      const QString tracedIdFile = tools + u'/' + TracedProgramIdFile;
      QFile::remove(mark);
      QFile::remove(tracedIdFile);
      ended = runJob(job, [&](TMT_MultiMKVThread &worker) {
        // mkvmerge has begun its first numbered file when the stop comes, and its process id is
        // noted (strace holds that write back too).
        ASSERT_TRUE(waitForFile(mark));
        ASSERT_TRUE(waitUntil(
            [&] { return !firstPartFiles(folder).isEmpty() && QFileInfo(tracedIdFile).size() > 0; }));
        worker.RequestStop();
      });
      EXPECT_TRUE(ended.stopped);
      // Nothing writes into the folder any more once the job has ended; whatever mkvmerge would
      // still have written has landed when the folder is looked at.
      const qint64 traced = readFile(tracedIdFile).trimmed().toLongLong();
      EXPECT_TRUE(processEnded(traced)) << "mkvmerge outlived the job";
      ASSERT_TRUE(waitForProcessEnd(traced));
    } else {
      // Each part file is larger than this.
      const FileSizeLimit full(3000);
      ended = runJob(job);
      EXPECT_TRUE(ended.log.contains(MultiMKVLogText(lcFileNotCreated)))
          << ended.log.join('\n').toStdString();
    }
    EXPECT_TRUE(ended.ended);
    EXPECT_EQ(matroskaFiles(folder).keys(), before.keys());
    EXPECT_TRUE(matroskaFiles(folder) == before) << "an earlier result changed";
  }
}

// A join and a split of an edition on a disk that runs full while mkvmerge writes (another
// program fills it as the run begins): the failure names the full disk and the room there once
// the cut-off file is gone, not only mkvmerge's "The drive may be full", and no cut-off file is
// left.
TEST_F(MultiMKVWorkerTest, ARunOnADiskThatRunsFullNamesTheDiskAndLeavesNoCutOffFile) {
  const QString film = makeMultiEditionFilm({{0, 1, 2}, {2, 0}});
  const SmallFileSystem disk(homeFile(QStringLiteral("disk")), QFileInfo(film).size() * 3 + (1 << 20));
  if (!disk.mounted)
    GTEST_SKIP() << "no small file system can be mounted here";
  const QString tools = writeDiskFillingTools(homeFile(QStringLiteral("tools")), disk.point, 4096);
  const QString filler = disk.point + QStringLiteral("/filler");
  // The start of the message, up to the room it names.
  const auto fullDiskOf = [](const QString &file) {
    const QString text = GetMdlText(Mdl::DiskFullWhileWriting).arg(QDir::toNativeSeparators(file));
    return text.left(text.indexOf(QStringLiteral("%2")));
  };

  // The join of a folder on the disk.
  const QString folder = disk.point + QStringLiteral("/join");
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("a.mkv"), lasting(10, true));
  makeFilm(folder, QStringLiteral("b.mkv"), lasting(5, true));
  QString output, error;
  ASSERT_TRUE(TMultiMKV::WriteJoinOptions(MatroskaFilesToJoin(folder), output, error)) << error.toStdString();
  SetMKVToolNixFolder(tools);
  TMultiMKVJob join;
  join.JoinFolder = folder + QLatin1Char('/');
  const JobRecord joined = runJob(join);
  ASSERT_TRUE(joined.ended);
  EXPECT_EQ(joined.exitCode, 2) << joined.output.toStdString();
  EXPECT_EQ(joined.errorText, DiskFullText(output));
  EXPECT_FALSE(QFileInfo::exists(output));

  // The split of an edition of a film on the disk into a file of its own.
  QFile::remove(filler);
  SetMKVToolNixFolder(QString());
  const QString onDisk = disk.point + QStringLiteral("/Movie.mkv");
  ASSERT_TRUE(QFile::copy(film, onDisk));
  TMultiMKV split(true);
  ASSERT_TRUE(split.Load(onDisk)) << split.ErrorText.toStdString();
  for (int e = 0; e < split.EditionCount(); ++e) split.GetEdition(e)->Selected = e == 0;
  split.SplitOption = TMultiMKV::soEditions;
  ASSERT_TRUE(split.PrepareSplit()) << split.ErrorText.toStdString();
  SetMKVToolNixFolder(tools);
  const JobRecord ended = runJob({true, QString(), split.BaseName, split.SplitOption, split.SplitJob()});
  ASSERT_TRUE(ended.ended);
  const QString edition = disk.point + QStringLiteral("/1/Movie.mkv");
  EXPECT_TRUE(ended.log.contains(MultiMKVLogText(lcFileNotCreated))) << ended.log.join('\n').toStdString();
  EXPECT_EQ(ended.log.filter(fullDiskOf(edition)).size(), 1) << ended.log.join('\n').toStdString();
  EXPECT_FALSE(QFileInfo::exists(edition));
}

// A split writes its part files under names no file has and renames or joins them: files of
// the user's that merely have the names mkvmerge gives the parts ("Movie-001.mkv", or the
// source's own name for the one part of a part extraction) stay as they are, and the question
// before the run names only the files the run replaces.
TEST_F(MultiMKVWorkerTest, ASplitNeverReplacesAFileThatOnlyHasAPartFilesName) {
  const QString film = makeMultiEditionFilm({{0, 1, 2}, {2, 0}, {1}});
  const struct {
    const char *name;
    int splitOption;
    int edition;
    QStringList results;  // in the edition's folder
  } cases[] = {
      {"the parts of the film", TMultiMKV::soPartsOnce, 0, {"1.mkv", "2.mkv", "3.mkv"}},
      {"an edition of parts out of order", TMultiMKV::soEditions, 1, {"Movie.mkv"}},
      {"the one part of an edition", TMultiMKV::soAllParts, 2, {"2.mkv"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TMultiMKV split(true);
    ASSERT_TRUE(split.Load(film)) << split.ErrorText.toStdString();
    for (int e = 0; e < split.EditionCount(); ++e) split.GetEdition(e)->Selected = e == c.edition;
    split.SplitOption = c.splitOption;
    ASSERT_TRUE(split.PrepareSplit()) << split.ErrorText.toStdString();
    const QString folder = home() + QStringLiteral("/%1/").arg(c.edition + 1);
    // The user's own files, named as mkvmerge would name the part files.
    QMap<QString, QByteArray> users;
    for (const QString &name : {QStringLiteral("Movie-001.mkv"), QStringLiteral("Movie-002.mkv")})
      users.insert(name, "the user's " + name.toUtf8());
    if (c.splitOption != TMultiMKV::soEditions)
      users.insert(QStringLiteral("Movie.mkv"), "the user's Movie.mkv");
    for (auto user = users.cbegin(); user != users.cend(); ++user)
      writeFile(folder + user.key(), user.value());

    const TMultiMKVJob job{true, QString(), split.BaseName, split.SplitOption, split.SplitJob()};
    EXPECT_EQ(ExistingSplitOutputs(job.Editions, job.BaseName), QStringList());
    const JobRecord record = runJob(job);
    ASSERT_TRUE(record.ended);
    EXPECT_FALSE(record.log.join('\n').contains(MultiMKVLogText(lcFileNotCreated)))
        << record.log.join('\n').toStdString();
    for (auto user = users.cbegin(); user != users.cend(); ++user)
      EXPECT_EQ(readFile(folder + user.key()), user.value()) << user.key().toStdString();
    for (const QString &result : c.results)
      EXPECT_GT(durationSeconds(folder + result), 9) << result.toStdString();
    // Nothing of the run is left under another name.
    QStringList expected = users.keys() + c.results;
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.mkv")}, QDir::Files | QDir::Hidden, QDir::Name),
              expected);
  }
}

}  // namespace
}  // namespace quillon::test
