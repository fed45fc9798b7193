/*
 * Moves an opened file to the front of the list or takes a missing one out, and after a change
 * pads the list with empty entries.
 */
#include "services/settings/RecentFileList.h"

namespace quillon {

namespace {

void fill(QStringList &list) {
  while (list.size() < kRecentFilesKept) list << QString();
}

}  // namespace

void PutRecentFileFirst(QStringList &list, const QString &fileName) {
  // An exact comparison: a first entry that differs only in case is replaced by the new spelling.
  if (!list.isEmpty() && list.constFirst() == fileName)
    return;
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list.at(i).compare(fileName, Qt::CaseInsensitive) == 0) {
      list.removeAt(i);
      break;
    }
  }
  list.prepend(fileName);
  fill(list);
}

void DropRecentFile(QStringList &list, const QString &fileName) {
  list.removeOne(fileName);
  fill(list);
}

TListChanges<QString> &RecentFileChanges() {
  static TListChanges<QString> changes;
  return changes;
}

}  // namespace quillon
