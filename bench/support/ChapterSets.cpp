/*
 * Builds chapter sets of a chosen size in memory and writes them to XML files that later callers
 * share. A request for a file goes through a cache keyed by file name; on a miss the set is built,
 * saved and dropped. The cache and its temporary folder are function statics, so both last until
 * the program ends.
 */
#include "ChapterSets.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace quillon {

std::unique_ptr<TMkChapters> LargeChapterSet(int atoms) {
  auto owner = std::make_unique<TMkChapters>();
  TMkChapters &set = *owner;
  set.SetLoading(true, false);
  for (int e = 0; e < kLargeSetEditions; ++e) {
    set.AddEdition(e, false, false, false, 0);
    // Whole division: atoms should be a multiple of 10, since 1,005 would give 1,000 chapters.
    for (int i = 0; i < atoms / kLargeSetEditions; ++i) {
      const int64_t start = int64_t(i) * 60000000000;
      TChapterAtom *atom = set.AddChapter({e, i}, 0, start, start + 59000000000, true, false);
      atom->InsertDisplay(0, QStringLiteral("Chapter %1").arg(i + 1), QStringLiteral("en"));
    }
  }
  set.SetLoading(false, true);
  return owner;
}

QString WriteLargeChapterXml(const QString &folder, int atoms) {
  const QString path = QDir(folder).filePath(QStringLiteral("chapters%1.xml").arg(atoms));
  return LargeChapterSet(atoms)->SaveToXML(path, true).isEmpty() ? path : QString();
}

const QString &LargeChapterXmlFile(int atoms) {
  return FileMadeOnce(QStringLiteral("chapters%1.xml").arg(atoms),
                      [atoms](const QString &folder) { return WriteLargeChapterXml(folder, atoms); });
}

const QString &FileMadeOnce(const QString &name, const std::function<QString(const QString &folder)> &make) {
  static QTemporaryDir folder;
  static std::map<QString, QString> files;
  // References into a std::map outlast later insertions, so callers may keep the one returned. A
  // failed make leaves the entry empty, and the next call tries again.
  QString &file = files[name];
  if (file.isEmpty())
    file = make(folder.path());
  return file;
}

}  // namespace quillon
