// The program's one link to a database server: a MariaDB/MySQL connection with scripts that
// change data, queries that return rows, a keep-alive and a uniform failure report.
//
// Every value that goes into a statement is bound to a "?" of a prepared statement; statement
// texts are built only from fixed pieces. A script is a list of such statements, run on one
// connection inside one transaction, so session variables (SET @v=LAST_INSERT_ID()) carry from
// one statement to the next and nothing has to be split at ";".
//
// A connection is used on one thread at a time, the one its object lives on (the keep-alive
// timer follows the object by hand: it is a member, not a child). The timer fires between
// statements and never during one, because every statement stops it while it runs.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <variant>

struct st_mysql;

namespace quillon {

struct TMariaDbApi;

// A value for one "?" of a statement: NULL, text (sent as UTF-8), a whole number or bytes.
using TSqlValue = std::variant<std::monostate, QString, qint64, QByteArray>;

struct TSqlStatement {
  QString text;             // with a "?" wherever a value goes
  QList<TSqlValue> values;  // one per "?", in order
};
using TSqlScript = QList<TSqlStatement>;

// The rows of the last query, fetched whole. Columns are found by name (case-insensitively);
// every value is kept as the bytes the server sent (numbers and dates as text).
class TSqlResult {
public:
  void Clear();
  int RecordCount() const { return int(m_rows.size()); }
  const QStringList &ColumnNames() const { return m_columns; }
  int ColumnIndex(const QString &column) const;  // -1 when there is no such column

  bool IsNull(int row, const QString &column) const;
  QString Text(int row, const QString &column) const;  // NULL and unknown columns: empty
  int Integer(int row, const QString &column) const;   // not a number: 0
  bool Boolean(int row, const QString &column) const;  // a number other than 0
  QByteArray Bytes(int row, const QString &column) const;

  void SetColumns(const QStringList &columns) { m_columns = columns; }
  void AddRow(QList<std::optional<QByteArray>> row) { m_rows.append(std::move(row)); }

private:
  const std::optional<QByteArray> *Cell(int row, const QString &column) const;

  QStringList m_columns;
  QList<QList<std::optional<QByteArray>>> m_rows;
};

// Classes of failure, in ErrorKind.
enum TSqlErrorKind {
  ekNone = 0,
  ekConnectionLost = 1,   // the connection was found dead before the statement ran: reconnect and retry once
  ekLostDuringQuery = 2,  // the connection died while a statement ran: its outcome is unknown, no retry
  ekConnectFailed = 3,    // the library could not be loaded or the server not reached
  ekOther = 4,            // any other failure (the server refused the statement)
};

// The stop of a job that runs a connection's statements on its own thread, as the connection
// sees it: after a stop no new round trip with the server begins, and the one that runs is
// ended where the client library allows it.
class TSqlJobStop {
public:
  virtual bool StopAsked() const = 0;
  // `end` ends the round trip that runs now; the stop may call it from another thread (at once
  // when the stop came first) until ReleaseRoundTrip.
  virtual void GuardRoundTrip(std::function<void()> end) = 0;
  virtual void ReleaseRoundTrip() = 0;

protected:
  ~TSqlJobStop() = default;
};

class TSQL_DB : public QObject {
  Q_OBJECT

public:
  explicit TSQL_DB(QObject *parent = nullptr);
  ~TSQL_DB() override;

  // Connection settings, used by the next Connect (and by a statement that finds the
  // connection closed). An empty LibraryName loads the system's client library; an empty
  // HostName or "localhost" with a SocketName connects through that socket; Port 0 is the
  // client library's default port.
  QString LibraryName;
  QString HostName;
  unsigned Port = 0;
  QString SocketName;
  QString DatabaseName;
  QString UserName;
  QString Password;

  int ErrorKind = ekNone;
  QString LastError;  // empty after every successful operation
  TSqlResult Query;   // the rows of the last successful OpenQuery
  QTimer KeepAlive;   // 90 s after the last statement (and every 90 s after that) a no-op statement
  // The job that runs the statements now, if they run as a job that may be stopped.
  TSqlJobStop *JobStop = nullptr;

  // (Re)connects with the current settings; no retry.
  bool Connect();
  // Drops the connection (assumed dead; nothing is sent for it) and opens a new one.
  bool Reconnect();
  // Closes the connection and stops the keep-alive; the next statement connects again.
  void Disconnect();
  bool Connected() const { return m_mysql != nullptr; }

  // Runs the statements in one transaction and commits. When the connection was found dead,
  // reconnects once and runs the whole script again.
  bool ExecScript(const TSqlScript &script);
  // Runs one statement that returns rows into Query, with the same single retry.
  bool OpenQuery(const TSqlStatement &statement);

  // Makes a text safe inside a single-quoted SQL literal: backslashes doubled, then quotes.
  static QString QuoteText(const QString &text);
  // "dd.mm.yyyy" <-> "yyyy-mm-dd"; anything else comes back unchanged.
  static QString SwapDateFormat(const QString &text);

  // The keep-alive's no-op statement.
  void SendKeepAlive();
  // Who sends it when the timer fires: by default the connection at once, on its thread; an
  // owner that runs the statements as jobs sends it as one of them.
  void SetKeepAliveSender(std::function<void()> sender) { m_keepAliveSender = std::move(sender); }

  void SetError(const QString &message, int kind);
  void ClearError() { SetError(QString(), ekNone); }

  static constexpr int KeepAliveInterval = 90000;

private:
  struct TFailure {
    unsigned code = 0;
    QString message;
    bool connecting = false;      // opening the connection failed
    bool firstRoundTrip = false;  // nothing of the statement had reached the server yet
  };

  bool Open(TFailure &failure);
  bool RunScriptOnce(const TSqlScript &script, TFailure &failure);
  bool RunQueryOnce(const TSqlStatement &statement, TFailure &failure);
  bool RunPlain(const char *text, TFailure &failure);
  bool RunStatement(const TSqlStatement &statement, TSqlResult *result, bool firstRoundTrip,
                    TFailure &failure);
  int Classify(const TFailure &failure);
  bool StopAsked() const { return JobStop && JobStop->StopAsked(); }
  void KeepAliveDue();

  const TMariaDbApi *m_api = nullptr;
  st_mysql *m_mysql = nullptr;
  std::function<void()> m_keepAliveSender;
};

}  // namespace quillon
