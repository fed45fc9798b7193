// The processes that have a file open for writing, in whatever session, group or folder they
// opened it (the file is matched by device and inode, not by name). A file is put back, or a write
// into it taken as done, only when none is left: a program that still holds it open may write
// again at any moment.
#pragma once

#include <QString>

#include <sys/types.h>

#include <vector>

namespace quillon {

struct TFileWriter {
  pid_t Pid = 0;
  QString Name;  // the program it runs
};

struct TFileWriters {
  std::vector<TFileWriter> Named;
  // The system says the file is open for writing but no process that holds it could be seen
  // (another user's, or one that holds it only through a mapping of it into its memory).
  bool Unseen = false;
  bool Empty() const { return Named.empty() && !Unseen; }
  // "mkvpropedit (process 4321), sleep (process 99)".
  QString Text() const;
};

// Who has `file` open for writing now; empty when nobody does or the file is gone.
TFileWriters FindFileWriters(const QString &file);

// Why `file` cannot be taken as it is now: "FILE is still open for writing by mkvpropedit
// (process 4321)."; empty when no process has it open for writing.
QString StillOpenForWriting(const QString &file);

}  // namespace quillon
