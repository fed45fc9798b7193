// The eac3to wrapper: its settings, its argument handling, and every reader of its output,
// fed with the lines the eac3to stand-in prints and with tables of single lines.
#include "services/disc/DiscTestSupport.h"
#include "services/disc/tools/Eac3to.h"

#include <QFile>

namespace quillon::test {
namespace {

// Puts a fake eac3to into the tools folder before each test and points the wrapper's static folder
// at it, so a test can start a scripted program and look at the calls it received. The tests below
// that use plain TEST start no program: they feed text straight to the settings, the progress
// readers and the line parsers.
class Eac3toTest : public DiscToolTest {
protected:
  void SetUp() override {
    DiscToolTest::SetUp();
    m_fake = install("eac3to");
    Teac3to::SetFolder(tools());
  }
  // Runs the stand-in to its end, handing every chunk to `onChunk`.
  QString run(Teac3to &eac3to, const QStringList &arguments,
              const TDiscToolProcess::ChunkHandler &onChunk = {}) {
    // The checks are EXPECT because a function that returns a value cannot use ASSERT. After a
    // failed start the helper therefore goes on and still returns whatever text there is.
    eac3to.Arguments = arguments;
    EXPECT_TRUE(eac3to.Run()) << eac3to.ErrorText.toStdString();
    // The empty first argument is the stop condition, so the program ends by itself. The handler
    // sees the output piece by piece, while Output gathers the whole for the return value.
    EXPECT_TRUE(eac3to.Pump({}, onChunk));
    EXPECT_EQ(eac3to.ExitCode(), 0);
    return ConsoleText(eac3to.Output);
  }
  // Path of the fake program. It is also the key under which its behaviour is configured and its
  // recorded calls are read back.
  QString m_fake;
};

// Both setters get the same text, so a rejected one shows up as two different defaults: 0:15:00
// for the minimum and 4:00:00 for the maximum.
TEST(Eac3toSettings, RuntimesKeepOnlyTheirFormAndOtherwiseTakeTheirDefaults) {
  struct Case {
    QString text;
    QString minimum;
    QString maximum;
  };
  // The accepted form is one hour digit, then minutes and seconds below 60. "01:30:00" fails for
  // its second hour digit, "1:60:00" for its minutes, "1:00:75" for its seconds and "15:00" for
  // the missing hour.
  const Case cases[] = {
      {"1:30:00", "1:30:00", "1:30:00"}, {"01:30:00", "0:15:00", "4:00:00"},
      {"1:60:00", "0:15:00", "4:00:00"}, {"1:00:75", "0:15:00", "4:00:00"},
      {"15:00", "0:15:00", "4:00:00"},   {"", "0:15:00", "4:00:00"},
  };
  for (const Case &c : cases) {
    Teac3to::SetMinPlayListRuntime(c.text);
    Teac3to::SetMaxPlayListRuntime(c.text);
    EXPECT_EQ(Teac3to::MinPlayListRuntime(), c.minimum) << c.text.toStdString();
    EXPECT_EQ(Teac3to::MaxPlayListRuntime(), c.maximum) << c.text.toStdString();
    // No extra column is needed: a rejected text reads back as 0:15:00 and so differs from what
    // was set, while an accepted one reads back as itself.
    EXPECT_EQ(Teac3to::IsRuntimeText(c.text), c.minimum == c.text);
  }
  // The runtimes are static and outlive this test. Without the reset the last values set here
  // would reach later tests in the same process.
  ResetDiscSettings();
}

TEST(Eac3toArguments, OptionsSplitAtEveryBlank) {
  struct Case {
    QString text;
    QStringList arguments;
  };
  // Empty parts are kept. Two blanks between "-core" and "-448" give an empty argument in the
  // middle, and a trailing blank gives an empty one at the end.
  const Case cases[] = {
      {"-core -448", {"-core", "-448"}},
      {"-core  -448", {"-core", "", "-448"}},
      {"-core ", {"-core", ""}},
      {"-384", {"-384"}},
  };
  for (const Case &c : cases) {
    Teac3to eac3to;
    eac3to.Arguments << "1:";
    eac3to.AddOptions(c.text);
    // The "1:" put in beforehand must still come first, which shows that the options are appended
    // to the track selection and do not replace it.
    EXPECT_EQ(eac3to.Arguments, QStringList{"1:"} + c.arguments) << c.text.toStdString();
  }
}

TEST(Eac3toProgress, SpinnerAndPercentages) {
  Teac3to eac3to;
  QStringList spins;
  // Five calls for four signs, so the last one shows the wrap from "/" back to "-".
  for (int i = 0; i < 5; ++i) spins << eac3to.NextSpinner();
  EXPECT_EQ(spins, (QStringList{"-", "\\", "|", "/", "-"}));
  // The next sign depends on the current one. A sign outside the cycle has no successor and comes
  // back as it is.
  eac3to.Spinner = "*";
  EXPECT_EQ(eac3to.NextSpinner(), "*");

  const QString bs(13, QChar(8));
  // With true the analysis figures are read and the last one wins, 100 over 7. The process figure
  // in the same text is passed over, so ProcessPercent keeps its starting "0".
  eac3to.ParseProgress("analyze: 7%" + bs + "analyze: 100%" + bs + "process: 12%", true);
  EXPECT_EQ(eac3to.AnalysePercent, "100");
  EXPECT_EQ(eac3to.ProcessPercent, "0");
  eac3to.ParseProgress("process: 12%" + bs + "process: 57%", false);
  EXPECT_EQ(eac3to.ProcessPercent, "57");
  // A chunk without a figure must leave the last value standing, or the display would drop back
  // whenever other text arrives.
  eac3to.ParseProgress("nothing here", false);
  EXPECT_EQ(eac3to.ProcessPercent, "57");
}

// A conversion's second pass counts from 0 again, whichever way the pipe split the output.
TEST(Eac3toProgress, ASecondPassCountsFromZeroHoweverTheOutputIsSplit) {
  // Thirteen backspaces are the length of "process: 100%" and of "analyze: 100%", enough to wipe
  // the longest figure before the next one is written.
  const QString bs(13, QChar(8));
  auto figure = [&bs](const char *word, int percent) {
    return QStringLiteral("%1: %2%").arg(word).arg(percent) + bs;
  };
  const QString analysis = figure("analyze", 100);
  const QString firstPass = figure("process", 50) + figure("process", 100);
  const QString marker = QStringLiteral("Starting 2nd pass...\r\n");
  const QString secondPass = figure("process", 0) + figure("process", 40);
  // The same output is cut at different places. The flag secondPassCounts goes to FollowProgress
  // and says whether the note about the second pass starts the process figure afresh.
  struct Case {
    const char *split;
    QStringList chunks;
    bool secondPassCounts;
    QString percent;
  };
  // With the flag set, the note takes the figure from 100 back to 0 and the pass then reaches 40;
  // if nothing follows the note, 0 remains. With the flag off, 100 stays although the figures 0
  // and 40 still come in.
  const Case cases[] = {
      {"each part its own chunk", {analysis, firstPass, marker, secondPass}, true, "40"},
      {"the note with the first pass's end", {analysis, firstPass + marker, secondPass}, true, "40"},
      {"the note with the second pass's start", {analysis, firstPass, marker + secondPass}, true, "40"},
      {"both passes in one chunk", {analysis, firstPass + marker + secondPass}, true, "40"},
      {"the note as the last output", {analysis, firstPass + marker}, true, "0"},
      {"a run without a second pass", {analysis, firstPass, marker + secondPass}, false, "100"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.split);
    Teac3to eac3to;
    // The object carries its state from chunk to chunk, so the chunks must go in one by one and in
    // order. A new Teac3to for each row keeps the figures of one split out of the next.
    for (const QString &chunk : c.chunks) eac3to.FollowProgress(chunk, c.secondPassCounts);
    // The second pass restarts the process figure alone; a finished analysis stays at 100.
    EXPECT_EQ(eac3to.AnalysePercent, "100");
    EXPECT_EQ(eac3to.ProcessPercent, c.percent);
  }
}

TEST(Eac3toListingLines, NumbersDescriptionsCoresAndExtensions) {
  struct Case {
    QString line;
    QString number;
    QString ext;
  };
  // Many names contain shorter ones, so the longer name has to win: "TrueHD/AC3" and "E-AC3" both
  // contain "AC3", and "DTS Master Audio" begins with "DTS". "E-AC3 EX" is a case of its own and
  // gives ac3, where plain "E-AC3" gives eac3.
  const Case cases[] = {
      {"2: h264/AVC, 1080p24 /1.001 (16:9)", "2", "h264"},
      {"2: h265/HEVC, 2160p24 /1.001 (16:9)", "2", "h265"},
      {"2: VC-1, 1080p24 /1.001 (16:9)", "2", "vc1"},
      {"2: MPEG2, 1080i60 /1.001 (16:9)", "2", "m2v"},
      {"3: TrueHD/AC3 (Atmos), English, 7.1 channels, 48kHz", "3", "thd+ac3"},
      {"3: TrueHD/AC3, English, 5.1 channels, 48kHz", "3", "thd+ac3"},
      {"3: TrueHD, English, 5.1 channels, 48kHz", "3", "thd"},
      {"3: RAW/PCM, English, 2.0 channels, 48kHz", "3", "pcm"},
      {"3: E-AC3 EX, English, 5.1 channels, 48kHz", "3", "ac3"},
      {"3: E-AC3, English, 5.1 channels, 48kHz", "3", "eac3"},
      {"13: DTS Master Audio, English, 5.1 channels, 48kHz", "13", "dtsma"},
      {"3: DTS Hi-Res, English, 5.1 channels, 48kHz", "3", "dtshr"},
      {"3: DTS Express, English, 2.0 channels, 48kHz", "3", "dts"},
      {"3: DTS, English, 5.1 channels, 48kHz", "3", "dts"},
      {"3: AC3 Surround, English, 2.0 channels, 48kHz", "3", "ac3"},
      {"3: AC3 Headphone, English, 2.0 channels, 48kHz", "3", "ac3"},
      {"3: AC3, English, 2.0 channels, 48kHz", "3", "ac3"},
      {"9: Subtitle (PGS), English", "9", "sup"},
      {"4: FLAC, English, 2.0 channels, 48kHz", "4", "unchanged"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Teac3to::GetTrackNumber(c.line), c.number) << c.line.toStdString();
    // The preset text shows that an unknown codec, here FLAC, leaves the output parameter
    // untouched. A caller that reuses the variable would see the extension of the line before.
    QString ext = "unchanged";
    Eac3toCodecExt(c.line, ext);
    EXPECT_EQ(ext, c.ext) << c.line.toStdString();
  }
  // The three readers cut differently. Video keeps everything after the number except trailing
  // blanks, a subtitle also loses its language, and a core loses its indentation and the outer
  // brackets.
  EXPECT_EQ(Teac3to::GetVideoInfo("2: h264/AVC, 1080p24 /1.001 (16:9)  "), "h264/AVC, 1080p24 /1.001 (16:9)");
  EXPECT_EQ(Teac3to::GetSubtitleInfo("9: Subtitle (PGS), English"), "Subtitle (PGS)");
  EXPECT_EQ(Teac3to::GetCoreInfo("   (core: DTS, 5.1 channels, 1509kbps, 48kHz)"),
            "core: DTS, 5.1 channels, 1509kbps, 48kHz");
  EXPECT_EQ(Teac3to::GetTrackNumber("no number"), "");
}

TEST(Eac3toListingLines, AudioDescriptionsAndDelays) {
  struct Case {
    QString line;
    QString description;
    QString delay;  // "untouched": not set
  };
  // The language and a field such as "24 bits" are dropped, and the word "channels" becomes
  // "xxxxx", which Eac3toChText later turns into "Ch". A remark between the count and that word
  // moves behind it, after two blanks. A line with nothing after the codec gives an empty
  // description.
  const Case cases[] = {
      {"4: AC3, German, 5.1 channels, 448kbps, 48kHz", "AC3, 5.1 xxxxx, 448kbps, 48kHz", "untouched"},
      {"4: AC3, German, 5.1 channels, 448kbps, 48kHz, dialnorm: -27dB",
       "AC3, 5.1 xxxxx, 448kbps, 48kHz, dialnorm: -27dB", "untouched"},
      {"5: AC3, English, 2.0 channels, 192kbps, 48kHz, dialnorm: -31dB, -10ms",
       "AC3, 2.0 xxxxx, 192kbps, 48kHz, dialnorm: -31dB, -10ms", "-10"},
      {"3: DTS Master Audio, English, 5.1 channels, 24 bits, 48kHz, +20ms",
       "DTS Master Audio, 5.1 xxxxx, 48kHz, +20ms", "+20"},
      {"3: DTS, English, 5.1 (strange setup) channels, 768kbps, 48kHz",
       "DTS, 5.1 xxxxx  (strange setup), 768kbps, 48kHz", "untouched"},
      {"3: RAW/PCM", "", "untouched"},
  };
  for (const Case &c : cases) {
    // The preset delay shows that it is written just for lines that end in one: "-10ms" gives
    // "-10" and "+20ms" gives "+20", sign included. The "-27dB" of a dialnorm field is not taken
    // for a delay.
    QString description, delay = "untouched";
    Teac3to::GetAudioInfo(c.line, description, delay);
    EXPECT_EQ(description, c.description) << c.line.toStdString();
    EXPECT_EQ(delay, c.delay) << c.line.toStdString();
  }
}

TEST(Eac3toListingLines, PidsComeFromTheHeadOneLinePerStream) {
  // Not const, because Eac3toTrackPID takes the line it has matched out of this text. That is how
  // two tracks of the same codec get different PIDs.
  QString head =
      "PID: 1/4352 (0x1100), AC3, 5.1 channels\r\nPID: 2/4353 (0x1101), AC3, 2.0 channels\r\n"
      "PID: 3/4354 (0x1102), TrueHD, 7.1 channels\r\nPID: 4/4355 (0x1103), E-AC3, 5.1 channels\r\n";
  struct Case {
    QString line;
    QString pid;
  };
  // The order of the rows matters. The first AC3 track takes 4352 and removes its line, so the
  // second finds 4353. TrueHD and E-AC3 pick their own lines by codec, and a third AC3 track finds
  // nothing left.
  const Case cases[] = {
      {"3: AC3, English, 5.1 channels", "4352"},
      {"4: AC3 Surround, English, 2.0 channels", "4353"},
      {"5: TrueHD/AC3 (Atmos), English, 7.1 channels", "4354"},
      {"6: E-AC3, English, 5.1 channels", "4355"},
      {"7: AC3, Spanish, 2.0 channels", ""},  // every AC3 line was taken
      {"8: DTS, English, 5.1 channels", ""},
  };
  for (const Case &c : cases) {
    // Unlike the extension reader, this one clears its output when nothing matches, so the stale
    // text must be gone.
    QString pid = "stale";
    Eac3toTrackPID(c.line, head, pid);
    EXPECT_EQ(pid, c.pid) << c.line.toStdString();
  }
  // Four matches have used up all four lines, line breaks included.
  EXPECT_TRUE(head.isEmpty());

  // "E-AC3" reads the AC3 lines when the head names AC-3 streams.
  QString ac3Head = "PID: 1/4400 (0x1130), AC3, from an AC-3 stream\r\n";
  QString pid;
  Eac3toTrackPID("3: E-AC3, English, 5.1 channels", ac3Head, pid);
  EXPECT_EQ(pid, "4400");
}

TEST(Eac3toNames, PrefixesAndChannelWord) {
  // The letter comes first, then the number filled up to two digits: "7" becomes "07" and "10"
  // stays. The blank at the end belongs to the prefix.
  EXPECT_EQ(Eac3toTrackPrefix("7", "s"), "[s07] ");
  EXPECT_EQ(Eac3toTrackPrefix("10", "s"), "[s10] ");
  EXPECT_EQ(Eac3toTrackPrefix("3", "a"), "[a03] ");
  // The placeholder is found in either case, but just its first occurrence is replaced; the later
  // "xxxxx" stays as text.
  EXPECT_EQ(Eac3toChText("DTS, 5.1 XXXXX, 48kHz, xxxxx"), "DTS, 5.1 Ch, 48kHz, xxxxx");
  EXPECT_EQ(Eac3toChText("AC3"), "AC3");
  // A subtitle file name of the demux job, made safe.
  QString safe, error;
  ASSERT_TRUE(
      SafeToolFileName(Eac3toTrackPrefix("5", "s") + "de, " + "Subtitle (PGS)" + ".sup", safe, error));
  EXPECT_EQ(safe, "[s05] de, Subtitle (PGS).sup");
  // A language text that would climb out of the work folder is refused.
  EXPECT_FALSE(SafeToolFileName(
      Eac3toTrackPrefix("4", "a") + "../../x, " + Eac3toChText("AC3, 5.1 xxxxx") + ".ac3", safe, error));
}

TEST_F(Eac3toTest, DiscListingNamesEachPlaylistOnceAndPassesTheRuntimes) {
  Teac3to::SetUsePlayListRuntimes(true);
  Teac3to::SetMinPlayListRuntime("0:20:00");
  Teac3to eac3to;
  QStringList arguments{homeFile("disc")};
  if (Teac3to::UsePlayListRuntimes())
    arguments << "-minPlayListRuntime=" + Teac3to::MinPlayListRuntime()
              << "-maxPlayListRuntime=" + Teac3to::MaxPlayListRuntime();
  const QString output = run(eac3to, arguments);
  EXPECT_EQ(eac3to.Executable, m_fake);
  // The maximum was not set in this test, so the default 4:00:00 must arrive next to the chosen
  // 0:20:00.
  EXPECT_EQ(
      discFakeCalls(m_fake),
      (QList<QStringList>{{homeFile("disc"), "-minPlayListRuntime=0:20:00", "-maxPlayListRuntime=4:00:00"}}));
  EXPECT_TRUE(output.contains(QString(80, QChar(8))));
  // Shorter runs of backspaces would survive the removal, so an output free of them shows that the
  // listing wipes its lines in full runs of eighty.
  EXPECT_FALSE(RemoveBackspaceRuns(output).contains(QChar(8)));
  // The appended line repeats 00800 under another number. The result must still hold it once, at
  // its first place and without ".mpls".
  EXPECT_EQ(Eac3toListingPlaylists(output + "\r\n2) 00800.mpls again\r\n"),
            (QStringList{"00800", "00801", "00802"}));
}

TEST_F(Eac3toTest, AnalysisOfTheStandInReadsEveryStream) {
  Teac3to eac3to;
  // The handler reads eac3to while run() is still pumping it. Once the analysis stands at 100,
  // later chunks are no longer searched for a figure.
  const QString output = run(eac3to, {"/disc/BDMV/STREAM/00055.m2ts", "-progressnumbers", "-logpids"},
                             [&](const QByteArray &chunk) {
                               if (eac3to.AnalysePercent != "100")
                                 eac3to.ParseProgress(ConsoleText(chunk), true);
                             });
  EXPECT_EQ(eac3to.AnalysePercent, "100");

  // Separates the PID lines (Head), the stream lines (Lines) and the rest from the M2TS line on
  // (Tail). The result is not const, as the PID lookup below uses up Head.
  TEac3toAnalysis analysis = Eac3toSplitAnalysis(output);
  EXPECT_TRUE(analysis.Head.contains("PID: 1/4113"));
  EXPECT_FALSE(analysis.Head.contains("analyze"));
  EXPECT_TRUE(analysis.Tail.startsWith("M2TS, 1 video track"));
  // Seven lines are the six tracks numbered 2 to 7 and the core line that follows track 3.
  ASSERT_EQ(analysis.Lines.size(), 7);  // the M2TS line and the Chapters line are dropped
  // The worker's reading: track lines start with a digit 1 to 9; an audio line's next line
  // may carry its core.
  QStringList rows;
  for (qsizetype i = 0; i < analysis.Lines.size(); ++i) {
    const QString &line = analysis.Lines.at(i);
    // Looks at the first character alone, so a two-digit track number would pass as well. The core
    // line does not start with a digit and is skipped here; the track before it reads it.
    if (line.isEmpty() || line.at(0) < QLatin1Char('1') || line.at(0) > QLatin1Char('9'))
      continue;
    // Declared anew for each line, because the readers leave ext and delay alone when they find
    // nothing. Kept outside the loop, the +20 of track 3 would show up again at track 4.
    QString pid, ext, description, delay, core;
    Eac3toTrackPID(line, analysis.Head, pid);
    Eac3toCodecExt(line, ext);
    if (ext == "sup")
      description = Teac3to::GetSubtitleInfo(line);
    else if (ext == "h264")
      description = Teac3to::GetVideoInfo(line);
    else
      Teac3to::GetAudioInfo(line, description, delay);
    // The bound keeps the access inside the list and leaves out its last line. Track 3 is at index
    // 1 of 7, so its core at index 2 passes the test 2 < 6.
    if (i + 1 < analysis.Lines.size() - 1 && analysis.Lines.at(i + 1).contains("(core:"))
      core = Teac3to::GetCoreInfo(analysis.Lines.at(i + 1));
    rows << QStringList{Teac3to::GetTrackNumber(line), pid, ext, description, delay, core}.join(" | ");
  }
  // The two AC3 tracks receive 4353 and 4354, and the two subtitles 4608 and 4609, in the order of
  // the PID lines. Empty columns are an absent delay or core.
  EXPECT_EQ(rows, (QStringList{
                      "2 | 4113 | h264 | h264/AVC, 1080p24 /1.001 (16:9) |  | ",
                      "3 | 4352 | dtsma | DTS Master Audio, 5.1 xxxxx, 48kHz, +20ms | +20 | "
                      "core: DTS, 5.1 channels, 1509kbps, 48kHz",
                      "4 | 4353 | ac3 | AC3, 5.1 xxxxx, 448kbps, 48kHz, dialnorm: -27dB |  | ",
                      "5 | 4354 | ac3 | AC3, 2.0 xxxxx, 192kbps, 48kHz, dialnorm: -31dB, -10ms | -10 | ",
                      "6 | 4608 | sup | Subtitle (PGS) |  | ",
                      "7 | 4609 | sup | Subtitle (PGS) |  | ",
                  }));
}

TEST_F(Eac3toTest, DemuxWritesTheFilesTheLogAndReportsForcedCaptions) {
  // Must be set before the run. Track 6 gets 3 forced captions and track 7 gets 20, which is all
  // it has; the second pass makes the program print its note.
  configureDiscFake(m_fake, R"({"forced": {"6": 3, "7": 20}, "captions": 20, "second_pass": true})");
  const QString folder = work() + "/00800";
  const QString english = folder + "/[s06] en, Subtitle (PGS).sup";
  const QString german = folder + "/[s07] de, Subtitle (PGS).sup";
  const QString log = folder + "/Sups_Log.txt";
  Teac3to eac3to;
  QStringList seen;
  const QString output = run(eac3to,
                             {"/disc/STREAM/00055.m2ts+/disc/STREAM/00056.m2ts", "-progressnumbers",
                              "6:", english, "7:", german, "-log=" + log},
                             [&](const QByteArray &chunk) {
                               const QString text = ConsoleText(chunk);
                               // Each call reads one of the two figures, so both are needed for a
                               // chunk that may hold either.
                               eac3to.ParseProgress(text, true);
                               eac3to.ParseProgress(text, false);
                               if (text.contains("Starting 2nd pass..."))
                                 seen << "2nd pass";
                             });
  // Argument 3 of the first call: the joined streams are 0, "-progressnumbers" is 1, "6:" is 2,
  // and the file for that track follows it.
  EXPECT_EQ(discFakeCalls(m_fake).value(0).value(3), english);
  EXPECT_EQ(eac3to.AnalysePercent, "100");
  EXPECT_EQ(eac3to.ProcessPercent, "100");
  EXPECT_EQ(seen, QStringList{"2nd pass"});
  for (const QString &file : {english, german, log}) EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

  // The whole output goes in before the forced tracks are asked for, as GetForcedTracks takes no
  // text itself. Progress figures and backspaces are dropped, but the caption reports must stay.
  eac3to.SetLog(output);
  EXPECT_FALSE(eac3to.LogText.contains("analyze:"));
  EXPECT_FALSE(eac3to.LogText.contains("process:"));
  EXPECT_FALSE(eac3to.LogText.contains(QChar(8)));
  EXPECT_TRUE(eac3to.LogText.contains(" forced captions."));
  QStringList forced;
  eac3to.GetForcedTracks(forced);
  EXPECT_EQ(forced, QStringList{"6"});  // track 7 holds forced captions only
}

}  // namespace
}  // namespace quillon::test
