// The cut-and-join plan: the split list and parts of each mode, joining marks, direct joining,
// and when a plan is active or needs a join run.
#include "services/disc/jobs/CuttingJoin.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

QString minutes(int m, int s = 0) {
  return QStringLiteral("%1:%2:%3.000000000")
      .arg(m / 60, 2, 10, QLatin1Char('0'))
      .arg(m % 60, 2, 10, QLatin1Char('0'))
      .arg(s, 2, 10, QLatin1Char('0'));
}

QStringList durations(const TCutting_Join &plan) {
  QStringList texts;
  for (const TJoinPartEntry &part : plan.Parts) texts << part.DurationText + (part.Join ? "+" : "");
  return texts;
}

TEST(CuttingJoin, SplitListsAndPartsOfEachMode) {
  struct Case {
    const char *name;
    int mode;
    bool direct;
    QStringList cutTimes;  // added in this order
    QString split;
    QStringList parts;  // durations, "+" when marked for joining
    bool active;
    bool joinRun;
    QString newPlaytime;
  };
  const Case cases[] = {
      {"no cut times", 1, false, {}, "", {}, false, false, minutes(0)},
      {"timestamps",
       1,
       false,
       {minutes(10), minutes(5), minutes(1)},
       minutes(1) + "," + minutes(5) + "," + minutes(10),
       {minutes(1), minutes(4), minutes(5), minutes(10)},
       true,
       false,
       minutes(0)},
      {"timestamps from zero",
       1,
       false,
       {minutes(10), minutes(0)},
       minutes(10),
       {minutes(10), minutes(10)},
       true,
       false,
       minutes(0)},
      // The only cut time at 0 splits nothing: the plan is not active, so no "--split
      // timestamps:" without a time reaches mkvmerge.
      {"timestamps, only zero", 1, false, {minutes(0)}, "", {minutes(20)}, false, false, minutes(0)},
      {"one range to the end",
       2,
       false,
       {minutes(5)},
       minutes(5) + "-" + minutes(20),
       {minutes(15)},
       true,
       false,
       minutes(0)},
      {"one closed range",
       2,
       false,
       {minutes(9), minutes(5)},
       minutes(5) + "-" + minutes(9),
       {minutes(4)},
       true,
       false,
       minutes(0)},
      {"parts",
       2,
       false,
       {minutes(10), minutes(1), minutes(5)},
       minutes(1) + "-" + minutes(5) + "," + minutes(10) + "-" + minutes(20),
       {minutes(4), minutes(10)},
       true,
       false,
       minutes(0)},
      {"parts joined directly",
       2,
       true,
       {minutes(1), minutes(5), minutes(10)},
       "00:01:00.000000000-00:05:00.000000000,+00:10:00.000000000-00:20:00.000000000",
       {minutes(4) + "+", minutes(10) + "+"},
       true,
       false,
       minutes(14)},
  };
  for (const Case &c : cases) {
    TCutting_Join plan;
    plan.SetMaxTime(minutes(20));
    plan.SetPartsDirect(c.direct);
    for (const QString &time : c.cutTimes) plan.AddCutTime(time);
    plan.SetMode(c.mode);
    EXPECT_EQ(plan.SplitList, c.split) << c.name;
    EXPECT_EQ(durations(plan), c.parts) << c.name;
    EXPECT_EQ(plan.PartCount, c.parts.size()) << c.name;
    EXPECT_EQ(plan.IsActive(), c.active) << c.name;
    EXPECT_EQ(plan.NeedsJoinRun(), c.joinRun) << c.name;
    EXPECT_EQ(plan.NewPlaytimeText, c.newPlaytime) << c.name;
    EXPECT_EQ(plan.SplitOption(), c.active ? (c.mode == 1 ? "timestamps:" : "parts:") + c.split : QString())
        << c.name;
  }
}

TEST(CuttingJoin, MarkedPartsMakeTheJoinRunAndTheNewPlayingTime) {
  TCutting_Join plan;
  plan.SetMaxTime(minutes(30));
  plan.SetMode(TCutting_Join::ModeTimestamps);
  EXPECT_EQ(plan.NewPlaytimeText, minutes(0));
  for (const QString &time : {minutes(10), minutes(20)}) plan.AddCutTime(time);
  EXPECT_EQ(plan.JoinCount, 0);
  plan.TogglePart(0);
  EXPECT_FALSE(plan.NeedsJoinRun());  // one part alone is nothing to join
  plan.TogglePart(2);
  plan.TogglePart(7);  // outside the table: nothing
  plan.TogglePart(-1);
  EXPECT_EQ(plan.JoinCount, 2);
  EXPECT_TRUE(plan.NeedsJoinRun());
  EXPECT_EQ(plan.NewPlaytime, int64_t(20) * 60 * 1000000000);
  EXPECT_EQ(plan.NewPlaytimeText, minutes(20));

  // Mode 0 keeps cut times, parts and marks but makes the plan inactive; choosing a mode again
  // rebuilds the parts from the cut times without marks.
  plan.SetMode(TCutting_Join::ModeNone);
  EXPECT_FALSE(plan.IsActive());
  EXPECT_FALSE(plan.NeedsJoinRun());
  EXPECT_EQ(durations(plan), (QStringList{minutes(10) + "+", minutes(10), minutes(10) + "+"}));
  plan.SetMode(TCutting_Join::ModeTimestamps);
  EXPECT_EQ(plan.JoinCount, 0);
  EXPECT_EQ(plan.NewPlaytimeText, minutes(0));

  plan.DeleteCutTime(0);
  plan.DeleteCutTime(5);
  EXPECT_EQ(plan.CutTimes, QStringList{minutes(20)});
  EXPECT_EQ(durations(plan), (QStringList{minutes(20), minutes(10)}));
  plan.SetMaxTime(minutes(40));  // stored, not rebuilt
  EXPECT_EQ(plan.MaxTime, int64_t(40) * 60 * 1000000000);
  EXPECT_EQ(durations(plan), (QStringList{minutes(20), minutes(10)}));
}

TEST(CuttingJoin, DirectJoiningOnAndOffKeepsTheMarks) {
  TCutting_Join plan;
  plan.SetMaxTime(minutes(20));
  plan.SetMode(TCutting_Join::ModeParts);
  for (const QString &time : {minutes(1), minutes(5), minutes(10)}) plan.AddCutTime(time);
  EXPECT_FALSE(plan.NeedsJoinRun());
  plan.SetPartsDirect(true);
  EXPECT_EQ(plan.SplitList, minutes(1) + "-" + minutes(5) + ",+" + minutes(10) + "-" + minutes(20));
  EXPECT_EQ(plan.JoinCount, 2);
  EXPECT_EQ(plan.NewPlaytimeText, minutes(14));
  EXPECT_FALSE(plan.NeedsJoinRun());  // mkvmerge joins in the split run itself
  plan.SetPartsDirect(false);
  EXPECT_EQ(plan.SplitList, minutes(1) + "-" + minutes(5) + "," + minutes(10) + "-" + minutes(20));
  EXPECT_EQ(durations(plan), (QStringList{minutes(4) + "+", minutes(10) + "+"}));
  EXPECT_TRUE(plan.NeedsJoinRun());

  // In timestamps mode the flag is only stored.
  TCutting_Join timestamps;
  timestamps.SetMaxTime(minutes(20));
  timestamps.SetMode(TCutting_Join::ModeTimestamps);
  timestamps.AddCutTime(minutes(5));
  timestamps.SetPartsDirect(true);
  EXPECT_EQ(timestamps.SplitList, minutes(5));
  EXPECT_EQ(timestamps.JoinCount, 0);
}

}  // namespace
}  // namespace quillon::test
