// The base of every worker thread: one job on a thread of its own that reaches the window only
// through queued signals.
//
// Start: the owner sets the job's fields (a copy of everything the job reads that the window
// may change meanwhile) and calls start(). Progress: the job's own signals. Stop: one routine,
// RequestStop, from any thread; the job sees it at its next check (StopRequested), and a
// program the job runs at that moment (RunningProgram) is ended at once. Several jobs of one
// run may share one stop request (TJobStop), so that a stop reaches every one of them, also a
// job that starts after the stop was asked for. End: once per job that was started, also one
// stopped before it began or ended by an unexpected error, JobEnded carries the outcome;
// no exception leaves the thread. Cleanup: a job that writes a file guards it with
// TUnfinishedOutput, so that a stopped or failed run leaves no cut-off file under its name.
//
// A job's destructor calls StopAndWait first, so that the thread never outlives the members
// it reads.
#pragma once

#include <QMetaType>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace quillon {

// How a job ended.
enum class TJobOutcome : int {
  Done,     // the job did what it was asked
  Failed,   // it could not (the job's results and ErrorText say why)
  Stopped,  // a stop request ended it (also one that came before it began)
};

// The stop request of one run, shared by the jobs of that run. Set once, from any thread, and
// never cleared.
class TJobStop {
public:
  void Request() { m_requested.store(true); }
  bool Requested() const { return m_requested.load(); }

private:
  std::atomic<bool> m_requested{false};
};

class TJobThread : public QThread {
  Q_OBJECT
public:
  // `stop`: the run's shared stop request; a job of its own gets one of its own.
  explicit TJobThread(QObject *parent = nullptr, std::shared_ptr<TJobStop> stop = {});
  ~TJobThread() override;

  // From any thread: the job ends at its next check and a program it runs now is ended.
  void RequestStop();
  bool StopRequested() const { return m_stop->Requested(); }
  // Asks for the stop and waits for the thread's end (a job's destructor calls it first).
  void StopAndWait();

  // Valid once JobEnded was sent.
  TJobOutcome Outcome() const { return m_outcome; }

  // Runs `call` on the main thread while this job waits for it. False, and the call dropped, when
  // a stop is asked for first: a page that stops its jobs and waits for them never waits on one
  // that waits on it. An exception of the call is thrown again here. On the main thread (tests
  // calling pieces of a job) the call runs at once.
  bool Synchronize(const std::function<void()> &call);

signals:
  // The end of a job that was started.
  void JobEnded(quillon::TJobOutcome outcome);

protected:
  // The job. Its return value says whether it did its work; a stop request that came meanwhile
  // makes the outcome Stopped in any case. Not called when the stop came before the start.
  virtual bool Execute() = 0;
  // After Execute (also after an unexpected error, whose text `error` holds) and before
  // JobEnded: the job's own closing work on its thread. `outcome` may be changed.
  virtual void Finish(TJobOutcome &outcome, const QString &error) {
    (void)outcome;
    (void)error;
  }

  // A program the job runs now: a stop request ends it through `stop` (called on the thread
  // that asks for the stop). A stop asked for before the program was registered ends it at
  // once. The program is no longer reached once the guard goes.
  class RunningProgram {
  public:
    RunningProgram(TJobThread &job, std::function<void()> stop);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

  private:
    TJobThread &m_job;
  };

private:
  void run() final;

  std::shared_ptr<TJobStop> m_stop;
  std::mutex m_programLock;
  std::function<void()> m_stopProgram;
  TJobOutcome m_outcome = TJobOutcome::Stopped;
};

}  // namespace quillon

Q_DECLARE_METATYPE(quillon::TJobOutcome)
