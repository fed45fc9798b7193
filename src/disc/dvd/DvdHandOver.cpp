/*
 * Routes a DVD worker's output to the page's log and its window's editors through queued
 * connections, so that the slots run on the receiver's thread and not on the worker's.
 */
#include "disc/dvd/DvdHandOver.h"

#include "disc/common/DiscHandOver.h"
#include "headless/texts/TextCatalogue.h"
#include "services/disc/dvd/DvdLog.h"
#include "services/disc/dvd/DvdWorker.h"

namespace quillon {

void ConnectDvdWorker(TDVD2mkvThread *worker, TDvdJobLog *log, const std::shared_ptr<TWindowHosts> &hosts) {
  if (!worker || !log)
    return;
  constexpr Qt::ConnectionType queued = Qt::QueuedConnection;
  // The signal's int argument is dropped. Naming the log as context makes the lambda run on the
  // log's thread and ends the connection when the log is destroyed.
  QObject::connect(
      worker, &TDVD2mkvThread::LogLine, log, [log](int, const QString &line) { log->AddLine(line); }, queued);
  QObject::connect(worker, &TDVD2mkvThread::MkvmergeOutput, log, &TDvdJobLog::AddMkvmergeOutput, queued);
  QObject::connect(worker, &TDVD2mkvThread::BDSup2SubOutput, log, &TDvdJobLog::AddBDSup2SubOutput, queued);
  ConnectDiscHandOver(worker, log, hosts, GetDlgText(Dlg::ChaptersSuccessfullyLoaded),
                      GetDlgText(Dlg::TagsSuccessfullyLoadedEditor));
}

}  // namespace quillon
