#include "services/database/client/DatabaseJobs.h"

#include <atomic>
#include <utility>

namespace quillon {

namespace {

std::atomic<int> abandonedThreads{0};

}  // namespace

int AbandonedDatabaseThreads() {
  return abandonedThreads.load();
}

// ---- TDatabaseJob

TDatabaseJob::TDatabaseJob(TChapterDataBase &db, TWork work, QThread *home)
    : m_db(&db), m_work(std::move(work)), m_home(home) {
  setObjectName(QStringLiteral("chapter database"));
  // Timers move only on their own thread and only while stopped; the owner restarts it at home.
  db.KeepAlive.stop();
  db.moveToThread(this);
  db.KeepAlive.moveToThread(this);
}

TDatabaseJob::~TDatabaseJob() {
  StopAndWait();
}

bool TDatabaseJob::Abandon() {
  const std::lock_guard hold(m_handOver);
  m_abandoned = true;
  return !m_handedBack;
}

bool TDatabaseJob::Execute() {
  m_db->JobStop = this;
  return m_work(*m_db);
}

void TDatabaseJob::Finish(TJobOutcome &outcome, const QString &error) {
  (void)outcome;
  m_db->JobStop = nullptr;
  m_error = error.isEmpty() ? m_db->LastError : error;
  m_keepAliveWanted = m_db->KeepAlive.isActive();
  m_db->KeepAlive.stop();
  const std::lock_guard hold(m_handOver);
  if (m_abandoned) {
    delete m_db;
    m_db = nullptr;
    return;
  }
  m_db->KeepAlive.moveToThread(m_home);
  m_db->moveToThread(m_home);
  m_handedBack = true;
}

// ---- TDatabaseJobs

TDatabaseJobs::TDatabaseJobs(QObject *parent) : QObject(parent), m_db(new TChapterDataBase) {
  m_db->SetKeepAliveSender([this] { SendKeepAlive(); });
}

TDatabaseJobs::~TDatabaseJobs() {
  TDatabaseJob *job = std::exchange(m_job, nullptr);
  if (!job) {
    delete m_db;
    return;
  }
  // Counted before the hand-over is settled, so that the end of the job's thread is never missed.
  ++abandonedThreads;
  QObject::connect(job, &QThread::finished, job, [job] {
    job->wait();
    --abandonedThreads;
    job->deleteLater();
  });
  job->RequestStop();
  // The job's thread frees the database object after the running statement, whenever that
  // returns; nothing here waits for it.
  if (job->Abandon())
    return;
  // The job had ended already and only its outcome was on its way.
  --abandonedThreads;
  job->wait();
  delete job;
  delete m_db;
}

bool TDatabaseJobs::Run(TDatabaseJob::TWork job, TDone done) {
  if (m_running)
    return false;
  m_running = true;
  emit runningChanged(true);
  if (m_job)
    m_waiting = PageJob{std::move(job), std::move(done)};
  else
    Start(std::move(job), std::move(done));
  return true;
}

void TDatabaseJobs::Start(TDatabaseJob::TWork work, std::optional<TDone> done) {
  m_done = std::move(done);
  m_job = new TDatabaseJob(*m_db, std::move(work), thread());
  connect(m_job, &TJobThread::JobEnded, this, &TDatabaseJobs::JobEnded, Qt::QueuedConnection);
  m_job->start();
}

void TDatabaseJobs::SendKeepAlive() {
  if (!m_job)
    Start(
        [](TChapterDataBase &db) {
          db.SendKeepAlive();
          return true;
        },
        std::nullopt);
}

void TDatabaseJobs::JobEnded() {
  TDatabaseJob *job = std::exchange(m_job, nullptr);
  if (!job)
    return;
  job->wait();
  const TJobOutcome outcome = job->Outcome();
  const QString error = job->Error();
  if (job->KeepAliveWanted())
    m_db->KeepAlive.start();
  delete job;
  std::optional<TDone> done = std::exchange(m_done, std::nullopt);
  if (!done) {
    // The keep-alive ended: the page's job that waited for it runs now.
    if (m_waiting) {
      PageJob waiting = std::move(*m_waiting);
      m_waiting.reset();
      Start(std::move(waiting.work), std::move(waiting.done));
    }
    return;
  }
  m_running = false;
  emit runningChanged(false);
  if (*done && outcome != TJobOutcome::Stopped)
    (*done)(outcome == TJobOutcome::Done, error);
}

}  // namespace quillon
