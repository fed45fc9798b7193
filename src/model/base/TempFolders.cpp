/*
 * Builds folder names that carry the process id, and later reads the id back to find folders whose
 * process is gone. The pattern used for the cleanup must stay in step with the template, or
 * leftovers are no longer recognised.
 */
#include "model/base/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace quillon {

namespace {

const QString kPrefix = QStringLiteral("quillon-");

// Whether a process of that id exists (a process of another user counts as existing).
bool processExists(qint64 pid) {
  // kill takes zero and negative ids for process groups, so such an id counts as running and its
  // folder stays.
  if (pid <= 0)
    return true;
  // Signal 0 sends nothing and only tests for the process.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

QString PrivateTempFolderTemplate(const QString &kind) {
  return QDir::tempPath() + u'/' + kPrefix + QString::number(::getpid()) + u'-' + kind +
         QStringLiteral("-XXXXXX");
}

int RemoveStaleTempFolders(const QString &tempPath) {
  // For example, "quillon-4711-cut-Ab12Cd" yields the id 4711.
  static const QRegularExpression name(
      QStringLiteral("^quillon-([0-9]{1,10})-[A-Za-z0-9_]+-[A-Za-z0-9]{6}$"));
  int removed = 0;
  const QDir folder(tempPath);
  const QFileInfoList entries = folder.entryInfoList(
      {kPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo &entry : entries) {
    const QRegularExpressionMatch match = name.match(entry.fileName());
    if (!match.hasMatch() || entry.ownerId() != ::getuid())
      continue;
    const qint64 pid = match.captured(1).toLongLong();
    if (pid == ::getpid() || processExists(pid))
      continue;
    if (QDir(entry.absoluteFilePath()).removeRecursively())
      ++removed;
  }
  return removed;
}

}  // namespace quillon
