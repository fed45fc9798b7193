/*
 * Checks how the stores' text files are read and written inside a fresh home folder. Reading is
 * tried with byte order marks, without one, on a missing file and on a folder; writing is tried on
 * a new, an existing and an unreachable path.
 */
#include "shell/StoreTextFiles.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {
class StoreTextFiles : public QuillonHomeTest {};
}  // namespace

TEST_F(StoreTextFiles, WritableHomeIsTheFolderNamedByTheEnvironment) {
  EXPECT_EQ(InterimWritableHome(), QDir(home()).absolutePath());
}

TEST_F(StoreTextFiles, ReadsUtf8AndUtf16WithTheirMarks) {
  const QString path = homeFile(QStringLiteral("text.json"));
  std::string text;
  QString error;
  // The UTF-16 rows give their length of 6 because they hold zero bytes, at which a plain C string
  // would end.
  const struct {
    QByteArray bytes;
    std::string expected;
  } cases[] = {
      {QByteArray("\xEF\xBB\xBF{\"a\": \"\xC3\x9C\"}"), "{\"a\": \"\xC3\x9C\"}"},
      {QByteArray("\xFF\xFE{\0}\0", 6), "{}"},
      {QByteArray("\xFE\xFF\0{\0}", 6), "{}"},
      {QByteArray("plain"), "plain"},
  };
  for (const auto &c : cases) {
    writeFile(path, c.bytes);
    EXPECT_TRUE(ReadStoreTextFile(path, text, error)) << error.toStdString();
    EXPECT_EQ(text, c.expected);
  }
  // A missing file counts as an empty one, and the text left from the last case must be cleared.
  EXPECT_TRUE(ReadStoreTextFile(homeFile(QStringLiteral("none")), text, error));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(ReadStoreTextFile(home(), text, error));  // a folder
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(StoreTextFiles, WriteReplacesTheFileOrLeavesItWhole) {
  const QString path = homeFile(QStringLiteral("out.json"));
  QString error;
  ASSERT_TRUE(WriteStoreTextFile(path, "first", error));
  ASSERT_TRUE(WriteStoreTextFile(path, "second", error));
  EXPECT_EQ(readFile(path), QByteArray("second"));
  // The writer does not create missing folders.
  EXPECT_FALSE(WriteStoreTextFile(homeFile(QStringLiteral("no/such/out.json")), "x", error));
  EXPECT_FALSE(error.isEmpty());
}
