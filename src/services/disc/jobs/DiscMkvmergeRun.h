// The mkvmerge run of a disc job's mux (or join): mkvmerge with the job's option file, its
// output handed on block by block as it arrives, a stop request seen within about 10 ms, and
// the Matroska file guarded so that a run stopped half-way or failed leaves no cut-off file
// under its final name (the file an earlier run made there comes back). Runs on the job's
// thread; the caller logs the result in its own pipeline's words.
#pragma once

#include <QString>

#include <functional>

namespace quillon {

struct TDiscMkvmergeRun {
  bool Started = false;  // false: mkvmerge could not be started (ErrorText says why)
  bool Stopped = false;  // a stop request ended it
  int ExitCode = -1;     // mkvmerge's exit code once it ended by itself
  QString ErrorText;     // also why it failed when its disk ran full
  QString RemovedFile;   // the unfinished file that was removed (empty: none)

  // Exit codes 0 (done) and 1 (done with warnings).
  bool Succeeded() const { return Started && !Stopped && (ExitCode == 0 || ExitCode == 1); }
};

// Runs mkvmerge with `optionFile`. `outputFile` is the Matroska file the run writes (empty: a
// run whose files are no final result, such as the split run before a join).
TDiscMkvmergeRun RunDiscMkvmerge(const QString &optionFile, const QString &outputFile,
                                 const std::function<bool()> &stopRequested,
                                 const std::function<void(const QString &block)> &onOutput);

// The log's line for a removed unfinished file.
QString UnfinishedFileRemovedText(const QString &file);

}  // namespace quillon
