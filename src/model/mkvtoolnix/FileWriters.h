// The processes that have a file open, for writing or in any mode, in whatever session, group or
// folder they opened it (the file is matched by device and inode, not by name). No write begins
// while another program writes the file, a write into it is taken as done only when no writer is
// left, and a file is put back only when no other process holds it open at all: a program that
// holds it, even only for reading as mkvpropedit does while it looks at the file, may write at any
// moment.
#pragma once

#include <QString>

#include <sys/types.h>

#include <cstdint>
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
  // The system could not be asked who has the file open (a file of another user, a file system
  // without leases): a writer whose process cannot be seen from here goes unnoticed.
  bool CannotTell = false;
  bool Empty() const { return Named.empty() && !Unseen; }
  // "mkvpropedit (process 4321), sleep (process 99)".
  QString Text() const;
};

// Who has `file` open for writing now; empty when nobody does or the file is gone.
TFileWriters FindFileWriters(const QString &file);

// Who other than this process uses `file` now: has it open in any mode, or was started with its
// path among its arguments (a program handed the file that has not opened it yet, such as
// mkvpropedit that its launcher started as a daemon); empty when nobody does or the file is gone.
// The programs this one was started by (timeout, sudo, xvfb-run, ... handed the file for it) never
// count. Nor does a program that was running before `runStart` (ProcessClockNow when the write
// began; 0: none is known) and only reads the file or names it: it is no part of that write.
TFileWriters FindFileHolders(const QString &file, std::uint64_t runStart = 0);

// Why `file` cannot be taken as it is now: "FILE is still open for writing by mkvpropedit
// (process 4321)."; empty when no process has it open for writing.
QString StillOpenForWriting(const QString &file);

// The same for any other process that uses `file` (FindFileHolders): "FILE is still in use by
// mkvpropedit (process 4321)."; empty when none does.
QString StillHeldOpen(const QString &file, std::uint64_t runStart = 0);

}  // namespace quillon
