// A stand-in for the Matroska chapter editor's tabs of a window while it lives: it serves the
// window's hosts, records the chapter sets handed to it, on the thread they arrive on, and has no
// tabs of its own.
#pragma once

#include "shell/app/ChapterSetHost.h"
#include "shell/window/WindowHosts.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

namespace quillon::test {

class OpenedChapterSets : public TChapterSetHost {
public:
  struct Opened {
    std::shared_ptr<TMkChapters> set;
    QString path, caption;
    bool onMainThread = false;
  };

  explicit OpenedChapterSets(const std::shared_ptr<TWindowHosts> &hosts) : m_served(hosts, this) {}
  OpenedChapterSets(const OpenedChapterSets &) = delete;
  OpenedChapterSets &operator=(const OpenedChapterSets &) = delete;

  const std::vector<Opened> &All() const { return m_opened; }

  int ChapterSetCount() const override { return 0; }
  QString ChapterSetCaption(int) const override { return {}; }
  QString ChapterSetFile(int) const override { return {}; }
  TMkChapters *ChapterSetAt(int) const override { return nullptr; }
  bool OpenChapterSet(std::unique_ptr<TMkChapters> chapters, const QString &filePath,
                      const QString &caption) override {
    m_opened.push_back({std::move(chapters), filePath, caption,
                        QThread::currentThread() == QCoreApplication::instance()->thread()});
    return true;
  }
  bool ChangeChapterSet(int, const std::function<void(TMkChapters &)> &) override { return false; }

private:
  TServedHost<TChapterSetHost> m_served;
  std::vector<Opened> m_opened;
};

}  // namespace quillon::test
