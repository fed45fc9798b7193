// Runs the statements of the chapter database page off the window's thread.
//
// The one database object lives on a thread of its own (with its keep-alive timer), so a slow
// server or a lost connection never freezes the window. The page hands it one job at a time;
// the job's outcome comes back to the page's thread through a queued call. While a job runs the
// page refuses new ones and reads none of the database object's fields: they are the job's.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

#include "services/database/client/ChapterDataBase.h"

namespace quillon {

class TDatabaseJobs : public QObject {
  Q_OBJECT
public:
  explicit TDatabaseJobs(QObject *parent = nullptr);
  // Frees the database object on its own thread. A job still running (a stalled server can hold
  // a statement for a minute) is abandoned, not waited for: the window closes at once, the job's
  // outcome is dropped, and its thread frees the database object and ends when the job returns.
  ~TDatabaseJobs() override;

  // The database object. Its fields may be read and changed only while no job runs.
  TChapterDataBase &db() { return *m_db; }
  bool Running() const { return m_running; }

  // Outcome of a job: its result and the database's LastError right after it.
  using TDone = std::function<void(bool ok, const QString &error)>;
  // Starts `job` on the database thread; `done` runs on this object's thread afterwards.
  // False (nothing started) while another job runs.
  bool Run(std::function<bool(TChapterDataBase &)> job, TDone done);

signals:
  void runningChanged(bool running);

private:
  struct Link;
  QThread *m_thread;
  TChapterDataBase *m_db;
  // Shared with the jobs: through it a job hands its outcome back while this object exists.
  std::shared_ptr<Link> m_link;
  bool m_running = false;
};

// The database threads whose jobs were abandoned and still run (for tests).
int AbandonedDatabaseThreads();

}  // namespace quillon
