// Several running copies of the program share the files of one home (every file opened from a
// file manager gets a window of its own). A copy that writes such a file reads it, merges its own
// changes in and replaces it while it holds this lock, so that no other copy replaces the file
// between its read and its write.
#pragma once

#include <QLockFile>
#include <QString>

namespace quillon {

class TFileUpdateLock {
public:
  // Waits until no other copy holds the lock of `fileName` (the file's name with ".lock",
  // beside it). A lock left by a copy that has ended is taken over. Where no lock can be made
  // (a folder that does not allow it), the update goes on without one: its write then reports
  // what is wrong with the folder.
  explicit TFileUpdateLock(const QString &fileName);
  TFileUpdateLock(const TFileUpdateLock &) = delete;
  TFileUpdateLock &operator=(const TFileUpdateLock &) = delete;

  bool IsLocked() const { return m_lock.isLocked(); }

private:
  QLockFile m_lock;
};

}  // namespace quillon
