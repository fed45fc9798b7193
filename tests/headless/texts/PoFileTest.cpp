// Reading .po files: what the translation step gets out of them and how bad files fail.
#include "headless/texts/PoFile.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::writeFile;

namespace {

// The temporary folder belongs to the fixture object, which the framework creates anew for each
// test, so files of one test cannot reach another.
class PoFileReading : public ::testing::Test {
protected:
  // Returns the full path, which the error checks look for in the message. Calls without a name
  // use the same file, so a later write has to replace the earlier content.
  QString write(const QByteArray &content, const QString &name = QStringLiteral("test.po")) {
    const QString path = m_folder.filePath(name);
    writeFile(path, content);
    return path;
  }
  QTemporaryDir m_folder;
};

}  // namespace

// The text holds seven entries, of which four are kept, in file order: the one with a context, the
// fuzzy one, the umlaut and the empty one. The indexes below rely on that order.
TEST_F(PoFileReading, ReadsEntriesWithContextReferencesAndEscapes) {
  const QString path = write(
      "# A translator's comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Language: de\\n\"\n"
      "\n"
      "#: qn_rs.rscmp1 qn_rs.rsdlg2:17\n"
      "#: other.ref\n"
      "msgctxt \"qn_rs.rscmp1\"\n"
      "msgid \"Chapter \"\n"
      "\"editors\"\n"
      "msgstr \"Kapitel-\"\n"
      "\"Editoren \\\"x\\\" \\\\ end\\tTab\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"Save\"\n"
      "msgstr \"Speichern\"\n"
      "\n"
      "msgid \"Umlaut\"\n"
      "msgstr \"\xc3\x9c\"\n"
      "\n"
      "msgid \"Empty\"\n"
      "msgstr \"\"\n"
      "\n"
      "msgid \"One file\"\n"
      "msgid_plural \"Files\"\n"
      "msgstr[0] \"Eine Datei\"\n"
      "msgstr[1] \"Dateien\"\n"
      "\n"
      "#~ msgid \"Old\"\n"
      "#~ msgstr \"Alt\"\n");
  PoFile file;
  QString error;
  ASSERT_TRUE(ReadPoFile(path, file, error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(file.entries.size(), 4u);  // header, plural and obsolete entries are left out

  const PoEntry &first = file.entries[0];
  EXPECT_EQ(first.context, QStringLiteral("qn_rs.rscmp1"));
  // The string is split over two lines in the file and is joined without a separator; the space
  // comes from the first piece.
  EXPECT_EQ(first.msgid, QStringLiteral("Chapter editors"));
  EXPECT_EQ(first.msgstr, QStringLiteral("Kapitel-Editoren \"x\" \\ end\tTab"));
  // Both reference lines end up in one list, and the line number of "qn_rs.rsdlg2:17" is dropped.
  EXPECT_EQ(first.references, (QStringList{QStringLiteral("qn_rs.rscmp1"), QStringLiteral("qn_rs.rsdlg2"),
                                           QStringLiteral("other.ref")}));
  EXPECT_TRUE(first.isTranslated());

  // A fuzzy entry stays in the list with its text but does not count as translated, so users of
  // the list must ask isTranslated and not just look at msgstr.
  EXPECT_TRUE(file.entries[1].fuzzy);
  EXPECT_FALSE(file.entries[1].isTranslated());
  EXPECT_EQ(file.entries[2].msgstr, QString(QChar(0x00DC)));
  EXPECT_FALSE(file.entries[3].isTranslated());
}

// The single byte DC is the umlaut in ISO-8859-1 but not valid UTF-8 on its own. The right
// character comes out only if the charset named in the header is used.
TEST_F(PoFileReading, ConvertsTheCharacterSetOfTheHeader) {
  const QString path = write(
      "msgid \"\"\n"
      "msgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n"
      "\n"
      "msgid \"Umlaut\"\n"
      "msgstr \"\xdc\"\n");
  PoFile file;
  QString error;
  ASSERT_TRUE(ReadPoFile(path, file, error)) << error.toStdString();
  ASSERT_EQ(file.entries.size(), 1u);
  EXPECT_EQ(file.entries[0].msgstr, QString(QChar(0x00DC)));
}

TEST_F(PoFileReading, RejectsBadFilesWithAReadableReason) {
  struct Case {
    const char *name;
    QByteArray content;
    const char *reasonPart;
  };
  const Case cases[] = {
      {"unterminated string", "msgid \"a\"\nmsgstr \"b\nmsgid \"c\"\nmsgstr \"d\"\n", "line "},
      {"syntax error", "msgid \"a\"\nmsgstr \"b\"\nnonsense here\n", "line 3"},
      {"unknown charset",
       "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=NO-SUCH-SET\\n\"\n\nmsgid \"a\"\nmsgstr "
       "\"b\"\n",
       ""},
      {"invalid UTF-8",
       "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\nmsgid \"a\"\nmsgstr "
       "\"\xff\xfe\"\n",
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(c.content);
    PoFile file;
    // The leftover entry shows that a failed read empties the list and does not leave old entries
    // for the caller to use.
    file.entries.push_back({});
    QString error;
    EXPECT_FALSE(ReadPoFile(path, file, error));
    EXPECT_TRUE(file.entries.empty());
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.reasonPart))) << error.toStdString();
  }
}

TEST_F(PoFileReading, MissingFileOrFolderFails) {
  PoFile file;
  QString error;
  EXPECT_FALSE(ReadPoFile(m_folder.filePath(QStringLiteral("absent.po")), file, error));
  EXPECT_TRUE(error.contains(QStringLiteral("absent.po")));

  // A folder does exist under this name, so a check for existence alone would not turn it away.
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.po")));
  EXPECT_FALSE(ReadPoFile(m_folder.filePath(QStringLiteral("folder.po")), file, error));
  EXPECT_TRUE(error.contains(QStringLiteral("folder.po"))) << error.toStdString();
}

// The reads above, in a process of their own under the project's leak suppressions with full
// allocation stacks: only the library's own parser may keep memory, so a string the library
// hands to the reader and the reader forgets (the header with its charset, a header field)
// fails here whatever options the surrounding test run uses.
TEST(PoFileLeaks, ReadsLeakNothingUnderTheNarrowedSuppression) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // With sharding inherited from the outer run, the child would take only its share of the tests
  // and the count of four below would not be reached.
  for (const char *name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER"})
    environment.remove(QLatin1String(name));
  // Replaces whatever options the outer run had. Full stacks are needed because a suppression
  // matches by function name, and a stack cut short inside the library would not contain it.
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     QStringLiteral("detect_leaks=1:fast_unwind_on_malloc=0"));
  environment.insert(QStringLiteral("LSAN_OPTIONS"),
                     QStringLiteral("suppressions=%1:print_suppressions=0")
                         .arg(QDir(QStringLiteral(QUILLON_FIXTURES_DIR "/.."))
                                  .absoluteFilePath(QStringLiteral("lsan.supp"))));
  child.setProcessEnvironment(environment);
  // Sanitizer reports go to standard error and test results to standard output; merged, a single
  // readAll gets both.
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The filter names the fixture's tests only. If it matched this test too, each child would start
  // another one.
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PoFileReading.*")});
  ASSERT_TRUE(child.waitForStarted(test::kEventTimeoutMs));
  ASSERT_TRUE(child.waitForFinished(120000));
  const QByteArray output = child.readAll();
  // The exit code has a meaning only after a normal exit, so a crash is checked for separately.
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // A filter that matches nothing could also end with code 0, so the count is checked. It is the
  // number of PoFileReading tests and has to change when one is added or removed.
  EXPECT_TRUE(output.contains("[  PASSED  ] 4 tests.")) << output.toStdString();
  EXPECT_FALSE(output.contains("LeakSanitizer")) << output.toStdString();
}
