#include "model/mkvtoolnix/PropEditThread.h"

#include <exception>

namespace quillon {

TPropEditThread::TPropEditThread(TPropEditJob job, QObject *parent)
    : QThread(parent), m_job(std::move(job)) {}

TPropEditThread::~TPropEditThread() {
  RequestStop();
  wait();
}

void TPropEditThread::RequestStop() {
  m_stop.store(true);
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_running)
    m_running->RequestStop();
}

void TPropEditThread::run() {
  // The running wrapper is known to RequestStop exactly as long as it exists.
  class Running {
  public:
    Running(TPropEditThread &thread, TMTX &mtx) : m_thread(thread) {
      const std::lock_guard<std::mutex> lock(m_thread.m_mutex);
      m_thread.m_running = &mtx;
      if (m_thread.m_stop.load())
        mtx.RequestStop();
    }
    ~Running() {
      const std::lock_guard<std::mutex> lock(m_thread.m_mutex);
      m_thread.m_running = nullptr;
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

  private:
    TPropEditThread &m_thread;
  };

  TPropEditResult result;
  try {
    TMTX mtx;
    const Running running(*this, mtx);
    result.Done = mtx.PropEdit(m_job.File, m_job.ChaptersFile, {}, m_job.TagsFile);
    result.Stopped = !result.Done && (m_stop.load() || mtx.Outcome() == ChildProcess::Outcome::Stopped);
    result.ErrorCode = mtx.ErrorCode;
    result.ErrorText = mtx.ErrorText;
    result.OutputText = mtx.OutputText;
  } catch (const std::exception &error) {
    result = TPropEditResult{};
    result.ErrorCode = TMTX::ErrException;
    result.ErrorText = QString::fromUtf8(error.what());
  } catch (...) {
    result = TPropEditResult{};
    result.ErrorCode = TMTX::ErrException;
    result.ErrorText = QStringLiteral("mkvpropedit could not be run.");
  }
  // Read by the owner only after finished(); QThread orders that.
  m_result = std::move(result);
}

}  // namespace quillon
