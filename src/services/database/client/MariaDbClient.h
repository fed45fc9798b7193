// The MariaDB/MySQL C client library, loaded at run time.
//
// The program does not link the client library: a user who never opens the chapter database
// needs none, and the library file is a setting (an empty setting means the system's
// libmariadb.so.3). Only the types come from the client's header; the functions are looked up
// by name in the loaded file.
#pragma once

#include <QString>

#include <mariadb/mysql.h>

namespace quillon {

// The client functions the SQL connection uses.
struct TMariaDbApi {
  using FnInit = MYSQL *(*)(MYSQL *);
  using FnOptions = int (*)(MYSQL *, enum mysql_option, const void *);
  using FnRealConnect = MYSQL *(*)(MYSQL *, const char *host, const char *user, const char *password,
                                   const char *database, unsigned int port, const char *socket,
                                   unsigned long flags);
  using FnClose = void (*)(MYSQL *);
  using FnErrno = unsigned int (*)(MYSQL *);
  using FnError = const char *(*)(MYSQL *);
  using FnRealQuery = int (*)(MYSQL *, const char *, unsigned long);
  using FnStoreResult = MYSQL_RES *(*)(MYSQL *);
  using FnFreeResult = void (*)(MYSQL_RES *);
  using FnFetchFields = MYSQL_FIELD *(*)(MYSQL_RES *);
  using FnNumFields = unsigned int (*)(MYSQL_RES *);
  using FnStmtInit = MYSQL_STMT *(*)(MYSQL *);
  using FnStmtPrepare = int (*)(MYSQL_STMT *, const char *, unsigned long);
  using FnStmtParamCount = unsigned long (*)(MYSQL_STMT *);
  using FnStmtBind = my_bool (*)(MYSQL_STMT *, MYSQL_BIND *);
  using FnStmtExecute = int (*)(MYSQL_STMT *);
  using FnStmtFieldCount = unsigned int (*)(MYSQL_STMT *);
  using FnStmtResultMetadata = MYSQL_RES *(*)(MYSQL_STMT *);
  using FnStmtStoreResult = int (*)(MYSQL_STMT *);
  using FnStmtFetch = int (*)(MYSQL_STMT *);
  using FnStmtFetchColumn = int (*)(MYSQL_STMT *, MYSQL_BIND *, unsigned int, unsigned long);
  using FnStmtFreeResult = my_bool (*)(MYSQL_STMT *);
  using FnStmtClose = my_bool (*)(MYSQL_STMT *);
  using FnStmtErrno = unsigned int (*)(MYSQL_STMT *);
  using FnStmtError = const char *(*)(MYSQL_STMT *);
  using FnCancel = int (*)(MYSQL *);

  FnInit init = nullptr;
  FnOptions options = nullptr;
  FnRealConnect realConnect = nullptr;
  FnClose close = nullptr;
  FnErrno errorNumber = nullptr;
  FnError error = nullptr;
  FnRealQuery realQuery = nullptr;
  FnStoreResult storeResult = nullptr;
  FnFreeResult freeResult = nullptr;
  FnFetchFields fetchFields = nullptr;
  FnNumFields numFields = nullptr;
  FnStmtInit stmtInit = nullptr;
  FnStmtPrepare stmtPrepare = nullptr;
  FnStmtParamCount stmtParamCount = nullptr;
  FnStmtBind stmtBindParam = nullptr;
  FnStmtExecute stmtExecute = nullptr;
  FnStmtFieldCount stmtFieldCount = nullptr;
  FnStmtResultMetadata stmtResultMetadata = nullptr;
  FnStmtStoreResult stmtStoreResult = nullptr;
  FnStmtBind stmtBindResult = nullptr;
  FnStmtFetch stmtFetch = nullptr;
  FnStmtFetchColumn stmtFetchColumn = nullptr;
  FnStmtFreeResult stmtFreeResult = nullptr;
  FnStmtClose stmtClose = nullptr;
  FnStmtErrno stmtErrorNumber = nullptr;
  FnStmtError stmtError = nullptr;
  // Ends the connection's round trip that runs now, from another thread (the MariaDB client's
  // mariadb_cancel). Optional: other client libraries lack it, and null here means a statement
  // cannot be ended before it returns.
  FnCancel cancel = nullptr;
};

// The file loaded for an empty library setting.
inline constexpr char DefaultMariaDbLibrary[] = "libmariadb.so.3";

// Loads the client library from `path` (empty: DefaultMariaDbLibrary) and looks up its
// functions. A library once loaded stays loaded for the life of the program (client libraries
// keep process-wide state that does not survive being unloaded), so asking again for the same
// path gives the same table. Returns nullptr with a readable `errorText` when the file cannot
// be loaded or lacks a function.
const TMariaDbApi *LoadMariaDbClient(const QString &path, QString &errorText);

}  // namespace quillon
