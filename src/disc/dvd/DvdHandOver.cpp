#include "disc/dvd/DvdHandOver.h"

#include "disc/dvd/DvdLog.h"
#include "disc/dvd/DvdWorker.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillon {

void ConnectDvdWorker(TDVD2mkvThread *worker, TDvdJobLog *log) {
  if (!worker || !log)
    return;
  constexpr Qt::ConnectionType queued = Qt::QueuedConnection;
  QObject::connect(
      worker, &TDVD2mkvThread::LogLine, log, [log](int, const QString &line) { log->AddLine(line); }, queued);
  QObject::connect(worker, &TDVD2mkvThread::MkvmergeOutput, log, &TDvdJobLog::AddMkvmergeOutput, queued);
  QObject::connect(worker, &TDVD2mkvThread::BDSup2SubOutput, log, &TDvdJobLog::AddBDSup2SubOutput, queued);
  QObject::connect(
      worker, &TDVD2mkvThread::ChaptersForEditor, log,
      [log](std::shared_ptr<TMkChapters> chapters, const QString &filePath, const QString &caption) {
        const auto &open = EditorRoutines(aeMatroska).OpenChapterSet;
        if (open && open(std::move(chapters), filePath, caption))
          log->AddLog(GetDlgText<128>());
      },
      queued);
  QObject::connect(
      worker, &TDVD2mkvThread::TagsForEditor, log,
      [log](std::shared_ptr<TMkTags> tags, const QString &filePath, const QString &caption) {
        const auto &open = EditorRoutines(aeMTTags).OpenTagSet;
        if (open && open(std::move(tags), filePath, caption))
          log->AddLog(GetDlgText<153>());
      },
      queued);
  QObject::connect(
      worker, &TDVD2mkvThread::OpenProjectFile, log,
      [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }, queued);
}

}  // namespace quillon
