// The record of a run that writes into several files one after the other (a removal over several
// files, statistics tags, a hard linking, Save All), kept in the recovery folder from the run's
// start to its end: the files it has done, those it has put back or left unchanged, those whose
// copy stays (named with their folder on their own), the file it is at (and the folder of that
// file's copy) and those it has not reached. A run that ends (and has reported itself) takes its
// record away; a Quillon killed in the middle leaves it, and the next start names what the run
// left file by file, whatever became of the file it was at: also when the run was cut off
// before that file changed, between two files, or while it waited for the user.
//
// Each record is a folder of its own inside RecoveryRunsName, with the record (replaced whole,
// never half-written) and a lock that the run holds while it goes on: a run in another window is
// never taken for one that was cut off. What the lock cannot tell is left to a later start.
#pragma once

#include "model/mkvtoolnix/MatroskaWriteGuard.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace quillon {

// Where a run over several files stands.
struct TRunProgress {
  QStringList Done;       // written well
  QStringList PutBack;    // not written well, and put back as it was (or its chapters and tags
                          // written back)
  QStringList Unchanged;  // reached, but nothing of it changed (refused, or the write changed
                          // nothing)
  QStringList Kept;       // not written well and not put back: the folder of its copy stays
  QString At;             // the file the run is at; empty between runs
  QString KeptIn;         // the folder of the copy of that file; empty until it is made
  QStringList Later;      // not reached yet
  QString Note;           // what the run says of itself as a whole (the links of a linking)
  // Whether the run has changed a file for good (done, or kept as a write left it).
  bool ChangedAny() const { return !Done.isEmpty() || !Kept.isEmpty(); }
};

class TRunRecord {
public:
  // How the write into one file ended.
  enum class TEnd { Done, PutBack, Unchanged, Kept };

  // Begins the record of a run over `files`, in that order, with `note` on the run as a whole,
  // in `recoveryRoot`. Null when no record could be made: the run goes on without one.
  static std::shared_ptr<TRunRecord> Begin(const QString &recoveryRoot, const QStringList &files,
                                           const QString &note);
  // The run has ended and said how: its record goes.
  ~TRunRecord();
  TRunRecord(const TRunRecord &) = delete;
  TRunRecord &operator=(const TRunRecord &) = delete;

  // The run is at `file` now, before anything of it is read or kept.
  void At(const QString &file);
  // The copy of that file is in `folder`, before anything is written into the file.
  void KeptIn(const QString &folder);
  // The write into `file` has ended so. A file written well is noted before the folder of its
  // copy goes.
  void Ended(const QString &file, TEnd end);
  // Forces the record as it is now onto the disk, with the folders that hold its name; empty, or
  // why not.
  QString ForceToDisk();

  const QString &Folder() const { return m_folder; }
  TRunProgress State() const;

private:
  TRunRecord() = default;
  void write();

  mutable std::mutex m_lock;
  QString m_folder;
  QStringList m_madeFolders;
  int m_lockFile = -1;
  TRunProgress m_state;
};

// A record a cut-off run left, as a start finds it; its lock is held for as long as this lives.
struct TLeftRun {
  QString Folder;
  TRunProgress State;
  int Lock = -1;
  TLeftRun() = default;
  TLeftRun(const TLeftRun &) = delete;
  TLeftRun &operator=(const TLeftRun &) = delete;
  ~TLeftRun();
  // The record goes (the user was told what the run left).
  void Remove();
};

// The text of a record of a run as it stands, and a run read back from such a text (a start reads
// what a cut-off run left); false when the text is no record.
QByteArray RunRecordText(const TRunProgress &run);
bool ReadRunRecord(const QByteArray &text, TRunProgress &run);

// The records in `recoveryRoot` of runs that no longer go on, oldest first. A record whose run
// was cut off before it could be written is taken away without a word: that run had not begun.
std::vector<std::unique_ptr<TLeftRun>> FindLeftRuns(const QString &recoveryRoot);

}  // namespace quillon
