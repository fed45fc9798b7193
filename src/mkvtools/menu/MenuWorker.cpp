/*
 * Runs one analysis on its own thread and reports its progress and end by signals. A stop request
 * sets a flag that the progress hooks pass on and also asks the analysis itself to stop.
 */
#include "mkvtools/menu/MenuWorker.h"

#include "mkvtools/menu/MatroskaLinking.h"

namespace quillon {

TMenuThread::TMenuThread(std::shared_ptr<TMatroskaLinking> linking, TMenuJob job, QObject *parent)
    : QThread(parent), m_linking(std::move(linking)), m_job(std::move(job)) {}

TMenuThread::~TMenuThread() {
  // The stop request has to come before the wait, or destruction would last until the whole
  // analysis was read.
  RequestStop();
  wait();
}

void TMenuThread::RequestStop() {
  m_stop = true;
  if (m_linking)
    m_linking->RequestStop();
}

void TMenuThread::run() {
  try {
    TMatroskaLinking &linking = *m_linking;
    if (linking.ReadOptions.VidTimes_Clusters) {
      linking.OnFileStart = [this](const QString &fileName, bool &stop) {
        stop = m_stop;
        m_currentFileName = fileName;
        if (!stop)
          emit fileStarted(fileName);
      };
      linking.OnClusterProgress = [this](int cluster, bool &stop) {
        stop = m_stop;
        if (!stop)
          emit clusterIndexed(m_currentFileName, cluster);
      };
    }
    // A menu configuration takes precedence over a file list. Only its first file is read, and an
    // empty list counts as failure.
    if (m_job.SourceIsMenuConfig)
      m_success = !m_job.SourceFiles.isEmpty() && linking.ReadMenuConfig(m_job.SourceFiles.first());
    else if (m_job.SourceIsFileList)
      m_success = linking.ReadFileList(m_job.SourceFiles, m_job.OwnReader);
    else
      m_success = linking.ReadFolder(m_job.SourceFolder, m_job.OwnReader);
    linking.OnFileStart = nullptr;
    linking.OnClusterProgress = nullptr;
  } catch (const std::exception &e) {
    m_linking->ErrorText += QString::fromUtf8(e.what());
    m_success = false;
  } catch (...) {
    m_success = false;
  }
  // A stopped run ends without this signal, so whoever stops it must not wait for it.
  if (!m_stop)
    emit analysisDone(m_success);
}

}  // namespace quillon
