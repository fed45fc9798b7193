// The analysis worker: a folder read on its thread with the end reported on the main thread,
// and a stop while a slow mkvmerge runs, after which the page may let go of the analysis at
// once (the worker keeps it alive and ends soon).
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/mkvtools/menu/MatroskaLinking.h"
#include "services/mkvtools/menu/MenuLinkingTestSupport.h"
#include "services/mkvtools/menu/MenuWorker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace quillon::test {
namespace {

using MenuWorker = MenuLinkingTest;

TEST_F(MenuWorker, AFolderIsAnalysedOnTheWorkerAndTheEndArrivesOnTheMainThread) {
  const QString folder = makeThreeFilms();
  auto linking = std::make_shared<TMatroskaLinking>(lmMediumMenu);
  TMenuJob job;
  job.SourceFolder = folder;
  TMenuThread worker(linking, job);
  QEventLoop loop;
  bool success = false;
  bool onMainThread = false;
  QObject receiver;
  QObject::connect(
      &worker, &TMenuThread::JobEnded, &receiver,
      [&](TJobOutcome outcome) {
        success = outcome == TJobOutcome::Done;
        onMainThread = QThread::currentThread() == receiver.thread();
        loop.quit();
      },
      Qt::QueuedConnection);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  worker.start();
  loop.exec();
  EXPECT_TRUE(success) << linking->ErrorText.toStdString();
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(linking->Files.Count(), 3);
}

TEST_F(MenuWorker, AStopEndsTheAnalysisWhileMkvmergeRunsAndTheAnalysisCanBeFreedAtOnce) {
  const QString folder = makeThreeFilms();
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  const QString started = homeFile(QStringLiteral("started"));
  FakeToolOptions slow;
  slow.sleepMilliseconds = kStoppedToolSeconds * 1000;
  slow.createFile = started;
  writeFakeTool(tools, QStringLiteral("mkvmerge"), slow);
  SetMKVToolNixFolder(tools);

  auto linking = std::make_shared<TMatroskaLinking>(lmMediumSimple);
  std::weak_ptr<TMatroskaLinking> watch = linking;
  TMenuJob job;
  job.SourceFolder = folder;
  job.OwnReader = false;
  auto worker = std::make_unique<TMenuThread>(linking, job);
  TJobOutcome outcome = TJobOutcome::Done;
  QObject::connect(worker.get(), &TMenuThread::JobEnded, [&](TJobOutcome ended) { outcome = ended; });
  worker->start();
  ASSERT_TRUE(waitForFile(started));
  // What the page's reset does: ask for the stop and drop its reference at once.
  worker->RequestStop();
  linking.reset();
  EXPECT_TRUE(worker->wait(kEventTimeoutMs));  // mkvmerge would sleep for an hour
  EXPECT_TRUE(watch.expired() || worker->isFinished());
  worker.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(outcome, TJobOutcome::Stopped);  // a stopped analysis reports no result
}

TEST_F(MenuWorker, AStopRequestedBeforeTheReadingEndsItBeforeTheFirstFile) {
  const QString folder = makeThreeFilms();
  MenuSettings().VidTimes_Clusters = true;
  auto linking = std::make_shared<TMatroskaLinking>(lmMediumSimple);
  linking->RequestStop();
  EXPECT_FALSE(linking->ReadFolder(folder, true));
  EXPECT_EQ(linking->Files.Count(), 0);
}

}  // namespace
}  // namespace quillon::test
