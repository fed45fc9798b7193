// The MariaDB server of the test run (tests/services.sh starts it and exports where it is).
//
// Each test gets a schema of its own, copied from the template schema the server was started
// with and dropped afterwards, so test programs running side by side never see each other's rows.
// Without the exported settings (a test program started by hand) the tests skip; when
// services.sh could not start the server they fail with its reason.
#pragma once

#include <gtest/gtest.h>
#include <QString>

#include <memory>

#include "services/database/client/ChapterDataBase.h"

namespace quillon::test {

class DatabaseServerTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The server with this test's own schema.
  const TDatabaseServer &server() const { return m_server; }
  // A second connection to the same schema, for set-up, checks and KILL.
  TSQL_DB &admin() { return *m_admin; }
  // Points a connection at this test's schema.
  void configure(TSQL_DB &db) const;

  // Runs statements on the admin connection; fails the test when one fails.
  void exec(const TSqlScript &script);
  // One query on the admin connection; fails the test when it fails.
  const TSqlResult &query(const QString &text, const QList<TSqlValue> &values = {});
  // The first column of the first row of a query, as text.
  QString scalar(const QString &text, const QList<TSqlValue> &values = {});
  // The server's number for the connection of `db` (it runs a query on it).
  QString connectionId(TSQL_DB &db);
  // Ends the connection of `db` from the admin connection, as a server administrator would.
  void killConnection(TSQL_DB &db);

private:
  TDatabaseServer m_server;
  QString m_templateSchema;
  std::unique_ptr<TSQL_DB> m_admin;
};

}  // namespace quillon::test
