// Runs the statements of the chapter database page off the window's thread.
//
// Each statement job is a job thread of its own (TDatabaseJob), so a slow server or a lost
// connection never freezes the window. The one database object is the job's while it runs: it
// moves to the job's thread with its keep-alive timer and comes back when the job ends. The page
// hands over one job at a time; its outcome comes back to the page's thread as the job's queued
// JobEnded. While a job runs the page refuses new ones and reads none of the database object's
// fields.
//
// The keep-alive: its timer lives with the database object, so it runs on the window's thread
// between jobs and is stopped during each. When it fires, its no-op statement runs as a job that
// the page does not see (Running stays false); a job the page starts meanwhile waits for it.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

#include "model/base/JobThread.h"
#include "services/database/client/ChapterDataBase.h"

namespace quillon {

// One job on the chapter database. The database object is the job's from its construction
// until it ends: the object and its keep-alive timer move to the job's thread and back to
// `home` at the end, unless the job was abandoned, in which case its thread frees the object.
// A stop request ends a statement held by the server where the client library allows it (see
// TSqlJobStop); otherwise the statement runs until it returns.
class TDatabaseJob : public TJobThread, private TSqlJobStop {
public:
  using TWork = std::function<bool(TChapterDataBase &)>;

  TDatabaseJob(TChapterDataBase &db, TWork work, QThread *home);
  ~TDatabaseJob() override;

  // Valid once JobEnded was sent: the database's LastError right after the work, or the text of
  // an unexpected error that ended it.
  QString Error() const { return m_error; }
  // Valid once JobEnded was sent: whether the keep-alive ran at the end of the job. The timer
  // comes back stopped; the owner starts it again on its thread.
  bool KeepAliveWanted() const { return m_keepAliveWanted; }

  // From the home thread: nobody takes the database object back. True when it is still the
  // job's: the job's thread frees it after the work. False when it was handed back already.
  bool Abandon();

protected:
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  bool StopAsked() const override { return StopRequested(); }
  void GuardRoundTrip(std::function<void()> end) override { m_roundTrip.emplace(*this, std::move(end)); }
  void ReleaseRoundTrip() override { m_roundTrip.reset(); }

  TChapterDataBase *m_db;
  TWork m_work;
  QThread *m_home;
  std::optional<RunningProgram> m_roundTrip;
  QString m_error;
  bool m_keepAliveWanted = false;
  std::mutex m_handOver;  // the database object goes home or is freed, never both
  bool m_abandoned = false;
  bool m_handedBack = false;
};

class TDatabaseJobs : public QObject {
  Q_OBJECT
public:
  explicit TDatabaseJobs(QObject *parent = nullptr);
  // Frees the database object. A job still running (a stalled server can hold a statement for a
  // minute) is asked to stop and abandoned, not waited for: the window closes at once, the job's
  // outcome is dropped, and its thread frees the database object and ends when the job returns.
  ~TDatabaseJobs() override;

  // The database object. Its fields may be read and changed only while no job runs.
  TChapterDataBase &db() { return *m_db; }
  bool Running() const { return m_running; }

  // Outcome of a job: its result and the database's LastError right after it.
  using TDone = std::function<void(bool ok, const QString &error)>;
  // Starts `job` on a thread of its own; `done` runs on this object's thread afterwards.
  // False (nothing started) while another job runs.
  bool Run(TDatabaseJob::TWork job, TDone done);

signals:
  void runningChanged(bool running);

private:
  struct PageJob {
    TDatabaseJob::TWork work;
    TDone done;
  };
  void Start(TDatabaseJob::TWork work, std::optional<TDone> done);
  void SendKeepAlive();
  void JobEnded();

  TChapterDataBase *m_db;
  TDatabaseJob *m_job = nullptr;     // the running job, the page's or the keep-alive's
  std::optional<TDone> m_done;       // set when the running job is the page's
  std::optional<PageJob> m_waiting;  // the page's job that waits for the keep-alive's end
  bool m_running = false;            // the page's job was started and has not ended
};

// The database jobs that were abandoned and still run (for tests).
int AbandonedDatabaseThreads();

}  // namespace quillon
