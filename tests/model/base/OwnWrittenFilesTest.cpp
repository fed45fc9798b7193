// Which files beside the user's a page may replace without asking: only those this program
// wrote itself and that still hold what it wrote.
#include "model/base/OwnWrittenFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace quillon;

namespace {

// Returns nothing because ASSERT_TRUE needs a void function. The file is closed on return, so the
// content has reached it before a row notes the path.
void writeContent(const QString &path, const QByteArray &content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace

TEST(OwnWrittenFiles, OnlyAFileThisProgramWroteAndNobodyChangedSinceIsItsOwn) {
  struct Case {
    const char *name;
    std::function<void(const QString &)> make;
    // Whether the file must not be replaced without asking. A missing file is neither foreign nor
    // own, so the check below also asks whether the path exists.
    bool foreign;
  };
  const Case cases[] = {
      {"no file there", [](const QString &) {}, false},
      {"a file of the user's", [](const QString &path) { writeContent(path, "the user's"); }, true},
      {"a file this program wrote",
       [](const QString &path) {
         writeContent(path, "ours");
         NoteOwnWrittenFile(path);
       },
       false},
      {"written again by this program",
       [](const QString &path) {
         writeContent(path, "ours");
         NoteOwnWrittenFile(path);
         writeContent(path, "ours, later");
         NoteOwnWrittenFile(path);
       },
       false},
      {"ours, then changed by another program",
       [](const QString &path) {
         writeContent(path, "ours");
         NoteOwnWrittenFile(path);
         // 14 bytes in place of 4, so the size alone already differs from what was noted.
         writeContent(path, "theirs, longer");
       },
       true},
      {"ours, then replaced by a new file of the same content",
       [](const QString &path) {
         writeContent(path, "ours");
         NoteOwnWrittenFile(path);
         const QString other = path + QStringLiteral(".new");
         // Written while the first file still exists, so the two are distinct files on disk. With
         // equal content, only the file's identity or times can show the swap.
         writeContent(other, "ours");
         QFile::remove(path);
         QFile::rename(other, path);
       },
       true},
      {"noted before it was written (nothing there then)",
       [](const QString &path) {
         // Noting a path with nothing there must not claim a file that appears later.
         NoteOwnWrittenFile(path);
         writeContent(path, "the user's");
       },
       true},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  int number = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new name for each row keeps the note made for one row from answering for the next.
    const QString path = folder.filePath(QStringLiteral("work%1.xml").arg(++number));
    c.make(path);
    EXPECT_EQ(IsOwnWrittenFile(path), QFile::exists(path) && !c.foreign);
    // The path is passed twice but expected once: duplicates are reported as one file.
    EXPECT_EQ(ForeignFiles({path, path}), c.foreign ? QStringList{path} : QStringList());
    // The same file named by a relative path is the same file.
    const QString relative = QDir::current().relativeFilePath(path);
    // Only emptiness is compared, which leaves open how the returned path is spelled.
    EXPECT_EQ(ForeignFiles({relative}).isEmpty(), !c.foreign);
  }
}
