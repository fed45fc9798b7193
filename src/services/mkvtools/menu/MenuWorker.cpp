/*
 * Runs one analysis on a worker thread, filling the shared linking object from a configuration, a
 * file list or a folder. For a cluster scan, Execute installs callbacks that report progress as
 * signals and pass stop requests back. Finish removes them, because they capture this thread while
 * the linking object may live on.
 */
#include "services/mkvtools/menu/MenuWorker.h"

#include "services/mkvtools/menu/MatroskaLinking.h"

namespace quillon {

TMenuThread::TMenuThread(std::shared_ptr<TMatroskaLinking> linking, TMenuJob job, QObject *parent)
    : TJobThread(parent), m_linking(std::move(linking)), m_job(std::move(job)) {}

TMenuThread::~TMenuThread() {
  // Must happen here, while the members that Execute and Finish use still exist.
  StopAndWait();
}

bool TMenuThread::Execute() {
  if (!m_linking)
    return false;
  TMatroskaLinking &linking = *m_linking;
  // The reading's own loops and the program it runs see a stop request through the analysis.
  const RunningProgram reading(*this, [linking = m_linking] { linking->RequestStop(); });
  if (linking.ReadOptions.VidTimes_Clusters) {
    linking.OnFileStart = [this](const QString &fileName, bool &stop) {
      stop = StopRequested();
      m_currentFileName = fileName;
      if (!stop)
        emit fileStarted(fileName);
    };
    linking.OnClusterProgress = [this](int cluster, bool &stop) {
      stop = StopRequested();
      if (!stop)
        emit clusterIndexed(m_currentFileName, cluster);
    };
  }
  bool success = false;
  // A configuration takes precedence over a file list, and only its first source file is read.
  if (m_job.SourceIsMenuConfig)
    success = !m_job.SourceFiles.isEmpty() && linking.ReadMenuConfig(m_job.SourceFiles.first());
  else if (m_job.SourceIsFileList)
    success = linking.ReadFileList(m_job.SourceFiles, m_job.OwnReader);
  else
    success = linking.ReadFolder(m_job.SourceFolder, m_job.OwnReader);
  return success;
}

void TMenuThread::Finish(TJobOutcome &, const QString &error) {
  if (!m_linking)
    return;
  m_linking->OnFileStart = nullptr;
  m_linking->OnClusterProgress = nullptr;
  // Appended, so that the reading's own message is kept.
  m_linking->ErrorText += error;
}

}  // namespace quillon
