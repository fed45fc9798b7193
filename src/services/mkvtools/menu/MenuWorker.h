// The menu page's analysis worker (TMenuThread): reads the files of a folder or list, or a menu
// configuration with its folder, into the page's TMatroskaLinking and reports the end.
//
// The worker shares ownership of the analysis, so the analysis outlives the thread even when
// the page lets go of it first; a stop request reaches every loop of the reading and ends a
// running mkvmerge or mkvextract. Reports reach the page through signals, received queued on
// the main thread (TJobThread: start, stop, end; the end of a stopped analysis carries no
// result).
#pragma once

#include "model/base/JobThread.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace quillon {

class TMatroskaLinking;

struct TMenuJob {
  bool SourceIsMenuConfig = false;
  bool SourceIsFileList = false;
  QStringList SourceFiles;
  QString SourceFolder;
  bool OwnReader = true;  // "qNMatroskaParser"
};

class TMenuThread : public TJobThread {
  Q_OBJECT
public:
  TMenuThread(std::shared_ptr<TMatroskaLinking> linking, TMenuJob job, QObject *parent = nullptr);
  // Stops the reading and waits for the thread's end.
  ~TMenuThread() override;

signals:
  // Status texts of the cluster scan.
  void fileStarted(const QString &fileName);
  void clusterIndexed(const QString &fileName, int cluster);

protected:
  bool Execute() override;
  void Finish(TJobOutcome &outcome, const QString &error) override;

private:
  std::shared_ptr<TMatroskaLinking> m_linking;
  const TMenuJob m_job;
  QString m_currentFileName;
};

}  // namespace quillon
