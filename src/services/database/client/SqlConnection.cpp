/*
 * Runs prepared statements and transactions on a MariaDB connection that is opened when a
 * statement first needs it. ExecScript and OpenQuery each make one attempt through RunScriptOnce
 * or RunQueryOnce, which fill a TFailure; Classify turns that into an ErrorKind, and only
 * ekConnectionLost leads to a reconnect and a second attempt. What decides is whether the server
 * may already have acted: firstRoundTrip is set just for a failure at the first contact. m_mysql
 * is null whenever no connection is open, and every path that drops the connection goes through
 * Disconnect.
 */
#include "services/database/client/SqlConnection.h"

#include "headless/texts/TextCatalogue.h"
#include "services/database/client/MariaDbClient.h"

#include <mariadb/errmsg.h>

#include <vector>

namespace quillon {

namespace {

// Error numbers that say the connection is gone (the server closed it, killed it, or timed it
// out while it was idle). The server's own numbers are not in the client's headers.
constexpr unsigned ErConnectionKilled = 1927;
constexpr unsigned ErClientInteractionTimeout = 4031;

// Decides two things: Classify drops the handle for these codes, and RunScriptOnce skips the
// rollback. Failures found on the client side, such as a wrong value count, keep code 0 and so
// never count as a loss.
bool IsConnectionLoss(unsigned code) {
  return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_SERVER_LOST_EXTENDED ||
         code == ErConnectionKilled || code == ErClientInteractionTimeout;
}

// How long to wait for the server before the user sees a failure instead of a frozen window.
constexpr unsigned ConnectTimeoutSeconds = 15;
constexpr unsigned ReadWriteTimeoutSeconds = 60;

// While it lives, a stop of the job ends the connection's round trip with the server (when the
// client library can end one from another thread).
class TRoundTripGuard {
public:
  // Without a cancel function in the loaded library m_stop stays null, so constructor and
  // destructor both do nothing. The guard must end before the handle is closed, because the
  // callback holds the raw pointer; the callers keep it local to one attempt, and Classify
  // disconnects only after that attempt has returned.
  TRoundTripGuard(TSqlJobStop *stop, const TMariaDbApi &api, MYSQL *mysql)
      : m_stop(api.cancel ? stop : nullptr) {
    if (m_stop)
      m_stop->GuardRoundTrip([cancel = api.cancel, mysql] { cancel(mysql); });
  }
  ~TRoundTripGuard() {
    if (m_stop)
      m_stop->ReleaseRoundTrip();
  }
  // A copy would release the same round trip twice.
  TRoundTripGuard(const TRoundTripGuard &) = delete;
  TRoundTripGuard &operator=(const TRoundTripGuard &) = delete;

private:
  TSqlJobStop *m_stop;
};

}  // namespace

// ---- TSqlResult

void TSqlResult::Clear() {
  m_columns.clear();
  m_rows.clear();
}

// The first match wins: when a join returns two columns called "id", only the left one can be
// reached by name.
int TSqlResult::ColumnIndex(const QString &column) const {
  for (int i = 0; i < m_columns.size(); ++i) {
    if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

// The one bounds check behind all the readers. Null means there is no such row or column, while a
// pointer to an empty optional means SQL NULL. The pointer leads into m_rows, so it must not be
// kept across Clear or AddRow.
const std::optional<QByteArray> *TSqlResult::Cell(int row, const QString &column) const {
  const int index = ColumnIndex(column);
  if (row < 0 || row >= m_rows.size() || index < 0 || index >= m_rows[row].size())
    return nullptr;
  return &m_rows[row][index];
}

// An unknown column or row also counts as NULL; ColumnIndex tells the two apart.
bool TSqlResult::IsNull(int row, const QString &column) const {
  const auto *cell = Cell(row, column);
  return !cell || !cell->has_value();
}

QString TSqlResult::Text(int row, const QString &column) const {
  const auto *cell = Cell(row, column);
  return cell && cell->has_value() ? QString::fromUtf8(**cell) : QString();
}

// The whole text must be a number that fits an int: "42" gives 42, but "3.5" and "3000000000" both
// give 0, as NULL does.
int TSqlResult::Integer(int row, const QString &column) const {
  return Text(row, column).trimmed().toInt();
}

bool TSqlResult::Boolean(int row, const QString &column) const {
  return Integer(row, column) != 0;
}

QByteArray TSqlResult::Bytes(int row, const QString &column) const {
  const auto *cell = Cell(row, column);
  return cell && cell->has_value() ? **cell : QByteArray();
}

// ---- TSQL_DB

TSQL_DB::TSQL_DB(QObject *parent) : QObject(parent) {
  // Only the interval is set here. ExecScript and OpenQuery start the timer when they finish.
  KeepAlive.setInterval(KeepAliveInterval);
  connect(&KeepAlive, &QTimer::timeout, this, &TSQL_DB::KeepAliveDue);
}

TSQL_DB::~TSQL_DB() {
  Disconnect();
}

// An empty message forces ekNone whatever kind is passed, so LastError and ErrorKind cannot
// disagree about whether there was an error.
void TSQL_DB::SetError(const QString &message, int kind) {
  LastError = message;
  ErrorKind = message.isEmpty() ? ekNone : kind;
}

// Not a pure lookup: on a lost connection it also closes the handle, which empties Query and stops
// the keep-alive. A failure to connect is tested first because it can carry the same codes;
// CR_SERVER_LOST during the handshake must become ekConnectFailed, which is not retried.
int TSQL_DB::Classify(const TFailure &failure) {
  if (failure.connecting)
    return ekConnectFailed;
  if (IsConnectionLoss(failure.code)) {
    // The handle is useless now; the next statement opens a fresh connection.
    Disconnect();
    return failure.firstRoundTrip ? ekConnectionLost : ekLostDuringQuery;
  }
  return ekOther;
}

// Expects that no connection is open, since m_mysql is overwritten without closing an older
// handle. `connecting` is set at the start and stays set even on success, so a caller that goes on
// to run a statement has to reset the failure first.
bool TSQL_DB::Open(TFailure &failure) {
  failure = TFailure();
  failure.connecting = true;
  QString loadError;
  m_api = LoadMariaDbClient(LibraryName, loadError);
  if (!m_api) {
    failure.message = loadError;
    return false;
  }
  MYSQL *mysql = m_api->init(nullptr);
  if (!mysql) {
    failure.message = GetDlgText(Dlg::MariaDbOutOfMemory);
    return false;
  }
  const unsigned connectTimeout = ConnectTimeoutSeconds;
  const unsigned readWriteTimeout = ReadWriteTimeoutSeconds;
  const unsigned noLocalFiles = 0;
  // Options take effect only between init and realConnect.
  m_api->options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  m_api->options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
  m_api->options(mysql, MYSQL_OPT_READ_TIMEOUT, &readWriteTimeout);
  m_api->options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &readWriteTimeout);
  // Zero makes the client refuse LOAD DATA LOCAL, so no statement can send a file from this
  // machine.
  m_api->options(mysql, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);

  const QByteArray host = HostName.toUtf8();
  const QByteArray user = UserName.toUtf8();
  const QByteArray password = Password.toUtf8();
  const QByteArray database = DatabaseName.toUtf8();
  const QByteArray socket = SocketName.toUtf8();
  // Empty settings are passed as null, which the client library reads as "use the default" or, for
  // the database, "select none".
  if (!m_api->realConnect(mysql, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                          password.constData(), database.isEmpty() ? nullptr : database.constData(), Port,
                          socket.isEmpty() ? nullptr : socket.constData(), 0)) {
    // The error belongs to the handle, so it has to be read before close frees it.
    failure.code = m_api->errorNumber(mysql);
    failure.message = QString::fromUtf8(m_api->error(mysql));
    m_api->close(mysql);
    return false;
  }
  // Stored only after the connect succeeded, so Connected() never reports a half-open handle.
  m_mysql = mysql;
  return true;
}

// May be called repeatedly or without a connection. It also empties Query, so rows still needed
// must be copied out before a disconnect or reconnect. m_api is kept.
void TSQL_DB::Disconnect() {
  KeepAlive.stop();
  Query.Clear();
  if (m_mysql && m_api)
    m_api->close(m_mysql);
  m_mysql = nullptr;
}

bool TSQL_DB::Connect() {
  ClearError();
  Disconnect();
  TFailure failure;
  if (!Open(failure)) {
    SetError(failure.message, ekConnectFailed);
    return false;
  }
  return true;
}

bool TSQL_DB::Reconnect() {
  ClearError();
  Disconnect();
  TFailure failure;
  if (!Open(failure)) {
    SetError(failure.message, ekConnectFailed);
    return false;
  }
  return true;
}

// Needs an open connection. It leaves firstRoundTrip alone; the caller knows whether this was the
// first contact.
bool TSQL_DB::RunPlain(const char *text, TFailure &failure) {
  if (m_api->realQuery(m_mysql, text, static_cast<unsigned long>(qstrlen(text))) == 0) {
    // These statements return no rows, but a result must never be left unread.
    if (MYSQL_RES *result = m_api->storeResult(m_mysql))
      m_api->freeResult(result);
    return true;
  }
  failure.code = m_api->errorNumber(m_mysql);
  failure.message = QString::fromUtf8(m_api->error(m_mysql));
  return false;
}

// Prepares, binds, executes and, when `result` is given, fetches all rows. `firstRoundTrip` says
// whether the prepare is the attempt's first contact with the server; only then may a loss during
// the prepare be reported as harmless to repeat.
bool TSQL_DB::RunStatement(const TSqlStatement &statement, TSqlResult *result, bool firstRoundTrip,
                           TFailure &failure) {
  const TMariaDbApi &api = *m_api;
  MYSQL_STMT *stmt = api.stmtInit(m_mysql);
  if (!stmt) {
    failure.code = api.errorNumber(m_mysql);
    failure.message = QString::fromUtf8(api.error(m_mysql));
    return false;
  }
  // Closes the statement on every return path. The return value of `fail` is computed before this
  // destructor runs, so the statement's error can still be read.
  struct Closer {
    const TMariaDbApi &api;
    MYSQL_STMT *stmt;
    ~Closer() { api.stmtClose(stmt); }
  } closer{api, stmt};
  auto fail = [&](bool beforeServer) {
    failure.code = api.stmtErrorNumber(stmt);
    failure.message = QString::fromUtf8(api.stmtError(stmt));
    failure.firstRoundTrip = beforeServer;
    return false;
  };

  const QByteArray text = statement.text.toUtf8();
  if (api.stmtPrepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0)
    return fail(firstRoundTrip);
  const qsizetype valueCount = statement.values.size();
  // The library takes the length of the bind array from the statement, not from the caller, so too
  // few values would make it read past the end of `params`. The failure keeps code 0 and ends up
  // as ekOther.
  if (api.stmtParamCount(stmt) != static_cast<unsigned long>(valueCount)) {
    failure.message = GetDlgText(Dlg::StatementValueCount)
                          .arg(api.stmtParamCount(stmt))
                          .arg(valueCount)
                          .arg(statement.text);
    return false;
  }

  // The bound buffers must live until the statement has run.
  const size_t count = size_t(valueCount);
  // All four vectors get their full size at once and never grow, so the addresses stored in the
  // binds stay valid.
  std::vector<MYSQL_BIND> params(count);
  std::vector<QByteArray> bytes(count);
  std::vector<long long> numbers(count);
  std::vector<unsigned long> lengths(count);
  for (size_t i = 0; i < count; ++i) {
    MYSQL_BIND &bind = params[i];
    bind = MYSQL_BIND();
    const TSqlValue &value = statement.values[qsizetype(i)];
    if (const auto *textValue = std::get_if<QString>(&value)) {
      bytes[i] = textValue->toUtf8();
      bind.buffer_type = MYSQL_TYPE_STRING;
    } else if (const auto *blobValue = std::get_if<QByteArray>(&value)) {
      bytes[i] = *blobValue;
      bind.buffer_type = MYSQL_TYPE_BLOB;
    } else if (const auto *number = std::get_if<qint64>(&value)) {
      numbers[i] = *number;
      bind.buffer_type = MYSQL_TYPE_LONGLONG;
      bind.buffer = &numbers[i];
      continue;
    } else {
      bind.buffer_type = MYSQL_TYPE_NULL;
      continue;
    }
    lengths[i] = static_cast<unsigned long>(bytes[i].size());
    bind.buffer = bytes[i].data();
    bind.buffer_length = lengths[i];
    bind.length = &lengths[i];
  }
  if (valueCount > 0 && api.stmtBindParam(stmt, params.data()))
    return fail(false);
  if (api.stmtExecute(stmt) != 0)
    return fail(false);

  const unsigned columnCount = api.stmtFieldCount(stmt);
  // Statements such as INSERT or SET have no columns. Without a `result`, any rows are dropped
  // when the statement is closed.
  if (columnCount == 0 || !result)
    return true;

  QStringList columns;
  if (MYSQL_RES *metadata = api.stmtResultMetadata(stmt)) {
    const MYSQL_FIELD *fields = api.fetchFields(metadata);
    for (unsigned i = 0; i < api.numFields(metadata); ++i) columns << QString::fromUtf8(fields[i].name);
    api.freeResult(metadata);
  }
  // Brings the whole result to the client, so the fetches below read from memory.
  if (api.stmtStoreResult(stmt) != 0)
    return fail(false);

  // Each row is fetched with empty buffers, which tells the length of every value; each value
  // is then fetched on its own into a buffer of that length.
  std::vector<MYSQL_BIND> cells(columnCount);
  std::vector<unsigned long> cellLengths(columnCount);
  std::vector<my_bool> cellNull(columnCount);
  std::vector<my_bool> cellTruncated(columnCount);
  for (unsigned i = 0; i < columnCount; ++i) {
    cells[i] = MYSQL_BIND();
    cells[i].buffer_type = MYSQL_TYPE_STRING;
    cells[i].length = &cellLengths[i];
    cells[i].is_null = &cellNull[i];
    cells[i].error = &cellTruncated[i];
  }
  if (api.stmtBindResult(stmt, cells.data()))
    return fail(false);

  result->Clear();
  result->SetColumns(columns);
  for (;;) {
    const int status = api.stmtFetch(stmt);
    if (status == MYSQL_NO_DATA)
      break;
    // Truncation is the normal outcome here, because the bound buffers have no room. For the value
    // "1234" the fetch reports truncation and a length of 4, and stmtFetchColumn then fills a
    // buffer of 4 bytes from offset 0.
    if (status != 0 && status != MYSQL_DATA_TRUNCATED) {
      api.stmtFreeResult(stmt);
      return fail(false);
    }
    QList<std::optional<QByteArray>> row;
    row.reserve(columnCount);
    for (unsigned i = 0; i < columnCount; ++i) {
      if (cellNull[i]) {
        row.append(std::nullopt);
        continue;
      }
      // A value of length 0 is appended as an empty array, which keeps an empty string distinct
      // from NULL.
      QByteArray value(qsizetype(cellLengths[i]), Qt::Uninitialized);
      if (cellLengths[i] > 0) {
        MYSQL_BIND single = MYSQL_BIND();
        unsigned long singleLength = 0;
        single.buffer_type = MYSQL_TYPE_STRING;
        single.buffer = value.data();
        single.buffer_length = cellLengths[i];
        single.length = &singleLength;
        if (api.stmtFetchColumn(stmt, &single, i, 0) != 0) {
          api.stmtFreeResult(stmt);
          return fail(false);
        }
        value.truncate(qsizetype(qMin(singleLength, cellLengths[i])));
      }
      row.append(std::move(value));
    }
    result->AddRow(std::move(row));
  }
  api.stmtFreeResult(stmt);
  return true;
}

// One attempt at the whole script, opening the connection if necessary. A stop seen here leaves
// code 0, so it is classed as ekOther and not repeated.
bool TSQL_DB::RunScriptOnce(const TSqlScript &script, TFailure &failure) {
  failure = TFailure();
  if (StopAsked()) {
    failure.message = GetDlgText(Dlg::StatementWasStopped);
    return false;
  }
  if (!m_mysql && !Open(failure))
    return false;
  // Clears the `connecting` flag left by Open; otherwise a refused statement would be reported as
  // a failed connect.
  failure = TFailure();
  const TRoundTripGuard guard(JobStop, *m_api, m_mysql);
  // Nothing has reached the server before this first statement succeeds.
  if (!RunPlain("START TRANSACTION", failure)) {
    failure.firstRoundTrip = true;
    return false;
  }
  for (const TSqlStatement &statement : script) {
    if (!RunStatement(statement, nullptr, false, failure)) {
      // The rollback's own error goes into a separate object so that the user sees why the
      // statement failed. On a lost connection there is nothing to send it through, and the server
      // drops an open transaction when its session ends.
      TFailure ignored;
      if (!IsConnectionLoss(failure.code))
        RunPlain("ROLLBACK", ignored);
      return false;
    }
  }
  // A loss here is not marked as a first round trip: the server may have committed before the
  // answer got lost, and a repeat could apply the changes twice.
  return RunPlain("COMMIT", failure);
}

// One attempt without a transaction. The prepare is the first contact here, hence `true`.
bool TSQL_DB::RunQueryOnce(const TSqlStatement &statement, TFailure &failure) {
  failure = TFailure();
  if (StopAsked()) {
    failure.message = GetDlgText(Dlg::StatementWasStopped);
    return false;
  }
  if (!m_mysql && !Open(failure))
    return false;
  failure = TFailure();
  const TRoundTripGuard guard(JobStop, *m_api, m_mysql);
  return RunStatement(statement, &Query, true, failure);
}

// For example, if the server timed out the idle connection, START TRANSACTION fails with 4031 and
// firstRoundTrip set, Classify gives ekConnectionLost, and the script runs again on a new
// connection. A second loss is only reported.
bool TSQL_DB::ExecScript(const TSqlScript &script) {
  KeepAlive.stop();
  ClearError();
  TFailure failure;
  bool done = RunScriptOnce(script, failure);
  if (!done) {
    SetError(failure.message, Classify(failure));
    // A round trip ended by a stop looks like a lost connection: it is not tried again.
    if (ErrorKind == ekConnectionLost && !StopAsked() && Reconnect()) {
      // Reconnect has cleared the recorded error, so a successful second run leaves none behind.
      // If Reconnect fails, its own ekConnectFailed stands.
      done = RunScriptOnce(script, failure);
      if (!done)
        SetError(failure.message, Classify(failure));
    }
  }
  KeepAlive.start();
  return done;
}

bool TSQL_DB::OpenQuery(const TSqlStatement &statement) {
  KeepAlive.stop();
  ClearError();
  Query.Clear();
  TFailure failure;
  bool done = RunQueryOnce(statement, failure);
  if (!done) {
    SetError(failure.message, Classify(failure));
    if (ErrorKind == ekConnectionLost && !StopAsked() && Reconnect()) {
      done = RunQueryOnce(statement, failure);
      if (!done)
        SetError(failure.message, Classify(failure));
    }
  }
  // A fetch that fails midway has already added rows; callers must not see part of a result.
  if (!done)
    Query.Clear();
  KeepAlive.start();
  return done;
}

// Goes through ExecScript, so it reopens a closed connection, replaces the error state of the
// previous operation and restarts the timer.
void TSQL_DB::SendKeepAlive() {
  // A failure stays in LastError and ErrorKind; nobody is shown it.
  ExecScript({TSqlStatement{QStringLiteral("SET @v_dummy=0"), {}}});
}

void TSQL_DB::KeepAliveDue() {
  if (m_keepAliveSender)
    m_keepAliveSender();
  else
    SendKeepAlive();
}

QString TSQL_DB::QuoteText(const QString &text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return quoted;
}

// Only one separator is tested, the third or fifth character. "24.12.2023" has a dot at index 2
// and becomes "2023-12-24"; "2023-12-24 10:00" has a hyphen at index 4 and becomes "24.12.2023",
// losing everything after the tenth character.
QString TSQL_DB::SwapDateFormat(const QString &text) {
  if (text.size() < 10)
    return text;
  if (text[2] == QLatin1Char('.'))
    return text.mid(6, 4) + QLatin1Char('-') + text.mid(3, 2) + QLatin1Char('-') + text.mid(0, 2);
  if (text[4] == QLatin1Char('-'))
    return text.mid(8, 2) + QLatin1Char('.') + text.mid(5, 2) + QLatin1Char('.') + text.mid(0, 4);
  return text;
}

}  // namespace quillon
