/*
 * Checks how JSON store documents are read from and written to disk. The tests put raw bytes or a
 * document into a file under the test's home folder, run the reader or writer, and compare the
 * parsed value or the exact bytes. Both calls report failure by returning false with an error
 * text.
 */
#include "shell/stores/StoreFiles.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;
using nlohmann::ordered_json;

namespace {
class StoreFiles : public QuillonHomeTest {};

// Appends the low byte of each UTF-16 unit first, so U+00DC becomes DC 00. The byte order mark is
// left to the caller.
QByteArray utf16LittleEndian(const QString &text) {
  QByteArray bytes;
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}
}  // namespace

TEST_F(StoreFiles, DocumentsAreReadWithOrWithoutByteOrderMark) {
  const QString path = homeFile(QStringLiteral("store.json"));
  const ordered_json expected = {{"a", "\xC3\x9C"}, {"b", 1}};
  const QByteArray cases[] = {
      QByteArray("{\"a\": \"\xC3\x9C\", \"b\": 1}"),
      QByteArray("\xEF\xBB\xBF{\"a\": \"\xC3\x9C\", \"b\": 1}"),
      QByteArray("\xFF\xFE") + utf16LittleEndian(QStringLiteral("{\"a\": \"\u00DC\", \"b\": 1}")),
  };
  for (const QByteArray &bytes : cases) {
    writeFile(path, bytes);
    ordered_json document;
    QString error;
    EXPECT_TRUE(ReadStoreDocument(path, document, error)) << error.toStdString();
    EXPECT_EQ(document, expected);
    EXPECT_EQ(document.begin().key(), "a");
  }
}

TEST_F(StoreFiles, UnreadableDocumentsGiveAnErrorText) {
  // Filled beforehand to show that a failed read leaves the caller's document untouched.
  ordered_json document = {{"kept", true}};
  QString error;
  EXPECT_FALSE(ReadStoreDocument(homeFile(QStringLiteral("missing.json")), document, error));
  EXPECT_FALSE(error.isEmpty());
  writeFile(homeFile(QStringLiteral("cut.json")), "{\"a\": [1, 2");
  EXPECT_FALSE(ReadStoreDocument(homeFile(QStringLiteral("cut.json")), document, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(document, (ordered_json{{"kept", true}}));
}

TEST_F(StoreFiles, DocumentsAreWrittenInTwoSpaceLayout) {
  const QString path = homeFile(QStringLiteral("out.json"));
  QString error;
  // "z" stands before "a" to show that insertion order is kept, not sorted.
  const ordered_json document = {{"z", {{"0", "Ä"}}}, {"a", ordered_json::object()}};
  ASSERT_TRUE(WriteStoreDocument(path, document, error)) << error.toStdString();
  EXPECT_EQ(readFile(path), QByteArray("{\n  \"z\": {\n    \"0\": \"\xC3\x84\"\n  },\n  \"a\": {}\n}"));
  // Missing parent folders are not created; the write fails.
  EXPECT_FALSE(WriteStoreDocument(homeFile(QStringLiteral("no/such/out.json")), document, error));
  EXPECT_FALSE(error.isEmpty());
}
