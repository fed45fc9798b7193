// The database jobs of the page: a statement held by a stalled server does not hold the
// window's close (its jobs object goes at once; the job's thread ends by itself when the
// statement returns, and the abandoned statement's outcome reaches no one); a stop ends a
// statement the server holds; the keep-alive runs as a job of its own between the page's.
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "services/database/DatabaseTestServer.h"
#include "services/database/client/DatabaseJobs.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

TEST(DatabaseJobsTest, AStatementOnAStalledServerIsAbandonedAtTheClose) {
  QTcpServer stalled;  // accepts connections and never answers them
  ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost));
  auto jobs = std::make_unique<TDatabaseJobs>();
  TChapterDataBase &db = jobs->db();
  db.HostName = QStringLiteral("127.0.0.1");
  db.Port = stalled.serverPort();
  db.UserName = QStringLiteral("reader");
  db.DatabaseName = QStringLiteral("chapters");
  bool outcomeDelivered = false;
  ASSERT_TRUE(jobs->Run([](TChapterDataBase &database) { return database.Connect(); },
                        [&](bool, const QString &) { outcomeDelivered = true; }));
  // The client now waits for the server's greeting, which never comes.
  ASSERT_TRUE(stalled.waitForNewConnection(60000));
  std::unique_ptr<QTcpSocket> connection(stalled.nextPendingConnection());
  ASSERT_TRUE(connection);

  jobs.reset();  // what closing the window does
  // Nothing waited for the statement: its thread still runs.
  EXPECT_EQ(AbandonedDatabaseThreads(), 1);

  // The server goes away: the statement returns, and the thread frees its object and ends.
  connection->abort();
  stalled.close();
  QTRY_COMPARE_WITH_TIMEOUT(AbandonedDatabaseThreads(), 0, 120000);
  EXPECT_FALSE(outcomeDelivered);
}

class DatabaseJobsServerTest : public DatabaseServerTest {
protected:
  // A statement the server never finishes by itself. It keeps sending rows (each one larger
  // than the server's network buffer, so each goes out at once), so the client's read timeout
  // never ends it either: only a stop does. It carries the test's name, so that the server's
  // list of running statements tells it from that of a test running beside this one.
  const QString Endless =
      QStringLiteral(
          "SELECT /* %1 */ seq, SLEEP(0.2) AS pause, REPEAT('x', 20000) AS filler "
          "FROM seq_1_to_100000000")
          .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));

  TDatabaseJob::TWork endless() const {
    return [text = Endless](TChapterDataBase &db) { return db.OpenQuery({text, {}}); };
  }

  // True once the server runs the endless statement.
  bool serverRunsEndless() {
    return waitUntil([&] {
      return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE INFO = ?"),
                    {TSqlValue(Endless)}) == QStringLiteral("1");
    });
  }
};

TEST_F(DatabaseJobsServerTest, AStopEndsAStatementTheServerHolds) {
  auto db = std::make_unique<TChapterDataBase>();
  configure(*db);
  TDatabaseJob job(*db, endless(), QThread::currentThread());
  // The job's end is sent on its own thread and may come before any wait here begins: it is
  // counted on this thread, through the event queue, as the page receives it.
  int ended = 0;
  QObject::connect(
      &job, &TJobThread::JobEnded, &job, [&] { ++ended; }, Qt::QueuedConnection);
  job.start();
  ASSERT_TRUE(serverRunsEndless());
  job.RequestStop();
  ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
  EXPECT_EQ(job.Outcome(), TJobOutcome::Stopped);
  // Ended, not tried again on a new connection.
  EXPECT_TRUE(waitUntil([&] {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE INFO = ?"),
                  {TSqlValue(Endless)}) == QStringLiteral("0");
  }));
  // The database object is back on this thread, with its timer, and works as before.
  job.wait();
  EXPECT_EQ(db->thread(), QThread::currentThread());
  EXPECT_EQ(db->KeepAlive.thread(), QThread::currentThread());
  EXPECT_TRUE(db->OpenQuery({QStringLiteral("SELECT 1"), {}})) << db->LastError.toStdString();
}

TEST_F(DatabaseJobsServerTest, ClosingDuringAHeldStatementEndsItsJobWithoutTheOutcome) {
  auto jobs = std::make_unique<TDatabaseJobs>();
  configure(jobs->db());
  bool outcomeDelivered = false;
  ASSERT_TRUE(jobs->Run(endless(), [&](bool, const QString &) { outcomeDelivered = true; }));
  ASSERT_TRUE(serverRunsEndless());

  jobs.reset();  // what closing the window does
  // The stop ended the statement: the job's thread freed the database object and ended.
  EXPECT_TRUE(waitUntil([] { return AbandonedDatabaseThreads() == 0; }));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(outcomeDelivered);
}

TEST_F(DatabaseJobsServerTest, TheKeepAliveRunsBetweenThePagesJobsOnTheirConnection) {
  TDatabaseJobs jobs;
  configure(jobs.db());
  jobs.db().KeepAlive.setInterval(kEventTimeoutMs * 10);
  auto settled = [&] { return waitUntil([&] { return !jobs.Running(); }); };
  ASSERT_TRUE(jobs.Run(
      [](TChapterDataBase &db) {
        return db.ExecScript({{QStringLiteral("SET @v_dummy=1"), {}}});
      },
      [](bool ok, const QString &error) { EXPECT_TRUE(ok) << error.toStdString(); }));
  ASSERT_TRUE(settled());
  // Between jobs the timer runs on the page's thread.
  EXPECT_TRUE(jobs.db().KeepAlive.isActive());
  EXPECT_EQ(jobs.db().KeepAlive.thread(), QThread::currentThread());

  // A job the page starts while the keep-alive's statement runs follows it on its connection:
  // it finds the keep-alive's value, not the one the first job left.
  QString seen;
  bool pageJobStarted = false;
  QObject::connect(&jobs.db().KeepAlive, &QTimer::timeout, &jobs, [&] {
    if (pageJobStarted)
      return;
    pageJobStarted = true;
    EXPECT_FALSE(jobs.Running()) << "the page sees no keep-alive";
    EXPECT_TRUE(jobs.Run(
        [&](TChapterDataBase &db) {
          const bool ok = db.OpenQuery({QStringLiteral("SELECT @v_dummy AS v"), {}});
          seen = db.Query.Text(0, QStringLiteral("v"));
          return ok;
        },
        [](bool ok, const QString &error) { EXPECT_TRUE(ok) << error.toStdString(); }));
  });
  jobs.db().KeepAlive.setInterval(10);
  ASSERT_TRUE(waitUntil([&] { return pageJobStarted; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(seen, QStringLiteral("0"));
  // The keep-alive goes on after both.
  EXPECT_TRUE(jobs.db().KeepAlive.isActive());
  QSignalSpy due(&jobs.db().KeepAlive, &QTimer::timeout);
  EXPECT_TRUE(due.wait(kEventTimeoutMs));
}

}  // namespace
}  // namespace quillon::test
