// What a disc job hands to the rest of the window, alike for the DVD and the Blu-ray worker:
// its chapter set to a new tab of the Matroska chapter editor, its tag set to a new tab of the
// tags editor, and its project file to the program the desktop opens it with. The editors are
// those of the window whose page started the job, reached through that window's hosts (a
// window that has gone by then takes nothing). Each call arrives queued on the thread of the
// page's log (the main thread) while the worker goes on; a set an editor took is followed by
// the log line that says so.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace quillon {

class TMkChapters;
class TMkTags;
class TWindowHosts;

// The set in a new tab of the editor that serves `hosts` (nullptr: none); true when a tab took it.
bool HandChaptersToEditor(const TWindowHosts *hosts, std::shared_ptr<TMkChapters> chapters,
                          const QString &filePath, const QString &caption);
bool HandTagsToEditor(const TWindowHosts *hosts, std::shared_ptr<TMkTags> tags, const QString &filePath,
                      const QString &caption);
void OpenDiscProjectFile(const QString &path);

// Connects a worker's ChaptersForEditor, TagsForEditor and OpenProjectFile signals; the sets go
// to the editors of the window whose hosts are `hosts`; `Log` has AddLog(text) for the lines that
// say a set was loaded.
template <class Worker, class Log>
void ConnectDiscHandOver(Worker *worker, Log *log, const std::shared_ptr<TWindowHosts> &hosts,
                         const QString &chaptersLoaded, const QString &tagsLoaded) {
  constexpr Qt::ConnectionType queued = Qt::QueuedConnection;
  const std::weak_ptr<TWindowHosts> window = hosts;
  QObject::connect(
      worker, &Worker::ChaptersForEditor, log,
      [log, window, chaptersLoaded](std::shared_ptr<TMkChapters> chapters, const QString &filePath,
                                    const QString &caption) {
        if (HandChaptersToEditor(window.lock().get(), std::move(chapters), filePath, caption))
          log->AddLog(chaptersLoaded);
      },
      queued);
  QObject::connect(
      worker, &Worker::TagsForEditor, log,
      [log, window, tagsLoaded](std::shared_ptr<TMkTags> tags, const QString &filePath,
                                const QString &caption) {
        if (HandTagsToEditor(window.lock().get(), std::move(tags), filePath, caption))
          log->AddLog(tagsLoaded);
      },
      queued);
  QObject::connect(
      worker, &Worker::OpenProjectFile, log, [](const QString &path) { OpenDiscProjectFile(path); }, queued);
}

}  // namespace quillon
