// The database thread of the page: a statement held by a stalled server does not hold the
// window's close. Its jobs object goes at once; the thread ends by itself when the statement
// returns, and the abandoned statement's outcome reaches no one.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "services/database/client/DatabaseJobs.h"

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

}  // namespace
}  // namespace quillon::test
