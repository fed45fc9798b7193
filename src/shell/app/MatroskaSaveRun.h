// Saving into a Matroska file without holding up the window: mkvpropedit runs on a thread of
// its own (TPropEditThread) while the window goes on handling events; the status bar says what
// is being saved and offers a Stop button. One such save runs at a time; the questions before
// a tab or the program closes ask whether to stop it, and a termination request stops it.
#pragma once

#include "model/mkvtoolnix/PropEditThread.h"

namespace quillon {

class TMTX;

enum class TSaveRunEnd {
  Done,     // mkvpropedit wrote the file
  Failed,   // it could not (the reason is in the failure record)
  Stopped,  // the user, a close or a termination request stopped it
  Refused,  // another save was running; nothing was started
};

// Runs mkvpropedit for the job and returns once it has ended; meanwhile the window stays
// responsive. `owner` names what is being saved (a tab's record of its changes), for the
// questions before it goes. After Failed, `failure` holds the wrapper's error code, text and
// file, as ReportMTXError reads them. Refused leaves the reason in the status bar.
TSaveRunEnd RunMatroskaSave(const TPropEditJob &job, const void *owner, TMTX &failure);

// Whether a save runs, and for what.
bool MatroskaSaveRunning();
const void *MatroskaSaveOwner();

// Stops the running save and waits until its program has ended.
void StopMatroskaSave();

// Before something that would end a running save (closing or reloading its tab, `owner`; the
// program, nullptr for any save) asks whether to stop it ("Stop", "Cancel"). After a
// termination request it stops the save without asking. True when no such save runs (any
// more).
bool AskStopMatroskaSave(const void *owner);

}  // namespace quillon
