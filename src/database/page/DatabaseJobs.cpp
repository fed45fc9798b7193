/*
 * Passes each job to the database thread and its outcome back through two queued calls. Run sets
 * m_running and the outcome's call clears it, both on this object's thread, so the flag needs no
 * lock. The database object moves to the thread before that starts and is deleted there before it
 * stops.
 */
#include "database/page/DatabaseJobs.h"

#include <exception>

namespace quillon {

TDatabaseJobs::TDatabaseJobs(QObject *parent) : QObject(parent), m_db(new TChapterDataBase) {
  m_thread.setObjectName(QStringLiteral("chapter database"));
  m_db->moveToThread(&m_thread);
  // The keep-alive timer is a member, not a child: it has to follow by hand.
  m_db->KeepAlive.moveToThread(&m_thread);
  m_thread.start();
}

TDatabaseJobs::~TDatabaseJobs() {
  TChapterDataBase *db = m_db;
  // Blocks until the jobs queued earlier and the deletion are done. It needs the thread's event
  // loop, so quit() has to come after it.
  QMetaObject::invokeMethod(
      db, [db] { delete db; }, Qt::BlockingQueuedConnection);
  m_thread.quit();
  m_thread.wait();
}

bool TDatabaseJobs::Run(std::function<bool(TChapterDataBase &)> job, TDone done) {
  if (m_running)
    return false;
  m_running = true;
  emit runningChanged(true);
  TChapterDataBase *db = m_db;
  QMetaObject::invokeMethod(
      db,
      [this, db, job = std::move(job), done = std::move(done)] {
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
        // Dropped by Qt when this object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, ok, error, done] {
              // Cleared before done is called, so that done may start the next job itself.
              m_running = false;
              emit runningChanged(false);
              if (done)
                done(ok, error);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  return true;
}

}  // namespace quillon
