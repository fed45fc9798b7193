// Writes into Matroska files on a thread of its own, so that the thread that asks for it (the
// window's) stays free while mkvpropedit (or mkvmerge making a new file) runs.
//
// A job is a list of writes, one file each, run in turn. No write into an existing file begins
// while another program has it open for writing (a recording in progress): it is refused, naming
// that program. Where not every such program can be seen (another user's), a file changed less than
// a recorder's pause ago waits until it has rested that long, and a change meanwhile refuses the
// write the same way. Before the write the file system is checked for room and what the file holds
// is kept (TMatroskaWriteGuard); a write that is stopped or fails is put back from that copy, once
// nothing the writing program started is left and no other process uses the file (has it open in
// any mode, or was handed it: a late write would land on the file put back). While one does, the
// copy stays and the result says that the file may still change. A write is done only once no
// process has the file open for writing and the file reads back holding what was written
// (TWrittenMatroskaCheck); a file that does not counts as a failed write and is put back the same
// way. The thread owns a copy of what it needs and makes its own TMTX per run, so nothing it uses
// can go away while it runs; the results are read once the thread has finished. A stop request
// (TJobThread), from any thread, ends the running program soon after and no further write begins.
// No exception leaves the thread.
#pragma once

#include "model/base/JobThread.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/mkvtoolnix/MatroskaWriteGuard.h"
#include "model/mkvtoolnix/RunRecord.h"
#include "model/mkvtoolnix/WrittenMatroskaCheck.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quillon {

class TFileChangeWatch;

// One write into one file.
struct TMatroskaWrite {
  QString File;
  // The run itself, through the TMTX it is given (whose stop the job reaches).
  std::function<bool(TMTX &)> Run;
  // How much the file may grow at most (the size of the elements written); 0 when it cannot
  // grow or the size is not known.
  qint64 Growth = 0;
  // Keep what the file holds and put it back after a failed write; off for a file the run
  // makes anew.
  bool Guarded = true;
  // The write adds, replaces or removes attachments (which are then kept too).
  bool ChangesAttachments = false;
  // What the file is to hold afterwards, which it is read back for: by default only that it
  // still reads, chapters and tags included.
  TWrittenContent Content = {};
};

// A write of a chapters and/or tags XML (empty: left alone; MTXRemoveElement: removed).
TMatroskaWrite PropEditWrite(const QString &file, const QString &chaptersFile, const QString &tagsFile,
                             const TMTXAttachments &attachments = {});

// The same with copies of the XML files, made now in a private folder that lives as long as the
// write: the caller's files may go while it waits or runs. Without a folder for the copies
// the write fails when it runs, and says why.
TMatroskaWrite PropEditWriteOfCopies(const QString &file, const QString &chaptersFile,
                                     const QString &tagsFile);

// An answer a run waits for, given once from any thread (a later one counts for nothing).
class TRunAnswer {
public:
  void Give(bool yes);
  bool Wait();

private:
  std::mutex m_lock;
  std::condition_variable m_given;
  std::optional<bool> m_answer;
};

struct TPropEditJob {
  std::vector<TMatroskaWrite> Writes;
  // Asked before a write into a file of which only the chapters and tags could be kept, not the
  // file itself (its reason given): a stop or a failure then has them written back, but cannot
  // put the file back as it was. The write goes ahead only once `answer` is given yes; the run
  // waits for it on its thread, and a stop meanwhile answers no. Unset: the write goes ahead.
  std::function<void(const QString &file, const QString &reason, std::shared_ptr<TRunAnswer> answer)>
      AskBeforeInexactKeep;
  // Where the kept data of each file goes (a folder named after the file is made in it).
  QString RecoveryFolder;
  // Go on with the next file after a failure of one file (a missing program ends the run).
  bool ContinueAfterFailure = false;
  // What of the program writes, in the user's words (a command or a page): the tabs that had
  // read a file it changes name it when they are about to save over that change.
  QString Writer;
  // A job of several files records with each file's kept data which files it had written before
  // and which it was still to write, and this note on the job as a whole: a start after a kill
  // names them beside the file it finds cut off.
  QString RunNote;
  // A job that is one step of a longer run of the caller's (Save All, one job per tab): the
  // files that run wrote before this job and those it is still to write after it, recorded
  // around the job's own as above, and the record of that run (TRunRecord), which the job
  // keeps up to date. A job of several files without one keeps a record of its own, from its
  // start until the end of its thread's object (after the run's end was reported).
  TMatroskaWriteGuard::TRunOfFiles Around;

  QString File() const { return Writes.empty() ? QString() : Writes.front().File; }
};

// A job of one write.
inline TPropEditJob SingleWriteJob(TMatroskaWrite write) {
  TPropEditJob job;
  job.Writes.push_back(std::move(write));
  return job;
}

// How one write ended.
struct TPropEditResult {
  QString File;
  bool Done = false;
  bool Stopped = false;
  int ErrorCode = TMTX::ErrNone;
  QString ErrorText;
  QString OutputText;
  // The program ended well, but the file read back does not hold what was written: how it
  // differs, in a sentence (the write then counts as failed, and the file is put back).
  QString ReadBackDifference;
  // After a write that did not end well: whether the file was put back, or where what it held
  // is kept and why the file could not be put back.
  TMatroskaWriteGuard::TPutBack PutBack = TMatroskaWriteGuard::TPutBack::None;
  QString RecoveryFolder;
  // Why the file could not be put back (KeptOnly).
  QString PutBackProblem;
  // It was not put back only because a program still used it, or one of the write's may still
  // write it: it is to be put back once none does (TPutBackWhenFree).
  bool PutBackWaits = false;
};

class TPropEditThread : public TJobThread {
  Q_OBJECT
public:
  explicit TPropEditThread(TPropEditJob job, QObject *parent = nullptr);
  // Stops a running program and waits for the end: the thread never outlives its object.
  ~TPropEditThread() override;

  const TPropEditJob &Job() const { return m_job; }
  // The file being written now (from any thread).
  QString CurrentFile() const;
  // Valid once the thread has finished: one result per write that was begun, in order; a stop
  // before the first write leaves one stopped result.
  const std::vector<TPropEditResult> &Results() const { return m_results; }
  // The result that decides the run: the first that did not end well, else the last.
  const TPropEditResult &Result() const;

signals:
  // A write waits for its file to rest before it begins (a recording of a program that cannot
  // be seen may be between two of its writes): what it waits for, in a sentence for the user;
  // an empty text once the wait is over.
  void Waiting(const QString &text);

protected:
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  // `run`: the other files of the job, as far as it got (empty for a job of one file).
  TPropEditResult write(const TMatroskaWrite &write, const TMatroskaWriteGuard::TRunOfFiles &run);
  bool mayWriteWithoutExactKeep(const QString &file, const TMatroskaWriteGuard &guard);
  bool restedSinceLastChange(const QString &file, TFileChangeWatch &watch, TPropEditResult &result);
  std::future<QString> forceKeptOntoDisk(TMatroskaWriteGuard &guard) const;
  void beginRecord();
  void noteEndInRecord(const TPropEditResult &result);

  const TPropEditJob m_job;
  // The record of a run over several files (empty for one file).
  std::shared_ptr<TRunRecord> m_record;
  std::vector<TPropEditResult> m_results;
  std::atomic<int> m_current{0};
};

}  // namespace quillon
