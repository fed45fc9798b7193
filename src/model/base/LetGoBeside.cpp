/*
 * Hands work from its callers to one worker thread through a queue guarded by a single lock. The
 * first piece of work starts the thread, which then sleeps until more work arrives or the end is
 * flagged. The queue is a function-local static, so its destructor runs at program exit and joins
 * the thread.
 */
#include "model/base/LetGoBeside.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace quillon {

namespace {

class TLetGoQueue {
public:
  ~TLetGoQueue() {
    {
      const std::lock_guard lock(m_lock);
      m_ending = true;
    }
    m_waiting.notify_one();
    if (m_thread.joinable())
      m_thread.join();
  }

  void Add(std::function<void()> work) {
    {
      const std::lock_guard lock(m_lock);
      if (!m_ending && startThread()) {
        m_work.push_back(std::move(work));
        // A moved-from std::function has an unspecified value; clearing it makes the test below
        // reliable, so the work isn't run twice.
        work = nullptr;
      }
    }
    if (work) {
      work();
      return;
    }
    m_waiting.notify_one();
  }

private:
  // Under m_lock.
  bool startThread() {
    if (m_thread.joinable())
      return true;
    try {
      m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
      return false;
    }
    return true;
  }

  void run() {
    // Named for what it does, not after the thread that happened to start it.
    ::pthread_setname_np(::pthread_self(), "quillon-letgo");
    std::unique_lock lock(m_lock);
    for (;;) {
      m_waiting.wait(lock, [this] { return m_ending || !m_work.empty(); });
      // Waking with an empty queue means the end was flagged; while work remains the loop goes on,
      // so everything queued is done first.
      if (m_work.empty())
        return;
      std::function<void()> work = std::move(m_work.front());
      m_work.pop_front();
      lock.unlock();
      work();
      work = nullptr;  // what it holds goes here, not under the lock
      lock.lock();
    }
  }

  std::mutex m_lock;
  std::condition_variable m_waiting;
  std::deque<std::function<void()>> m_work;
  bool m_ending = false;
  std::thread m_thread;
};

TLetGoQueue &queue() {
  static TLetGoQueue letGo;
  return letGo;
}

}  // namespace

void LetGoBeside(std::function<void()> work) {
  if (work)
    queue().Add(std::move(work));
}

}  // namespace quillon
