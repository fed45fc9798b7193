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

#include "database/client/ChapterDataBase.h"

namespace quillon {

class TDatabaseJobs : public QObject {
  Q_OBJECT
public:
  explicit TDatabaseJobs(QObject *parent = nullptr);
  // Waits for a running job, then frees the database object on its own thread.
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
  QThread m_thread;
  TChapterDataBase *m_db;
  bool m_running = false;
};

}  // namespace quillon
