#include "model/base/JobThread.h"

#include "model/base/ModelTexts.h"

#include <exception>

namespace quillon {

TJobThread::TJobThread(QObject *parent, std::shared_ptr<TJobStop> stop)
    : QThread(parent), m_stop(stop ? std::move(stop) : std::make_shared<TJobStop>()) {
  qRegisterMetaType<TJobOutcome>();
}

TJobThread::~TJobThread() {
  StopAndWait();
}

void TJobThread::RequestStop() {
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
    if (StopRequested())
      outcome = TJobOutcome::Stopped;
  }
  try {
    Finish(outcome, error);
  } catch (...) {
    if (outcome == TJobOutcome::Done)
      outcome = TJobOutcome::Failed;
  }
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
  const std::lock_guard hold(m_job.m_programLock);
  m_job.m_stopProgram = nullptr;
}

}  // namespace quillon
