/*
 * Runs a job on its own thread, from the work through its closing step to the signal that reports
 * the outcome. A stop request, possibly shared with other jobs, is checked around the work and
 * while waiting for the main thread. A lock guards the function that stops an external program, so
 * that a request and the program's start cannot miss each other.
 */
#include "model/base/JobThread.h"

#include "model/base/ModelTexts.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace quillon {

TJobThread::TJobThread(QObject *parent, std::shared_ptr<TJobStop> stop)
    : QThread(parent), m_stop(stop ? std::move(stop) : std::make_shared<TJobStop>()) {
  // Lets the outcome travel through queued signal connections between threads.
  qRegisterMetaType<TJobOutcome>();
}

TJobThread::~TJobThread() {
  StopAndWait();
}

void TJobThread::RequestStop() {
  // Recorded before the lock is taken: a program registered later sees the request itself, and one
  // registered earlier is stopped below. Both can happen, so the stop function must bear repeated
  // calls.
  m_stop->Request();
  const std::lock_guard hold(m_programLock);
  if (m_stopProgram)
    m_stopProgram();
}

void TJobThread::StopAndWait() {
  // A job that is not running keeps a shared stop request as it is: the run's other jobs
  // still go on.
  if (isRunning())
    RequestStop();
  wait();
}

void TJobThread::run() {
  // Kept when the stop came before the start: Execute is skipped, but Finish and the signal still
  // follow.
  TJobOutcome outcome = TJobOutcome::Stopped;
  QString error;
  if (!StopRequested()) {
    try {
      outcome = Execute() ? TJobOutcome::Done : TJobOutcome::Failed;
    } catch (const std::exception &e) {
      error = QString::fromUtf8(e.what());
      if (error.isEmpty())
        error = GetMdlText(Mdl::UnexpectedFailure);
      outcome = TJobOutcome::Failed;
    } catch (...) {
      error = GetMdlText(Mdl::UnexpectedFailure);
      outcome = TJobOutcome::Failed;
    }
    // A stop outranks any result, since interrupted work may well return false or throw.
    if (StopRequested())
      outcome = TJobOutcome::Stopped;
  }
  try {
    Finish(outcome, error);
  } catch (...) {
    // A throwing Finish turns success into failure; Stopped and Failed stay as they are.
    if (outcome == TJobOutcome::Done)
      outcome = TJobOutcome::Failed;
  }
  // Stored before the signal, so that a receiver can already read it.
  m_outcome = outcome;
  emit JobEnded(outcome);
}

TJobThread::RunningProgram::RunningProgram(TJobThread &job, std::function<void()> stop) : m_job(job) {
  const std::lock_guard hold(job.m_programLock);
  job.m_stopProgram = std::move(stop);
  if (job.StopRequested() && job.m_stopProgram)
    job.m_stopProgram();
}

TJobThread::RunningProgram::~RunningProgram() {
  // Waits for a stop call in progress; afterwards the function can no longer be reached.
  const std::lock_guard hold(m_job.m_programLock);
  m_job.m_stopProgram = nullptr;
}

// ---- Calls on the main thread ------------------------------------------------------------------

namespace {

// Shared by the waiting thread and the queued call, so it outlives whichever ends first.
struct TMainThreadCall {
  std::mutex Lock;
  std::condition_variable Ended;
  std::function<void()> Call;
  std::exception_ptr Error;
  bool Done = false;
  bool Dropped = false;
};

}  // namespace

bool TJobThread::Synchronize(const std::function<void()> &call) {
  QCoreApplication *app = QCoreApplication::instance();
  // Queued from the main thread, the call would wait for itself, so it runs directly.
  if (!app || QThread::currentThread() == app->thread()) {
    call();
    return true;
  }
  auto state = std::make_shared<TMainThreadCall>();
  state->Call = call;
  QMetaObject::invokeMethod(
      app,
      [state] {
        std::lock_guard<std::mutex> lock(state->Lock);
        if (state->Dropped)
          return;
        try {
          state->Call();
        } catch (...) {
          // Carried over to the waiting thread and rethrown there, instead of escaping into the
          // event loop.
          state->Error = std::current_exception();
        }
        state->Done = true;
        state->Ended.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(state->Lock);
  while (!state->Done) {
    // Decided under the lock: the call has either run completely or will never run.
    if (StopRequested()) {
      state->Dropped = true;
      return false;
    }
    // A stop request does not signal this condition, so the wait is cut into 20 ms steps to notice
    // one. This also frees a main thread that is waiting for the job to end.
    state->Ended.wait_for(lock, std::chrono::milliseconds(20));
  }
  if (state->Error)
    std::rethrow_exception(state->Error);
  return true;
}

}  // namespace quillon
