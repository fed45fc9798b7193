/*
 * Gives each test a MariaDB schema of its own and an admin connection to it. SetUp takes the
 * server's address from the environment, connects to the template schema, creates the new schema
 * with copies of three tables, and then connects m_admin to it; TearDown drops it. The helpers run
 * their statements through m_admin, apart from connectionId, which has to ask the connection in
 * question. query returns a reference to m_admin's one result, so a later query or scalar replaces
 * what it shows.
 */
#include "services/database/DatabaseTestServer.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include "support/TestSupport.h"

namespace quillon::test {

void DatabaseServerTest::SetUp() {
  const QString failure = qEnvironmentVariable("QUILLON_TEST_DB_ERROR");
  ASSERT_TRUE(failure.isEmpty()) << "The MariaDB test server is missing: " << failure.toStdString();
  if (qEnvironmentVariableIsEmpty("QUILLON_TEST_DB_HOST"))
    GTEST_SKIP() << "No MariaDB test server: ./test.sh starts one with tests/services.sh and exports "
                    "QUILLON_TEST_DB_HOST, _PORT, _SOCKET, _USER, _PASSWORD and _NAME.";

  m_templateSchema = qEnvironmentVariable("QUILLON_TEST_DB_NAME");
  // The name is pasted into the statements below, as SQL cannot bind identifiers, so other
  // characters are refused.
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(m_templateSchema).hasMatch())
      << "unusable schema name " << m_templateSchema.toStdString();
  m_server.HostName = qEnvironmentVariable("QUILLON_TEST_DB_HOST");
  m_server.Port = qEnvironmentVariable("QUILLON_TEST_DB_PORT").toUInt();
  m_server.SocketName = qEnvironmentVariable("QUILLON_TEST_DB_SOCKET");
  m_server.UserName = qEnvironmentVariable("QUILLON_TEST_DB_USER");
  m_server.Password = qEnvironmentVariable("QUILLON_TEST_DB_PASSWORD");
  m_server.DatabaseName = m_templateSchema;

  m_admin = std::make_unique<TSQL_DB>();
  configure(*m_admin);
  ASSERT_TRUE(m_admin->Connect()) << m_admin->LastError.toStdString();

  // A schema of this test's own, with the template's tables (empty).
  static int counter = 0;
  // The process number separates test programs and the counter the tests within one: template
  // quillon gives quillon_t812_1, then quillon_t812_2 in process 812.
  const QString schema = QStringLiteral("%1_t%2_%3")
                             .arg(m_templateSchema)
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter);
  TSqlScript create = {{QStringLiteral("DROP DATABASE IF EXISTS %1").arg(schema), {}},
                       {QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(schema), {}}};
  // LIKE copies columns and indexes but no rows.
  for (const char *table : {"users", "movies", "logs"})
    create.append(
        {QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(schema, QLatin1String(table), m_templateSchema),
         {}});
  ASSERT_TRUE(m_admin->ExecScript(create)) << m_admin->LastError.toStdString();

  // configure reads m_server, so the name has to change first. From this connection on, plain
  // table names mean this test's tables.
  m_server.DatabaseName = schema;
  configure(*m_admin);
  ASSERT_TRUE(m_admin->Connect()) << m_admin->LastError.toStdString();
}

void DatabaseServerTest::TearDown() {
  // Also runs after a skip or a failed SetUp, when there may be no connection or the name may
  // still be the template's, which must not be dropped.
  if (m_admin && m_server.DatabaseName != m_templateSchema) {
    m_admin->ExecScript({{QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_server.DatabaseName), {}}});
    m_admin->Disconnect();
  }
  m_admin.reset();
}

void DatabaseServerTest::configure(TSQL_DB &db) const {
  db.LibraryName.clear();
  db.HostName = m_server.HostName;
  db.Port = m_server.Port;
  db.SocketName = m_server.SocketName;
  db.DatabaseName = m_server.DatabaseName;
  db.UserName = m_server.UserName;
  db.Password = m_server.Password;
}

void DatabaseServerTest::exec(const TSqlScript &script) {
  ASSERT_TRUE(m_admin->ExecScript(script)) << m_admin->LastError.toStdString();
}

const TSqlResult &DatabaseServerTest::query(const QString &text, const QList<TSqlValue> &values) {
  // ASSERT_TRUE would need a void function, so a failed query is recorded and the result is
  // returned all the same.
  EXPECT_TRUE(m_admin->OpenQuery({text, values}))
      << text.toStdString() << ": " << m_admin->LastError.toStdString();
  return m_admin->Query;
}

QString DatabaseServerTest::scalar(const QString &text, const QList<TSqlValue> &values) {
  const TSqlResult &result = query(text, values);
  return result.RecordCount() > 0 && !result.ColumnNames().isEmpty()
             ? result.Text(0, result.ColumnNames().first())
             : QString();
}

QString DatabaseServerTest::connectionId(TSQL_DB &db) {
  EXPECT_TRUE(db.OpenQuery({QStringLiteral("SELECT CONNECTION_ID() AS id"), {}}))
      << db.LastError.toStdString();
  return db.Query.Text(0, QStringLiteral("id"));
}

void DatabaseServerTest::killConnection(TSQL_DB &db) {
  // Replaces the result in db.Query.
  const QString id = connectionId(db);
  ASSERT_FALSE(id.isEmpty());
  exec({{QStringLiteral("KILL %1").arg(id.toLongLong()), {}}});
  // The server ends the connection a little later: wait until it no longer lists it.
  ASSERT_TRUE(waitUntil([&] {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=?"),
                  {id.toLongLong()}) == QLatin1String("0");
  }));
}

}  // namespace quillon::test
