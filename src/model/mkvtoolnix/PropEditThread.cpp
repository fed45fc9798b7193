#include "model/mkvtoolnix/PropEditThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/base/ModelTexts.h"
#include "model/base/TempFolders.h"
#include "model/mkvtoolnix/DiskRunFull.h"
#include "model/mkvtoolnix/FileChangeWatch.h"
#include "model/mkvtoolnix/FileWriters.h"

#include <exception>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

namespace quillon {

namespace {
qint64 sizeOf(const QString &file) {
  return file.isEmpty() || file == MTXRemoveElement ? 0 : QFileInfo(file).size();
}

// A write is done only once no process has the file open for writing any more: one the run
// left behind elsewhere (or any other) may still write into it. Such a write counts as failed,
// and the file is then put back only once nothing holds it (TMatroskaWriteGuard::PutBack).
void notDoneWhileStillWritten(TPropEditResult &result) {
  const QString stillWritten = StillOpenForWriting(result.File);
  if (stillWritten.isEmpty())
    return;
  result.Done = false;
  result.ErrorCode = TMTX::ErrException;
  result.ErrorText = stillWritten;
}

// Before the copy and again before the write: no write begins while another program writes the
// file (a recording in progress): the two writes would mix, and no copy could put it back.
// `cannotTell` says whether a writer whose process cannot be seen would have gone unnoticed.
bool refusedWhileWritten(const QString &file, TPropEditResult &result, bool *cannotTell = nullptr) {
  const TFileWriters writers = FindFileWriters(file);
  if (cannotTell)
    *cannotTell = writers.CannotTell;
  if (writers.Empty())
    return false;
  result.ErrorCode = TMTX::ErrException;
  result.ErrorText =
      GetMdlText(Mdl::OpenForWritingNothingWritten).arg(QDir::toNativeSeparators(file), writers.Text());
  return true;
}

// The same for a writer that no look at the processes finds (another user's recording): no write
// begins into a file whose size or times moved since a moment before the copy.
bool refusedWhileChanging(const QString &file, TFileChangeWatch &watch, TPropEditResult &result) {
  if (!watch.Changed())
    return false;
  result.ErrorCode = TMTX::ErrException;
  result.ErrorText = GetMdlText(Mdl::ChangingNothingWritten).arg(QDir::toNativeSeparators(file));
  return true;
}

// Whether another program changed the file while it was written (it appended clusters that the
// write moved its elements past, or over) or since the write's program ended. Such a write is no
// save; when the watch ended the write for it, that is no stop of the user's either.
bool changedByAnotherProgram(const QString &file, TFileChangeWatch &watch, TMatroskaWriteGuard &guard,
                             TPropEditResult &result) {
  if (!guard.GrownByAnother() && !watch.Changed())
    return false;
  const QString name = QDir::toNativeSeparators(file);
  if (result.Done || watch.ForeignWriteFound()) {
    result.Done = false;
    result.Stopped = false;
    result.ErrorCode = TMTX::ErrException;
    result.ErrorText = guard.KeptRangesHold() ? GetMdlText(Mdl::ChangingNothingWritten).arg(name)
                                              : GetMdlText(Mdl::ChangedWhileBeingSaved).arg(name);
  }
  return true;
}

// Failures that concern every file of the run, not only the one it reached.
bool endsTheRun(int errorCode) {
  return errorCode == TMTX::ErrMKVpropeditMissing || errorCode == TMTX::ErrMKVmergeMissing;
}
}  // namespace

TMatroskaWrite PropEditWrite(const QString &file, const QString &chaptersFile, const QString &tagsFile,
                             const TMTXAttachments &attachments) {
  qint64 growth = sizeOf(chaptersFile) + sizeOf(tagsFile);
  for (const TMTXAttachment &attachment : attachments)
    growth += sizeOf(attachment.Kind == TMTXAttachment::ReplaceByName ? attachment.NewFileName
                                                                      : attachment.FileName);
  return TMatroskaWrite{file,
                        [file, chaptersFile, tagsFile, attachments](TMTX &mtx) {
                          return mtx.PropEdit(file, chaptersFile, attachments, tagsFile);
                        },
                        growth,
                        true,
                        !attachments.empty(),
                        {TWrittenPart::OfArgument(chaptersFile), TWrittenPart::OfArgument(tagsFile),
                         // mkvpropedit writes only the chapters, tags and attachments asked for.
                         true, !attachments.empty()}};
}

TMatroskaWrite PropEditWriteOfCopies(const QString &file, const QString &chaptersFile,
                                     const QString &tagsFile) {
  auto folder = std::make_shared<QTemporaryDir>(PrivateTempFolderTemplate(QStringLiteral("write")));
  auto copy = [&folder](const QString &source, const QString &name) {
    if (source.isEmpty() || source == MTXRemoveElement)
      return source;
    const QString target = folder->filePath(name);
    return QFile::copy(source, target) ? target : QString();
  };
  const QString chapters = folder->isValid() ? copy(chaptersFile, QStringLiteral("chapters.xml")) : QString();
  const QString tags = folder->isValid() ? copy(tagsFile, QStringLiteral("tags.xml")) : QString();
  TMatroskaWrite write = PropEditWrite(file, chapters, tags);
  if (chapters.isEmpty() != chaptersFile.isEmpty() || tags.isEmpty() != tagsFile.isEmpty()) {
    write.Run = [folder](TMTX &mtx) {
      mtx.ErrorCode = TMTX::ErrException;
      mtx.ErrorText = GetMdlText(Mdl::ChaptersTagsNotCopiedForMkvpropedit).arg(folder->path());
      return false;
    };
    write.Guarded = false;  // nothing is written
    return write;
  }
  write.Run = [folder, run = std::move(write.Run)](TMTX &mtx) { return run(mtx); };
  return write;
}

void TRunAnswer::Give(bool yes) {
  {
    const std::lock_guard lock(m_lock);
    if (m_answer)
      return;
    m_answer = yes;
  }
  m_given.notify_all();
}

bool TRunAnswer::Wait() {
  std::unique_lock lock(m_lock);
  m_given.wait(lock, [this] { return m_answer.has_value(); });
  return *m_answer;
}

TPropEditThread::TPropEditThread(TPropEditJob job, QObject *parent)
    : TJobThread(parent), m_job(std::move(job)) {}

TPropEditThread::~TPropEditThread() {
  StopAndWait();
}

QString TPropEditThread::CurrentFile() const {
  const int index = m_current.load();
  return index < int(m_job.Writes.size()) ? m_job.Writes[size_t(index)].File : m_job.File();
}

const TPropEditResult &TPropEditThread::Result() const {
  static const TPropEditResult none;
  for (const TPropEditResult &result : m_results) {
    if (!result.Done)
      return result;
  }
  return m_results.empty() ? none : m_results.back();
}

// Where not every writer can be seen, a file changed a moment ago may be a recording between two
// of its writes, which come seconds apart: it is written into only once it has rested longer than
// that. The user is told what the write waits for; a stop ends the wait. False, and `result` says
// why, when the file changed meanwhile or the wait was stopped.
bool TPropEditThread::restedSinceLastChange(const QString &file, TFileChangeWatch &watch,
                                            TPropEditResult &result) {
  bool waited = false;
  const auto waits = [this, &file, &waited](qint64 leftMs) {
    waited = true;
    emit Waiting(
        GetMdlText(Mdl::WaitingForFileToRest).arg(QFileInfo(file).fileName()).arg((leftMs + 999) / 1000));
  };
  const bool changed = watch.ChangesWhileItRests([this] { return StopRequested(); }, waits);
  if (waited)
    emit Waiting(QString());
  if (changed)
    return !refusedWhileChanging(file, watch, result);
  result.Stopped = StopRequested();
  return !result.Stopped;
}

TPropEditResult TPropEditThread::write(const TMatroskaWrite &write,
                                       const TMatroskaWriteGuard::TRunOfFiles &run) {
  TPropEditResult result;
  result.File = write.File;
  TMatroskaWriteGuard guard;
  if (write.Guarded && !MKVpropeditExists()) {
    result.ErrorCode = TMTX::ErrMKVpropeditMissing;
    return result;
  }
  // Watched from before the first look: a change made while the file is looked at and copied
  // counts too.
  std::optional<TFileChangeWatch> watch;
  if (write.Guarded)
    watch.emplace(write.File);
  bool writersUnseen = false;
  if (write.Guarded && refusedWhileWritten(write.File, result, &writersUnseen))
    return result;
  if (write.Guarded && writersUnseen && !restedSinceLastChange(write.File, *watch, result))
    return result;
  // What the write is to leave alone is read beside the keep: both only read the file, and the
  // watch tells of any change made before the write begins.
  std::future<std::unique_ptr<TWrittenMatroskaCheck>> checking;
  if (write.Guarded) {
    try {
      checking = std::async(std::launch::async, [&write] {
        return std::make_unique<TWrittenMatroskaCheck>(write.File, write.Content);
      });
    } catch (const std::system_error &) {
      // without a thread to spare, after the keep
    }
  }
  // The copy and its notes, on their way onto the disk.
  std::future<QString> onDisk;
  if (write.Guarded) {
    const QString noRoom = FreeRoomProblem(write.File, write.Growth);
    if (!noRoom.isEmpty()) {
      result.ErrorCode = TMTX::ErrException;
      result.ErrorText = noRoom;
      return result;
    }
    const TWriteReach reach{write.ChangesAttachments, write.Growth};
    const bool kept = guard.Keep(write.File, m_job.RecoveryFolder, reach, [this] { return StopRequested(); });
    const bool declined = kept && !StopRequested() && !mayWriteWithoutExactKeep(write.File, guard);
    if (!kept || StopRequested() || declined) {
      guard.Discard();
      result.Stopped = StopRequested() || declined;
      result.ErrorCode = TMTX::ErrException;
      result.ErrorText = guard.ErrorText;
      return result;
    }
    guard.NoteRunOfFiles(run);
    if (m_record)
      m_record->KeptIn(guard.Folder());
    onDisk = forceKeptOntoDisk(guard);
    if (refusedWhileWritten(write.File, result)) {
      onDisk.wait();
      guard.Discard();
      return result;
    }
  }
  const std::unique_ptr<TWrittenMatroskaCheck> check =
      checking.valid() ? checking.get() : std::make_unique<TWrittenMatroskaCheck>(write.File, write.Content);
  const QString notOnDisk = onDisk.valid() ? onDisk.get() : QString();
  if (watch && refusedWhileChanging(write.File, *watch, result)) {
    guard.Discard();
    return result;
  }
  if (!notOnDisk.isEmpty()) {
    result.ErrorCode = TMTX::ErrException;
    result.ErrorText =
        GetMdlText(Mdl::KeptCopyNotOnDisk).arg(QDir::toNativeSeparators(write.File), notOnDisk);
    guard.Discard();
    return result;
  }
  TMTX mtx;
  // Another program's write found while mkvpropedit looks at the file ends mkvpropedit before it
  // writes over that.
  if (watch)
    watch->WriterStarts(RecordingAt, [&mtx] { mtx.RequestStop(); });
  // The writing program holds the lock of the kept folder as long as it runs: should this
  // program be killed, the next start does not put the file back while it is still written.
  mtx.SetInheritedDescriptor(guard.WriterLock());
  {
    const RunningProgram running(*this, [&mtx] { mtx.RequestStop(); });
    try {
      result.Done = write.Run(mtx);
    } catch (const std::exception &error) {
      // The file must still be put back below.
      mtx.ErrorCode = TMTX::ErrException;
      mtx.ErrorText = QString::fromUtf8(error.what());
    }
  }
  if (watch)
    watch->WriterEnded();
  result.Stopped = !result.Done && (StopRequested() || mtx.Outcome() == ChildProcess::Outcome::Stopped);
  result.ErrorCode = result.Done || mtx.ErrorCode != TMTX::ErrNone ? mtx.ErrorCode : TMTX::ErrException;
  result.ErrorText = mtx.ErrorText;
  result.OutputText = mtx.OutputText;
  // The notes say that the program has ended, once what it wrote is on the disk: a start after a
  // kill from here on no longer takes the file for one cut off in the write.
  if (const QString unwritten = guard.NoteWriteEnded(result.Done); !unwritten.isEmpty()) {
    result.Done = false;
    result.ErrorCode = TMTX::ErrException;
    result.ErrorText = unwritten;
  }
  const bool endedWell = result.Done;
  // Looked at before a put-back frees the room again.
  const bool diskRanFull = !result.Done && !result.Stopped && DiskRanFull(write.File, write.Growth);
  // A program that ended may have left something behind that still writes into the file.
  if (result.Done)
    notDoneWhileStillWritten(result);
  // A program that ended well may still have left a damaged file (a file system that loses
  // writes): the write is done only when the file reads back holding what was written.
  if (result.Done) {
    result.ReadBackDifference = check->Difference();
    if (!result.ReadBackDifference.isEmpty()) {
      result.Done = false;
      result.ErrorCode = TMTX::ErrException;
      result.ErrorText = result.ReadBackDifference;
    }
  }
  const bool changedByAnother = watch && changedByAnotherProgram(write.File, *watch, guard, result);
  // The verdict on the file follows the note of the program's end.
  if (endedWell)
    guard.NoteReadBack(result.Done ? QString() : result.ErrorText);
  if (result.Done) {
    // The run's record names the file as done, on the disk, before its copy goes: a start after a
    // power cut would otherwise find the copy gone and the record still at the file, and call it
    // unchanged.
    if (m_record) {
      m_record->Ended(write.File, TRunRecord::TEnd::Done);
      m_record->ForceToDisk();
    }
    guard.Discard();
    if (watch)
      watch->NoteOwnWrite();
    // The next save into the file keeps a copy first, for which the file is walked: what the
    // write left in memory is walked now.
    if (write.Guarded)
      WalkMatroskaFileAhead(write.File);
  } else if (mtx.LeftRunning() && !guard.Folder().isEmpty()) {
    // The run's programs ended (ChildProcess waits for that) unless one did not even end when it
    // was killed: it may still write, so the file is left alone. Its copy stays locked for as
    // long as that program runs, and the next start offers to put the file back after that.
    result.PutBack = guard.KeepForLater(GetMdlText(Mdl::ProgramOfWriteMayStillWrite));
    result.RecoveryFolder = guard.Folder();
    result.PutBackProblem = guard.ErrorText;
    result.PutBackWaits = true;
  } else if (const QString holding =
                 guard.Folder().isEmpty() ? QString() : StillHeldOpen(write.File, guard.RunStart());
             !holding.isEmpty()) {
    // Another program uses the file (mkvpropedit, left behind by its launcher as a daemon,
    // looking at the file before it writes, or not even begun): it may write at any moment, over
    // whatever was put back. Nothing is put back, and the run does not count as stopped.
    if (std::exchange(result.Stopped, false))
      result.ErrorText.clear();
    result.PutBack = guard.KeepForLater(holding + u' ' + GetMdlText(Mdl::FileMayStillChange));
    result.RecoveryFolder = guard.Folder();
    result.PutBackProblem = guard.ErrorText;
    result.PutBackWaits = true;
  } else if (changedByAnother && guard.KeptRangesHold()) {
    // Nothing of the write is in the file: there is nothing to put back, and nothing is cut off.
    guard.Discard();
  } else if (changedByAnother && !guard.Folder().isEmpty()) {
    // A program that cannot be seen changed the file: whatever were put back now could land
    // over what it wrote, or under what it writes next. The copy stays for the user.
    const QString changed = GetMdlText(Mdl::ChangedWhileBeingSaved).arg(QDir::toNativeSeparators(write.File));
    const QString reason = result.ErrorText == changed ? QString() : changed + u' ';
    result.PutBack = guard.KeepForLater(reason + GetMdlText(Mdl::NotPutBackWhileChanging));
    result.RecoveryFolder = guard.Folder();
    result.PutBackProblem = guard.ErrorText;
  } else {
    result.PutBack = guard.PutBack();
    result.RecoveryFolder = guard.Folder();
    if (result.PutBack == TMatroskaWriteGuard::TPutBack::KeptOnly)
      result.PutBackProblem = guard.ErrorText;
  }
  // The tools say no more than that an unknown error occurred: the user is told of the full disk
  // and of the room there now, after the put-back.
  if (diskRanFull && !changedByAnother)
    result.ErrorText = DiskFullText(write.File);
  return result;
}

// Whether a write may go ahead after its keep: always when the file itself was kept, else when
// the job's question is answered yes.
bool TPropEditThread::mayWriteWithoutExactKeep(const QString &file, const TMatroskaWriteGuard &guard) {
  if (guard.KeptExactly() || !m_job.AskBeforeInexactKeep)
    return true;
  auto answer = std::make_shared<TRunAnswer>();
  const RunningProgram asking(*this, [answer] { answer->Give(false); });
  m_job.AskBeforeInexactKeep(file, guard.NotKeptExactly(), answer);
  return answer->Wait() && !StopRequested();
}

// Forces the copy, its notes and the run's record onto the disk on a thread of its own, beside the
// last looks before the write, which only read: the write waits for them. Empty, or why not.
std::future<QString> TPropEditThread::forceKeptOntoDisk(TMatroskaWriteGuard &guard) const {
  auto force = [&guard, record = m_record] {
    const QString problem = guard.ForceKeptToDisk();
    return problem.isEmpty() && record ? record->ForceToDisk() : problem;
  };
  try {
    return std::async(std::launch::async, force);
  } catch (const std::system_error &) {
    // without a thread to spare, now
    std::promise<QString> forced;
    forced.set_value(force());
    return forced.get_future();
  }
}

// The record of the run this job is (one step of), from before its first file is looked at.
void TPropEditThread::beginRecord() {
  m_record = m_job.Around.Record;
  if (m_record || m_job.RecoveryFolder.isEmpty())
    return;
  QStringList files;
  for (const TMatroskaWrite &write : m_job.Writes) files << write.File;
  files.removeDuplicates();
  if (files.size() > 1)
    m_record = TRunRecord::Begin(m_job.RecoveryFolder, files, m_job.RunNote);
}

// How a write that did not end well left its file, in the run's record.
void TPropEditThread::noteEndInRecord(const TPropEditResult &result) {
  if (!m_record || result.Done)
    return;
  switch (result.PutBack) {
    case TMatroskaWriteGuard::TPutBack::PutBack:
    case TMatroskaWriteGuard::TPutBack::WrittenBack:
      return m_record->Ended(result.File, TRunRecord::TEnd::PutBack);
    case TMatroskaWriteGuard::TPutBack::None:
      return m_record->Ended(result.File, TRunRecord::TEnd::Unchanged);
    case TMatroskaWriteGuard::TPutBack::KeptOnly:
      return m_record->Ended(result.File, TRunRecord::TEnd::Kept);
  }
}

bool TPropEditThread::Execute() {
  beginRecord();
  std::vector<TPropEditResult> results;
  for (size_t i = 0; i < m_job.Writes.size() && !StopRequested(); ++i) {
    m_current.store(int(i));
    if (m_record)
      m_record->At(m_job.Writes[i].File);
    TMatroskaWriteGuard::TRunOfFiles run;
    if (m_job.Writes.size() > 1 || !m_job.Around.IsEmpty()) {
      run.Done = m_job.Around.Done;
      for (const TPropEditResult &before : results)
        if (before.Done)
          run.Done << before.File;
      for (size_t later = i + 1; later < m_job.Writes.size(); ++later) run.Later << m_job.Writes[later].File;
      run.Later << m_job.Around.Later;
      run.Note = m_job.RunNote.isEmpty() ? m_job.Around.Note : m_job.RunNote;
    }
    results.push_back(write(m_job.Writes[i], run));
    noteEndInRecord(results.back());
    const TPropEditResult &last = results.back();
    if (last.Stopped || (!last.Done && (!m_job.ContinueAfterFailure || endsTheRun(last.ErrorCode))))
      break;
  }
  // Read by the owner only after finished(); QThread orders that.
  m_results = std::move(results);
  return !m_results.empty() && Result().Done;
}

void TPropEditThread::Finish(TJobOutcome &, const QString &error) {
  if (!error.isEmpty()) {
    TPropEditResult failed;
    failed.File = CurrentFile();
    failed.ErrorCode = TMTX::ErrException;
    failed.ErrorText = error;
    m_results.push_back(failed);
  } else if (m_results.empty() ||
             (StopRequested() && m_results.size() < m_job.Writes.size() && m_results.back().Done)) {
    // Stopped before a write began: that write never ran.
    TPropEditResult stopped;
    stopped.File =
        m_results.size() < m_job.Writes.size() ? m_job.Writes[m_results.size()].File : m_job.File();
    stopped.Stopped = true;
    m_results.push_back(stopped);
  }
}

}  // namespace quillon
