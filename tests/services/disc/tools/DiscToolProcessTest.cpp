// What every disc tool wrapper shares: finding the program, the console text of its output,
// safe file names made of its texts, and pumping a run with stop requests.
#include "services/disc/DiscTestSupport.h"
#include "services/disc/tools/DiscToolProcess.h"
#include "services/disc/tools/Eac3to.h"

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <thread>

namespace quillon::test {
namespace {

class DiscToolProcessTest : public DiscToolTest {};

void makeProgram(const QString &path, bool executable = true) {
  writeFile(path, "#!/bin/sh\n");
  QFile::setPermissions(path, executable ? (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
                                         : (QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(DiscToolProcessTest, ProgramsAreFoundByPlainNameFirstThenWithExe) {
  struct Case {
    QStringList files;  // "name" executable, "name-" not executable
    QString expected;   // file name found, empty: none
  };
  const Case cases[] = {
      {{"eac3to"}, "eac3to"},
      {{"eac3to.exe"}, "eac3to.exe"},
      {{"eac3to", "eac3to.exe"}, "eac3to"},
      {{"eac3to-", "eac3to.exe"}, "eac3to.exe"},
      {{"eac3to-"}, ""},
      {{}, ""},
  };
  int index = 0;
  for (const Case &c : cases) {
    const QString folder = homeFile(QStringLiteral("case%1").arg(index++));
    QDir().mkpath(folder);
    for (QString file : c.files) {
      const bool executable = !file.endsWith('-');
      file.remove('-');
      makeProgram(folder + "/" + file, executable);
    }
    const TToolProgram program = FindToolProgram(folder, {QStringLiteral("eac3to")});
    EXPECT_EQ(program.exists, !c.expected.isEmpty()) << c.files.join(',').toStdString();
    EXPECT_EQ(program.path, folder + "/" + (c.expected.isEmpty() ? QStringLiteral("eac3to") : c.expected));
  }
  // Several names: every plain name before any ".exe" spelling.
  makeProgram(tools() + "/second");
  makeProgram(tools() + "/first.exe");
  EXPECT_EQ(FindToolProgram(tools(), {"first", "second"}).path, tools() + "/second");
}

TEST_F(DiscToolProcessTest, AnEmptyFolderSettingLooksOnThePath) {
  makeProgram(tools() + "/tsMuxeR.exe");
  const QByteArray previous = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(tools()) + ":" + previous);
  const TToolProgram program = FindToolProgram(QString(), {QStringLiteral("tsMuxeR")});
  qputenv("PATH", previous);
  EXPECT_TRUE(program.exists);
  EXPECT_EQ(program.path, tools() + "/tsMuxeR.exe");
  EXPECT_FALSE(FindToolProgram(QString(), {QStringLiteral("surely-no-such-disc-tool")}).exists);
}

TEST(ConsoleText, BackspacesAndCarriageReturnsRedrawTheLine) {
  const QString bs(1, QChar(8));
  struct Case {
    QString raw;
    QString shown;
  };
  const Case cases[] = {
      {"analyze: 5%" + bs.repeated(11) + "analyze: 60%" + bs.repeated(12) + "Done.\r\n", "Done.ze: 60%\n"},
      {"process: 100%" + bs.repeated(13) + "Subtitle track 6 contains 20 normal and 3 forced captions.\r\nx",
       "Subtitle track 6 contains 20 normal and 3 forced captions.\nx"},
      {"12.5% complete\r100.0% complete\nDemux complete.\n", "100.0% complete\nDemux complete.\n"},
      {bs + bs + "ab" + bs + "c\n", "ac\n"},
      {"one\r\ntwo\r\n", "one\ntwo\n"},
      {"", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(RenderConsoleText(c.raw), c.shown) << c.raw.toStdString();
}

TEST(ConsoleText, RunsOfEightyBackspacesAreRemoved) {
  const QString run(80, QChar(8));
  EXPECT_EQ(RemoveBackspaceRuns(run + "1) 00800.mpls" + run + run + "\r\n"), "1) 00800.mpls\r\n");
  // A shorter run is no wipe of the listing line: it stays.
  EXPECT_EQ(RemoveBackspaceRuns(QString(79, QChar(8))).size(), 79);
}

// File names made of eac3to's and tsMuxeR's texts: every invalid character is replaced (not
// only \ / :) and ".." is refused, so no text can leave the work folder or fail the create.
TEST(SafeToolFileName, EveryInvalidCharacterIsReplacedAndDotDotRefused) {
  struct Case {
    QString name;
    bool ok;
    QString safe;
  };
  const Case cases[] = {
      {"[s05] de, Subtitle (PGS).sup", true, "[s05] de, Subtitle (PGS).sup"},
      {"[a03] en, DTS/ES:6.1 \\ 5.1 Ch.dts", true, "[a03] en, DTS_ES_6.1 _ 5.1 Ch.dts"},
      {"a*b?c\"d<e>f|g.sup", true, "a_b_c_d_e_f_g.sup"},
      {QString("tab\there\nnew") + QChar(0x7F) + ".ac3", true, "tab_here_new_.ac3"},
      {"../../etc/passwd", false, ""},
      {"[v01] h264..AVC.h264", false, ""},
      {"..", false, ""},
      {"", false, ""},
  };
  for (const Case &c : cases) {
    QString safe = "stale", error;
    EXPECT_EQ(SafeToolFileName(c.name, safe, error), c.ok) << c.name.toStdString();
    EXPECT_EQ(safe, c.safe) << c.name.toStdString();
    EXPECT_EQ(error.isEmpty(), c.ok) << c.name.toStdString();
  }
}

TEST_F(DiscToolProcessTest, PumpHandsOverChunksAndAStopEndsTheProgram) {
  const QString eac3to = install("eac3to");
  Teac3to::SetFolder(tools());

  Teac3to listing;
  listing.Arguments << "/disc";
  ASSERT_TRUE(listing.Run()) << listing.ErrorText.toStdString();
  QByteArray chunks;
  ASSERT_TRUE(listing.Pump({}, [&](const QByteArray &chunk) { chunks += chunk; }));
  EXPECT_EQ(listing.ExitCode(), 0);
  EXPECT_EQ(chunks, listing.Output);
  EXPECT_TRUE(listing.Output.contains("00802.mpls"));

  configureDiscFake(eac3to, sleepUntilStopped());
  Teac3to slow;
  slow.Arguments << "/disc";
  ASSERT_TRUE(slow.Run());
  int idle = 0;
  // eac3to would sleep for an hour: the pump ends because the stop condition came true.
  EXPECT_FALSE(slow.Pump([&] { return idle >= 5; }, {}, [&] { ++idle; }));
  EXPECT_EQ(slow.Outcome(), ChildProcess::Outcome::Stopped);
  EXPECT_EQ(slow.ExitCode(), -1);

  // A stop request from another thread ends the run as well.
  Teac3to other;
  other.Arguments << "/disc";
  ASSERT_TRUE(other.Run());
  std::thread stopper([&] { other.RequestStop(); });
  EXPECT_FALSE(other.Pump());
  stopper.join();
  EXPECT_EQ(other.Outcome(), ChildProcess::Outcome::Stopped);
}

TEST_F(DiscToolProcessTest, AMissingProgramIsAFailedStartWithItsPath) {
  Teac3to::SetFolder(tools());
  Teac3to eac3to;
  EXPECT_FALSE(eac3to.Run());
  EXPECT_EQ(eac3to.ErrorText, "eac3to was not found: " + tools() + "/eac3to");
  EXPECT_FALSE(eac3to.Pump());
}

}  // namespace
}  // namespace quillon::test
