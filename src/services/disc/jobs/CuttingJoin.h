// The cut-and-join plan of one disc title (a DVD title or a Blu-ray playlist): the user's cut
// times, the title's duration as the largest cutting time, the parts the cut times make, which
// parts are joined again, and the text mkvmerge gets after "--split timestamps:" or
// "--split parts:". It has no window and no file of its own; the cut-and-join panel edits it,
// the option-file writers and the disc workers read it.
#pragma once

#include "model/chapters/SimpleChapters.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon {

// One output file of mkvmerge's split run.
struct TJoinPartEntry {
  int64_t Duration = 0;  // nanoseconds
  QString DurationText;  // HH:MM:SS.nnnnnnnnn
  bool Join = false;     // taken into the joined result
};
using TJoinParts = std::vector<TJoinPartEntry>;

class TCutting_Join {
public:
  // Modes.
  enum { ModeNone = 0, ModeTimestamps = 1, ModeParts = 2 };

  TCutting_Join();
  TCutting_Join(const TCutting_Join &) = delete;
  TCutting_Join &operator=(const TCutting_Join &) = delete;

  int Mode = ModeNone;   // 0 no split, 1 split at timestamps, 2 keep parts (cut times in pairs)
  QString SplitList;     // what follows "timestamps:" or "parts:" in "--split"
  QStringList CutTimes;  // HH:MM:SS.nnnnnnnnn, kept in time order
  QString MaxTimeText;   // the title's duration as time text
  int64_t MaxTime = 0;   // the same in nanoseconds
  QString VideoFiles;    // the title's source video files, joined by "," (for the indexer)
  QString IndexFolder;   // where the indexer writes "DGIndexNV.dgi"
  std::unique_ptr<TSimpleChaps> KeyFrames;  // key frames read from the index file
  int PartCount = 0;
  int JoinCount = 0;         // parts whose Join mark is set
  bool PartsDirect = false;  // mode 2: mkvmerge joins the kept parts in the split run itself
  TJoinParts Parts;
  bool PartsAuto = false;  // the workers run the join pass after a successful split pass
  QString NewPlaytimeText;
  int64_t NewPlaytime = 0;  // sum of the durations of the parts marked for joining

  // Nothing when unchanged; modes 1 and 2 rebuild the parts, mode 0 keeps them as they are.
  void SetMode(int mode);
  // Stores the duration when the text differs; the plan is not rebuilt.
  void SetMaxTime(const QString &timeText);
  // Adds a cut time (HH:MM:SS.nnnnnnnnn), sorts, rebuilds.
  void AddCutTime(const QString &timeText);
  // Deletes the cut time at an index (nothing outside the list) and rebuilds.
  void DeleteCutTime(int index);
  // Flips the Join mark of a part (nothing outside the table).
  void TogglePart(int index);
  void SetPartsDirect(bool on);
  // The title is muxed in parts: a mode is chosen and the split list names at least one
  // split point. (A timestamps plan whose only cut time is 0 has nothing to split.)
  bool IsActive() const;
  // A second mkvmerge run must join parts: false in mode 0 and in mode 2 with PartsDirect,
  // otherwise more than one part is marked.
  bool NeedsJoinRun() const;
  // The "--split" value mkvmerge gets: "timestamps:" or "parts:" followed by SplitList; empty
  // when the plan is not active.
  QString SplitOption() const;

  void BuildSplitList();
  void UpdateNewPlaytime();
};

}  // namespace quillon
