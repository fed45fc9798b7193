/*
 * Keeps how far a run over several files has come as JSON in a locked folder of its own, so that a
 * later start can tell where a run was cut off. Begin makes the folder and lists the files as not
 * reached; At, KeptIn and Ended move them through the state under one mutex and rewrite the record
 * after each change. A lock that can be taken, not the folder being there, marks a run as over,
 * since the system drops a flock when its holder dies. FindLeftRuns collects such folders and
 * keeps their locks until the caller is finished with them.
 */
#include "model/mkvtoolnix/RunRecord.h"

#include "model/base/OntoDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillon {

namespace {

const QString RecordName = QStringLiteral("run.json");
const QString NewRecordName = QStringLiteral("run.json.new");
const QString LockName = QStringLiteral("writing.lock");
// A start reads at most this much (16 MiB) of a record; a longer one is cut short, no longer
// parses and counts as no record.
constexpr qint64 kLargestRecord = qint64(16) << 20;

// The lock of a record's folder, taken without waiting; -1 when another holds it or it cannot be
// made.
int lockRecord(const QString &folder) {
  const int lock = ::open(QFile::encodeName(QDir(folder).filePath(LockName)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A flock belongs to this one opening of the file, so a second opening is refused even within
  // the same process. Close-on-exec keeps programs the run starts from inheriting the descriptor
  // and holding the lock after the run has died.
  if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock);
    return -1;
  }
  return lock;
}

nlohmann::ordered_json listJson(const QStringList &files) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const QString &file : files) items.push_back(file.toStdString());
  return items;
}

}  // namespace

QByteArray RunRecordText(const TRunProgress &state) {
  const nlohmann::ordered_json record = {
      {"done", listJson(state.Done)},           {"putBack", listJson(state.PutBack)},
      {"unchanged", listJson(state.Unchanged)}, {"kept", listJson(state.Kept)},
      {"at", state.At.toStdString()},           {"keptIn", state.KeptIn.toStdString()},
      {"later", listJson(state.Later)},         {"note", state.Note.toStdString()}};
  // By default dump throws on text that is not valid UTF-8; here such bytes are replaced, so an
  // odd file name cannot stop the record from being made.
  return QByteArray::fromStdString(record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool ReadRunRecord(const QByteArray &text, TRunProgress &state) {
  // With exceptions turned off, empty or broken text gives a discarded value, which is no object
  // either.
  const nlohmann::json record = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!record.is_object())
    return false;
  // A key that is missing or of another type reads as empty, and items that are not strings are
  // passed over, so only the outer object is required.
  const auto list = [&record](const char *name) {
    QStringList files;
    const auto items = record.find(name);
    if (items != record.end() && items->is_array())
      for (const auto &item : *items)
        if (item.is_string())
          files << QString::fromStdString(item.get<std::string>());
    return files;
  };
  const auto textOf = [&record](const char *name) {
    const auto item = record.find(name);
    return item != record.end() && item->is_string() ? QString::fromStdString(item->get<std::string>())
                                                     : QString();
  };
  state.Done = list("done");
  state.PutBack = list("putBack");
  state.Unchanged = list("unchanged");
  state.Kept = list("kept");
  state.At = textOf("at");
  state.KeptIn = textOf("keptIn");
  state.Later = list("later");
  state.Note = textOf("note");
  return true;
}

namespace {

// Removes a record's folder, its lock last, and the folder of the records when it is left empty.
void removeRecordFolder(const QString &path) {
  QDir folder(path);
  for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (name != LockName)
      folder.remove(name);
  // Were the lock file removed first, another start could make a new one, lock it and take this
  // half-removed folder for a run that was cut off.
  folder.remove(LockName);
  QDir().rmdir(path);
  // rmdir takes away only an empty folder, so the records of other runs keep their parent in
  // place.
  QDir().rmdir(QFileInfo(path).absolutePath());
}

}  // namespace

std::shared_ptr<TRunRecord> TRunRecord::Begin(const QString &recoveryRoot, const QStringList &files,
                                              const QString &note) {
  std::shared_ptr<TRunRecord> record(new TRunRecord);
  const QString runs = QDir(recoveryRoot).filePath(RecoveryRunsName);
  const QByteArray pattern = QFile::encodeName(QDir(runs).filePath(QStringLiteral("run-XXXXXX")));
  QByteArray path;
  // Once more when the folder of the records went meanwhile (the last record of another window
  // took it away).
  for (int attempt = 0; attempt < 2 && path.isEmpty(); ++attempt) {
    QString ignored;
    if (!MakeFolders(runs, ignored, record->m_madeFolders))
      return nullptr;
    // Only the user may look: the records name the user's files.
    QFile::setPermissions(runs, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // mkdtemp writes the chosen name over the X's, so each attempt needs a fresh copy of the
    // pattern.
    path = pattern;
    if (!::mkdtemp(path.data()))
      path.clear();
  }
  if (path.isEmpty())
    return nullptr;
  record->m_folder = QFile::decodeName(path);
  record->m_madeFolders << record->m_folder;
  record->m_lockFile = lockRecord(record->m_folder);
  if (record->m_lockFile < 0) {
    removeRecordFolder(record->m_folder);
    return nullptr;
  }
  record->m_state.Later = files;
  record->m_state.Later.removeDuplicates();
  record->m_state.Note = note;
  record->write();
  return record;
}

TRunRecord::~TRunRecord() {
  // The folder goes while the lock is still held; closing the lock first would let another start
  // pick up the record of a run that ended well.
  if (!m_folder.isEmpty())
    removeRecordFolder(m_folder);
  if (m_lockFile >= 0)
    ::close(m_lockFile);
}

void TRunRecord::At(const QString &file) {
  const std::lock_guard lock(m_lock);
  m_state.At = file;
  m_state.KeptIn.clear();
  m_state.Later.removeAll(file);
  write();
}

void TRunRecord::KeptIn(const QString &folder) {
  const std::lock_guard lock(m_lock);
  m_state.KeptIn = folder;
  write();
}

void TRunRecord::Ended(const QString &file, TEnd end) {
  const std::lock_guard lock(m_lock);
  // Taking the file out of all four lists first keeps it in one at most: a file noted as Kept and
  // later as Done ends up in Done alone.
  for (QStringList *list : {&m_state.Done, &m_state.PutBack, &m_state.Unchanged, &m_state.Kept})
    list->removeAll(file);
  switch (end) {
    case TEnd::Done:
      m_state.Done << file;
      break;
    case TEnd::PutBack:
      m_state.PutBack << file;
      break;
    case TEnd::Unchanged:
      m_state.Unchanged << file;
      break;
    case TEnd::Kept:
      m_state.Kept << file;
      break;
  }
  m_state.Later.removeAll(file);
  // A file may end without being the current one: with At a and Later b, c, ending b as Unchanged
  // leaves At a and Later c.
  if (m_state.At == file) {
    m_state.At.clear();
    m_state.KeptIn.clear();
  }
  write();
}

TRunProgress TRunRecord::State() const {
  const std::lock_guard lock(m_lock);
  return m_state;
}

QString TRunRecord::ForceToDisk() {
  const std::lock_guard lock(m_lock);
  QStringList paths{QDir(m_folder).filePath(RecordName), m_folder};
  // The name of a new folder is stored in its parent, so the parents are forced as well; otherwise
  // a power cut could lose the folder along with the record in it.
  for (const QString &made : m_madeFolders) paths << QFileInfo(made).absolutePath();
  paths.removeDuplicates();
  return ForceOntoDisk(paths);
}

// The record replaces the one before whole: a kill half-way leaves the one before.
void TRunRecord::write() {
  // Callers hold m_lock, except Begin, whose record nobody else has yet. A failed or short write
  // skips the rename, and the next call truncates what it left behind.
  QFile next(QDir(m_folder).filePath(NewRecordName));
  const QByteArray text = RunRecordText(m_state);
  if (next.open(QIODevice::WriteOnly | QIODevice::Truncate,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
      next.write(text) == text.size() && next.flush()) {
    next.close();
    ::rename(QFile::encodeName(next.fileName()).constData(),
             QFile::encodeName(QDir(m_folder).filePath(RecordName)).constData());
  }
}

TLeftRun::~TLeftRun() {
  if (Lock >= 0)
    ::close(Lock);
}

void TLeftRun::Remove() {
  removeRecordFolder(Folder);
  if (Lock >= 0)
    ::close(Lock);
  // Keeps the destructor from closing the same number again, which may by then belong to another
  // open file.
  Lock = -1;
}

std::vector<std::unique_ptr<TLeftRun>> FindLeftRuns(const QString &recoveryRoot) {
  std::vector<std::unique_ptr<TLeftRun>> left;
  const QDir runs(QDir(recoveryRoot).filePath(RecoveryRunsName));
  for (const QString &name : runs.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
    auto run = std::make_unique<TLeftRun>();
    run->Folder = runs.filePath(name);
    run->Lock = lockRecord(run->Folder);
    if (run->Lock < 0)
      continue;  // its run goes on
    QFile record(QDir(run->Folder).filePath(RecordName));
    if (!record.open(QIODevice::ReadOnly) || !ReadRunRecord(record.read(kLargestRecord), run->State)) {
      // The lock is held here, so no live run can lose its folder this way.
      run->Remove();
      continue;
    }
    left.push_back(std::move(run));
  }
  return left;
}

}  // namespace quillon
