// The program's private temporary folders: named after the process that made them, so that a
// start after a killed program removes what it left behind, and nothing else.
#include "model/base/TempFolders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// The id of a process that has ended and been reaped: no process holds it (for the short time
// until the system hands it out again).
qint64 endedProcessId() {
  QProcess process;
  process.start(QStringLiteral("true"), {});
  EXPECT_TRUE(process.waitForFinished(30000));
  return process.processId() > 0 ? process.processId() : 999999999;
}

}  // namespace

class TempFoldersTest : public QuillonHomeTest {};

TEST_F(TempFoldersTest, TemplateNamesTheProcessAndTheUse) {
  QTemporaryDir folder(PrivateTempFolderTemplate(QStringLiteral("chapters")));
  ASSERT_TRUE(folder.isValid());
  const QFileInfo made(folder.path());
  EXPECT_EQ(made.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^quillon-%1-chapters-[A-Za-z0-9]{6}$").arg(::getpid()))
                  .match(made.fileName())
                  .hasMatch())
      << made.fileName().toStdString();
}

TEST_F(TempFoldersTest, OnlyTheFoldersOfEndedProgramsAreRemoved) {
  const qint64 ended = endedProcessId();
  struct Case {
    QString name;
    bool removed;
  };
  const Case cases[] = {
      {QStringLiteral("quillon-%1-chapters-a1B2c3").arg(ended), true},
      {QStringLiteral("quillon-%1-tags-zzzzzz").arg(ended), true},
      // This program runs: its folders stay.
      {QStringLiteral("quillon-%1-chapters-a1B2c3").arg(::getpid()), false},
      // A process of the system that runs (whoever owns it).
      {QStringLiteral("quillon-1-extract-a1B2c3"), false},
      // Names of another shape are no folders of ours.
      {QStringLiteral("quillon-a1B2c3"), false},
      {QStringLiteral("quillon-%1-a1B2c3").arg(ended), false},
      {QStringLiteral("other-%1-chapters-a1B2c3").arg(ended), false},
  };
  const QString temp = homeFile(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(temp));
  for (const Case &c : cases) {
    ASSERT_TRUE(QDir(temp).mkpath(c.name + QStringLiteral("/inner")));
    writeFile(QDir(temp).filePath(c.name + QStringLiteral("/inner/chapters.xml")), "<Chapters/>");
  }
  // A file of that shape is not a folder.
  writeFile(QDir(temp).filePath(QStringLiteral("quillon-%1-file-a1B2c3").arg(ended)), "x");

  EXPECT_EQ(RemoveStaleTempFolders(temp), 2);
  for (const Case &c : cases)
    EXPECT_EQ(QFileInfo::exists(QDir(temp).filePath(c.name)), !c.removed) << c.name.toStdString();
  EXPECT_TRUE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("quillon-%1-file-a1B2c3").arg(ended))));
}
