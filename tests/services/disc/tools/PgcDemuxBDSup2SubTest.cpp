// The PgcDemux and BDSup2Sub wrappers against their stand-ins: which program runs with which
// arguments, PgcDemux's log file, the Java and native forms of BDSup2Sub, its forced-caption
// test, and the files both leave for mkvmerge.
#include "model/base/TextFiles.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "services/disc/DiscTestSupport.h"
#include "services/disc/tools/BDSup2Sub.h"
#include "services/disc/tools/PgcDemux.h"

#include <QFile>

namespace quillon::test {
namespace {

// Installs both programs, the plain and the modified one, so a test can show which of them was
// started and that the other one stayed idle.
class PgcDemuxTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    m_plain = install("PgcDemux");
    m_mod = install("PgcDemuxMod");
    TPgcDemux::SetFolder(tools());
  }
  // True means that the program was started and ran to its end, not that it succeeded: a run with
  // exit code 1 still gives true. The pointer in `out` belongs to m_run and is valid until the
  // next call of demux().
  bool demux(bool mod, const QStringList &arguments, TPgcDemux *&out) {
    m_run = std::make_unique<TPgcDemux>(mod);
    // Set before the run, so that a caller can print ErrorText when the start fails.
    out = m_run.get();
    m_run->Arguments = arguments;
    return m_run->Run() && m_run->Pump();
  }
  QString m_plain, m_mod;
  // Keeps the finished run alive after demux() returns, for its exit code and program path.
  std::unique_ptr<TPgcDemux> m_run;
};

TEST_F(PgcDemuxTest, TitleRunsTheModifiedBuildAndLeavesItsLogAndFiles) {
  const QString ifo = homeFile("dvd/VIDEO_TS/VTS_01_0.IFO");
  const QString folder = work() + "/Title_03";
  // "-noaud" and "-sub" together explain the files expected below: subpictures are written and
  // audio is not. The IFO and the target folder come last.
  const QStringList arguments{"-pgc", "3", "-ang", "2", "-guism", "-vob", "-noaud", "-sub", ifo, folder};
  TPgcDemux *pgcDemux = nullptr;
  ASSERT_TRUE(demux(true, arguments, pgcDemux)) << pgcDemux->ErrorText.toStdString();
  EXPECT_EQ(pgcDemux->ExitCode(), 0);
  EXPECT_EQ(pgcDemux->Executable, m_mod);
  // Comparing the whole list shows two things: there was one call, and its arguments arrived
  // unchanged and in order.
  EXPECT_EQ(discFakeCalls(m_mod), QList<QStringList>{arguments});
  EXPECT_TRUE(discFakeCalls(m_plain).isEmpty());

  TPgcDemuxLog log;
  QString error;
  ASSERT_TRUE(ReadPgcDemuxLog(folder, log, error)) << error.toStdString();
  // The log has eight audio slots and unused ones read "None". The delays use the same index, so
  // -40 belongs to 0x81.
  EXPECT_EQ(log.AudioStreams, (QStringList{"0x80", "0x81", "None", "None", "None", "None", "None", "None"}));
  EXPECT_EQ(log.AudioDelays.mid(0, 3), (QStringList{"0", "-40", "0"}));
  EXPECT_EQ(log.SubsStreams.size(), 32);
  EXPECT_EQ(log.SubsStreams.mid(0, 3), (QStringList{"0x20", "0x21", "None"}));
  for (const char *file : {"VTS_01_1.VOB", "Subpictures_20.sup", "Subpictures_21.sup"})
    EXPECT_TRUE(QFile::exists(folder + "/" + file)) << file;
  // The log lists stream 0x80 all the same: an entry there does not mean that a file was written.
  EXPECT_FALSE(QFile::exists(folder + "/AudioFile_80.ac3"));

  // The demuxed files are media that real mkvmerge identifies.
  SetMKVToolNixFolder(QString());
  TMTX mkvmerge;
  ASSERT_TRUE(mkvmerge.Identify(folder + "/VTS_01_1.VOB")) << mkvmerge.ErrorText.toStdString();
  EXPECT_EQ(mkvmerge.Identification.Tracks.size(), 1u);
}

TEST_F(PgcDemuxTest, MenuRunsThePlainBuildWithElementaryStreams) {
  // The stream numbers decide the names checked below: 0x80 gives ac3, 0xc0 gives mp2 and 0xa0
  // gives pcm, each with its number without "0x" in the file name.
  configureDiscFake(m_plain, R"({"audio": ["0x80", "0xc0", "0xa0"], "subs": ["None", "0x22"]})");
  const QString folder = work() + "/Menu_05";
  TPgcDemux *pgcDemux = nullptr;
  ASSERT_TRUE(demux(false, {"-pgc", "5", "-menu", "-m2v", homeFile("VTS_01_0.IFO"), folder}, pgcDemux));
  EXPECT_EQ(pgcDemux->Executable, m_plain);
  for (const char *file :
       {"VideoFile.m2v", "AudioFile_80.ac3", "AudioFile_c0.mp2", "AudioFile_a0.pcm", "Subpictures_22.sup"})
    EXPECT_TRUE(QFile::exists(folder + "/" + file)) << file;
  TPgcDemuxLog log;
  QString error;
  ASSERT_TRUE(ReadPgcDemuxLog(folder, log, error));
  // The "None" in front keeps its slot, so 0x22 stays at index 1 and does not move up.
  EXPECT_EQ(log.SubsStreams.mid(0, 2), (QStringList{"None", "0x22"}));
}

TEST_F(PgcDemuxTest, AFailedRunWithoutLogAndAMissingProgram) {
  // The program fails and leaves no log. The caller has to notice this from the exit code and the
  // log reader, because the run itself counts as complete.
  configureDiscFake(m_plain, R"({"exit": 1, "skip": ["LogFile.txt"]})");
  const QString folder = work() + "/Title_01";
  TPgcDemux *pgcDemux = nullptr;
  ASSERT_TRUE(demux(false, {"-pgc", "1", "-m2v", homeFile("VTS_01_0.IFO"), folder}, pgcDemux));
  EXPECT_EQ(pgcDemux->ExitCode(), 1);
  TPgcDemuxLog log;
  QString error;
  EXPECT_FALSE(ReadPgcDemuxLog(folder, log, error));
  EXPECT_FALSE(error.isEmpty());

  // Removed after the folder was set, so the lookup must notice that the file is gone and not rely
  // on an earlier result.
  QFile::remove(m_mod);
  EXPECT_FALSE(TPgcDemux::Program(true).exists);
  TPgcDemux missing(true);
  EXPECT_FALSE(missing.Run());
  EXPECT_TRUE(missing.ErrorText.contains("PgcDemuxMod"));
}

TEST(PgcDemuxLog, MissingKeysReadEmptyAndDelaysZero) {
  // Section names are matched in any case and blanks around "=" and the value are cut off. Each
  // number is one above its index, so Audio_2 lands at 1 and Audio_8 at 7.
  const TPgcDemuxLog log = ParsePgcDemuxLog(
      "[audio streams]\nAudio_2 = 0x81 \nAudio_8=0x87\n[Audio Delays]\nAudio_2=-120\n"
      "[Subs Streams]\nSubs_05=0x24\nSubs_5=0x99\nSubs_32=0x3f\n");
  EXPECT_EQ(log.AudioStreams, (QStringList{"", "0x81", "", "", "", "", "", "0x87"}));
  EXPECT_EQ(log.AudioDelays, (QStringList{"0", "-120", "0", "0", "0", "0", "0", "0"}));
  // Subtitle keys have two digits: Subs_05 fills index 4, and the later Subs_5 with 0x99 must not
  // replace it. Audio keys have one digit.
  EXPECT_EQ(log.SubsStreams.value(4), "0x24");
  EXPECT_EQ(log.SubsStreams.value(31), "0x3f");
  // 32 slots less the two that were filled.
  EXPECT_EQ(log.SubsStreams.count(""), 30);
  // Even an empty log gives lists of full length, so a reader may index a slot without checking
  // the size first.
  EXPECT_EQ(ParsePgcDemuxLog("").AudioStreams.size(), 8);
}

// Keeps the native program and Java in separate folders. The jar is missing at first and a test
// adds it with addJar(), because its presence helps decide which form runs.
class BDSup2SubTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    m_bdsup = homeFile("bdsup");
    m_java = homeFile("java");
    m_native = installDiscFake(m_bdsup, "bdsup2sub++", "bdsup2sub++1.0.2_Win32");
    m_javaProgram = installDiscFake(m_java, "java");
  }
  // Returns the path of the jar, which is also the key to the calls recorded for it.
  QString addJar() { return installDiscFake(m_bdsup, "BDSup2Sub.jar"); }
  QString m_bdsup, m_java, m_native, m_javaProgram;
};

// The form that runs follows the program: a stored Java choice without the jar runs the native
// build, and the native build is never handed "-jar".
TEST_F(BDSup2SubTest, TheFormFollowsTheProgramNotTheStoredFlagAlone) {
  // Settings as read at start-up: the folder (no jar in it), then JavaVersion=1, then an empty
  // Java folder.
  TBDSup2Sub::SetFolder(m_bdsup);
  EXPECT_FALSE(TBDSup2Sub::JavaVersion());
  TBDSup2Sub::SetJavaVersion(true);
  TBDSup2Sub::SetJavaFolder(QString());
  EXPECT_TRUE(TBDSup2Sub::JavaVersion());  // the stored choice is kept for writing back
  // Two conditions have to meet: the stored choice and a jar in the folder. Here the choice is
  // true but there is no jar, so the native program is used.
  EXPECT_FALSE(TBDSup2Sub::UsesJava());
  EXPECT_EQ(TBDSup2Sub::Program().path, m_native);

  TBDSup2Sub native;
  native.Arguments << "--palette-mode"
                   << "keep"
                   << "--resolution"
                   << "keep"
                   << "--language"
                   << "de"
                   << "-o" << work() + "/Subpictures_21.sub" << work() + "/Subpictures_21.IFO";
  // Copied before Run, so the comparison does not depend on what Run may do to Arguments.
  const QStringList expected = native.Arguments;
  ASSERT_TRUE(native.Run(true));
  ASSERT_TRUE(native.Pump());
  EXPECT_EQ(native.Executable, m_native);
  EXPECT_EQ(discFakeCalls(m_native), QList<QStringList>{expected});

  // With the jar there (and a Java folder) the Java form runs: "-jar" and the jar come first.
  const QString jar = addJar();
  // SetFolder is not called again. The choice stored earlier is still true, and the jar that now
  // exists is enough to switch to the Java form.
  TBDSup2Sub::SetJavaFolder(m_java);
  EXPECT_TRUE(TBDSup2Sub::UsesJava());
  TBDSup2Sub java;
  java.Arguments << "--palette-mode"
                 << "keep"
                 << "--resolution"
                 << "keep"
                 << "--fps-target"
                 << "keep"
                 << "-o" << work() + "/Subpictures_22.sub" << work() + "/Subpictures_22.IFO";
  const QStringList javaArguments = java.Arguments;
  ASSERT_TRUE(java.Run(true));
  ASSERT_TRUE(java.Pump());
  EXPECT_EQ(java.Executable, m_javaProgram);
  // Java receives "-jar" and the jar in front of the caller's arguments, while the call recorded
  // for the jar itself starts after those two.
  const QStringList javaCall = QStringList{"-jar", jar} + javaArguments;
  EXPECT_EQ(discFakeCalls(m_javaProgram), QList<QStringList>{javaCall});
  EXPECT_EQ(discFakeCalls(jar), QList<QStringList>{javaArguments});
  EXPECT_TRUE(QFile::exists(work() + "/Subpictures_22.idx"));
}

TEST_F(BDSup2SubTest, TheFolderSetterDecidesOnceByTheJar) {
  addJar();
  // The jar has to be there before this call, because setting a new folder is the moment at which
  // the Java choice is made.
  TBDSup2Sub::SetFolder(m_bdsup);
  EXPECT_TRUE(TBDSup2Sub::JavaVersion());
  TBDSup2Sub::SetJavaFolder(m_java);
  EXPECT_EQ(TBDSup2Sub::Program().path, m_javaProgram);

  const QString other = homeFile("other");
  installDiscFake(other, "bdsup2sub++");
  // A different folder makes the choice again, and without a jar it falls back to the native form.
  TBDSup2Sub::SetFolder(other);
  EXPECT_FALSE(TBDSup2Sub::JavaVersion());
  EXPECT_EQ(TBDSup2Sub::Program().path, other + "/bdsup2sub++");
  // The same folder again changes nothing, even when the jar has appeared meanwhile.
  installDiscFake(other, "BDSup2Sub.jar");
  TBDSup2Sub::SetFolder(other);
  EXPECT_FALSE(TBDSup2Sub::JavaVersion());
  EXPECT_FALSE(TBDSup2Sub::UsesJava());
}

TEST_F(BDSup2SubTest, DvdConversionWritesAVobSubIndexMkvmergeReads) {
  // Three captions with two of them forced make a mixed track, the case in which forced captions
  // are reported as found.
  configureDiscFake(m_native, R"({"captions": 3, "forced": 2, "warning": "palette guessed"})");
  TBDSup2Sub::SetFolder(m_bdsup);
  const QString base = work() + "/Subpictures_21";
  QDir().mkpath(work());
  TBDSup2Sub bdsup;
  bdsup.Arguments << "--palette-mode"
                  << "keep"
                  << "--resolution"
                  << "keep"
                  << "--language"
                  << "de"
                  << "-o" << base + ".sub" << base + ".IFO";
  ASSERT_TRUE(bdsup.Run(true));
  ASSERT_TRUE(bdsup.Pump());
  const QString output = ConsoleText(bdsup.Output);
  EXPECT_TRUE(output.contains("WARNING: "));
  EXPECT_FALSE(output.contains("ERROR: "));
  EXPECT_TRUE(TBDSup2Sub::ForcedCaptionsFound(output, false));
  EXPECT_FALSE(TBDSup2Sub::ForcedCaptionsFound(output, true));  // no Blu-ray caption lines

  QString error;
  const QStringList index = SplitTextLines(ReadTextFile(base + ".idx", error));
  ASSERT_GE(index.size(), 43);
  EXPECT_TRUE(index.at(31).startsWith("palette: "));
  // The "de" given with --language must appear both as the written name and as the id of the
  // stream.
  EXPECT_EQ(index.at(39), "# German");
  EXPECT_EQ(index.at(40), "id: de, index: 0");
  EXPECT_EQ(index.at(42), "# alt: German");
  EXPECT_TRUE(QFile::exists(base + ".sub"));
  SetMKVToolNixFolder(QString());
  TMTX mkvmerge;
  ASSERT_TRUE(mkvmerge.Identify(base + ".idx")) << mkvmerge.ErrorText.toStdString();
  ASSERT_EQ(mkvmerge.Identification.Tracks.size(), 1u);
  EXPECT_EQ(mkvmerge.Identification.Tracks[0].Codec, "VobSub");

  // A forced pass without forced captions writes nothing; an error writes nothing either.
  configureDiscFake(m_native, R"({"error": "cannot read the palette"})");
  TBDSup2Sub failing;
  failing.Arguments << "--forced-only"
                    << "-o" << base + "_forced.sub" << base + ".IFO";
  ASSERT_TRUE(failing.Run(true));
  ASSERT_TRUE(failing.Pump());
  // Run and Pump both succeed although the conversion failed, so the text "ERROR: " in the output
  // is what tells a caller about it.
  EXPECT_TRUE(ConsoleText(failing.Output).contains("ERROR: cannot read the palette"));
  // The "_forced" name keeps this check apart from the files of the first conversion, which are
  // still in the folder.
  EXPECT_FALSE(QFile::exists(base + "_forced.idx"));
}

TEST_F(BDSup2SubTest, TheWindowFormWaitsUntilTheUserIsDone) {
  // The program takes 0.3 seconds and exports a file. A Run that returned too early would not yet
  // have the outcome Exited.
  configureDiscFake(m_native, R"({"export": true, "forced": 1, "sleep": 0.3})");
  TBDSup2Sub::SetFolder(m_bdsup);
  QDir().mkpath(work());
  const QString source = work() + "/en(4608).sup";
  TBDSup2Sub bdsup;
  bdsup.Arguments << source << "--palette-mode"
                  << "keep"
                  << "--resolution"
                  << "keep";
  // With false, Run itself waits for the end, so no Pump follows and the outcome is already known
  // on the next line.
  ASSERT_TRUE(bdsup.Run(false));
  EXPECT_EQ(bdsup.Outcome(), ChildProcess::Outcome::Exited);
  EXPECT_TRUE(QFile::exists(work() + "/en(4608)_exp.sup"));
}

TEST(BDSup2SubForcedCaptions, ReportedForcedAndMoreCaptionLines) {
  struct Case {
    QString output;
    bool bluray;
    bool found;
  };
  // Found means at least one reported forced caption and more caption lines than forced ones: 3
  // lines with 2 forced is true, 2 with 2 is false. The flag picks the line form to count, so
  // lines of the other form add nothing. In the malformed Blu-ray row just "#> 1 (x)" counts, and
  // 1 is not more than 1.
  const Case cases[] = {
      {"# 1\n# 2\n# 3\nDetected 2 forced captions.\n", false, true},
      {"# 1\n# 2\nDetected 2 forced captions.\n", false, false},
      {"# 1\n# 2\n# 3\nDetected 0 forced captions.\n", false, false},
      {"# 1\n# 2\n# 3\n", false, false},
      {"#> 1 (00:00:01.000)\n#< 2 (x)\n#> 3 (x)\nDetected 2 forced captions.\n", true, true},
      // Blu-ray lines need "#<" or "#>", a blank, the number and a blank.
      {"#> 1 (x)\n# 2\n#>3 (x)\n#> 4\nDetected 1 forced captions.\n", true, false},
      {"# 1\n# 2\nDetected 1 forced captions.\n", true, false},
      {"#> 1 (x)\n#> 2 (x)\nDetected 1 forced captions.\n", false, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TBDSup2Sub::ForcedCaptionsFound(c.output, c.bluray), c.found) << c.output.toStdString();
}

}  // namespace
}  // namespace quillon::test
