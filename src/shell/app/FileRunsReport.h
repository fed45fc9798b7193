// What became of each file of a run that writes into several Matroska files one after the other
// (the removal and statistics-tag commands, segment linking): which files were done, which were
// put back (or could not be, and why), which failed, and which were never reached.
#pragma once

#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillon {

class TPropEditThread;

// The outcome of one write into one file.
struct TFileRun {
  QString fileName;
  int errorCode = 0;  // TMTX::ErrNone when the write ended well
  QString errorText;
  bool stopped = false;
  TMatroskaWriteGuard::TPutBack putBack = TMatroskaWriteGuard::TPutBack::None;
  QString putBackNote;  // what became of a stopped file
};

// One outcome per write the run began, in order.
std::vector<TFileRun> FileRunsOf(const TPropEditThread &run);

// The failures of the runs as "file CRLF error CRLF" blocks, and their number; a stopped run is
// no failure.
QString CollectFailures(const std::vector<TFileRun> &runs, int &count);

// The report of a run over `files` that did not end well for every one: "The command was
// stopped." after a stop, then the files done, put back, not put back (each with its reason), the
// errors, and the files never reached. A file counts as done only when its write ended well.
QString FileByFileReport(const QStringList &files, const std::vector<TFileRun> &runs);

}  // namespace quillon
