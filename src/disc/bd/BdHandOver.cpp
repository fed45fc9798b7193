/*
 * Connects a Blu-ray worker's signals to the page's log object and editors, and gives an exported
 * subtitle its place in a playlist. The connections are queued, so the worker never waits for the
 * log. The placing function changes the playlist's track list but leaves the matching tree node to
 * its caller.
 */
#include "disc/bd/BdHandOver.h"

#include "disc/common/DiscHandOver.h"
#include "headless/texts/TextCatalogue.h"
#include "services/disc/bd/BdLog.h"
#include "services/disc/bd/BdWorker.h"

#include <QPointer>

namespace quillon {

void ConnectBdWorker(TBD2mkvThread *worker, TBdJobLog *log, const std::shared_ptr<TWindowHosts> &hosts) {
  if (!worker || !log)
    return;
  constexpr Qt::ConnectionType queued = Qt::QueuedConnection;
  QObject::connect(worker, &TBD2mkvThread::LogLine, log, &TBdJobLog::AddLine, queued);
  QObject::connect(worker, &TBD2mkvThread::LastLogLine, log, &TBdJobLog::SetLastLogLine, queued);
  QObject::connect(worker, &TBD2mkvThread::SetLogLine, log, &TBdJobLog::SetLogLine, queued);
  QObject::connect(worker, &TBD2mkvThread::MkvmergeOutput, log, &TBdJobLog::AddMkvmergeOutput, queued);
  QObject::connect(worker, &TBD2mkvThread::BDSup2SubOutput, log, &TBdJobLog::AddBDSup2SubOutput, queued);
  QObject::connect(worker, &TBD2mkvThread::EditToolLog, log, &TBdJobLog::AddEditToolLog, queued);
  QObject::connect(
      worker, &TBD2mkvThread::JobEnded, log,
      [log, ended = QPointer<TBD2mkvThread>(worker)] {
        // A queued call can arrive after the worker has been deleted, so the guarded pointer is
        // tested before its end kind and tool log are read.
        if (!ended || ended->End() != TBdJobEnd::ConvertAudio)
          return;
        const QString toolLog = ended->ToolLog();
        if (!toolLog.isEmpty())
          log->AddEditToolLog(BdEditToolLogBlock(QStringLiteral("Audio"), toolLog));
      },
      queued);
  ConnectDiscHandOver(worker, log, hosts, GetDlgText(Dlg::ChaptersSuccessfullyLoaded),
                      GetDlgText(Dlg::TagsSuccessfullyLoadedEditor));
}

bool BdPlaceExportedSubtitle(Tmpls_Data &playlist, const TTrack_Data *source, TTrack_Data *added) {
  int at = -1, from = -1;
  for (int i = 0; i < playlist.Tracks.Count(); ++i) {
    if (playlist.Tracks[i] == source)
      at = i;
    if (playlist.Tracks[i] == added)
      from = i;
  }
  if (at < 0 || from < 0 || !source || !added)
    return false;
  if (added->Language != source->Language)
    added->Language = source->Language;
  // The target index counts after the track has been taken out. With the source at 2, a track from
  // 5 goes to 2, while one from 0 goes to 1, because its removal shifts the source down to 1.
  playlist.Tracks.Move(from, from > at ? at : at - 1);
  return true;
}

}  // namespace quillon
