/*
 * Turns a sorted list of cut times into the value of mkvmerge's --split option and a list of parts
 * with durations and join marks. Adding or deleting a cut, or switching to timestamps or parts
 * mode, rebuilds the parts and the split list from scratch and then sums the new playtime. A
 * rebuild resets the join marks that TogglePart set. The end time is read only during a rebuild,
 * so it has to be set before the cuts or mode that depend on it.
 */
#include "services/disc/jobs/CuttingJoin.h"

#include "model/time/TimeTexts.h"

#include <algorithm>

namespace quillon {

namespace {
int64_t nsOf(const QString &timeText) {
  return TimeToNs(timeText, TimeFormat::Nanos);
}
}  // namespace

TCutting_Join::TCutting_Join() : KeyFrames(std::make_unique<TSimpleChaps>()) {}

void TCutting_Join::SetMode(int mode) {
  if (mode == Mode)
    return;
  Mode = mode;
  // Other modes keep the old parts and list; IsActive hides them for ModeNone.
  if (Mode == ModeTimestamps || Mode == ModeParts) {
    BuildSplitList();
    UpdateNewPlaytime();
  }
}

void TCutting_Join::SetMaxTime(const QString &timeText) {
  if (timeText == MaxTimeText)
    return;
  MaxTimeText = timeText;
  MaxTime = nsOf(timeText);
}

void TCutting_Join::AddCutTime(const QString &timeText) {
  CutTimes << timeText;
  // Sorted by time value, because part durations are differences between neighbours; equal times
  // keep their order of entry.
  std::stable_sort(CutTimes.begin(), CutTimes.end(),
                   [](const QString &a, const QString &b) { return nsOf(a) < nsOf(b); });
  BuildSplitList();
  UpdateNewPlaytime();
}

void TCutting_Join::DeleteCutTime(int index) {
  if (index < 0 || index >= CutTimes.size())
    return;
  CutTimes.removeAt(index);
  BuildSplitList();
  UpdateNewPlaytime();
}

void TCutting_Join::TogglePart(int index) {
  if (index < 0 || index >= static_cast<int>(Parts.size()))
    return;
  TJoinPartEntry &part = Parts[static_cast<size_t>(index)];
  part.Join = !part.Join;
  JoinCount += part.Join ? 1 : -1;
  UpdateNewPlaytime();
}

void TCutting_Join::SetPartsDirect(bool on) {
  if (on == PartsDirect)
    return;
  PartsDirect = on;
  if (Mode != ModeParts)
    return;
  if (on) {
    // The check keeps a second call from doubling the plus sign, with which mkvmerge appends a
    // range to the one before it.
    if (!SplitList.contains(QLatin1String(",+")))
      SplitList.replace(QLatin1String(","), QLatin1String(",+"));
    for (TJoinPartEntry &part : Parts) part.Join = true;
    JoinCount = PartCount;
    UpdateNewPlaytime();
  } else if (SplitList.contains(QLatin1String(",+"))) {
    SplitList.replace(QLatin1String(",+"), QLatin1String(","));
  }
}

bool TCutting_Join::IsActive() const {
  // A timestamps plan whose only cut time is 0 makes one part and no split point: passing
  // "--split timestamps:" with nothing after it would make mkvmerge fail.
  return Mode != ModeNone && !CutTimes.isEmpty() && !SplitList.isEmpty();
}

bool TCutting_Join::NeedsJoinRun() const {
  // With PartsDirect mkvmerge joins the ranges while splitting, so no second run is needed.
  if (Mode == ModeNone || (Mode == ModeParts && PartsDirect) || !IsActive())
    return false;
  return JoinCount > 1;
}

QString TCutting_Join::SplitOption() const {
  if (!IsActive())
    return {};
  return (Mode == ModeTimestamps ? QStringLiteral("timestamps:") : QStringLiteral("parts:")) + SplitList;
}

void TCutting_Join::BuildSplitList() {
  Parts.clear();
  PartCount = 0;
  JoinCount = 0;
  SplitList.clear();
  if (CutTimes.isEmpty())
    return;
  bool mark = false;
  bool widened = false;
  auto record = [&](int64_t duration) {
    // A cut beyond MaxTime would give a negative length; it counts as 0.
    duration = std::max<int64_t>(duration, 0);
    Parts.push_back({duration, NsToTime(TimeFormat::Nanos, duration), mark});
  };
  const qsizetype n = CutTimes.size();
  // Cuts at 10 s and 25 s with an end of 60 s give parts of 10, 15 and 35 s.
  if (Mode == ModeTimestamps) {
    int64_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
      const int64_t time = nsOf(CutTimes.at(i));
      if (i == 0 && time == 0)
        continue;  // no part before it and no split point
      record(time - previous);
      previous = time;
      SplitList += QLatin1Char(',') + CutTimes.at(i);
    }
    record(MaxTime - previous);
  } else if (Mode == ModeParts) {
    mark = PartsDirect;
    // Cuts pair up as start and end; an unpaired last one runs to MaxTime. Cuts at 10, 20 and 40 s
    // with an end of 60 s give 10-20 and 40-60.
    for (qsizetype i = 0; i < n; ++i) {
      if (i % 2 == 1) {
        record(nsOf(CutTimes.at(i)) - nsOf(CutTimes.at(i - 1)));
        SplitList += QLatin1Char(',') + CutTimes.at(i - 1) + QLatin1Char('-') + CutTimes.at(i);
      } else if (i == n - 1) {
        record(MaxTime - nsOf(CutTimes.at(i)));
        SplitList += QLatin1Char(',') + CutTimes.at(i) + QLatin1Char('-') + MaxTimeText;
      }
    }
    if (PartsDirect) {
      widened = true;
      SplitList.replace(QLatin1String(","), QLatin1String(",+"));
      JoinCount = static_cast<int>(Parts.size());
    }
  }
  // Drops the leading "," or ",+", so the first range never carries a plus sign.
  SplitList = SplitList.mid(widened ? 2 : 1);
  PartCount = static_cast<int>(Parts.size());
}

void TCutting_Join::UpdateNewPlaytime() {
  NewPlaytime = 0;
  for (const TJoinPartEntry &part : Parts) {
    if (part.Join)
      NewPlaytime += part.Duration;
  }
  NewPlaytimeText = NsToTime(TimeFormat::Nanos, NewPlaytime);
}

}  // namespace quillon
