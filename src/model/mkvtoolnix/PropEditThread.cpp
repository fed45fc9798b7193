#include "model/mkvtoolnix/PropEditThread.h"

namespace quillon {

TPropEditThread::TPropEditThread(TPropEditJob job, QObject *parent)
    : TJobThread(parent), m_job(std::move(job)) {}

TPropEditThread::~TPropEditThread() {
  StopAndWait();
}

bool TPropEditThread::Execute() {
  m_ran = true;
  TMTX mtx;
  const RunningProgram running(*this, [&mtx] { mtx.RequestStop(); });
  TPropEditResult result;
  result.Done = mtx.PropEdit(m_job.File, m_job.ChaptersFile, {}, m_job.TagsFile);
  result.Stopped = !result.Done && (StopRequested() || mtx.Outcome() == ChildProcess::Outcome::Stopped);
  result.ErrorCode = mtx.ErrorCode;
  result.ErrorText = mtx.ErrorText;
  result.OutputText = mtx.OutputText;
  // Read by the owner only after finished(); QThread orders that.
  m_result = std::move(result);
  return m_result.Done;
}

void TPropEditThread::Finish(TJobOutcome &, const QString &error) {
  if (!error.isEmpty()) {
    m_result = TPropEditResult{};
    m_result.ErrorCode = TMTX::ErrException;
    m_result.ErrorText = error;
  } else if (!m_ran) {
    // Stopped before it began: the program never ran.
    m_result = TPropEditResult{};
    m_result.Stopped = true;
  }
}

}  // namespace quillon
