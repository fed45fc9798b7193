// One mkvpropedit run on a thread of its own, so that the thread that asks for it (the
// window's) stays free while the program writes into a Matroska file.
//
// The thread owns a copy of what it needs (the file names of TPropEditJob) and makes its own
// TMTX, so nothing it uses can go away while it runs; the result is read once the thread has
// finished. A stop request, from any thread, ends the running program soon after. No exception
// leaves run().
#pragma once

#include "model/mkvtoolnix/MKVToolNix.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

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

class TPropEditThread : public QThread {
  Q_OBJECT
public:
  explicit TPropEditThread(TPropEditJob job, QObject *parent = nullptr);
  // Stops a running program and waits for the end: the thread never outlives its object.
  ~TPropEditThread() override;

  const TPropEditJob &Job() const { return m_job; }
  // From any thread: the running program ends soon, and the run counts as stopped.
  void RequestStop();
  // Valid once the thread has finished.
  const TPropEditResult &Result() const { return m_result; }

protected:
  void run() override;

private:
  const TPropEditJob m_job;
  TPropEditResult m_result;
  std::mutex m_mutex;  // guards m_running against a stop request from another thread
  TMTX *m_running = nullptr;
  std::atomic<bool> m_stop{false};
};

}  // namespace quillon
