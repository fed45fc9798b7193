// One mkvpropedit run on a thread of its own, so that the thread that asks for it (the
// window's) stays free while the program writes into a Matroska file.
//
// The thread owns a copy of what it needs (the file names of TPropEditJob) and makes its own
// TMTX, so nothing it uses can go away while it runs; the result is read once the thread has
// finished. A stop request (TJobThread), from any thread, ends the running program soon after.
// No exception leaves the thread.
#pragma once

#include "model/base/JobThread.h"
#include "model/mkvtoolnix/MKVToolNix.h"

#include <QString>

namespace quillon {

// The Matroska file and the chapter or tags XML mkvpropedit writes into it (empty: none).
struct TPropEditJob {
  QString File;
  QString ChaptersFile;
  QString TagsFile;
};

// How a run ended: done, stopped, or failed with the wrapper's error code and text.
struct TPropEditResult {
  bool Done = false;
  bool Stopped = false;
  int ErrorCode = TMTX::ErrNone;
  QString ErrorText;
  QString OutputText;
};

class TPropEditThread : public TJobThread {
  Q_OBJECT
public:
  explicit TPropEditThread(TPropEditJob job, QObject *parent = nullptr);
  // Stops a running program and waits for the end: the thread never outlives its object.
  ~TPropEditThread() override;

  const TPropEditJob &Job() const { return m_job; }
  // Valid once the thread has finished. A stop request makes the run count as stopped.
  const TPropEditResult &Result() const { return m_result; }

protected:
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  const TPropEditJob m_job;
  TPropEditResult m_result;
  bool m_ran = false;
};

}  // namespace quillon
