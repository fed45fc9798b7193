// Checks the shared test helpers themselves, since every later test leans on them.
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace quillon::test;

class TestSupport : public QuillonHomeTest {};

TEST_F(TestSupport, HomeIsFreshAndSet) {
  EXPECT_EQ(qgetenv("QUILLON_HOME"), QFile::encodeName(home()));
  EXPECT_TRUE(QDir(home()).isEmpty());
}

// The arguments include a space, an empty string and shell syntax: each must come back as an entry
// of its own, with $(x) still the four characters passed and not run as a command.
TEST_F(TestSupport, FakeToolRecordsArgumentsAndExitCode) {
  FakeToolOptions options;
  options.stdoutText = "it's \"done\"\n";
  options.exitCode = 2;
  const FakeTool tool = writeFakeTool(home(), "tool", options);
  QByteArray output;
  EXPECT_EQ(runProgram(tool.path, {"-a", "with space", "", "$(x)"}, &output), 2);
  EXPECT_EQ(output, "it's \"done\"\n");
  EXPECT_EQ(tool.recordedArguments(), (QStringList{"-a", "with space", "", "$(x)"}));
}

TEST_F(TestSupport, MakesARealMatroskaFile) {
  const QString file = makeMatroskaFile(homeFile("a.mkv"));
  EXPECT_GT(QFileInfo(file).size(), 100);
  // These four bytes are the EBML header ID a Matroska file starts with.
  EXPECT_TRUE(readFile(file).startsWith("\x1A\x45\xDF\xA3"));
}
