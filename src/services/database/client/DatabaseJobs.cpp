#include "services/database/client/DatabaseJobs.h"

#include <QCoreApplication>

#include <atomic>
#include <exception>
#include <mutex>

namespace quillon {

// The jobs object as its jobs see it: gone once it is destroyed.
struct TDatabaseJobs::Link {
  std::mutex lock;
  TDatabaseJobs *owner = nullptr;
};

namespace {

std::atomic<int> abandonedThreads{0};

}  // namespace

int AbandonedDatabaseThreads() {
  return abandonedThreads.load();
}

TDatabaseJobs::TDatabaseJobs(QObject *parent)
    : QObject(parent), m_thread(new QThread), m_db(new TChapterDataBase), m_link(std::make_shared<Link>()) {
  m_link->owner = this;
  m_thread->setObjectName(QStringLiteral("chapter database"));
  m_db->moveToThread(m_thread);
  // The keep-alive timer is a member, not a child: it has to follow by hand.
  m_db->KeepAlive.moveToThread(m_thread);
  m_thread->start();
}

TDatabaseJobs::~TDatabaseJobs() {
  {
    const std::lock_guard<std::mutex> hold(m_link->lock);
    m_link->owner = nullptr;
  }
  TChapterDataBase *db = m_db;
  QThread *thread = m_thread;
  if (!m_running) {
    QMetaObject::invokeMethod(
        db, [db] { delete db; }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete thread;
    return;
  }
  // The database thread frees its object and ends after the running job, whenever that
  // returns; nothing here waits for it. The thread object goes when it has finished.
  ++abandonedThreads;
  QObject::connect(thread, &QThread::finished, thread, [thread] {
    thread->wait();
    --abandonedThreads;
    thread->deleteLater();
  });
  QMetaObject::invokeMethod(
      db,
      [db] {
        delete db;
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
}

bool TDatabaseJobs::Run(std::function<bool(TChapterDataBase &)> job, TDone done) {
  if (m_running)
    return false;
  m_running = true;
  emit runningChanged(true);
  TChapterDataBase *db = m_db;
  QMetaObject::invokeMethod(
      db,
      [link = m_link, db, job = std::move(job), done = std::move(done)] {
        bool ok = false;
        QString error;
        try {
          ok = job(*db);
          error = db->LastError;
        } catch (const std::exception &e) {
          error = QString::fromUtf8(e.what());
        } catch (...) {
          error = QStringLiteral("Unexpected failure");
        }
        // Held while the outcome is posted, so the jobs object cannot go meanwhile; once it is
        // gone, the outcome is dropped.
        const std::lock_guard<std::mutex> hold(link->lock);
        if (TDatabaseJobs *owner = link->owner)
          QMetaObject::invokeMethod(
              owner,
              [owner, ok, error, done] {
                owner->m_running = false;
                emit owner->runningChanged(false);
                if (done)
                  done(ok, error);
              },
              Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  return true;
}

}  // namespace quillon
