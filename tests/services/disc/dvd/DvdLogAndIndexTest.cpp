// The DVD worker's texts and file edits that need no run: the step lines with their headers,
// the page's three logs, and the language and palette lines of VobSub index files.
#include "services/disc/dvd/DvdTestSupport.h"

#include <QRegularExpression>

namespace quillon::test {
namespace {

// ---- VobSub index: language block and palette

// An index of n lines "L0".."Ln-1" with some lines replaced.
QStringList indexLines(int count, std::initializer_list<std::pair<int, const char *>> lines) {
  QStringList result;
  for (int i = 0; i < count; ++i) result << QString("L%1").arg(i);
  // Each pair overwrites a line in place, so its index must be below count and the list keeps its
  // length.
  for (const auto &[at, text] : lines) result[at] = text;
  return result;
}

// Each case lists just the lines SetIdxLanguage may change: the language comment directly above
// the id line, the id line itself, and the alternative name two lines below it.
TEST(DvdIndexLines, LanguageBlockTable) {
  struct Case {
    const char *name;
    QStringList lines;
    // expected lines that differ from the input
    std::vector<std::pair<int, const char *>> changed;
  };
  const Case cases[] = {
      {"id line where it is expected",
       indexLines(45, {{40, "id: en, index: 0"}}),
       {{39, "# German"}, {40, "id: de, index: 0"}, {42, "# alt: German"}}},
      {"id line elsewhere: the first one found",
       indexLines(30, {{12, "id: xx, index: 0"}, {20, "id: yy, index: 1"}}),
       {{11, "# German"}, {12, "id: de, index: 0"}, {14, "# alt: German"}}},
      {"line 40 is no id line",
       indexLines(45, {{40, "timestamp: 1"}, {41, "id: en, index: 0"}}),
       {{40, "# German"}, {41, "id: de, index: 0"}, {43, "# alt: German"}}},
      {"id line on the first line: nothing before it",
       indexLines(5, {{0, "id: en, index: 0"}}),
       {{0, "id: de, index: 0"}, {2, "# alt: German"}}},
      {"id line near the end: nothing after the file",
       indexLines(5, {{4, "id: en, index: 0"}}),
       {{3, "# German"}, {4, "id: de, index: 0"}}},
      {"no id line: unchanged", indexLines(45, {}), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the input makes the comparison cover untouched lines and the line count too,
    // so a stray edit or an added line fails the case.
    QStringList expected = c.lines;
    for (const auto &[at, text] : c.changed) expected[at] = text;
    QStringList lines = c.lines;
    SetIdxLanguage(lines, "German", "de");
    EXPECT_EQ(lines, expected);
  }
}

TEST(DvdIndexLines, PaletteTable) {
  struct Case {
    const char *name;
    QStringList lines;
    // The whole line with its "palette:" prefix, or an empty text when the file has none.
    const char *found;  // IdxPaletteLine
    int replacedAt;     // -1: nothing replaced
  };
  const Case cases[] = {
      {"at line 31", indexLines(40, {{31, "palette: 000000, 111111"}}), "palette: 000000, 111111", 31},
      {"elsewhere", indexLines(20, {{3, "palette: 222222"}}), "palette: 222222", 3},
      {"line 31 is something else", indexLines(40, {{31, "size: 720x576"}, {35, "palette: 3"}}), "palette: 3",
       35},
      {"none", indexLines(40, {}), "", -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IdxPaletteLine(c.lines), c.found);
    QStringList lines = c.lines;
    // The replacement is a complete line, prefix included, matching what IdxPaletteLine returns.
    SetIdxPaletteLine(lines, "palette: ffffff");
    QStringList expected = c.lines;
    // With -1 the expected list stays equal to the input: a file without a palette line must not
    // gain one.
    if (c.replacedAt >= 0)
      expected[c.replacedAt] = "palette: ffffff";
    EXPECT_EQ(lines, expected);
  }
}

// ---- Step lines

TEST(DvdLogText, StepLinesAndHeaders) {
  EXPECT_EQ(DvdStepText(dlsPgcDemuxStart), "PgcDemux(Mod) start");
  EXPECT_EQ(DvdStepText(dlsMkvCreated), "MKV file has been successfully created");
  // Where the detail goes depends on the step: after an arrow here, directly behind the text for
  // the subtitle steps (which is why their details begin with a space), and inside the dashes for
  // the VobID step.
  EXPECT_EQ(
      DvdStepText(dlsMkvCreated, "However, mkvmerge has issued at least one warning."),
      "MKV file has been successfully created  --->   However, mkvmerge has issued at least one warning.");
  EXPECT_EQ(DvdStepText(dlsConvertSubtitle, " (id: 0x21)"), "Convert subtitle file (id: 0x21)");
  EXPECT_EQ(DvdStepText(dlsDemuxVobID, "7"), "------- Demux VobID: 7 -------");
  EXPECT_EQ(DvdStepText(dlsDummySubtitle, " (id: 0x20, forced)"),
            "Missing subtitle is replaced by dummy file (id: 0x20, forced)");
  // A detail is passed on purpose: these codes must give an empty line even then. The streamed
  // code tells which one failed.
  for (int silent : {11, 13, 36, 37, 38, 39, 40, 43, -1}) EXPECT_EQ(DvdStepText(silent, "x"), "") << silent;

  TIFO_Data ifo("VTS_01_0.IFO");
  ifo.TitleSetNumber = "1";
  TPGCTable angled;
  angled.MaxAngle = 2;
  TTitle_Data title;
  title.PGC = &angled;
  title.TitleNumber = 3;
  title.Angle = 2;
  EXPECT_EQ(DvdTitleHeader(ifo, title), "{---------- IFO 1: Title 3(Angle 2) ----------}");
  TPGCTable plain;
  title.PGC = &plain;
  title.Angle = 0;
  EXPECT_EQ(DvdTitleHeader(ifo, title), "{---------- IFO 1: Title 3 ----------}");
  TMenu_Data menu;
  menu.LanguageUnit = 1;
  menu.MenuNumber = 2;
  // The file name still says 01, so the header must take its number from this field.
  ifo.TitleSetNumber = "12";
  EXPECT_EQ(DvdMenuHeader(ifo, menu), "{---------- IFO 12: Menu 1.2 ----------}");

  EXPECT_EQ(DvdLogLine("Demux completed successfully", QTime(9, 5, 7)),
            "09:05:07> Demux completed successfully");
}

TEST(DvdLogText, TheBDSup2SubLogPartsItsRuns) {
  TDvdJobLog log;
  log.AddBDSup2SubOutput("first run\n");
  EXPECT_EQ(log.BDSup2SubText(), "first run\n");
  // The first run ends with its own line break, so the 56 dashes start on a fresh line. They
  // appear only once a second run arrives, not after the first.
  log.AddBDSup2SubOutput("second run");
  EXPECT_EQ(log.BDSup2SubText(), "first run\n" + QString(56, '-') + "\n\nsecond run");
  log.AddMkvmergeOutput("Progress: 50%");
  log.AddMkvmergeOutput("Progress: 100%");
  EXPECT_EQ(log.MkvmergeBlocks(), (QStringList{"Progress: 50%", "Progress: 100%"}));
  log.AddLog("Chapters successfully loaded in the editor");
  ASSERT_EQ(log.Lines().size(), 1);
  // The time comes from the clock, so only its shape can be checked.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d> Chapters successfully loaded in the editor$")
                  .match(log.Lines()[0])
                  .hasMatch());
}

}  // namespace
}  // namespace quillon::test
