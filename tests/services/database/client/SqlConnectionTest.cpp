// The SQL connection against a real MariaDB server: bound values, scripts as one transaction,
// the failure classes, the single reconnect after a connection was killed, and the keep-alive.
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QTest>

#include <chrono>
#include <thread>

#include "services/database/DatabaseTestServer.h"
#include "services/database/client/MariaDbClient.h"
#include "services/database/client/SqlConnection.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

class SqlConnectionTest : public DatabaseServerTest {
protected:
  void SetUp() override {
    DatabaseServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec({{QStringLiteral("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, txt TEXT, num BIGINT, "
                          "bin BLOB, ref INT NULL) ENGINE=InnoDB"),
           {}}});
    configure(db);
    ASSERT_TRUE(db.Connect()) << db.LastError.toStdString();
  }
  int rowCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(); }

  TSQL_DB db;
};

TEST_F(SqlConnectionTest, FailuresToConnectAreClassedAsSuch) {
  struct Case {
    const char *what;
    std::function<void(TSQL_DB &)> change;
  };
  const Case cases[] = {
      {"missing client library",
       [](TSQL_DB &c) { c.LibraryName = QStringLiteral("/nonexistent/libmariadb.so.3"); }},
      {"wrong password", [](TSQL_DB &c) { c.Password += QStringLiteral("x"); }},
      {"nobody listening",
       [](TSQL_DB &c) {
         c.HostName = QStringLiteral("127.0.0.1");
         c.Port = 1;
       }},
  };
  for (const Case &c : cases) {
    TSQL_DB other;
    configure(other);
    c.change(other);
    EXPECT_FALSE(other.Connect()) << c.what;
    EXPECT_EQ(other.ErrorKind, ekConnectFailed) << c.what;
    EXPECT_FALSE(other.LastError.isEmpty()) << c.what;
    // A statement that has to open the connection itself fails the same way, without a retry.
    EXPECT_FALSE(other.ExecScript({{QStringLiteral("SET @a=1"), {}}})) << c.what;
    EXPECT_EQ(other.ErrorKind, ekConnectFailed) << c.what;
  }
}

TEST_F(SqlConnectionTest, ConnectsThroughTheLocalSocket) {
  ASSERT_FALSE(server().SocketName.isEmpty());
  TSQL_DB local;
  configure(local);
  local.HostName = QStringLiteral("localhost");
  local.Port = 0;
  ASSERT_TRUE(local.Connect()) << local.LastError.toStdString();
  ASSERT_TRUE(local.OpenQuery({QStringLiteral("SELECT COUNT(*) AS n FROM t"), {}}))
      << local.LastError.toStdString();
  EXPECT_EQ(local.Query.Text(0, QStringLiteral("n")), QStringLiteral("0"));
}

TEST_F(SqlConnectionTest, BoundValuesArriveExactlyAsGiven) {
  const QString text = QStringLiteral("it's; a \\ \"test\" -- ') OR 1=1; DROP TABLE t; 日本");
  const QByteArray bytes("\0\x01\xff'\\;", 6);
  ASSERT_TRUE(db.ExecScript({{QStringLiteral("INSERT INTO t (txt,num,bin,ref) VALUES (?,?,?,?)"),
                              {text, qint64(-5000000000), bytes, TSqlValue()}}}))
      << db.LastError.toStdString();
  ASSERT_TRUE(db.OpenQuery({QStringLiteral("SELECT * FROM t WHERE txt=?"), {text}}))
      << db.LastError.toStdString();
  ASSERT_EQ(db.Query.RecordCount(), 1);
  EXPECT_EQ(db.Query.Text(0, QStringLiteral("TXT")), text);
  EXPECT_EQ(db.Query.Text(0, QStringLiteral("num")), QStringLiteral("-5000000000"));
  EXPECT_EQ(db.Query.Bytes(0, QStringLiteral("bin")), bytes);
  EXPECT_TRUE(db.Query.IsNull(0, QStringLiteral("ref")));
  EXPECT_FALSE(db.Query.IsNull(0, QStringLiteral("id")));
  EXPECT_EQ(rowCount(), 1);
}

TEST_F(SqlConnectionTest, AScriptIsOneTransactionWithItsSessionVariables) {
  ASSERT_TRUE(db.ExecScript({
      {QStringLiteral("INSERT INTO t (txt) VALUES (?)"), {QStringLiteral("first")}},
      {QStringLiteral("SET @first=LAST_INSERT_ID()"), {}},
      {QStringLiteral("INSERT INTO t (txt,ref) VALUES (?,@first)"), {QStringLiteral("second")}},
  })) << db.LastError.toStdString();
  EXPECT_EQ(scalar(QStringLiteral("SELECT ref FROM t WHERE txt='second'")),
            scalar(QStringLiteral("SELECT id FROM t WHERE txt='first'")));

  // A refused statement undoes the ones before it and is not retried.
  EXPECT_FALSE(db.ExecScript({
      {QStringLiteral("INSERT INTO t (txt) VALUES (?)"), {QStringLiteral("third")}},
      {QStringLiteral("INSERT INTO no_such_table VALUES (1)"), {}},
  }));
  EXPECT_EQ(db.ErrorKind, ekOther);
  EXPECT_TRUE(db.LastError.contains(QStringLiteral("no_such_table"))) << db.LastError.toStdString();
  EXPECT_EQ(rowCount(), 2);

  // A statement given the wrong number of values is refused before it runs.
  EXPECT_FALSE(db.OpenQuery({QStringLiteral("SELECT ?"), {}}));
  EXPECT_EQ(db.ErrorKind, ekOther);
  EXPECT_EQ(db.Query.RecordCount(), 0);

  // The next success clears the failure.
  EXPECT_TRUE(db.OpenQuery({QStringLiteral("SELECT 1"), {}}));
  EXPECT_TRUE(db.LastError.isEmpty());
  EXPECT_EQ(db.ErrorKind, ekNone);
}

TEST_F(SqlConnectionTest, AKilledConnectionIsReopenedAndTheStatementRunOnce) {
  const QString before = connectionId(db);
  killConnection(db);
  ASSERT_TRUE(db.ExecScript({{QStringLiteral("INSERT INTO t (txt) VALUES (?)"), {QStringLiteral("once")}}}))
      << db.LastError.toStdString();
  EXPECT_TRUE(db.LastError.isEmpty());
  EXPECT_EQ(db.ErrorKind, ekNone);
  EXPECT_EQ(rowCount(), 1);
  const QString after = connectionId(db);
  EXPECT_NE(after, before);

  killConnection(db);
  ASSERT_TRUE(db.OpenQuery({QStringLiteral("SELECT txt FROM t"), {}})) << db.LastError.toStdString();
  EXPECT_EQ(db.Query.Text(0, QStringLiteral("txt")), QStringLiteral("once"));
  EXPECT_NE(connectionId(db), after);
}

TEST_F(SqlConnectionTest, AConnectionLostWhileAStatementRunsIsNotRetried) {
  const QString id = connectionId(db);
  QString error;
  const TMariaDbApi *api = LoadMariaDbClient(QString(), error);
  ASSERT_TRUE(api) << error.toStdString();
  // Another client ends the connection while it waits inside the script: once the server shows
  // it sleeping (the check fails with an error until then), not after a guessed time.
  std::thread killer([this, id, api] {
    MYSQL *mysql = api->init(nullptr);
    const QByteArray host = server().HostName.toUtf8(), user = server().UserName.toUtf8(),
                     password = server().Password.toUtf8();
    if (api->realConnect(mysql, host.constData(), user.constData(), password.constData(), nullptr,
                         server().Port, nullptr, 0)) {
      const QByteArray sleeping =
          "BEGIN NOT ATOMIC IF (SELECT COUNT(*) FROM information_schema.processlist "
          "WHERE ID=" +
          QByteArray::number(id.toLongLong()) +
          " AND INFO LIKE 'DO SLEEP%') = 0 THEN SIGNAL SQLSTATE '45000'; END IF; END";
      const QDeadlineTimer deadline(kEventTimeoutMs);
      while (api->realQuery(mysql, sleeping.constData(), static_cast<unsigned long>(sleeping.size())) != 0 &&
             !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const QByteArray kill = "KILL " + QByteArray::number(id.toLongLong());
      api->realQuery(mysql, kill.constData(), static_cast<unsigned long>(kill.size()));
    }
    api->close(mysql);
  });
  const bool done = db.ExecScript({
      {QStringLiteral("INSERT INTO t (txt) VALUES (?)"), {QStringLiteral("lost")}},
      {QStringLiteral("DO SLEEP(600)"), {}},
  });
  killer.join();
  EXPECT_FALSE(done);
  EXPECT_EQ(db.ErrorKind, ekLostDuringQuery) << db.LastError.toStdString();
  EXPECT_EQ(rowCount(), 0);
  // The next statement simply opens a new connection.
  EXPECT_TRUE(db.OpenQuery({QStringLiteral("SELECT 1"), {}})) << db.LastError.toStdString();
}

TEST_F(SqlConnectionTest, TheKeepAliveHoldsAnIdleConnectionOpen) {
  ASSERT_EQ(db.KeepAlive.interval(), 90000);
  // The server drops connections idle for three seconds; a keep-alive every 200 ms prevents it.
  // The wait is a least time that has to pass, so a busy machine only lengthens it.
  ASSERT_TRUE(db.ExecScript({{QStringLiteral("SET SESSION wait_timeout=3"), {}}}));
  db.KeepAlive.setInterval(200);
  const QString kept = connectionId(db);
  QTest::qWait(4500);
  EXPECT_EQ(connectionId(db), kept);
  EXPECT_EQ(db.ErrorKind, ekNone);

  // Without it the server ends the connection once it was idle for its timeout, and the next
  // statement reconnects by itself.
  db.Disconnect();
  db.KeepAlive.setInterval(kEventTimeoutMs);
  ASSERT_TRUE(db.ExecScript({{QStringLiteral("SET SESSION wait_timeout=1"), {}}}));
  const QString dropped = connectionId(db);
  ASSERT_TRUE(waitUntil([&] {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id=?"),
                  {TSqlValue(dropped.toLongLong())}) == QStringLiteral("0");
  }));
  EXPECT_NE(connectionId(db), dropped);
  EXPECT_TRUE(db.LastError.isEmpty()) << db.LastError.toStdString();
}

TEST_F(SqlConnectionTest, DisconnectStopsTheKeepAlive) {
  ASSERT_TRUE(db.OpenQuery({QStringLiteral("SELECT 1"), {}}));
  EXPECT_TRUE(db.KeepAlive.isActive());
  db.Disconnect();
  EXPECT_FALSE(db.KeepAlive.isActive());
  EXPECT_FALSE(db.Connected());
}

}  // namespace
}  // namespace quillon::test
