/*
 * Opens the client library with dlopen and fills a table of function pointers from it, one table
 * per library file name. LoadMariaDbClient looks in its cache first; on a miss it loads the file,
 * has ResolveAll look up the required functions and caches the finished table. A failed attempt
 * caches nothing, so the next call tries again. One lock covers the whole call, so two threads
 * cannot load the same file at once.
 */
#include "services/database/client/MariaDbClient.h"

#include "headless/texts/TextCatalogue.h"

#include <QFile>
#include <QHash>

#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace quillon {

namespace {

// Fn is deduced from the table's field, so the cast fits whatever field is passed; the compiler
// cannot tell whether the name belongs to it.
template <typename Fn>
bool Resolve(void *handle, const char *name, Fn &target, QString &missing) {
  target = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!target)
    missing = QString::fromLatin1(name);
  return target != nullptr;
}

// The chain stops at the first absent function, so missing holds that name and the later fields
// stay null.
bool ResolveAll(void *handle, TMariaDbApi &api, QString &missing) {
  return Resolve(handle, "mysql_init", api.init, missing) &&
         Resolve(handle, "mysql_options", api.options, missing) &&
         Resolve(handle, "mysql_real_connect", api.realConnect, missing) &&
         Resolve(handle, "mysql_close", api.close, missing) &&
         Resolve(handle, "mysql_errno", api.errorNumber, missing) &&
         Resolve(handle, "mysql_error", api.error, missing) &&
         Resolve(handle, "mysql_real_query", api.realQuery, missing) &&
         Resolve(handle, "mysql_store_result", api.storeResult, missing) &&
         Resolve(handle, "mysql_free_result", api.freeResult, missing) &&
         Resolve(handle, "mysql_fetch_fields", api.fetchFields, missing) &&
         Resolve(handle, "mysql_num_fields", api.numFields, missing) &&
         Resolve(handle, "mysql_stmt_init", api.stmtInit, missing) &&
         Resolve(handle, "mysql_stmt_prepare", api.stmtPrepare, missing) &&
         Resolve(handle, "mysql_stmt_param_count", api.stmtParamCount, missing) &&
         Resolve(handle, "mysql_stmt_bind_param", api.stmtBindParam, missing) &&
         Resolve(handle, "mysql_stmt_execute", api.stmtExecute, missing) &&
         Resolve(handle, "mysql_stmt_field_count", api.stmtFieldCount, missing) &&
         Resolve(handle, "mysql_stmt_result_metadata", api.stmtResultMetadata, missing) &&
         Resolve(handle, "mysql_stmt_store_result", api.stmtStoreResult, missing) &&
         Resolve(handle, "mysql_stmt_bind_result", api.stmtBindResult, missing) &&
         Resolve(handle, "mysql_stmt_fetch", api.stmtFetch, missing) &&
         Resolve(handle, "mysql_stmt_fetch_column", api.stmtFetchColumn, missing) &&
         Resolve(handle, "mysql_stmt_free_result", api.stmtFreeResult, missing) &&
         Resolve(handle, "mysql_stmt_close", api.stmtClose, missing) &&
         Resolve(handle, "mysql_stmt_errno", api.stmtErrorNumber, missing) &&
         Resolve(handle, "mysql_stmt_error", api.stmtError, missing);
}

}  // namespace

const TMariaDbApi *LoadMariaDbClient(const QString &path, QString &errorText) {
  // Connections open on the window's thread and on the database jobs' threads alike.
  static std::mutex lock;
  // The raw pointer handed out must outlive the call, so each table sits behind a shared_ptr: its
  // address holds when the hash grows, and no entry is removed.
  static QHash<QString, std::shared_ptr<TMariaDbApi>> loaded;
  const std::lock_guard hold(lock);
  // The default name is filled in before the lookup, so an empty path and "libmariadb.so.3" share
  // one entry.
  const QString file = path.isEmpty() ? QString::fromLatin1(DefaultMariaDbLibrary) : path;
  if (const auto found = loaded.constFind(file); found != loaded.constEnd())
    return found->get();

  // RTLD_NOW makes unresolved symbols fail here, not in a later call; RTLD_LOCAL keeps the
  // library's symbols out of other libraries' lookups.
  void *handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char *reason = dlerror();
    errorText = GetDlgText(Dlg::CannotLoadMariaDbLibrary)
                    .arg(file, reason ? QString::fromLocal8Bit(reason) : GetDlgText(Dlg::UnknownErrorLower));
    return nullptr;
  }
  auto api = std::make_shared<TMariaDbApi>();
  QString missing;
  if (!ResolveAll(handle, *api, missing)) {
    dlclose(handle);
    errorText = GetDlgText(Dlg::NoMariaDbLibrary).arg(file, missing);
    return nullptr;
  }
  // Looked up outside ResolveAll, where a null result would refuse the whole library.
  api->cancel = reinterpret_cast<TMariaDbApi::FnCancel>(dlsym(handle, "mariadb_cancel"));
  loaded.insert(file, api);
  return api.get();
}

}  // namespace quillon
