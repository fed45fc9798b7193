#include "model/base/UnfinishedRuns.h"

#include "model/base/ModelTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <mutex>
#include <vector>

namespace quillon {

namespace {

const QString kRecordSuffix = QStringLiteral(".run");

std::mutex &recordsLock() {
  static std::mutex lock;
  return lock;
}
QString &recordsFolder() {
  static QString folder;
  return folder;
}

QByteArray firstLineOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readLine(4096).trimmed() : QByteArray();
}

// What tells a process apart from a later one that got the same id: the boot it runs in and the
// moment it started (in clock ticks since the boot). Empty when there is no such process.
QString processMark(qint64 pid) {
  static const QByteArray boot = firstLineOf(QStringLiteral("/proc/sys/kernel/random/boot_id"));
  const QByteArray stat = firstLineOf(QStringLiteral("/proc/%1/stat").arg(pid));
  // The name in parentheses may hold blanks and parentheses; the fields after it do not.
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0)
    return {};
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  constexpr int kStartTimeField = 22 - 3;  // stat(5) field 22; the list begins with field 3
  if (fields.size() <= kStartTimeField)
    return {};
  return QString::fromLatin1(boot + ':' + fields[kStartTimeField]);
}

const QString &ownMark() {
  static const QString mark = processMark(::getpid());
  return mark;
}

QString recordPath(const QString &folder, const QString &key) {
  return QDir(folder).filePath(QString::number(::getpid()) + u'-' + key + kRecordSuffix);
}

bool keyIsPlain(const QString &key) {
  if (key.isEmpty())
    return false;
  for (const QChar c : key)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
      return false;
  return true;
}

std::string utf8(const QString &text) {
  return text.toUtf8().toStdString();
}

QString textOf(const nlohmann::json &record, const char *name) {
  const auto item = record.find(name);
  if (item == record.end() || !item->is_string())
    return {};
  return QString::fromStdString(item->get<std::string>());
}

bool exists(const QString &path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// Whether `folder` carries `mark` and, when `run` is given, that run's.
bool folderOf(const QString &folder, const QString &mark, const QString &run = {}) {
  const QString markFile = QDir(folder).filePath(mark);
  if (!QFileInfo(markFile).isFile())
    return false;
  QFile file(markFile);
  return run.isEmpty() || (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()) == run);
}

QString shown(const QString &path) {
  return QDir::toNativeSeparators(path);
}

// Settles one run of a program that is gone. True when nothing more is to be done; otherwise
// `problem` tells the user where both results are.
bool settleFile(const TUnfinishedRun &run, QString &problem) {
  if (run.Earlier.isEmpty()) {
    // Nothing was there before: what the run left is cut off at best.
    const QFileInfo left(run.Path);
    if ((left.isFile() || left.isSymLink()) && !QFile::remove(run.Path)) {
      problem = GetMdlText(Mdl::LeftUnfinishedNotRemoved).arg(shown(run.Path));
      return false;
    }
    return true;
  }
  if (!exists(run.Earlier))
    return true;  // the run had settled: the earlier file was put back or replaced
  const QFileInfo left(run.Path);
  const bool cleared = !exists(run.Path) || ((left.isFile() || left.isSymLink()) && QFile::remove(run.Path));
  if (cleared && QFile::rename(run.Earlier, run.Path))
    return true;
  problem = GetMdlText(Mdl::RunLeftFileUnfinished).arg(shown(run.Path), shown(run.Earlier));
  return false;
}

bool settleFolder(const TUnfinishedRun &run, QString &problem) {
  if (run.Earlier.isEmpty() || !folderOf(run.Earlier, run.Mark))
    return true;  // no earlier folder of the pipeline waits aside
  if (exists(run.Path)) {
    if (folderOf(run.Path, run.Mark) && !folderOf(run.Path, run.Mark, run.Run))
      return true;  // a later run holds the folder; the earlier one is its to give back
    // The run's own folder goes; one it had only just made (no mark yet) is still empty.
    const bool cleared =
        folderOf(run.Path, run.Mark) ? QDir(run.Path).removeRecursively() : QDir().rmdir(run.Path);
    if (!cleared) {
      problem = GetMdlText(Mdl::RunLeftFolderUnfinished).arg(shown(run.Path), shown(run.Earlier));
      return false;
    }
  }
  if (QDir().rename(run.Earlier, run.Path))
    return true;
  problem = GetMdlText(Mdl::EarlierFolderResultNotPutBack).arg(shown(run.Path), shown(run.Earlier));
  return false;
}

}  // namespace

void SetUnfinishedRunsFolder(const QString &folder) {
  const std::lock_guard<std::mutex> lock(recordsLock());
  recordsFolder() = folder;
}

QByteArray UnfinishedRunRecordText(const TUnfinishedRun &run, const QString &process) {
  const nlohmann::ordered_json record = {
      {"process", utf8(process)}, {"path", utf8(run.Path)}, {"earlier", utf8(run.Earlier)},
      {"mark", utf8(run.Mark)},   {"run", utf8(run.Run)},
  };
  return QByteArray::fromStdString(
      record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool ReadUnfinishedRunRecord(const QByteArray &text, TUnfinishedRun &run, QString &process) {
  const nlohmann::json record = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!record.is_object())
    return false;
  process = textOf(record, "process");
  run = {textOf(record, "path"), textOf(record, "earlier"), textOf(record, "mark"), textOf(record, "run")};
  return true;
}

bool NoteUnfinishedRun(const QString &key, const TUnfinishedRun &run) {
  const std::lock_guard<std::mutex> lock(recordsLock());
  const QString folder = recordsFolder();
  if (folder.isEmpty() || !keyIsPlain(key) || ownMark().isEmpty() || !QDir().mkpath(folder))
    return false;
  QSaveFile file(recordPath(folder, key));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray bytes = UnfinishedRunRecordText(run, ownMark());
  return file.write(bytes) == bytes.size() && file.commit();
}

void DropUnfinishedRun(const QString &key) {
  const std::lock_guard<std::mutex> lock(recordsLock());
  if (!recordsFolder().isEmpty() && keyIsPlain(key))
    QFile::remove(recordPath(recordsFolder(), key));
}

QStringList RecoverUnfinishedRuns() {
  const std::lock_guard<std::mutex> lock(recordsLock());
  QStringList problems;
  const QDir folder(recordsFolder());
  if (recordsFolder().isEmpty() || !folder.exists())
    return problems;
  struct Found {
    QString record;
    TUnfinishedRun run;
  };
  std::vector<Found> files;
  std::vector<Found> folders;
  for (const QFileInfo &entry :
       folder.entryInfoList({u'*' + kRecordSuffix}, QDir::Files | QDir::Hidden, QDir::Name)) {
    bool numbered = false;
    const qint64 pid = entry.fileName().section(u'-', 0, 0).toLongLong(&numbered);
    QFile file(entry.absoluteFilePath());
    TUnfinishedRun run;
    QString owner;
    if (!numbered || !file.open(QIODevice::ReadOnly) ||
        !ReadUnfinishedRunRecord(file.readAll(), run, owner)) {
      QFile::remove(entry.absoluteFilePath());  // no record of ours
      continue;
    }
    if (pid == ::getpid() || (!owner.isEmpty() && processMark(pid) == owner))
      continue;  // its program still runs and settles it itself
    (run.Mark.isEmpty() ? files : folders).push_back({entry.absoluteFilePath(), run});
  }
  // Files first: a killed run's file may lie in a work folder that a killed run of the folder
  // made, and goes before the folder's earlier result (with a file of that name) comes back.
  for (const std::vector<Found> *found : {&files, &folders}) {
    for (const Found &each : *found) {
      QString problem;
      const bool settled =
          each.run.Path.isEmpty() ||
          (each.run.Mark.isEmpty() ? settleFile(each.run, problem) : settleFolder(each.run, problem));
      if (settled)
        QFile::remove(each.record);
      else
        problems << problem;
    }
  }
  return problems;
}

}  // namespace quillon
