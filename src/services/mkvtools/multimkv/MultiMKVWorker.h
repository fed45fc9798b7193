// The multi-file tool's worker thread: runs mkvmerge with the option files of a prepared split
// (one edition after the other, with mkvpropedit and a join where an edition needs them) or
// of a folder join, and reports log lines, mkvmerge's output and its end.
//
// The worker owns a copy of everything it reads (TMultiMKVJob), so nothing it uses can go away
// while it runs; it reaches the window only through its signals, which the page receives
// queued on the main thread (TJobThread: start, stop, end). A stop request ends the running
// program and the job soon after; an edition or join that is stopped or fails leaves no cut-off
// file under any name its runs write (the files that were there before come back).
#pragma once

#include "model/base/JobThread.h"
#include "model/base/UnfinishedOutput.h"
#include "services/mkvtools/multimkv/MultiMKV.h"

#include <QString>

#include <vector>

namespace quillon {

// Edition status of a split: how the worker finishes an edition.
enum TSplitStatus : int {
  ssChaptersInRun = 0,  // one split run yields the edition with its chapters
  ssChaptersAfter = 1,  // one split run, then mkvpropedit writes "chapters.xml" into it
  ssJoinPartFiles = 2,  // a split run writes the part files, a join puts them in order
  ssExtractParts = 3,   // the split run writes the part files; nothing further
};

struct TMultiMKVJob {
  bool Split = false;
  QString JoinFolder;  // join: the folder of its "mtxOptionsJoin.json"
  QString BaseName;    // split: the source's file name
  int SplitOption = 0;
  std::vector<TMultiMKVSplitEdition> Editions;  // split: the selected editions in order
  // Part extraction: the user agreed that the renamed part files replace files of those names.
  bool ReplaceOutputs = false;
};

// Log codes of a split.
enum TMultiMKVLogCode : int {
  lcProcessEdition = 0,
  lcSplittingStart = 1,
  lcJoinStart = 2,
  lcFileCreated = 3,
  lcFileNotCreated = 4,
  lcError = 5,
  lcEditionExtracted = 6,
  lcChaptersInserted = 7,
  lcSegmentsExtracted = 8,
};
// The log line of a code; the extra text is appended (code 5 is the extra text alone).
QString MultiMKVLogText(int code, const QString &extra = {});

// The progress mkvmerge reports last in its output (its lines end in CR): the last line up to
// and including its first "%", or an empty text when that line holds none.
QString MkvmergeProgress(const QString &output);

class TMT_MultiMKVThread : public TJobThread {
  Q_OBJECT
public:
  explicit TMT_MultiMKVThread(TMultiMKVJob job, QObject *parent = nullptr);
  // Stops a running job and waits for its end: the thread never outlives its object.
  ~TMT_MultiMKVThread() override;

  const TMultiMKVJob &Job() const { return m_job; }

  // ---- The end of a folder join, valid after JobEnded
  // mkvmerge's exit code (-1 when it did not end by itself or the join was stopped).
  int ExitCode() const { return m_exitCode; }
  // The reason of a failure to run it (empty when it ran or was stopped).
  QString ErrorText() const { return m_errorText; }

signals:
  // A line for the split log; `replaceLast` replaces the log's last line instead.
  void logLine(const QString &text, bool replaceLast);
  // Output of the running mkvmerge as it arrives.
  void outputReceived(const QString &text);

protected:
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  void runSplit();
  void runJoin();
  // Runs the split of an edition and what finishes it (mkvpropedit, a join); true when all
  // ended well. A stop or failure removes what the runs wrote.
  bool runEdition(const TMultiMKVSplitEdition &edition);
  // The same for an edition whose split writes part files (a part extraction, or parts that a
  // join puts in order).
  bool runPartsEdition(const TMultiMKVSplitEdition &edition);
  // Keeps or removes what the runs wrote; then says so when a run failed because its disk ran full.
  void settle(TUnfinishedOutputs &outputs, bool done);
  // After a failed run, before what it wrote is removed: notes when the disk of `file` ran full.
  void noteFullDisk(const QString &file);
  // Runs mkvmerge with "@" + option file and reads its output until it ends; true for exit
  // codes 0 and 1. `logCode` (1 or 2) and `extracts` (the run writes part files) are for the
  // split log; -1 logs nothing (the folder join).
  bool runOptionFile(const QString &optionFile, int logCode, bool extracts);
  bool runPropEdit(const QString &file, const QString &chapters);
  void log(int code, const QString &extra = {}, bool replaceLast = false);

  const TMultiMKVJob m_job;
  bool m_joinDone = false;
  int m_exitCode = -1;
  QString m_errorText;
  QString m_output;
  QString m_ranFull;  // a file of the last failed run whose disk ran full
};

}  // namespace quillon
