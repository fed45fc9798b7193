// The lines the Blu-ray worker's status codes and progress become.
#include "services/disc/bd/BdLog.h"
#include "services/disc/model/BlurayModel.h"

#include <gtest/gtest.h>

namespace quillon::test {
namespace {

// Pins the exact wording of the Blu-ray job output, from single lines to the collected log. Free
// functions turn a status code, a playlist or a percentage into text; TBdJobLog then keeps such
// lines, beside separate texts for BDSup2Sub and the edit tools. The first three tests compare the
// functions' results literally. The last two drive one log object through a sequence of calls, so
// their checks depend on the calls made before them.
TEST(BdLogTest, StatusCodesBecomeTheirTexts) {
  struct Case {
    int code;
    const char *argument;
    const char *text;
  };
  const Case cases[] = {
      {blsTempFolderFailed, "", "The temp folder could not be created."},
      {blsChaptersWritten, "", "Chapter file was created successfully"},
      {blsAllTracks, "", "MTX processes all tracks data"},
      {blsMkvCreated, "", "MKV file has been successfully created"},
      {blsMkvCreated, "However, mkvmerge has issued at least one warning.",
       "MKV file has been successfully created  --->   However, mkvmerge has issued at least one warning."},
      {blsMkvFailed, "", "MKV file could not be created"},
      {blsEac3toScan, "", "eac3to scans the used m2ts files: 0%"},
      {blsIdentifyFailed, "no such clip", "no such clip"},
      {blsTargetFolderGone, "", "The target folder no longer exists."},
      {16, "ignored", ""},  // a code without a row writes nothing
      {0, "", ""},
  };
  // The argument is used in three ways: blsMkvCreated puts it behind an arrow when it is not
  // empty, blsIdentifyFailed returns it as the whole text, and code 16 drops it.
  for (const Case &c : cases) EXPECT_EQ(BdStepText(c.code, c.argument), c.text) << c.code;
}

TEST(BdLogTest, PlaylistHeaderNamesTheAngleFromTheSecondOn) {
  Tmpls_Data playlist;
  playlist.PlaylistNo = "00800";
  for (uint8_t angle : {0, 1}) {
    playlist.Angle = angle;
    EXPECT_EQ(BdPlaylistHeader(playlist), "{------------------- mpls 00800 -------------------}");
  }
  playlist.Angle = 2;
  EXPECT_EQ(BdPlaylistHeader(playlist), "{------------------- mpls 00800(Angle 2) -------------------}");
}

TEST(BdLogTest, ProgressAndResultLines) {
  EXPECT_EQ(BdIdentifyLine("00800"), "mkvmerge mpls identification: 00800");
  EXPECT_EQ(BdScanProgressLine("42"), "eac3to scans the used m2ts files: 42%");
  EXPECT_EQ(BdAnalyseProgressLine(BdExtractSubtitlesCaption(), "7"), "Extract subtitles: 7% (analyze)");
  // The optional last argument is set off by one space; without it the line ends at the closing
  // bracket.
  EXPECT_EQ(BdAnalyseProgressLine(BdExtractTrackCaption(), "7", "|"), "Extract track: 7% (analyze) |");
  EXPECT_EQ(BdProcessProgressLine(BdConvertAudioCaption(), "50", "-"), "Convert audio: 50% -");
  EXPECT_EQ(BdPercentLine(BdExtractSelectedTracksCaption(), "12.5"), "Extract selected tracks: 12.5%");
  EXPECT_EQ(BdResultLine(BdExtractTrackCaption(), true), "Extract track: -- OK --");
  EXPECT_EQ(BdResultLine(BdExtractTrackCaption(), false), "Extract track: -- incomplete --");
  EXPECT_EQ(BdEditToolLogBlock("Sups", "log\r\n"),
            "\r\n-------------------- Sups --------------------\r\nlog\r\n" + QString(53, '-'));
}

TEST(BdLogTest, ThePageLogReplacesLinesOnlyWhileActive) {
  TBdJobLog log;
  log.AddLine("10:00:00> Extract subtitles: 0%");
  log.AddLog("growing");
  // With true the text is joined to the end of the last line, whose stamp and content stay; with
  // false, as below, new text takes the place of the old.
  log.SetLastLogLine("--", true);
  EXPECT_TRUE(log.Lines().last().endsWith("> growing--")) << log.Lines().last().toStdString();
  log.SetLastLogLine("mkvmerge mpls identification: 00800", false);
  EXPECT_TRUE(log.Lines().last().endsWith("> mkvmerge mpls identification: 00800"));
  EXPECT_EQ(log.Lines().last().indexOf("> "), 8);  // stamped hh:mm:ss
  log.SetLogLine(0, "10:00:01> Extract subtitles: 50%");
  log.SetLogLine(7, "10:00:01> out of the log");  // nothing
  EXPECT_EQ(log.Lines().size(), 2);
  EXPECT_EQ(log.Lines().first(), "10:00:01> Extract subtitles: 50%");

  // After the page reset the log (a stop), a job still running rewrites nothing; it may add.
  log.SetActive(false);
  log.SetLogLine(0, "10:00:02> Extract subtitles: 75%");
  log.SetLastLogLine("-", true);
  EXPECT_EQ(log.Lines().first(), "10:00:01> Extract subtitles: 50%");
  EXPECT_TRUE(log.Lines().last().endsWith("00800"));
}

TEST(BdLogTest, BDSup2SubRunsArePartedByARule) {
  TBdJobLog log;
  const QString rule(56, '-');
  log.AddBDSup2SubOutput("first run");
  EXPECT_EQ(log.BDSup2SubText(), "first run\r\n" + rule);  // no separator in front of the first
  log.AddBDSup2SubOutput("second run");
  // A later run brings a blank line and a rule of its own, so two rules stand between the runs.
  EXPECT_EQ(log.BDSup2SubText(), "first run\r\n" + rule + "\r\n\r\n" + rule + "\r\nsecond run\r\n" + rule);
  log.AddEditToolLog(BdEditToolLogBlock("Sups", "eac3to"));
  // No line break is put between the log and the closing rule, so "eac3to" runs straight into the
  // dashes. A log that ends in a line break gets the rule on a line of its own.
  EXPECT_TRUE(log.EditToolText().contains("Sups --------------------\r\neac3to-----"));
  log.Clear();
  EXPECT_TRUE(log.Lines().isEmpty());
  EXPECT_TRUE(log.BDSup2SubText().isEmpty());
}

}  // namespace
}  // namespace quillon::test
