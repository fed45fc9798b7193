// Writing into Matroska files without holding up the window: mkvpropedit (or mkvmerge making a
// file) runs on a thread of its own (TPropEditThread) while the window goes on handling events;
// the status bar says what is being written and offers a Stop button, which asks first. One
// such run goes at a time, whatever started it (a save, a removal, the Matroska tools); the
// questions before a tab or the program closes ask whether to stop it, and a termination
// request stops it. Before each write into an existing file what it holds is kept, and a
// stopped or failed write is put back: the user is told so, or told where the kept chapters and
// tags wait.
#pragma once

#include "model/mkvtoolnix/PropEditThread.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TMTX;

enum class TSaveRunEnd {
  Done,     // mkvpropedit wrote the file
  Failed,   // it could not (the reason is in the failure record)
  Stopped,  // the user, a close or a termination request stopped it
  Refused,  // another save was running; nothing was started
};

// Called on the window's thread once a run has ended (also one stopped by a close), with the
// thread whose results tell how.
using TMatroskaWriteEnd = std::function<void(const TPropEditThread &run)>;

// Starts the job and returns at once; `onEnd` follows when it has ended. `owner` names what is
// being saved (a tab's record of its changes), for the questions before it goes. False when
// another run goes (the status bar says so) or the job is empty; nothing was started then.
bool StartMatroskaWrite(TPropEditJob job, const void *owner, TMatroskaWriteEnd onEnd);

// How a save into a Matroska file ended. After Failed, `failure` holds the wrapper's error code,
// text and file, as ReportMTXError reads them; after Failed and Stopped its ErrorText ends
// with what became of the file (PutBackNote). Refused leaves the reason in the status bar.
using TMatroskaSaveEnd = std::function<void(TSaveRunEnd end, std::unique_ptr<TMTX> failure)>;

// Starts a save as StartMatroskaWrite does; `onEnd` follows on the window's thread once it has
// ended, or before the call returns when it was refused.
void StartMatroskaSave(TPropEditJob job, const void *owner, TMatroskaSaveEnd onEnd);

// Runs `save`, then `next`: at once when `save` started no write into a Matroska file, else once
// that write has ended (and any its end started in turn, as Save All does), so that `next` sees
// how the save ended.
void SaveThen(const std::function<void()> &save, std::function<void()> next);

// The files a Save All still has to write from the tab at `from` on: `planned` holds a file for
// each tab, empty for a tab it passes.
QStringList PlannedFilesFrom(const std::vector<QString> &planned, size_t from);
// The record of a Save All over `planned` (as above), which its jobs keep up to date
// (TRunOfFiles::Record) and which goes when the last reference to it goes, once the run has
// reported itself; null for fewer than two files.
std::shared_ptr<TRunRecord> BeginRecordOfRun(const std::vector<QString> &planned);
// A file a Save All wrote itself (a chapter or tags XML file), or left as it was, in its record.
void NoteInRecordOfRun(const std::shared_ptr<TRunRecord> &record, const QString &file, bool written);

// What became of the file after a write that did not end well; empty when nothing was written.
QString PutBackNote(const TPropEditResult &result);
// The status text of a stopped save: "Saving was stopped." and what became of the file.
QString StoppedSaveText(const TMTX &failure);
// What the user is told of a write that did not end well: the stop or the failure's reason,
// and what became of the file.
QString WriteFailureText(const TPropEditResult &result);
// A failure of one write as the wrapper's record (for ReportMTXError), the note appended.
void FillFailure(const TPropEditResult &result, TMTX &failure);

// The folder in which the files' kept data waits (in the program's writable home).
QString RecoveryFolder();

// At start, for each write whose Quillon ended during it (it was killed) and that no program
// goes on with: a file the write changed is offered to be put back ("Put back", "Keep as it
// is") when nothing but that write can have changed it; otherwise, or when it could not be put
// back, the file is named with the folder that keeps what it held, and why. Each is settled
// once; a question closed without an answer comes again at the next start. Folders settled at
// an earlier start that still wait are listed again, each with its reason and what to do, until
// the user removes them (or the file holds again what they keep, when they go by themselves).
void SettleUnfinishedWrites();

// Whether a run goes, and for what.
bool MatroskaSaveRunning();
// Refuses a new run while one goes: true (and the status bar says so) when one goes.
bool RefuseWhileMatroskaSaveRuns();

// Stops the running save and waits until it has ended (and its file was put back).
void StopMatroskaSave();

// Before something that would end a running save (closing or reloading its tab, `owner`; the
// program, nullptr for any save; the Stop button) asks whether to stop it ("Stop", "Cancel").
// After a termination request it stops the save without asking. True when no such save runs
// (any more).
bool AskStopMatroskaSave(const void *owner);

}  // namespace quillon
